-- The index a foreign key implies goes once a later key covers its columns:
-- an index, a unique key or a primary key added by a later statement.
CREATE TABLE author (id INT NOT NULL PRIMARY KEY, name VARCHAR(40));
CREATE TABLE book (id INT NOT NULL PRIMARY KEY, author_id INT, year_pub INT,
  CONSTRAINT fk_book_author FOREIGN KEY (author_id) REFERENCES author (id));
ALTER TABLE book ADD INDEX k_author_year (author_id, year_pub);
CREATE TABLE review (id INT NOT NULL PRIMARY KEY, book_id INT, stars INT,
  FOREIGN KEY (book_id) REFERENCES book (id));
CREATE INDEX k_book ON review (book_id);
CREATE TABLE loan (id INT NOT NULL PRIMARY KEY, book_id INT, reader INT,
  FOREIGN KEY (book_id) REFERENCES book (id));
ALTER TABLE loan ADD UNIQUE KEY u_book_reader (book_id, reader);
CREATE TABLE book_tag (book_id INT NOT NULL, tag VARCHAR(20) NOT NULL,
  FOREIGN KEY (book_id) REFERENCES book (id));
ALTER TABLE book_tag ADD PRIMARY KEY (book_id, tag);
