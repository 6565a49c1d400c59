CREATE TABLE doc (id INT NOT NULL PRIMARY KEY, code VARCHAR(40), title TEXT, body VARCHAR(500), KEY ix_title (title(50)), KEY ix_code (code(8)), KEY ix_body (body));
