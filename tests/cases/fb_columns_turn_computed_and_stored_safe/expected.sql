SET SQL DIALECT 3;

SET AUTODDL ON;

/* Alter Field (Computed)... */
-- orvalis --safe: not run, it drops column T.C and its data to add it again as a computed column
-- ALTER TABLE T DROP C;

-- orvalis --safe: not run, it drops column T.C and its data to add it again as a computed column
-- ALTER TABLE T ADD C COMPUTED BY (A || 'x');

/* Alter Field (Computed)... */
ALTER TABLE T DROP D;

ALTER TABLE T ADD D INTEGER;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

ALTER TABLE T ALTER COLUMN A POSITION 2;

ALTER TABLE T ALTER COLUMN C POSITION 3;

ALTER TABLE T ALTER COLUMN D POSITION 4;

