CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  url VARCHAR(2000) NOT NULL,
  body MEDIUMBLOB,
  flags BIT(8) NOT NULL DEFAULT b'00000000',
  price DECIMAL(10,4),
  ratio DECIMAL(6,4),
  seen TIMESTAMP(3) NULL DEFAULT NULL,
  made DATETIME(6),
  kind ENUM('a','b','c','d') NOT NULL DEFAULT 'a',
  tags SET('x','y','z','w'),
  note TEXT COMPRESSED,
  hidden_ref INT INVISIBLE,
  digest BLOB,
  UNIQUE KEY uq_url (url),
  UNIQUE KEY uq_digest (digest)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO doc (id, url, body, flags, price, ratio, seen, made, kind, tags, note, hidden_ref, digest) VALUES
  (1, 'https://example.org/ä', 'bin', b'1010', 12.345, 0.1234, '2024-01-01 10:00:00.123', '2024-01-01 10:00:00.25', 'b', 'x', 'n1', 7, 'd1');
