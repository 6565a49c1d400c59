CREATE TABLE line (
  id INT NOT NULL PRIMARY KEY,
  qty INT NOT NULL,
  price DECIMAL(8,2) NOT NULL,
  total DECIMAL(10,2),
  label VARCHAR(40),
  vlabel VARCHAR(40),
  KEY ix_total (total)
) ENGINE=InnoDB;
