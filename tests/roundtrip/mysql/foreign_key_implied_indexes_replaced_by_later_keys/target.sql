CREATE TABLE author (id INT NOT NULL PRIMARY KEY, name VARCHAR(40));
INSERT INTO author VALUES (1, 'Ann');
CREATE TABLE book (id INT NOT NULL PRIMARY KEY, author_id INT, year_pub INT,
  CONSTRAINT fk_book_author FOREIGN KEY (author_id) REFERENCES author (id));
INSERT INTO book VALUES (1, 1, 2001);
CREATE TABLE review (id INT NOT NULL PRIMARY KEY, book_id INT, stars INT,
  FOREIGN KEY (book_id) REFERENCES book (id));
INSERT INTO review VALUES (1, 1, 5);
CREATE TABLE loan (id INT NOT NULL PRIMARY KEY, book_id INT, reader INT,
  FOREIGN KEY (book_id) REFERENCES book (id));
INSERT INTO loan VALUES (1, 1, 7);
CREATE TABLE book_tag (book_id INT NOT NULL, tag VARCHAR(20) NOT NULL,
  FOREIGN KEY (book_id) REFERENCES book (id));
INSERT INTO book_tag VALUES (1, 'classic'), (1, 'novel');
