/* Alter View (Drop, Create)... */
/* Drop altered view: v */
DROP VIEW `v`
;

/* Create altered view: v */
/* Create view: v (ViwData.CreateDependDef) */
CREATE VIEW `v`
 AS 
SELECT NEXT VALUE FOR s_kept AS n
;

/* Drop sequence... */
DROP SEQUENCE `s_old`;


