CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  price DECIMAL(8,2) NOT NULL,
  qty INT NOT NULL DEFAULT 1,
  name VARCHAR(40) NOT NULL,
  total DECIMAL(12,2) AS (price * qty) STORED,
  lname VARCHAR(40) AS (LOWER(name)) VIRTUAL,
  initial CHAR(1) AS (UPPER(LEFT(name, 1))) PERSISTENT,
  UNIQUE KEY uq_lname (lname),
  KEY ix_total (total),
  KEY ix_init (initial)
) ENGINE=InnoDB;
INSERT INTO item (id, price, qty, name) VALUES (1, 2.5, 3, 'Apple'), (2, 1.25, 4, 'pear');
