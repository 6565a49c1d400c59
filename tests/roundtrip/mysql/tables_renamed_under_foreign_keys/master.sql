CREATE TABLE customer (id INT NOT NULL PRIMARY KEY, name VARCHAR(50));
CREATE TABLE purchase (
  id INT NOT NULL PRIMARY KEY,
  customer_id INT NOT NULL,
  CONSTRAINT fk_purchase_customer FOREIGN KEY (customer_id) REFERENCES customer (id)
);
CREATE TABLE order_line (
  order_id INT NOT NULL,
  line INT NOT NULL,
  PRIMARY KEY (order_id, line),
  CONSTRAINT fk_line_order FOREIGN KEY (order_id) REFERENCES purchase (id) ON DELETE CASCADE
);
CREATE VIEW client_orders AS SELECT c.name, o.id FROM customer c JOIN purchase o ON o.customer_id = c.id;
