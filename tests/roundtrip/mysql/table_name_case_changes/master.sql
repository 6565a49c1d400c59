CREATE TABLE Customer (id INT NOT NULL PRIMARY KEY, name VARCHAR(40));
CREATE TABLE orders (id INT NOT NULL PRIMARY KEY, customer_id INT NOT NULL,
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES Customer (id));
CREATE VIEW order_view AS SELECT o.id, c.name FROM orders o JOIN Customer c ON c.id = o.customer_id;
