CREATE TABLE a (k INT, i INT, j INT, x INT);
CREATE TABLE b (x INT, j INT, k INT, KEY ib (j), KEY ik (k));
CREATE TABLE c (j INT, x INT, k INT, i INT, KEY ic (x));
CREATE VIEW v_comma_natural AS SELECT a.i FROM a, b NATURAL JOIN c;
INSERT INTO a VALUES (1, 2, 3, 4);
