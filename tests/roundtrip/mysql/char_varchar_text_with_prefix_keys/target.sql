CREATE TABLE doc (id INT NOT NULL PRIMARY KEY, code CHAR(10), title VARCHAR(200), body TEXT, KEY ix_title (title(50)), KEY ix_code (code), KEY ix_body (body(100)));
