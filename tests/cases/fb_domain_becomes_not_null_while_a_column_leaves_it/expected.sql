SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Domains... */
ALTER TABLE T ALTER K TYPE INTEGER;

UPDATE T SET M = 0 WHERE M IS NULL;

COMMIT WORK;
ALTER DOMAIN D SET NOT NULL;

/* Alter Domain: DB - drop/create for blob change BLOB -> BLOB SUB_TYPE 1 */
/* WARNING:
Cannot perform safe conversion of T.B datatype from DB to BLOB SUB_TYPE 1
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
/* WARNING:
Cannot perform safe conversion of T.L datatype from DB to BLOB SUB_TYPE 1
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
COMMIT WORK;
SET AUTODDL OFF;

ALTER TABLE T ADD ZELTEMP BLOB SUB_TYPE 1;

ALTER TABLE T ADD ZELTEMP1 BLOB SUB_TYPE 1;

COMMIT WORK;
SET AUTODDL ON;

UPDATE T SET ZELTEMP = CAST(B AS BLOB SUB_TYPE 1);

UPDATE T SET ZELTEMP1 = CAST(L AS BLOB SUB_TYPE 1);

COMMIT WORK;
SET AUTODDL OFF;

ALTER TABLE T DROP B;

ALTER TABLE T ALTER COLUMN ZELTEMP TO B;

ALTER TABLE T DROP L;

ALTER TABLE T ALTER COLUMN ZELTEMP1 TO L;

COMMIT WORK;
SET AUTODDL ON;

DROP DOMAIN DB;

CREATE DOMAIN DB AS BLOB SUB_TYPE 1 DEFAULT 'd';

/* Alter Field (Type): T.B from BLOB SUB_TYPE 1 to DB through a temporary column... */
ALTER TABLE T ADD ZELTEMP DB;

UPDATE T SET ZELTEMP = B;

COMMIT WORK;
ALTER TABLE T DROP B;

ALTER TABLE T ALTER COLUMN ZELTEMP TO B;

UPDATE T SET B = 'd' WHERE B IS NULL;

COMMIT WORK;
ALTER DOMAIN DB SET NOT NULL;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

ALTER TABLE T ALTER COLUMN M POSITION 2;

ALTER TABLE T ALTER COLUMN K POSITION 3;

ALTER TABLE T ALTER COLUMN B POSITION 4;

ALTER TABLE T ALTER COLUMN L POSITION 5;

