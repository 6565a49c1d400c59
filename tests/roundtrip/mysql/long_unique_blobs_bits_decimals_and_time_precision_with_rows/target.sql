CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  url TEXT NOT NULL,
  body BLOB,
  flags BIT(4) NOT NULL DEFAULT b'0000',
  price DECIMAL(8,3),
  ratio DECIMAL(5,4),
  seen TIMESTAMP(6) NULL DEFAULT NULL,
  made DATETIME(2),
  kind ENUM('a','b','c') NOT NULL DEFAULT 'a',
  tags SET('x','y','z'),
  note VARCHAR(200) COMPRESSED,
  hidden_ref INT INVISIBLE,
  UNIQUE KEY uq_url (url)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO doc (id, url, body, flags, price, ratio, seen, made, kind, tags, note, hidden_ref) VALUES
  (1, 'https://example.org/ä', 'bin', b'1010', 12.345, 0.1234, '2024-01-01 10:00:00.123456', '2024-01-01 10:00:00.25', 'b', 'x,z', 'n1', 7),
  (2, 'https://example.org/b', NULL, b'0001', 1.5, NULL, NULL, NULL, 'c', '', NULL, NULL);
