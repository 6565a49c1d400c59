DELIMITER //
CREATE FUNCTION net_price(p DECIMAL(10,2), vat INT) RETURNS DECIMAL(10,2) DETERMINISTIC
  RETURN p * 100 / (100 + vat)//
CREATE FUNCTION is_code(s VARCHAR(20)) RETURNS TINYINT DETERMINISTIC
  RETURN s REGEXP '^[A-Z]{3}$'//
DELIMITER ;
CREATE TABLE product (
  id INT NOT NULL PRIMARY KEY,
  code VARCHAR(20) NOT NULL,
  gross DECIMAL(10,2) NOT NULL,
  vat INT NOT NULL DEFAULT 20,
  net DECIMAL(10,2) AS (gross * 100 / (100 + vat)) VIRTUAL,
  CONSTRAINT ck_vat CHECK (vat BETWEEN 0 AND 50)
) ENGINE=InnoDB;
CREATE VIEW product_net AS SELECT id, code, net_price(gross, vat) AS net, is_code(code) AS ok FROM product;
CREATE VIEW product_cheap (pid, pnet) AS SELECT id, net FROM product_net WHERE net < 100;
DELIMITER //
CREATE TRIGGER product_bi BEFORE INSERT ON product FOR EACH ROW
BEGIN
  IF NOT is_code(NEW.code) THEN SET NEW.code = UPPER(NEW.code); END IF;
  IF NEW.vat < 0 THEN SET NEW.vat = 0; END IF;
END//
DELIMITER ;
INSERT INTO product (id, code, gross, vat) VALUES (1, 'ABC', 120.00, 20), (2, 'XYZ', 110.00, 10);
