SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
The target server version FireBird 2.5 has no packages (Firebird has them from 3.0 on): the packages FX, OLD_FX are left out, with their grants and descriptions. */
/* WARNING:
Cannot perform safe conversion of RATE.VAL datatype from NUMERIC(12,2) to NUMERIC(12,4)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
ALTER TABLE RATE ADD ZELTEMP NUMERIC(12,4);

UPDATE RATE SET ZELTEMP = CAST(VAL AS NUMERIC(12,4));

COMMIT WORK;
ALTER TABLE RATE DROP VAL;

ALTER TABLE RATE ALTER COLUMN ZELTEMP TO VAL;


ALTER TABLE RATE ALTER COLUMN CUR POSITION 1;

ALTER TABLE RATE ALTER COLUMN VAL POSITION 2;

