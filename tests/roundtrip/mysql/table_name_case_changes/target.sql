CREATE TABLE customer (id INT NOT NULL PRIMARY KEY, name VARCHAR(40));
CREATE TABLE Orders (id INT NOT NULL PRIMARY KEY, customer_id INT NOT NULL,
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer (id));
CREATE VIEW order_view AS SELECT o.id, c.name FROM Orders o JOIN customer c ON c.id = o.customer_id;
