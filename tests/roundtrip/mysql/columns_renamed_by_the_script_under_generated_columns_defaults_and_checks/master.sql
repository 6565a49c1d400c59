CREATE TABLE p (id INT NOT NULL PRIMARY KEY);
CREATE TABLE t (
  bee INT DEFAULT 5,
  a INT NOT NULL,
  cee INT,
  g INT AS (bee + 1) VIRTUAL,
  h INT DEFAULT (cee * 2) CHECK (h <> cee),
  PRIMARY KEY (a),
  KEY ix_bc (bee, cee),
  KEY fk_c (cee),
  CONSTRAINT fk_c FOREIGN KEY (cee) REFERENCES p (id),
  CONSTRAINT ck_b CHECK (bee > 0)
);
