DELIMITER //
CREATE FUNCTION net_price(p DECIMAL(12,3), vat DECIMAL(5,2)) RETURNS DECIMAL(12,3) DETERMINISTIC
  RETURN ROUND(p * 100 / (100 + vat), 3)//
CREATE FUNCTION is_code(s VARCHAR(20), strict_form TINYINT) RETURNS TINYINT DETERMINISTIC
  RETURN IF(strict_form, s REGEXP '^[A-Z]{3}$', s REGEXP '^[A-Z]{3}[0-9]?$')//
DELIMITER ;
CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  code VARCHAR(20) NOT NULL,
  gross DECIMAL(12,3) NOT NULL,
  vat DECIMAL(5,2) NOT NULL DEFAULT 20.00,
  net DECIMAL(12,3) AS (ROUND(gross * 100 / (100 + vat), 3)) STORED,
  CONSTRAINT ck_vat CHECK (vat BETWEEN 0 AND 60)
) ENGINE=InnoDB;
CREATE VIEW product_net (product_id, product_code, net_amount, valid) AS
  SELECT id, code, net_price(gross, vat), is_code(code, 0) FROM product;
CREATE VIEW product_cheap (pid, pnet, ok) AS SELECT product_id, net_amount, valid FROM product_net WHERE net_amount < 100;
DELIMITER //
CREATE TRIGGER product_bi BEFORE INSERT ON product FOR EACH ROW
BEGIN
  IF NOT is_code(NEW.code, 1) THEN SET NEW.code = UPPER(NEW.code); END IF;
  IF NEW.vat < 0 THEN SET NEW.vat = 0.00; END IF;
END//
DELIMITER ;
INSERT INTO product (id, code, gross, vat) VALUES (1, 'ABC1', 120.00, 20.5);
