CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  a INT,
  b INT,
  c INT,
  KEY k_a (a) COMMENT 'old text',
  KEY k_b (b),
  KEY k_c (c) USING BTREE IGNORED,
  UNIQUE KEY u_ab (a, b)
);
CREATE INDEX k_ca ON item (c, a) IGNORED;
