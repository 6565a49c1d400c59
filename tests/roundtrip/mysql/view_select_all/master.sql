CREATE TABLE author (id INT NOT NULL PRIMARY KEY, name VARCHAR(40), region INT);
CREATE TABLE book (id INT NOT NULL PRIMARY KEY, author_id INT, title VARCHAR(80), region INT);
CREATE TABLE sale (book_id INT, region INT, qty INT);
CREATE VIEW all_authors AS SELECT * FROM author;
CREATE VIEW book_sales AS SELECT * FROM book JOIN sale USING (region) WHERE sale.qty > 1;
