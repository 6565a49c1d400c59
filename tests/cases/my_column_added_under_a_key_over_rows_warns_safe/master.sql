CREATE TABLE label (
  id INT NOT NULL,
  code CHAR(4),
  extra INT NOT NULL,
  txt VARCHAR(10),
  PRIMARY KEY (id)
);
CREATE TABLE tag (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(10),
  slug VARCHAR(10) NOT NULL,
  rank_no INT NOT NULL DEFAULT 1,
  UNIQUE KEY uq_slug (slug),
  UNIQUE KEY uq_rank (rank_no)
);
CREATE TABLE note (
  body VARCHAR(10),
  seq INT NOT NULL AUTO_INCREMENT,
  KEY ix_seq (seq)
);
