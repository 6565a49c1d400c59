SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Domains... */
DROP VIEW AB
;

/* Alter Domain: D - drop/create for type change VARCHAR(20) -> VARCHAR(5) */
/* WARNING:
Cannot perform safe conversion of A.X datatype from D to VARCHAR(5)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
/* WARNING:
Cannot perform safe conversion of A.Y datatype from D to VARCHAR(5)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
/* WARNING:
Cannot perform safe conversion of B.Z datatype from D to VARCHAR(5)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
COMMIT WORK;
SET AUTODDL OFF;

ALTER TABLE A ADD ZELTEMP VARCHAR(5);

ALTER TABLE A ADD ZELTEMP1 VARCHAR(5);

COMMIT WORK;
SET AUTODDL ON;

UPDATE A SET ZELTEMP = CAST(X AS VARCHAR(5));

UPDATE A SET ZELTEMP1 = CAST(Y AS VARCHAR(5));

COMMIT WORK;
SET AUTODDL OFF;

ALTER TABLE A DROP X;

ALTER TABLE A ALTER COLUMN ZELTEMP TO X;

ALTER TABLE A DROP Y;

ALTER TABLE A ALTER COLUMN ZELTEMP1 TO Y;

COMMIT WORK;
SET AUTODDL ON;

ALTER TABLE A ALTER Y SET NOT NULL;

ALTER TABLE B ADD ZELTEMP VARCHAR(5);

UPDATE B SET ZELTEMP = CAST(Z AS VARCHAR(5));

COMMIT WORK;
ALTER TABLE B DROP Z;

ALTER TABLE B ALTER COLUMN ZELTEMP TO Z;

DROP DOMAIN D;

CREATE DOMAIN D AS VARCHAR(5);

ALTER TABLE A ALTER X TYPE D;

ALTER TABLE A ALTER Y TYPE D;

ALTER TABLE B ALTER Z TYPE D;


/* Create Views... */
/* Create view: AB (ViwData.CreateDependDef) */
CREATE VIEW AB(
X,
Z)
 AS 
SELECT A.X, B.Z FROM A JOIN B ON B.ID = A.ID
;


ALTER TABLE A ALTER COLUMN ID POSITION 1;

ALTER TABLE A ALTER COLUMN X POSITION 2;

ALTER TABLE A ALTER COLUMN Y POSITION 3;

ALTER TABLE B ALTER COLUMN ID POSITION 1;

ALTER TABLE B ALTER COLUMN Z POSITION 2;

