CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  body JSON,
  meta JSON NOT NULL DEFAULT '{}',
  kind VARCHAR(20),
  title VARCHAR(50) AS (JSON_VALUE(body, '$.title')) STORED,
  KEY ix_title (title),
  CONSTRAINT ck_kind CHECK (kind IN ('a', 'b'))
) ENGINE=InnoDB;
CREATE TABLE other (
  id INT NOT NULL PRIMARY KEY,
  kind VARCHAR(20),
  CONSTRAINT ck_kind CHECK (kind <> '')
) ENGINE=InnoDB;
