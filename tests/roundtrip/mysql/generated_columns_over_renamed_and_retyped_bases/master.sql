CREATE TABLE person (
  id INT NOT NULL PRIMARY KEY,
  given VARCHAR(40) NOT NULL,
  family VARCHAR(40) NOT NULL,
  full_name VARCHAR(81) AS (CONCAT(given, ' ', family)) STORED,
  born DATETIME(3),
  born_year SMALLINT AS (YEAR(born)) VIRTUAL,
  UNIQUE KEY uq_full (full_name),
  KEY ix_year (born_year)
) ENGINE=InnoDB;
