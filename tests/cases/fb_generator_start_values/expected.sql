SET SQL DIALECT 3;

SET AUTODDL ON;

/* Create generator... */
CREATE GENERATOR SEQ_TICKET START WITH 50 INCREMENT BY 5;


/* Alter generator... */
/* WARNING:
Generator SEQ_INVOICE restarts at 1000 for its new start value: its current value is lost, and values it gave out may come again. */
ALTER SEQUENCE SEQ_INVOICE RESTART WITH 1000;

ALTER SEQUENCE SEQ_INVOICE INCREMENT BY 1;


