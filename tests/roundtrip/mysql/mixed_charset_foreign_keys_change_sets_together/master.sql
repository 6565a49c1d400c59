CREATE TABLE lang (
  code VARCHAR(10) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  name VARCHAR(40) NOT NULL,
  native VARCHAR(60) CHARACTER SET utf8mb4
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE phrase (
  id INT NOT NULL PRIMARY KEY,
  lang VARCHAR(10) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  text_value VARCHAR(200) CHARACTER SET latin1 NOT NULL,
  KEY ix_text (text_value(30)),
  CONSTRAINT fk_phrase_lang FOREIGN KEY (lang) REFERENCES lang (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO lang VALUES ('de', 'German', 'Deutsch');
INSERT INTO phrase VALUES (1, 'de', 'Grüß Gott');
