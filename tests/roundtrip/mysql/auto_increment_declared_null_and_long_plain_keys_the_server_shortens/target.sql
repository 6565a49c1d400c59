CREATE TABLE ticket (
  id INT NOT NULL,
  title VARCHAR(50) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;
CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  url VARCHAR(2000) NOT NULL,
  raw VARBINARY(5000),
  body TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE doc_m (
  url VARCHAR(2000),
  code VARCHAR(300) CHARACTER SET latin1
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;
CREATE TABLE doc_a (
  url VARCHAR(2000),
  note TEXT,
  tag TINYTEXT,
  bin TINYBLOB
) ENGINE=Aria DEFAULT CHARSET=utf8mb4;
INSERT INTO ticket (id, title) VALUES (1, 'a'), (2, 'b');
INSERT INTO doc (id, url, raw, body) VALUES (1, 'https://example.org/x', 'bin', 'text');
INSERT INTO doc_m (url, code) VALUES ('u', 'c');
INSERT INTO doc_a (url) VALUES ('u');
