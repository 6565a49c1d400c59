CREATE TABLE note (
  id INT NOT NULL PRIMARY KEY,
  txt TEXT,
  code BLOB,
  KEY ix_txt (txt(100)),
  UNIQUE KEY uq_code (code(20))
) ENGINE=InnoDB;
INSERT INTO note VALUES (1, 'short', 'abcd'), (2, 'other', 'efgh');
