CREATE TABLE customer (id INT UNSIGNED NOT NULL AUTO_INCREMENT, email VARCHAR(100) NOT NULL, name VARCHAR(50), created DATETIME DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id), UNIQUE KEY uq_email (email)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE orders (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, customer_id INT UNSIGNED NOT NULL, total DECIMAL(10,2) NOT NULL DEFAULT 0.00,
  status ENUM('new','paid','sent') NOT NULL DEFAULT 'new', KEY ix_cust (customer_id),
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer (id) ON DELETE CASCADE) ENGINE=InnoDB;
CREATE VIEW v_paid AS SELECT o.id, c.email, o.total FROM orders o JOIN customer c ON c.id = o.customer_id WHERE o.status = 'paid';
DELIMITER //
CREATE TRIGGER orders_bi BEFORE INSERT ON orders FOR EACH ROW BEGIN
  IF NEW.total < 0 THEN SET NEW.total = 0; END IF;
END//
CREATE PROCEDURE pay(IN p_id INT UNSIGNED)
BEGIN
  UPDATE orders SET status = 'paid' WHERE id = p_id;
END//
DELIMITER ;
INSERT INTO customer (email, name) VALUES ('a@x', 'A'), ('b@x', NULL);
INSERT INTO orders (customer_id, total, status) VALUES (1, 10.5, 'paid'), (2, 3, 'new');
