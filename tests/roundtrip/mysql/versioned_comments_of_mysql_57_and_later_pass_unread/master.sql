CREATE TABLE t (
  a INT COMMENT 'old mysql, runs',
  b INT,
  c INT,
  d INT,
  e INT COMMENT 'mariadb 10.3 on',
  f INT NOT NULL
);
