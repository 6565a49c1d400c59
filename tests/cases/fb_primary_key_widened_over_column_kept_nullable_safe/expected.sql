SET SQL DIALECT 3;

SET AUTODDL ON;

COMMIT;

/* drop constraint: ALTER TABLE T ADD PRIMARY KEY (A) */
-- orvalis --safe: not run, it goes with the change of T.B, which is kept back
-- EXECUTE BLOCK AS
-- DECLARE VARIABLE N VARCHAR(63);
-- BEGIN
--   SELECT FIRST 1 RC.RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS RC
--   WHERE RC.RDB$RELATION_NAME = 'T' AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
--   INTO :N;
--   IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE T DROP CONSTRAINT ' || TRIM(N);
-- END;

COMMIT;

/* Alter Field (Null / Not Null)... */
/* WARNING:
T.B becomes NOT NULL without a default: the server refuses that while a row holds NULL in it, which the script has no value for. Give those rows a value before running it. */
-- orvalis --safe: not run, it makes T.B NOT NULL, which fails while rows hold NULL
-- ALTER TABLE T ALTER B SET NOT NULL;


/* Create Primary Key... */
-- orvalis --safe: not run, it goes with the change of T.B, which is kept back
-- ALTER TABLE T ADD PRIMARY KEY (A, B);


