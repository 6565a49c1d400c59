CREATE TABLE category (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(30)
) ENGINE=InnoDB;
CREATE TABLE article (
  id INT NOT NULL PRIMARY KEY,
  category_id INT,
  title VARCHAR(80),
  CONSTRAINT fk_article_category FOREIGN KEY (category_id) REFERENCES category (id)
) ENGINE=InnoDB;
CREATE TABLE hit (
  id INT NOT NULL PRIMARY KEY,
  article_id INT
) ENGINE=InnoDB;
INSERT INTO category VALUES (1, 'news');
INSERT INTO article VALUES (1, 1, 'Hello'), (2, NULL, 'World');
INSERT INTO hit VALUES (1, 1), (2, 99);
