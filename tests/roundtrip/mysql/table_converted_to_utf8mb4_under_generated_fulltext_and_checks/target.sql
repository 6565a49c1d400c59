CREATE TABLE post (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  title VARCHAR(150) NOT NULL,
  body TEXT,
  slug VARCHAR(160) AS (LOWER(REPLACE(title, ' ', '-'))) STORED,
  initial CHAR(1) AS (LEFT(title, 1)) VIRTUAL,
  lang CHAR(2) NOT NULL DEFAULT 'de',
  UNIQUE KEY uq_slug (slug),
  KEY ix_initial (initial),
  FULLTEXT KEY ft_text (title, body),
  CONSTRAINT ck_lang CHECK (lang IN ('de', 'fr', 'es'))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_german1_ci;
CREATE VIEW post_titles AS SELECT id, title, CONCAT(initial, ': ', title) AS label FROM post;
INSERT INTO post (title, body, lang) VALUES ('Über Straßen', 'Fußgänger und Bäume', 'de'), ('Élan vital', 'Café crème', 'fr'), ('Año nuevo', NULL, 'es');
