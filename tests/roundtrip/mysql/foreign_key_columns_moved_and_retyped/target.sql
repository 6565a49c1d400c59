CREATE TABLE parent (
  label VARCHAR(20),
  id INT NOT NULL,
  code VARCHAR(6) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code)
) ENGINE=InnoDB;
CREATE TABLE child (
  id INT NOT NULL PRIMARY KEY,
  note VARCHAR(10),
  pcode VARCHAR(6),
  pid INT,
  KEY ix_pid (pid),
  CONSTRAINT fk_child_parent FOREIGN KEY (pid) REFERENCES parent (id),
  CONSTRAINT fk_child_code FOREIGN KEY (pcode) REFERENCES parent (code)
) ENGINE=InnoDB;
INSERT INTO parent VALUES ('a', 1, 'c1'), ('b', 2, 'c2');
INSERT INTO child VALUES (1, 'x', 'c1', 1), (2, 'y', NULL, 2);
