CREATE TABLE customer (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  first_name VARCHAR(60) NOT NULL,
  last_name VARCHAR(60) NOT NULL,
  title VARCHAR(10) NULL,
  country CHAR(2) NOT NULL DEFAULT 'DE'
);
CREATE TABLE invoice (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  customer_id INT NOT NULL,
  net DECIMAL(12,2) NOT NULL,
  vat_rate DECIMAL(4,2) NOT NULL DEFAULT 19.00,
  discount DECIMAL(4,2) NOT NULL DEFAULT 0 CHECK (discount >= 0 AND discount < 50),
  issued DATE NOT NULL DEFAULT (CURRENT_DATE),
  due DATE AS (issued + INTERVAL 30 DAY) VIRTUAL,
  CONSTRAINT fk_invoice_customer FOREIGN KEY (customer_id) REFERENCES customer (id)
);
DELIMITER $$
CREATE FUNCTION full_name(t VARCHAR(10), f VARCHAR(60), l VARCHAR(60)) RETURNS VARCHAR(132)
  DETERMINISTIC
  RETURN CONCAT_WS(' ', t, f, l)$$
CREATE FUNCTION gross(n DECIMAL(12,2), r DECIMAL(4,2), d DECIMAL(4,2)) RETURNS DECIMAL(14,2)
  DETERMINISTIC
  RETURN n * (1 - d / 100) * (1 + r / 100)$$
DELIMITER ;
CREATE VIEW customer_names AS SELECT id, full_name(title, first_name, last_name) AS name, country FROM customer;
CREATE VIEW invoice_gross AS
  SELECT i.id, n.name, n.country, gross(i.net, i.vat_rate, i.discount) AS total, i.due
  FROM invoice i JOIN customer_names n ON n.id = i.customer_id;
DELIMITER $$
CREATE PROCEDURE customer_total(IN cid INT, OUT total DECIMAL(16,2))
  READS SQL DATA
BEGIN
  SELECT SUM(gross(net, vat_rate, discount)) INTO total FROM invoice WHERE customer_id = cid;
END$$
DELIMITER ;
