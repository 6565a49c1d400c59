SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of T.A datatype from SMALLINT to BOOLEAN
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- DROP VIEW V
-- ;

COMMIT WORK;
SET AUTODDL OFF;

-- orvalis --safe: not run, it converts T.A from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T ADD ZELTEMP BOOLEAN;

-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- ALTER TABLE T ALTER COLUMN S TYPE NUMERIC(12,2);

COMMIT WORK;
SET AUTODDL ON;

-- orvalis --safe: not run, it converts T.A from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- UPDATE T SET ZELTEMP = (A <> 0);

COMMIT WORK;
-- orvalis --safe: not run, it converts T.A from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T DROP A;

-- orvalis --safe: not run, it converts T.A from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO A;


/* Create Views... */
/* Create view: V (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- CREATE VIEW V(
-- ID,
-- S)
--  AS 
-- SELECT ID, S FROM T WHERE A
-- ;


-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- ALTER TABLE T ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- ALTER TABLE T ALTER COLUMN A POSITION 2;

-- orvalis --safe: not run, it goes with the change of T.A, which is kept back
-- ALTER TABLE T ALTER COLUMN S POSITION 3;

