CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  sku VARCHAR(32) NOT NULL,
  sku_upper VARCHAR(32) AS (UPPER(TRIM(sku))) VIRTUAL,
  qty INT NOT NULL DEFAULT 0,
  price DECIMAL(10,2) NOT NULL,
  vat DECIMAL(4,2) NOT NULL DEFAULT 19,
  value DECIMAL(14,2) AS (price * qty) STORED,
  gross DECIMAL(14,2) AS (price * qty * (1 + vat / 100)) VIRTUAL,
  KEY ix_value (value),
  KEY ix_sku_upper (sku_upper),
  KEY ix_gross (gross)
);
INSERT INTO product (id, sku, price, qty) VALUES (1, 'ab-1', 2.50, 4), (2, 'cd-2', 10.00, 1);
