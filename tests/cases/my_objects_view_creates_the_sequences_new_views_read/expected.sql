/* Create Views... */
/* Create sequence: s_next for v_next (the compare leaves out its kind) */
CREATE SEQUENCE `s_next` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;

/* Create view: v_next (ViwData.CreateDependDef) */
CREATE VIEW `v_next`
 AS 
SELECT NEXT VALUE FOR s_next AS n, PREVIOUS VALUE FOR s_kept AS p
;

/* Create sequence: s_table for v_table (the compare leaves out its kind) */
CREATE SEQUENCE `s_table` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;

/* Create view: v_table (ViwData.CreateDependDef) */
CREATE VIEW `v_table`
 AS 
SELECT * FROM s_table
;


