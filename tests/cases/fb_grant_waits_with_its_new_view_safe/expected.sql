SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of T.S datatype from VARCHAR(40) to VARCHAR(20)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts T.S from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T ADD ZELTEMP VARCHAR(20);

-- orvalis --safe: not run, it converts T.S from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- UPDATE T SET ZELTEMP = CAST(S AS VARCHAR(20));

COMMIT WORK;
-- orvalis --safe: not run, it converts T.S from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T DROP S;

-- orvalis --safe: not run, it converts T.S from VARCHAR(40) to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO S;


/* Create Views... */
/* Create view: V (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of T.S, which is kept back
-- CREATE VIEW V(
-- ID,
-- S)
--  AS 
-- SELECT ID, S FROM T
-- ;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

ALTER TABLE T ALTER COLUMN S POSITION 2;

/* Create(Add) Crant */
-- orvalis --safe: not run, it goes with the change of T.S, which is kept back
-- GRANT SELECT ON V TO PUBLIC;


