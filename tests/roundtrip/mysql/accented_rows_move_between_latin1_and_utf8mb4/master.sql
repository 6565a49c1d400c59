CREATE TABLE author (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(60) NOT NULL,
  bio TEXT,
  UNIQUE KEY uq_author_name (name(20))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE tag (
  label VARCHAR(30) NOT NULL PRIMARY KEY,
  note VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE TABLE book (
  id INT NOT NULL PRIMARY KEY,
  author_id INT NOT NULL,
  title VARCHAR(120) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci NOT NULL,
  tag VARCHAR(30) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci,
  summary VARCHAR(255) CHARACTER SET latin1,
  KEY ix_title (title(40)),
  CONSTRAINT fk_book_author FOREIGN KEY (author_id) REFERENCES author (id),
  CONSTRAINT fk_book_tag FOREIGN KEY (tag) REFERENCES tag (label) ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
INSERT INTO author (name, bio) VALUES ('Gabriel García Márquez', 'Écrivain colombien');
INSERT INTO tag VALUES ('roman', 'Prosa');
INSERT INTO book VALUES (1, 1, 'Cien años de soledad', 'roman', 'Macondo');
