CREATE DOMAIN "Domain With Space 0123456789abc" AS VARCHAR(10) CHECK (VALUE <> 'x');
CREATE EXCEPTION "exception lower case name_long1" 'bang';
CREATE SEQUENCE "Sequence Mixed Case Name 123456";
CREATE TABLE "Table With Spaces In Its Name31" ("Id" SMALLINT NOT NULL, "Column Name With Spaces 1234567" VARCHAR(5), "ORDER" INTEGER, "select" VARCHAR(5),
  CONSTRAINT "Primary Key Constraint Name 001" PRIMARY KEY ("Id"),
  CONSTRAINT "Check Constraint Name Long 0001" CHECK ("ORDER" > 0));
CREATE TABLE A_VERY_LONG_TABLE_NAME_OF_31_CH (ID INTEGER NOT NULL PRIMARY KEY, PARENT_REFERENCE_COLUMN_NAME_31 SMALLINT,
  CONSTRAINT FK_VERY_LONG_CONSTRAINT_NAME_31 FOREIGN KEY (PARENT_REFERENCE_COLUMN_NAME_31) REFERENCES "Table With Spaces In Its Name31" ("Id"));
CREATE INDEX "Index on ""quoted"" column 0001" ON "Table With Spaces In Its Name31" ("select", "ORDER");
CREATE VIEW "View Over Spaced Table 00000001" ("Id", "Value Column") AS SELECT "Id", "Column Name With Spaces 1234567" FROM "Table With Spaces In Its Name31" WHERE "Id" > 0;
INSERT INTO "Table With Spaces In Its Name31" VALUES (1, 'v', 1, 's');
COMMIT;
SET TERM ^ ;
CREATE PROCEDURE "Procedure with spaces 000000001" ("Param One" SMALLINT) RETURNS ("Result Value" VARCHAR(5)) AS
BEGIN
  SELECT "Value Column" FROM "View Over Spaced Table 00000001" WHERE "Id" = :"Param One" INTO :"Result Value";
  SUSPEND;
END^
CREATE FUNCTION "function lower 0000000000000001" ("x" SMALLINT) RETURNS INTEGER AS
BEGIN
  RETURN "x";
END^
CREATE TRIGGER "Trigger Name With Spaces 000001" FOR "Table With Spaces In Its Name31" BEFORE INSERT AS
BEGIN
  NEW."ORDER" = 1;
END^
SET TERM ; ^
