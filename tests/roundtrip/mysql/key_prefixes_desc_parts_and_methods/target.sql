CREATE TABLE article (
  id INT NOT NULL PRIMARY KEY,
  slug VARCHAR(200) NOT NULL,
  title VARCHAR(200) NOT NULL,
  body TEXT NOT NULL,
  published DATETIME NULL,
  score INT NOT NULL DEFAULT 0,
  KEY ix_slug (slug(20)),
  KEY ix_pub (published),
  KEY ix_score USING HASH (score),
  FULLTEXT KEY ft_body (body)
) ENGINE=InnoDB;
CREATE TABLE tag (
  name VARCHAR(100) NOT NULL,
  note BLOB,
  UNIQUE KEY uq_name (name(30)),
  KEY ix_note (note(16))
) ENGINE=MyISAM;
