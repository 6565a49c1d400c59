SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Collation... */
/* Collation U_CI changes: what uses it leaves it for the while */
-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- DROP VIEW TAG_NAMES
-- ;

CREATE DOMAIN ZELCLT1 AS VARCHAR(10) CHARACTER SET UTF8;

ALTER TABLE TAG ALTER CODE TYPE ZELCLT1;

CREATE DOMAIN ZELCLT2 AS VARCHAR(30) CHARACTER SET UTF8;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- ALTER TABLE TAG ALTER NAME TYPE ZELCLT2;

ALTER TABLE TAG ALTER CITY TYPE ZELCLT2;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- /* Drop: D_CODE (TDmnData) */
-- DROP DOMAIN D_CODE;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- /* Drop: U_CI (TCltData) */
-- DROP COLLATION U_CI;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- CREATE COLLATION U_CI
-- FOR UTF8
-- FROM EXTERNAL('UNICODE')
-- PAD SPACE
-- CASE INSENSITIVE
-- ACCENT INSENSITIVE;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- CREATE DOMAIN D_CODE AS VARCHAR(10) CHARACTER SET UTF8 COLLATE U_CI;

ALTER TABLE TAG ALTER CODE TYPE D_CODE;

CREATE DOMAIN ZELCLT3 AS VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- ALTER TABLE TAG ALTER NAME TYPE ZELCLT3;

ALTER TABLE TAG ALTER CITY TYPE ZELCLT3;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- ALTER TABLE TAG ALTER NAME TYPE VARCHAR(30) CHARACTER SET UTF8;

ALTER TABLE TAG ALTER CITY TYPE VARCHAR(30) CHARACTER SET UTF8;

DROP DOMAIN ZELCLT1;

DROP DOMAIN ZELCLT2;

DROP DOMAIN ZELCLT3;


/* WARNING:
Cannot perform safe conversion of TAG.NAME datatype from VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI to VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts TAG.NAME from VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI to VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI, which can fail or lose data on existing rows
-- ALTER TABLE TAG ADD ZELTEMP VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI;

-- orvalis --safe: not run, it converts TAG.NAME from VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI to VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI, which can fail or lose data on existing rows
-- UPDATE TAG SET ZELTEMP = CAST(NAME AS VARCHAR(20) CHARACTER SET UTF8);

COMMIT WORK;
-- orvalis --safe: not run, it converts TAG.NAME from VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI to VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI, which can fail or lose data on existing rows
-- ALTER TABLE TAG DROP NAME;

-- orvalis --safe: not run, it converts TAG.NAME from VARCHAR(30) CHARACTER SET UTF8 COLLATE U_CI to VARCHAR(20) CHARACTER SET UTF8 COLLATE U_CI, which can fail or lose data on existing rows
-- ALTER TABLE TAG ALTER COLUMN ZELTEMP TO NAME;


/* Create Views... */
/* Create view: TAG_NAMES (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- CREATE VIEW TAG_NAMES(
-- ID,
-- NAME)
--  AS 
-- SELECT ID, NAME FROM TAG
-- ;


-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- ALTER TABLE TAG ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of TAG.NAME, which is kept back
-- ALTER TABLE TAG ALTER COLUMN NAME POSITION 2;

ALTER TABLE TAG ALTER COLUMN CODE POSITION 3;

ALTER TABLE TAG ALTER COLUMN CITY POSITION 4;

