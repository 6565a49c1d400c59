SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of PROD.NAME datatype from VARCHAR(40) to VARCHAR(20)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
/* Empty LABELS for drop PROD(NAME) */
-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER PROCEDURE LABELS RETURNS(L VARCHAR(40))
--  AS
-- BEGIN SUSPEND; END;

/* Drop PROD(NNAME) for drop PROD(NAME) */
-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER TABLE PROD DROP NNAME;

-- orvalis --safe: not run, it converts PROD.NAME from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE PROD ADD ZELTEMP VARCHAR(20);

-- orvalis --safe: not run, it converts PROD.NAME from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- UPDATE PROD SET ZELTEMP = CAST(NAME AS VARCHAR(20));

COMMIT WORK;
-- orvalis --safe: not run, it converts PROD.NAME from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE PROD DROP NAME;

-- orvalis --safe: not run, it converts PROD.NAME from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE PROD ALTER COLUMN ZELTEMP TO NAME;

/* Alter empty procedure NORM with new param-list */
-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER FUNCTION NORM(S VARCHAR(20))
--  RETURNS VARCHAR(20)
--  AS
--  BEGIN RETURN NULL; END;

-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER TABLE PROD ADD NNAME COMPUTED BY (NORM(NAME));


/* Alter Procedure... */
/* Alter (NORM) */
-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER FUNCTION NORM(S VARCHAR(20))
--  RETURNS VARCHAR(20)
--  AS
-- BEGIN
--   RETURN UPPER(TRIM(S));
-- END;

/* Alter (LABELS) */
-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER PROCEDURE LABELS RETURNS(L VARCHAR(20))
--  AS
-- BEGIN
--   FOR SELECT NORM(NAME) FROM PROD INTO :L DO SUSPEND;
-- END;


ALTER TABLE PROD ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of PROD.NAME, which is kept back
-- ALTER TABLE PROD ALTER COLUMN NAME POSITION 2;

ALTER TABLE PROD ALTER COLUMN NNAME POSITION 3;

