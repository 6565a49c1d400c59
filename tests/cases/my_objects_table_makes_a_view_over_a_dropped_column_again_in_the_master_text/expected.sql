/* Drop table-fields... */
DROP VIEW `emp_base`
;

ALTER TABLE `emp` DROP `old_id`;


/* Create Views... */
/* Create view: emp_base (ViwData.CreateDependDef) */
CREATE VIEW `emp_base`
 AS 
SELECT id, name FROM emp
;


