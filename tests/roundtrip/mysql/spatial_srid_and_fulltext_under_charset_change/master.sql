CREATE TABLE place (
  id INT NOT NULL PRIMARY KEY,
  pos POINT REF_SYSTEM_ID=4326 NOT NULL,
  area POLYGON,
  title VARCHAR(100) CHARACTER SET utf8mb4,
  body TEXT CHARACTER SET utf8mb4,
  SPATIAL KEY sx_pos (pos),
  FULLTEXT KEY ft_text (title, body)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE post (
  id INT NOT NULL PRIMARY KEY,
  subject VARCHAR(80),
  content MEDIUMTEXT,
  FULLTEXT KEY ft_post (subject, content)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
