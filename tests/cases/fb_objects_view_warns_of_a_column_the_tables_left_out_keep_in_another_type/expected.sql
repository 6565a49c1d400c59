SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter View (Drop, Create)... */
/* Drop altered view: EMP_ACTIVE */
DROP VIEW EMP_ACTIVE
;

/* Create altered view: EMP_ACTIVE */
/* WARNING:
View EMP_ACTIVE reads EMP.ACTIVE, which the master has as BOOLEAN and the target as SMALLINT; the compare leaves tables out, so the view may not be created as the master has it. */
/* Create view: EMP_ACTIVE (ViwData.CreateDependDef) */
CREATE VIEW EMP_ACTIVE(
ID,
SALARY)
 AS 
SELECT ID, SALARY FROM EMP WHERE ACTIVE
;

