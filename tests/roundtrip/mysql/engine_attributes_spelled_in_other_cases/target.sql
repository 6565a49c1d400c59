CREATE TABLE invoice_archive (
  id INT NOT NULL PRIMARY KEY,
  body TEXT
) ENGINE=InnoDB PAGE_COMPRESSED=1 PAGE_COMPRESSION_LEVEL=6;
INSERT INTO invoice_archive VALUES (1, 'first'), (2, 'second');

CREATE TABLE mail_archive (
  id INT NOT NULL PRIMARY KEY,
  body TEXT
) ENGINE=InnoDB PAGE_COMPRESSED='on';
INSERT INTO mail_archive VALUES (1, 'hello');

CREATE TABLE log_archive (
  id INT NOT NULL PRIMARY KEY,
  line VARCHAR(200)
) ENGINE=InnoDB page_compressed=1;
INSERT INTO log_archive VALUES (1, 'start');
