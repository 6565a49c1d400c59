SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Domains... */
/* Alter Domain: DB - drop/create for blob change BLOB -> BLOB SUB_TYPE 1 */
/* WARNING:
Cannot perform safe conversion of T.M datatype from DB to BLOB SUB_TYPE 1
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts T.M from DB to BLOB SUB_TYPE 1, which can fail or lose data on existing rows
-- ALTER TABLE T ADD ZELTEMP BLOB SUB_TYPE 1;

-- orvalis --safe: not run, it converts T.M from DB to BLOB SUB_TYPE 1, which can fail or lose data on existing rows
-- UPDATE T SET ZELTEMP = CAST(M AS BLOB SUB_TYPE 1);

COMMIT WORK;
-- orvalis --safe: not run, it converts T.M from DB to BLOB SUB_TYPE 1, which can fail or lose data on existing rows
-- ALTER TABLE T DROP M;

-- orvalis --safe: not run, it converts T.M from DB to BLOB SUB_TYPE 1, which can fail or lose data on existing rows
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO M;

-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- DROP DOMAIN DB;

-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- CREATE DOMAIN DB AS BLOB SUB_TYPE 1 DEFAULT 'd';

/* Alter Field (Type): T.M from BLOB SUB_TYPE 1 to DB through a temporary column... */
-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- ALTER TABLE T ADD ZELTEMP DB;

-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- UPDATE T SET ZELTEMP = M;

COMMIT WORK;
-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- ALTER TABLE T DROP M;

-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO M;

-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- UPDATE T SET M = 'd' WHERE M IS NULL;

COMMIT WORK;
-- orvalis --safe: not run, it re-creates domain DB as BLOB SUB_TYPE 1 from BLOB after converting its columns' rows, which can fail or lose data
-- ALTER DOMAIN DB SET NOT NULL;


/* Alter Field (Type): T.N from BLOB SUB_TYPE 1 to DB through a temporary column... */
-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- ALTER DOMAIN DB DROP NOT NULL;

-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- ALTER TABLE T ADD ZELTEMP DB;

-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- UPDATE T SET ZELTEMP = N;

COMMIT WORK;
-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- ALTER TABLE T DROP N;

-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO N;

-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- UPDATE T SET N = 'd' WHERE N IS NULL;

COMMIT WORK;
-- orvalis --safe: not run, it goes with the change of DB, which is kept back
-- ALTER DOMAIN DB SET NOT NULL;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

ALTER TABLE T ALTER COLUMN M POSITION 2;

ALTER TABLE T ALTER COLUMN N POSITION 3;

