SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Procedure... */
/* Create exception: E_EMPTY for ADD_NOTE (the compare leaves out its kind) */
CREATE EXCEPTION E_EMPTY 'A note needs a text';

/* Alter (ADD_NOTE) */
ALTER PROCEDURE ADD_NOTE(T VARCHAR(100))
 AS
BEGIN
  IF (T IS NULL) THEN EXCEPTION E_EMPTY;
  INSERT INTO NOTE (TXT) VALUES (:T);
END;


/* Alter exist trigger... */
/* Create generator: SEQ_NOTE for NOTE_BI (the compare leaves out its kind) */
CREATE GENERATOR SEQ_NOTE;

ALTER TRIGGER NOTE_BI
AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR SEQ_NOTE;
END;

