CREATE TABLE note (
  id INT NOT NULL PRIMARY KEY,
  txt VARCHAR(50),
  code VARBINARY(8),
  KEY ix_txt (txt),
  UNIQUE KEY uq_code (code(4))
) ENGINE=InnoDB;
