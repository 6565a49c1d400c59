CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  qty INT NOT NULL DEFAULT 0,
  unit_price DECIMAL(10,2) NOT NULL DEFAULT 0,
  amount DECIMAL(20,2) AS (qty * unit_price) STORED,
  code VARCHAR(12) NOT NULL,
  CONSTRAINT ck_qty CHECK (qty >= 0),
  UNIQUE KEY uq_code_qty (code, qty),
  KEY ix_amount (amount)
);
INSERT INTO item (id, qty, unit_price, code) VALUES (1, 5, 2.50, 'I-0001'), (2, 7, 1.00, 'I-0002');
