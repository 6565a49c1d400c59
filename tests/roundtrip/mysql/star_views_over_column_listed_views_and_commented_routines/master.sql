CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  total DECIMAL(10,2) NOT NULL,
  placed DATE NOT NULL
) ENGINE=InnoDB;
CREATE VIEW order_totals (order_id, customer_name, amount, placed_on) AS SELECT id, customer, total, placed FROM orders;
CREATE VIEW big_orders AS SELECT * FROM order_totals WHERE amount > 100;
CREATE VIEW big_order_count (n, first_day) AS SELECT COUNT(*), MIN(placed_on) FROM big_orders;
DELIMITER //
CREATE FUNCTION with_tax(x DECIMAL(10,2), rate DECIMAL(4,2)) RETURNS DECIMAL(12,2) DETERMINISTIC
  COMMENT 'adds VAT: it''s "rate" %, path C:\\tax\\n'
  RETURN x * (1 + rate / 100)//
CREATE PROCEDURE report(IN since DATE, OUT n INT) READS SQL DATA SQL SECURITY INVOKER COMMENT 'counts \'big\' orders'
BEGIN
  SELECT order_id, with_tax(amount, 25) FROM big_orders WHERE placed_on >= since;
  SELECT COUNT(*) INTO n FROM big_orders WHERE placed_on >= since;
END//
DELIMITER ;
INSERT INTO orders VALUES (1, 'Ann', 150.00, '2024-01-01');
