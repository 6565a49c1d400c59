CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  sku VARCHAR(20) NOT NULL,
  price DECIMAL(8,2) NOT NULL,
  qty INT NOT NULL DEFAULT 0,
  value DECIMAL(12,2) AS (price * qty) STORED,
  sku_upper VARCHAR(20) AS (UPPER(sku)) VIRTUAL,
  KEY ix_value (value),
  KEY ix_sku_upper (sku_upper)
);
INSERT INTO product (id, sku, price, qty) VALUES (1, 'ab-1', 2.50, 4), (2, 'cd-2', 10.00, 1);
