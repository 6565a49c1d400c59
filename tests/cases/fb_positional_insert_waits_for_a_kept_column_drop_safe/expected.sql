SET SQL DIALECT 3;

SET AUTODDL ON;

/* Create Table... */
CREATE TABLE OLD_ORDERS(ID INTEGER NOT NULL,
TOTAL NUMERIC(10,2));



/* Drop table-fields... */
/* Empty LOG_IT for drop AUDIT_TRAIL(AT_TS) */
-- orvalis --safe: not run, it goes with the change of AUDIT_TRAIL.AT_TS, which is kept back
-- ALTER PROCEDURE LOG_IT(ID INTEGER,
-- WHAT VARCHAR(40),
-- AT_TS TIMESTAMP)
--  AS
-- BEGIN EXIT; END;

-- orvalis --safe: not run, it drops column AUDIT_TRAIL.AT_TS and its data
-- ALTER TABLE AUDIT_TRAIL DROP AT_TS;


/* Create Primary Key... */
ALTER TABLE OLD_ORDERS ADD PRIMARY KEY (ID);


/* Alter Procedure... */
/* Alter (LOG_IT) */
-- orvalis --safe: not run, it goes with the change of AUDIT_TRAIL.AT_TS, which is kept back
-- ALTER PROCEDURE LOG_IT(ID INTEGER,
-- WHAT VARCHAR(40))
--  AS
-- BEGIN
--   INSERT INTO AUDIT_TRAIL VALUES (:ID, :WHAT);
-- END;


/* Create trigger... */
-- orvalis --safe: not run, it goes with the change of AUDIT_TRAIL.AT_TS, which is kept back
-- CREATE TRIGGER OLD_ORDERS_AI FOR OLD_ORDERS
-- ACTIVE AFTER INSERT POSITION 0 
-- AS
-- BEGIN
--   EXECUTE PROCEDURE LOG_IT(NEW.ID, 'order');
-- END;


-- orvalis --safe: not run, it goes with the change of AUDIT_TRAIL.AT_TS, which is kept back
-- ALTER TABLE AUDIT_TRAIL ALTER COLUMN ID POSITION 1;

-- orvalis --safe: not run, it goes with the change of AUDIT_TRAIL.AT_TS, which is kept back
-- ALTER TABLE AUDIT_TRAIL ALTER COLUMN WHAT POSITION 2;

