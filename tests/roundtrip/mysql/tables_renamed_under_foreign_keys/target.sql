CREATE TABLE client (id INT NOT NULL PRIMARY KEY, name VARCHAR(50));
CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY,
  client_id INT NOT NULL,
  CONSTRAINT fk_orders_client FOREIGN KEY (client_id) REFERENCES client (id)
);
CREATE TABLE order_line (
  order_id INT NOT NULL,
  line INT NOT NULL,
  PRIMARY KEY (order_id, line),
  CONSTRAINT fk_line_order FOREIGN KEY (order_id) REFERENCES orders (id) ON DELETE CASCADE
);
CREATE VIEW client_orders AS SELECT c.name, o.id FROM client c JOIN orders o ON o.client_id = c.id;
