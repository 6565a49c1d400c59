CREATE TABLE archived_article (
  id INT NOT NULL PRIMARY KEY,
  title VARCHAR(80),
  status VARCHAR(10),
  modified TIMESTAMP NOT NULL DEFAULT '2001-01-01 00:00:00' ON UPDATE CURRENT_TIMESTAMP,
  touched DATETIME(3) NULL ON UPDATE CURRENT_TIMESTAMP(3),
  CONSTRAINT ck_archived CHECK (touched IS NULL OR touched < '2026-01-01')
) ENGINE=InnoDB;
INSERT INTO archived_article (id, title, status, modified, touched) VALUES (1, 'a', 'draft', '2020-05-05 05:05:05', '2020-05-05 05:05:05.500'), (2, 'b', NULL, '2021-06-06 06:06:06', NULL);
