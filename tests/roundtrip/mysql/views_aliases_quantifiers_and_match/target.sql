CREATE TABLE art (
  id INT NOT NULL PRIMARY KEY,
  title VARCHAR(80),
  body TEXT,
  score INT,
  flag TINYINT,
  FULLTEXT KEY ft_art (title, body)
) ENGINE=InnoDB;
CREATE VIEW v_search AS SELECT id AS 'the id' FROM art;
INSERT INTO art VALUES (1, 'db', 'text', 3, 1);
