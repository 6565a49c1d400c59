CREATE TABLE order_log (id INT AUTO_INCREMENT PRIMARY KEY, order_id BIGINT);
INSERT INTO order_log (order_id) VALUES (1);
