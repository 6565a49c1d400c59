CREATE TABLE page_hits (
  id INT NOT NULL PRIMARY KEY,
  url VARCHAR(200) NOT NULL,
  visitor INT NOT NULL,
  hit_at DATETIME NOT NULL,
  KEY k_url (url),
  KEY k_visitor (visitor) KEY_BLOCK_SIZE=2048,
  KEY k_hit (hit_at) KEY_BLOCK_SIZE=1024,
  UNIQUE KEY u_visit (visitor, hit_at)
) ENGINE=MyISAM;
INSERT INTO page_hits VALUES (1, '/a', 7, '2024-01-01 10:00:00'), (2, '/b', 7, '2024-01-01 10:05:00');

CREATE TABLE sessions (
  id INT NOT NULL PRIMARY KEY,
  token CHAR(32) NOT NULL,
  started DATETIME NOT NULL,
  KEY k_token (token) KEY_BLOCK_SIZE=8,
  KEY k_started (started) KEY_BLOCK_SIZE=2
) ENGINE=InnoDB;
INSERT INTO sessions VALUES (1, 'abc', '2024-01-01 09:00:00');

CREATE TABLE archived_sessions (
  id INT NOT NULL PRIMARY KEY,
  token CHAR(32) NOT NULL,
  KEY k_token (token)
) ENGINE=InnoDB ROW_FORMAT=COMPRESSED KEY_BLOCK_SIZE=8;
INSERT INTO archived_sessions VALUES (1, 'old');
