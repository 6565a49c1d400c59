CREATE TABLE author (id INT NOT NULL PRIMARY KEY, name VARCHAR(40), region INT);
CREATE TABLE book (id INT NOT NULL PRIMARY KEY, author_id INT, title VARCHAR(80), region INT);
CREATE TABLE sale (book_id INT, region INT, qty INT);
CREATE VIEW all_authors AS SELECT id, name FROM author;
