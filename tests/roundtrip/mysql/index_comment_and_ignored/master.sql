CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  a INT,
  b INT,
  c INT,
  KEY k_a (a) COMMENT 'lookup by a',
  KEY k_b (b) IGNORED,
  KEY k_c (c) USING BTREE COMMENT 'it''s c' IGNORED,
  UNIQUE KEY u_ab (a, b) COMMENT 'pair'
);
CREATE INDEX k_ca ON item (c, a) COMMENT 'late';
