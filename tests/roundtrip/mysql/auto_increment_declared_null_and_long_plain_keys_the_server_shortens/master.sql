CREATE TABLE ticket (
  seq INT NULL AUTO_INCREMENT,
  id INT NOT NULL,
  title VARCHAR(50) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_seq (seq)
) ENGINE=InnoDB;
CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  url VARCHAR(2000) NOT NULL,
  raw VARBINARY(5000),
  body TEXT,
  KEY ix_url (url),
  KEY ix_raw (raw),
  KEY ix_body (body(1000))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE doc_m (
  url VARCHAR(2000),
  code VARCHAR(300) CHARACTER SET latin1,
  KEY ix_url (url(900)),
  KEY ix_code (code)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;
CREATE TABLE doc_a (
  url VARCHAR(2000),
  note TEXT,
  tag TINYTEXT,
  bin TINYBLOB,
  KEY ix_url (url),
  KEY ix_note (note)
) ENGINE=Aria DEFAULT CHARSET=utf8mb4;
CREATE INDEX ix_title ON ticket (title);
CREATE INDEX ix_tag ON doc_a (tag);
CREATE INDEX ix_bin ON doc_a (bin);
CREATE INDEX ix_body2 ON doc (body);
