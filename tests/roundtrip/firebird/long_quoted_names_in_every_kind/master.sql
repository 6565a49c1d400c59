CREATE DOMAIN "Domain With Space 0123456789abc" AS VARCHAR(20) CHECK (VALUE <> '');
CREATE EXCEPTION "exception lower case name_long1" 'boom';
CREATE SEQUENCE "Sequence Mixed Case Name 123456";
CREATE TABLE "Table With Spaces In Its Name31" ("Id" INTEGER NOT NULL, "Column Name With Spaces 1234567" "Domain With Space 0123456789abc", "ORDER" INTEGER, "select" VARCHAR(10),
  CONSTRAINT "Primary Key Constraint Name 001" PRIMARY KEY ("Id"),
  CONSTRAINT "Check Constraint Name Long 0001" CHECK ("ORDER" >= 0));
CREATE TABLE A_VERY_LONG_TABLE_NAME_OF_31_CH (ID INTEGER NOT NULL PRIMARY KEY, PARENT_REFERENCE_COLUMN_NAME_31 INTEGER,
  CONSTRAINT FK_VERY_LONG_CONSTRAINT_NAME_31 FOREIGN KEY (PARENT_REFERENCE_COLUMN_NAME_31) REFERENCES "Table With Spaces In Its Name31" ("Id"));
CREATE INDEX "Index on ""quoted"" column 0001" ON "Table With Spaces In Its Name31" ("select");
CREATE VIEW "View Over Spaced Table 00000001" ("Id", "Value Column") AS SELECT "Id", "Column Name With Spaces 1234567" FROM "Table With Spaces In Its Name31";
SET TERM ^ ;
CREATE PROCEDURE "Procedure with spaces 000000001" ("Param One" INTEGER) RETURNS ("Result Value" "Domain With Space 0123456789abc") AS
BEGIN
  SELECT "Value Column" FROM "View Over Spaced Table 00000001" WHERE "Id" = :"Param One" INTO :"Result Value";
  IF ("Result Value" IS NULL) THEN EXCEPTION "exception lower case name_long1";
  SUSPEND;
END^
CREATE FUNCTION "function lower 0000000000000001" ("x" INTEGER) RETURNS INTEGER AS
BEGIN
  RETURN "x" + NEXT VALUE FOR "Sequence Mixed Case Name 123456";
END^
CREATE TRIGGER "Trigger Name With Spaces 000001" FOR "Table With Spaces In Its Name31" BEFORE INSERT AS
BEGIN
  NEW."ORDER" = "function lower 0000000000000001"(NEW."Id");
END^
SET TERM ; ^
