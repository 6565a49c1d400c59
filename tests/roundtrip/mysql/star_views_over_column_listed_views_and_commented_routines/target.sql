CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  total DECIMAL(10,2) NOT NULL,
  placed DATE NOT NULL
) ENGINE=InnoDB;
CREATE VIEW order_totals (order_id, amount) AS SELECT id, total FROM orders;
CREATE VIEW big_orders AS SELECT * FROM order_totals WHERE amount > 100;
CREATE VIEW big_order_count (n) AS SELECT COUNT(*) FROM big_orders;
DELIMITER //
CREATE FUNCTION with_tax(x DECIMAL(10,2)) RETURNS DECIMAL(10,2) DETERMINISTIC COMMENT 'adds 25% VAT'
  RETURN x * 1.25//
CREATE PROCEDURE report(IN since DATE) READS SQL DATA COMMENT 'plain'
  SELECT order_id, with_tax(amount) FROM big_orders//
DELIMITER ;
INSERT INTO orders VALUES (1, 'Ann', 150.00, '2024-01-01'), (2, 'Bo', 20.00, '2024-02-01');
