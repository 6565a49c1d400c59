CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  qty_total BIGINT NOT NULL DEFAULT 0,
  unit_price DECIMAL(10,2) NOT NULL DEFAULT 0,
  amount DECIMAL(20,2) AS (qty_total * unit_price) STORED,
  code VARCHAR(12) NOT NULL DEFAULT (CONCAT('I-', LPAD(0, 4, '0'))),
  CONSTRAINT ck_qty CHECK (qty_total >= 0 AND qty_total < 1000000),
  UNIQUE KEY uq_code_qty (code, qty_total),
  KEY ix_amount (amount)
);
INSERT INTO item (id, qty_total, unit_price, code) VALUES (1, 5, 2.50, 'I-0001'), (2, 7, 1.00, 'I-0002');
