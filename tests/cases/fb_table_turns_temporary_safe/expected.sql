SET SQL DIALECT 3;

SET AUTODDL ON;

-- orvalis --safe: not run, it drops table G and its rows to create it again as a temporary table
-- DROP TABLE G;

-- orvalis --safe: not run, it drops table G and its rows to create it again as a temporary table
-- CREATE GLOBAL TEMPORARY TABLE G(ID INTEGER)
--  ON COMMIT PRESERVE ROWS;

COMMIT;

/* drop constraint: ALTER TABLE T ADD PRIMARY KEY (ID) */
-- orvalis --safe: not run, it goes with the change of T, which is kept back
-- EXECUTE BLOCK AS
-- DECLARE VARIABLE N VARCHAR(63);
-- BEGIN
--   SELECT FIRST 1 RC.RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS RC
--   WHERE RC.RDB$RELATION_NAME = 'T' AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
--   INTO :N;
--   IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE T DROP CONSTRAINT ' || TRIM(N);
-- END;

COMMIT;

/* WARNING:
Table T is dropped and created again as a temporary table: its rows are lost. */
-- orvalis --safe: not run, it drops table T and its rows to create it again as a temporary table
-- DROP TABLE T;

-- orvalis --safe: not run, it drops table T and its rows to create it again as a temporary table
-- CREATE GLOBAL TEMPORARY TABLE T(ID INTEGER NOT NULL)
--  ON COMMIT PRESERVE ROWS;

/* Create Primary Key... */
-- orvalis --safe: not run, it goes with the change of T, which is kept back
-- ALTER TABLE T ADD PRIMARY KEY (ID);


