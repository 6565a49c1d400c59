CREATE TABLE customer (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  first_name VARCHAR(40) NOT NULL,
  last_name VARCHAR(40) NOT NULL,
  country CHAR(2) NOT NULL DEFAULT 'DE'
);
CREATE TABLE invoice (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  customer_id INT NOT NULL,
  net DECIMAL(10,2) NOT NULL,
  vat_rate DECIMAL(4,2) NOT NULL DEFAULT 19.00,
  issued DATE NOT NULL,
  CONSTRAINT fk_invoice_customer FOREIGN KEY (customer_id) REFERENCES customer (id)
);
DELIMITER $$
CREATE FUNCTION full_name(f VARCHAR(40), l VARCHAR(40)) RETURNS VARCHAR(81)
  DETERMINISTIC
  RETURN CONCAT(f, ' ', l)$$
CREATE FUNCTION gross(n DECIMAL(10,2), r DECIMAL(4,2)) RETURNS DECIMAL(12,2)
  DETERMINISTIC
  RETURN n * (1 + r / 100)$$
DELIMITER ;
CREATE VIEW customer_names AS SELECT id, full_name(first_name, last_name) AS name FROM customer;
CREATE VIEW invoice_gross AS
  SELECT i.id, n.name, gross(i.net, i.vat_rate) AS total
  FROM invoice i JOIN customer_names n ON n.id = i.customer_id;
DELIMITER $$
CREATE PROCEDURE customer_total(IN cid INT, OUT total DECIMAL(14,2))
  READS SQL DATA
BEGIN
  SELECT SUM(gross(net, vat_rate)) INTO total FROM invoice WHERE customer_id = cid;
END$$
DELIMITER ;
