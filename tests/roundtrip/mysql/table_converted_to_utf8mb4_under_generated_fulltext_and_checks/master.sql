CREATE TABLE post (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  title VARCHAR(150) NOT NULL,
  body MEDIUMTEXT,
  slug VARCHAR(160) AS (LOWER(REPLACE(title, ' ', '-'))) STORED,
  initial CHAR(1) AS (LEFT(title, 1)) VIRTUAL,
  lang CHAR(2) NOT NULL DEFAULT 'de',
  UNIQUE KEY uq_slug (slug),
  KEY ix_initial (initial),
  FULLTEXT KEY ft_text (title, body),
  CONSTRAINT ck_lang CHECK (lang IN ('de', 'fr', 'es', 'it'))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_520_ci;
CREATE VIEW post_titles AS SELECT id, title, CONCAT(initial, ': ', title) AS label, lang FROM post;
INSERT INTO post (title, body, lang) VALUES ('Über Straßen', 'Fußgänger und Bäume', 'de');
