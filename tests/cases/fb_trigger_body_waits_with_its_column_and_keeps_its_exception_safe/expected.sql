SET SQL DIALECT 3;

SET AUTODDL ON;

/* Drop Exception... */
-- orvalis --safe: not run, it goes with the change of T.LOCKED, which is kept back
-- ALTER TRIGGER T_BU
-- AS Declare variable I integer;
-- BEGIN I = 0; END;

-- orvalis --safe: not run, it goes with the change of T.LOCKED, which is kept back
-- /* Drop: E_OLD (TExcData) */
-- DROP EXCEPTION E_OLD;


/* WARNING:
Cannot perform safe conversion of T.LOCKED datatype from SMALLINT to BOOLEAN
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts T.LOCKED from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T ADD ZELTEMP BOOLEAN;

ALTER TRIGGER T_BU INACTIVE;

-- orvalis --safe: not run, it converts T.LOCKED from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- UPDATE T SET ZELTEMP = (LOCKED <> 0);

COMMIT WORK;
ALTER TRIGGER T_BU ACTIVE;

-- orvalis --safe: not run, it converts T.LOCKED from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T DROP LOCKED;

-- orvalis --safe: not run, it converts T.LOCKED from SMALLINT to BOOLEAN, which can fail or lose data on existing rows
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO LOCKED;


/* Alter Exception... */
ALTER EXCEPTION E_LOCKED 'Row is locked';


/* Alter exist trigger... */
-- orvalis --safe: not run, it goes with the change of T.LOCKED, which is kept back
-- ALTER TRIGGER T_BU
-- AS
-- BEGIN
--   IF (OLD.LOCKED) THEN EXCEPTION E_LOCKED;
-- END;

-- orvalis --safe: not run, it goes with the change of T.LOCKED, which is kept back
-- ALTER TABLE T ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of T.LOCKED, which is kept back
-- ALTER TABLE T ALTER COLUMN LOCKED POSITION 2;

