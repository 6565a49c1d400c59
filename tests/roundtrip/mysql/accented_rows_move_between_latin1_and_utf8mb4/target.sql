CREATE TABLE author (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(60) NOT NULL,
  bio TEXT,
  UNIQUE KEY uq_author_name (name(20))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_swedish_ci;
CREATE TABLE tag (
  label VARCHAR(30) NOT NULL PRIMARY KEY,
  note VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE book (
  id INT NOT NULL PRIMARY KEY,
  author_id INT NOT NULL,
  title VARCHAR(120) NOT NULL,
  tag VARCHAR(30),
  summary VARCHAR(255) CHARACTER SET utf8mb4,
  KEY ix_title (title(40)),
  CONSTRAINT fk_book_author FOREIGN KEY (author_id) REFERENCES author (id),
  CONSTRAINT fk_book_tag FOREIGN KEY (tag) REFERENCES tag (label) ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
INSERT INTO author (name, bio) VALUES ('Gabriel García Márquez', 'Écrivain colombien'), ('Søren Kierkegaard', 'Filósofo dinamarqués'), ('Ångström', NULL);
INSERT INTO tag VALUES ('roman', 'Prosa'), ('philosophie', 'Ästhetik');
INSERT INTO book VALUES (1, 1, 'Cien años de soledad', 'roman', 'Macondo ¶'), (2, 2, 'Enten – Eller', 'philosophie', NULL), (3, 3, 'Über Licht', NULL, 'µ');
