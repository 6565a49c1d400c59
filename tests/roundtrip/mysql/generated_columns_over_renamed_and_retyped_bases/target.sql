CREATE TABLE person (
  id INT NOT NULL PRIMARY KEY,
  first_name VARCHAR(40) NOT NULL,
  family VARCHAR(30) NOT NULL,
  full_name VARCHAR(71) AS (CONCAT(first_name, ' ', family)) STORED,
  born DATE,
  born_year SMALLINT AS (YEAR(born)) VIRTUAL,
  UNIQUE KEY uq_full (full_name),
  KEY ix_year (born_year)
) ENGINE=InnoDB;
INSERT INTO person (id, first_name, family, born) VALUES (1, 'Ada', 'Lovelace', '1815-12-10'), (2, 'Alan', 'Turing', '1912-06-23');
