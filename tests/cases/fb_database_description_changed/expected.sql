SET SQL DIALECT 3;

SET AUTODDL ON;

COMMENT ON DATABASE IS
'Stock of parts
kept by the store';

