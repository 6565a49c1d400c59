CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  price DECIMAL(12,3) NOT NULL,
  qty BIGINT NOT NULL DEFAULT 1,
  name VARCHAR(60) NOT NULL,
  total DECIMAL(20,3) AS (price * qty) STORED,
  lname VARCHAR(60) AS (LOWER(name)) VIRTUAL,
  initial CHAR(1) AS (LEFT(name, 1)) PERSISTENT,
  UNIQUE KEY uq_lname (lname),
  KEY ix_total (total),
  KEY ix_init (initial, qty)
) ENGINE=InnoDB;
