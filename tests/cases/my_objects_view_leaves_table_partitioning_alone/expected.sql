/* Alter View (Drop, Create)... */
/* Drop altered view: hv */
DROP VIEW `hv`
;

/* Create altered view: hv */
/* Create view: hv (ViwData.CreateDependDef) */
CREATE VIEW `hv`
 AS 
SELECT id, v FROM h
;

