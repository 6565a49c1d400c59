CREATE TABLE article (
  id INT NOT NULL PRIMARY KEY,
  slug VARCHAR(200) NOT NULL,
  title VARCHAR(200) NOT NULL,
  body TEXT NOT NULL,
  published DATETIME NULL,
  score INT NOT NULL DEFAULT 0,
  KEY ix_slug (slug(40)),
  KEY ix_pub (published DESC, score),
  KEY ix_score USING BTREE (score DESC),
  KEY ix_title_prefix (title(10), slug(10)),
  FULLTEXT KEY ft_body (title, body)
) ENGINE=InnoDB;
CREATE TABLE tag (
  name VARCHAR(100) NOT NULL,
  note BLOB,
  UNIQUE KEY uq_name (name(40)),
  KEY ix_note (note(32)),
  FULLTEXT KEY ft_name (name)
) ENGINE=MyISAM;
