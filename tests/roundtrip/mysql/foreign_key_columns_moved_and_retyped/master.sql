CREATE TABLE parent (
  id BIGINT NOT NULL,
  label VARCHAR(20),
  code VARCHAR(8) CHARACTER SET ascii NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code)
) ENGINE=InnoDB;
CREATE TABLE child (
  pid BIGINT,
  id INT NOT NULL PRIMARY KEY,
  pcode VARCHAR(8) CHARACTER SET ascii,
  note VARCHAR(10),
  KEY ix_pid (pid),
  CONSTRAINT fk_child_parent FOREIGN KEY (pid) REFERENCES parent (id),
  CONSTRAINT fk_child_code FOREIGN KEY (pcode) REFERENCES parent (code)
) ENGINE=InnoDB;
