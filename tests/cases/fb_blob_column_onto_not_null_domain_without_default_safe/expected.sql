SET SQL DIALECT 3;

SET AUTODDL ON;

/* Create Domains... */
CREATE DOMAIN DB AS BLOB SUB_TYPE 1 NOT NULL;


/* Alter Field (Type): T.M from BLOB SUB_TYPE 1 to DB through a temporary column... */
-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- ALTER DOMAIN DB DROP NOT NULL;

-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- ALTER TABLE T ADD ZELTEMP DB;

-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- UPDATE T SET ZELTEMP = M;

COMMIT WORK;
-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- ALTER TABLE T DROP M;

-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- ALTER TABLE T ALTER COLUMN ZELTEMP TO M;

-- orvalis --safe: not run, it makes T.M NOT NULL, which fails while rows hold NULL
-- ALTER DOMAIN DB SET NOT NULL;


ALTER TABLE T ALTER COLUMN ID POSITION 1;

ALTER TABLE T ALTER COLUMN M POSITION 2;

