CREATE TABLE place (
  id INT NOT NULL PRIMARY KEY,
  pos POINT,
  area GEOMETRY,
  title VARCHAR(100),
  body TEXT,
  FULLTEXT KEY ft_text (title, body)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE post (
  id INT NOT NULL PRIMARY KEY,
  subject VARCHAR(80),
  content MEDIUMTEXT,
  FULLTEXT KEY ft_post (subject, content)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
INSERT INTO post VALUES (1, 'hello', 'world');
INSERT INTO place (id, pos, title, body) VALUES (1, POINT(1, 2), 'a', 'b');
