CREATE TABLE author (id INT NOT NULL PRIMARY KEY, name VARCHAR(40), region INT);
CREATE TABLE book (id INT NOT NULL PRIMARY KEY, author_id INT, title VARCHAR(80), region INT);
CREATE TABLE sale (book_id INT, region INT, qty INT);
CREATE VIEW book_author AS
  SELECT book.title, author.name FROM book JOIN author ON author.id = book.author_id;
CREATE VIEW regional_sale AS
  SELECT book.title, sale.qty FROM book JOIN sale USING (region) LEFT JOIN author USING (region)
  WHERE sale.qty > 0;
