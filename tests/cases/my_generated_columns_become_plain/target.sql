CREATE TABLE line (
  id INT NOT NULL PRIMARY KEY,
  qty INT NOT NULL,
  price DECIMAL(8,2) NOT NULL,
  total DECIMAL(10,2) AS (qty * price) STORED,
  label VARCHAR(40),
  vlabel VARCHAR(40) AS (UPPER(label)) VIRTUAL,
  KEY ix_total (total)
) ENGINE=InnoDB;
