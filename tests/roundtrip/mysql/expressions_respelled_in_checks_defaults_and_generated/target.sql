CREATE TABLE ck (
  a INT,
  s VARCHAR(10),
  g INT AS (a = 2) VIRTUAL,
  i INT AS (a) STORED,
  CHECK (a IN (1, 5)),
  CONSTRAINT c3 CHECK (s NOT LIKE 'z%')
);
INSERT INTO ck (a, s) VALUES (1, 'a'), (5, 'b');
