SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of PAYMENT.EUR datatype from DOUBLE PRECISION to NUMERIC(14,2)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- DROP VIEW PAYMENT_USD
-- ;

-- orvalis --safe: not run, it converts PAYMENT.EUR from DOUBLE PRECISION to NUMERIC(14,2), which can fail or lose data on existing rows
-- ALTER TABLE PAYMENT ADD ZELTEMP NUMERIC(14,2);

-- orvalis --safe: not run, it converts PAYMENT.EUR from DOUBLE PRECISION to NUMERIC(14,2), which can fail or lose data on existing rows
-- UPDATE PAYMENT SET ZELTEMP = CAST(EUR AS NUMERIC(14,2));

COMMIT WORK;
-- orvalis --safe: not run, it converts PAYMENT.EUR from DOUBLE PRECISION to NUMERIC(14,2), which can fail or lose data on existing rows
-- ALTER TABLE PAYMENT DROP EUR;

-- orvalis --safe: not run, it converts PAYMENT.EUR from DOUBLE PRECISION to NUMERIC(14,2), which can fail or lose data on existing rows
-- ALTER TABLE PAYMENT ALTER COLUMN ZELTEMP TO EUR;


/* Create Views... */
-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- CREATE OR ALTER PACKAGE FX
--     AS
-- BEGIN
--   FUNCTION FROM_EUR (AMOUNT NUMERIC(14, 2)) RETURNS NUMERIC(14, 2);
--   PROCEDURE CONVERT_ALL RETURNS (N INTEGER);
-- END;

/* Create view: PAYMENT_USD (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- CREATE VIEW PAYMENT_USD(
-- ID,
-- USD)
--  AS 
-- SELECT ID, FX.FROM_EUR(EUR) FROM PAYMENT
-- ;


/* Alter Procedure... */
/* Alter (NIGHTLY) */
-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- ALTER PROCEDURE NIGHTLY RETURNS(N INTEGER)
--  AS
-- BEGIN
--   EXECUTE PROCEDURE FX.CONVERT_ALL RETURNING_VALUES :N;
-- END;


/* Create package body... */
-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- RECREATE PACKAGE BODY FX
--     AS
-- BEGIN
--   FUNCTION FROM_EUR (AMOUNT NUMERIC(14, 2)) RETURNS NUMERIC(14, 2) AS
--   BEGIN
--     RETURN AMOUNT * 1.1;
--   END
--   PROCEDURE CONVERT_ALL RETURNS (N INTEGER) AS
--   BEGIN
--     UPDATE PAYMENT SET EUR = EUR;
--     N = ROW_COUNT;
--   END
-- END;


-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- ALTER TABLE PAYMENT ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of PAYMENT.EUR, which is kept back
-- ALTER TABLE PAYMENT ALTER COLUMN EUR POSITION 2;

