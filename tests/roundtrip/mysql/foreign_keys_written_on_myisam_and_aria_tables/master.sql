CREATE TABLE category (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(30)
) ENGINE=InnoDB;
CREATE TABLE article (
  id INT NOT NULL PRIMARY KEY,
  category_id INT,
  title VARCHAR(80),
  CONSTRAINT fk_article_category FOREIGN KEY (category_id) REFERENCES category (id)
) ENGINE=MyISAM;
CREATE TABLE hit (
  id INT NOT NULL PRIMARY KEY,
  article_id INT,
  FOREIGN KEY (article_id) REFERENCES article (id)
) ENGINE=Aria;
INSERT INTO category VALUES (1, 'news');
