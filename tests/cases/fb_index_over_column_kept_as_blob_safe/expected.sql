SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of T.V datatype from BLOB SUB_TYPE 1 to VARCHAR(20)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts T.V from BLOB SUB_TYPE 1 to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T ADD ZELTEMP VARCHAR(20);

-- orvalis --safe: not run, it converts T.V from BLOB SUB_TYPE 1 to VARCHAR(20), which can fail or lose data on existing rows
-- UPDATE T SET ZELTEMP = CAST(V AS VARCHAR(20));

COMMIT WORK;
-- orvalis --safe: not run, it converts T.V from BLOB SUB_TYPE 1 to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T DROP V;

-- orvalis --safe: not run, it converts T.V from BLOB SUB_TYPE 1 to VARCHAR(20), which can fail or lose data on existing rows
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO V;


/* Create index... */
-- orvalis --safe: not run, it goes with the change of T.V, which is kept back
-- CREATE INDEX T_V ON T(V);


ALTER TABLE T ALTER COLUMN V POSITION 1;

