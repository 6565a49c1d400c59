SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
Cannot perform safe conversion of PERSON.NAME datatype from VARCHAR(60) to VARCHAR(20)
The rows are copied through a cast: values that do not fit stop the update, and fractions, times of day or digits the new type keeps fewer of are rounded or cut. */
ALTER TABLE PERSON ALTER COLUMN CITY SET DEFAULT 'Paris';

/* Alter Field (Null / Not Null)... */
/* WARNING:
This server cannot change the nullability of PERSON.AGE without writing its system tables */
ALTER TABLE PERSON ADD ZELTEMP VARCHAR(20) NOT NULL;

UPDATE PERSON SET ZELTEMP = CAST(NAME AS VARCHAR(20));

COMMIT WORK;
ALTER TABLE PERSON DROP NAME;

ALTER TABLE PERSON ALTER COLUMN ZELTEMP TO NAME;


ALTER TABLE PERSON ALTER COLUMN ID POSITION 1;

ALTER TABLE PERSON ALTER COLUMN NAME POSITION 2;

ALTER TABLE PERSON ALTER COLUMN CITY POSITION 3;

ALTER TABLE PERSON ALTER COLUMN AGE POSITION 4;

