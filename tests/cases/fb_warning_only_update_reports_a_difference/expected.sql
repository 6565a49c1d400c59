SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Domains... */
/* WARNING:
Array domain D_PAIR is not changed from NUMERIC(12,2) [1:2] to NUMERIC(9,2) [1:2]: the server converts no array (a copied array keeps its old bounds and element type), and re-creating the domain would lose the values of its columns */

