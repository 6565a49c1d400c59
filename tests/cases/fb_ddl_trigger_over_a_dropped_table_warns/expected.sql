SET SQL DIALECT 3;

SET AUTODDL ON;

/* WARNING:
DDL trigger TRG_AUDIT fires on the statements of this script and uses AUDIT_LOG, which the script drops: once the trigger has used a table or view, the server refuses to drop it in the same connection ("object ... is in use"). Apply the script with isql -nodbtriggers, as the database owner. */
/* WARNING:
DDL trigger TRG_KEPT fires on the statements of this script and uses KEPT_V, which the script drops: once the trigger has used a table or view, the server refuses to drop it in the same connection ("object ... is in use"). Apply the script with isql -nodbtriggers, as the database owner. */
/* Drop Procedure... */
ALTER TRIGGER TRG_AUDIT
AS Declare variable I integer;
BEGIN I = 0; END;

DROP PROCEDURE NEXT_ID;


/* Drop View... */
ALTER TRIGGER TRG_KEPT
AS Declare variable I integer;
BEGIN I = 0; END;

DROP VIEW KEPT_V
;


/* Create Table... */
CREATE TABLE DDL_LOG(ID INTEGER NOT NULL,
EVT VARCHAR(60));



/* Alter Field (Length): from 60 to 80... */
ALTER TABLE KEPT_LOG ALTER COLUMN EVT TYPE VARCHAR(80);


/* Drop tables... */
DROP TABLE AUDIT_LOG;

ALTER TRIGGER TRG_OFF
AS Declare variable I integer;
BEGIN I = 0; END;

DROP TABLE NOTES;


/* Alter exist trigger... */
ALTER TRIGGER TRG_AUDIT
AS
BEGIN
  INSERT INTO DDL_LOG (ID, EVT) VALUES (1, RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME'));
END;

/* Alter exist trigger... */
ALTER TRIGGER TRG_KEPT
AS
BEGIN
  INSERT INTO KEPT_LOG (EVT) VALUES (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME'));
END;

/* Alter exist trigger... */
ALTER TRIGGER TRG_OFF
AS
BEGIN
  EXIT;
END;

