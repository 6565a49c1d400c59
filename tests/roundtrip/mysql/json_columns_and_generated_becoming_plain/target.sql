CREATE TABLE doc (
  id INT NOT NULL PRIMARY KEY,
  body LONGTEXT,
  meta TEXT,
  kind VARCHAR(20) AS (JSON_VALUE(body, '$.kind')) VIRTUAL,
  title VARCHAR(50),
  KEY ix_title (title)
) ENGINE=InnoDB;
CREATE TABLE other (
  id INT NOT NULL PRIMARY KEY,
  kind ENUM('x', 'y') CHARACTER SET latin1,
  CONSTRAINT ck_kind CHECK (kind = 'x')
) ENGINE=InnoDB;
INSERT INTO doc (id, body, meta, title) VALUES (1, '{"title": "t", "kind": "a"}', '{}', 't');
INSERT INTO other VALUES (1, 'x');
