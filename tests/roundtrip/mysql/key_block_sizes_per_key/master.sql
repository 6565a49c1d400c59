-- Block sizes asked for per key. MyISAM takes a power of two of at least
-- 1024 bytes, InnoDB keeps the number; a key without one has the table's.
CREATE TABLE page_hits (
  id INT NOT NULL PRIMARY KEY,
  url VARCHAR(200) NOT NULL,
  visitor INT NOT NULL,
  hit_at DATETIME NOT NULL,
  KEY k_url (url) KEY_BLOCK_SIZE=8,
  KEY k_visitor (visitor) KEY_BLOCK_SIZE=4096,
  KEY k_hit (hit_at) KEY_BLOCK_SIZE=1000,
  UNIQUE KEY u_visit (visitor, hit_at) KEY_BLOCK_SIZE=2048
) ENGINE=MyISAM;

CREATE TABLE sessions (
  id INT NOT NULL PRIMARY KEY,
  token CHAR(32) NOT NULL,
  started DATETIME NOT NULL,
  KEY k_token (token) KEY_BLOCK_SIZE=4,
  KEY k_started (started)
) ENGINE=InnoDB;

CREATE TABLE archived_sessions (
  id INT NOT NULL PRIMARY KEY,
  token CHAR(32) NOT NULL,
  KEY k_token (token) KEY_BLOCK_SIZE=8
) ENGINE=InnoDB ROW_FORMAT=COMPRESSED KEY_BLOCK_SIZE=8;
