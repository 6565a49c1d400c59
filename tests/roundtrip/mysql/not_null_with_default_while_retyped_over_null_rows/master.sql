CREATE TABLE customer (id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, email VARCHAR(191) NOT NULL, name VARCHAR(80) NOT NULL DEFAULT '', created DATETIME(3) DEFAULT CURRENT_TIMESTAMP(3),
  PRIMARY KEY (id), UNIQUE KEY uq_email (email), KEY ix_name (name(20))) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE orders (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, customer_id BIGINT UNSIGNED NOT NULL, total DECIMAL(12,2) NOT NULL DEFAULT 0.00,
  status ENUM('new','paid','sent','cancelled') NOT NULL DEFAULT 'new', note TEXT, KEY ix_cust (customer_id, status),
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer (id) ON DELETE RESTRICT) ENGINE=InnoDB;
CREATE VIEW v_paid AS SELECT o.id, c.email, c.name, o.total FROM orders o JOIN customer c ON c.id = o.customer_id WHERE o.status = 'paid';
DELIMITER //
CREATE TRIGGER orders_bi BEFORE INSERT ON orders FOR EACH ROW BEGIN
  IF NEW.total < 0 THEN SET NEW.total = 0; END IF;
  IF NEW.note IS NULL THEN SET NEW.note = ''; END IF;
END//
CREATE PROCEDURE pay(IN p_id BIGINT UNSIGNED, IN p_note TEXT)
BEGIN
  UPDATE orders SET status = 'paid', note = p_note WHERE id = p_id;
END//
DELIMITER ;
