SET SQL DIALECT 3;

SET AUTODDL ON;

/* Create Table... */
CREATE TABLE ITEM_BASE(ID INTEGER NOT NULL,
NAME VARCHAR(40));



/* Drop tables... */
-- orvalis --safe: not run, it goes with the change of ITEM, which is kept back
-- DROP VIEW ITEM_NAMED
-- ;

-- orvalis --safe: not run, it drops table ITEM and its rows
-- DROP TABLE ITEM;


/* Create Views... */
/* Create view: ITEM (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of ITEM, which is kept back
-- CREATE VIEW ITEM(
-- ID,
-- NAME)
--  AS 
-- SELECT ID, NAME FROM ITEM_BASE
-- ;

/* Create view: ITEM_NAMED (ViwData.CreateDependDef) */
-- orvalis --safe: not run, it goes with the change of ITEM, which is kept back
-- CREATE VIEW ITEM_NAMED(
-- ID,
-- NAME)
--  AS 
-- SELECT ID, NAME FROM ITEM WHERE NAME IS NOT NULL
-- ;


