-- A migration script: statements run under a sql_mode of their own
-- (SET STATEMENT ... FOR), and foreign keys added only when missing.
CREATE TABLE customers (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(60) NOT NULL
);

SET STATEMENT sql_mode='', max_statement_time=30 FOR
CREATE TABLE invoices (
  id INT NOT NULL PRIMARY KEY,
  customer_id INT NOT NULL,
  issued DATE NOT NULL DEFAULT '0000-00-00',
  total DECIMAL(10,2) NOT NULL DEFAULT 0
);

ALTER TABLE invoices ADD FOREIGN KEY IF NOT EXISTS (customer_id) REFERENCES customers (id);
ALTER TABLE invoices ADD CONSTRAINT fk_inv_cust FOREIGN KEY IF NOT EXISTS fk_inv_cust (customer_id) REFERENCES customers (id);
ALTER TABLE invoices ADD FOREIGN KEY IF NOT EXISTS fk_inv_cust (customer_id) REFERENCES customers (id) ON DELETE CASCADE;

DELIMITER //
SET STATEMENT sql_mode='PIPES_AS_CONCAT,NO_ENGINE_SUBSTITUTION' FOR
CREATE FUNCTION invoice_label(p_id INT) RETURNS VARCHAR(40) DETERMINISTIC
  RETURN 'INV-' || p_id //
DELIMITER ;

SET STATEMENT foreign_key_checks=0 FOR
CREATE VIEW invoice_labels AS SELECT id, invoice_label(id) AS label FROM invoices;
