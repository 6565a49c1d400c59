CREATE TABLE m (
  a INT,
  b INT,
  s VARCHAR(20),
  band INT AS (CASE WHEN a > 1 THEN b END) VIRTUAL,
  in_range TINYINT AS (a BETWEEN 1 AND 6) VIRTUAL,
  flags INT AS (5) VIRTUAL,
  CONSTRAINT ck_case CHECK (s IS NOT NULL OR a IS NULL),
  CONSTRAINT ck_between CHECK (a BETWEEN 0 AND 100 OR a IS NULL)
);
INSERT INTO m (a, b, s) VALUES (1, 1, 'x'), (2, 1000, 'y');
CREATE VIEW v_m AS SELECT a, a = b AS c1, s LIKE 'x%' AS c2, a BETWEEN 0 AND 1 AS c3, 1 AS c4, 'r' AS r, 0 AS yw FROM m;
