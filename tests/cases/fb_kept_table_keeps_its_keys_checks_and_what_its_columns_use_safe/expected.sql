SET SQL DIALECT 3;

SET AUTODDL ON;

COMMIT;

/* drop constraint: ALTER TABLE LEGACY ADD PRIMARY KEY (ID) */
-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- EXECUTE BLOCK AS
-- DECLARE VARIABLE N VARCHAR(63);
-- BEGIN
--   SELECT FIRST 1 RC.RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS RC
--   WHERE RC.RDB$RELATION_NAME = 'LEGACY' AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
--   INTO :N;
--   IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE LEGACY DROP CONSTRAINT ' || TRIM(N);
-- END;

COMMIT;

/* drop constraint: ALTER TABLE LEGACY ADD CHECK (QTY >= 0) */
-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- EXECUTE BLOCK AS
-- DECLARE VARIABLE N VARCHAR(63);
-- BEGIN
--   SELECT FIRST 1 RC.RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS RC
--   JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
--   JOIN RDB$TRIGGERS TR ON TR.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME
--   WHERE RC.RDB$RELATION_NAME = 'LEGACY' AND RC.RDB$CONSTRAINT_TYPE = 'CHECK'
--     AND UPPER(SUBSTRING(TR.RDB$TRIGGER_SOURCE FROM 1 FOR 5)) = 'CHECK'
--     AND TRIM(REPLACE(SUBSTRING(TR.RDB$TRIGGER_SOURCE FROM 6), ASCII_CHAR(13), '')) = '(QTY >= 0)'
--   INTO :N;
--   IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE LEGACY DROP CONSTRAINT ' || TRIM(N);
-- END;

COMMIT;

/* Drop Procedure... */
-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- DROP TRIGGER LEGACY_BI;

-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- /* Drop: IX_LEGACY_CODE (TIdxData) */
-- DROP INDEX IX_LEGACY_CODE;

-- orvalis --safe: not run, it drops table LEGACY and its rows
-- DROP TABLE LEGACY;

-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- DROP FUNCTION LEGACY_CODE;


/* Drop Exception... */
-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- /* Drop: E_LEGACY (TExcData) */
-- DROP EXCEPTION E_LEGACY;


/* Drop generator... */
-- orvalis --safe: not run, it goes with the change of LEGACY, which is kept back
-- DROP GENERATOR SEQ_LEGACY;


