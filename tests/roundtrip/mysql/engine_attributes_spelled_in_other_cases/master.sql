-- Page-compressed archive tables; the server keeps an engine attribute's
-- name and value as written.
CREATE TABLE invoice_archive (
  id INT NOT NULL PRIMARY KEY,
  body TEXT
) ENGINE=InnoDB page_compressed=1 page_compression_level=6;

CREATE TABLE mail_archive (
  id INT NOT NULL PRIMARY KEY,
  body TEXT
) ENGINE=InnoDB PAGE_COMPRESSED='ON';

CREATE TABLE log_archive (
  id INT NOT NULL PRIMARY KEY,
  line VARCHAR(200)
) ENGINE=InnoDB Page_Compressed=1 PAGE_COMPRESSION_LEVEL=2;
