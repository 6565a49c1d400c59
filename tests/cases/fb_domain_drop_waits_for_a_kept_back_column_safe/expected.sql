SET SQL DIALECT 3;

SET AUTODDL ON;

/* Drop table-fields... */
-- orvalis --safe: not run, it drops column T.G and its data
-- ALTER TABLE T DROP G;


/* Drop tables... */
-- orvalis --safe: not run, it drops table OLD_T and its rows
-- DROP TABLE OLD_T;


/* Drop domains... */
/* Drop: D_FREE (TDmnData) */
DROP DOMAIN D_FREE;

-- orvalis --safe: not run, it drops domain D_GONE, which column T.G still uses while its change is kept back
-- /* Drop: D_GONE (TDmnData) */
-- DROP DOMAIN D_GONE;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

