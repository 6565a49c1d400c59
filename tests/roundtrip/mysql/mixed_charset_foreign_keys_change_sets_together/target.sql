CREATE TABLE lang (
  code VARCHAR(8) CHARACTER SET ascii COLLATE ascii_bin NOT NULL PRIMARY KEY,
  name VARCHAR(40) NOT NULL,
  native VARCHAR(40) CHARACTER SET utf8mb4
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE phrase (
  id INT NOT NULL PRIMARY KEY,
  lang VARCHAR(8) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  text_value VARCHAR(200) NOT NULL,
  KEY ix_text (text_value(30)),
  CONSTRAINT fk_phrase_lang FOREIGN KEY (lang) REFERENCES lang (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO lang VALUES ('de', 'German', 'Deutsch'), ('fr', 'French', 'Français'), ('nb', 'Norwegian', 'Norsk bokmål');
INSERT INTO phrase VALUES (1, 'de', 'Grüß Gott'), (2, 'fr', 'Ça va ?'), (3, 'nb', 'Blåbærsyltetøy');
