CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  code INT NOT NULL,
  ref INT,
  url VARCHAR(2000) NOT NULL,
  digest BLOB,
  body TEXT,
  UNIQUE KEY uq_digest (digest),
  UNIQUE KEY uq_body (body),
  KEY k_ref (ref)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO doc VALUES (1, 10, 100, 'http://a', 'x', 'one'), (2, 20, NULL, 'http://b', NULL, 'two');
