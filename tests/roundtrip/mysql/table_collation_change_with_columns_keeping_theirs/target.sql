CREATE TABLE word (
  id INT NOT NULL PRIMARY KEY,
  w VARCHAR(30),
  v VARCHAR(30),
  t TEXT CHARACTER SET latin1,
  e ENUM('ä', 'b'),
  UNIQUE KEY uq_w (w),
  KEY ix_v (v)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE TABLE code (
  c CHAR(3) NOT NULL PRIMARY KEY,
  d VARCHAR(10)
) ENGINE=InnoDB DEFAULT CHARSET=ascii COLLATE=ascii_general_ci;
CREATE TABLE code_use (
  id INT NOT NULL PRIMARY KEY,
  c CHAR(3) CHARACTER SET ascii,
  CONSTRAINT fk_code FOREIGN KEY (c) REFERENCES code (c)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO word VALUES (1, 'a', 'b', 'c', 'ä'), (2, 'B', 'b', 'c', 'b');
INSERT INTO code VALUES ('abc', 'x');
INSERT INTO code_use VALUES (1, 'abc');
