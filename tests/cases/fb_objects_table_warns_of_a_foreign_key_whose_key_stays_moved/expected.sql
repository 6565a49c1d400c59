SET SQL DIALECT 3;

SET AUTODDL ON;

/* Drop table-fields... */
ALTER TABLE EMP DROP CONSTRAINT FK_EMP_DEPT;

ALTER TABLE EMP DROP DEPT_ID;


/* WARNING:
The compare leaves out foreign key FK_EMP_DEPT of EMP, dropped above for a change of its columns; the key it references is not in the master's form, so it is not created again. */
ALTER TABLE EMP ALTER COLUMN ID POSITION 1;

ALTER TABLE EMP ALTER COLUMN DEPT_CODE POSITION 2;

