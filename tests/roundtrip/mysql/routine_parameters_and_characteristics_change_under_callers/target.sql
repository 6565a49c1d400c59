CREATE TABLE stock (
  sku VARCHAR(20) NOT NULL PRIMARY KEY,
  qty INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
CREATE TABLE stock_log (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sku VARCHAR(20),
  delta INT,
  at DATETIME
) ENGINE=InnoDB;
DELIMITER //
CREATE FUNCTION clamp(v INT) RETURNS INT DETERMINISTIC COMMENT 'keeps >= 0'
  RETURN GREATEST(v, 0)//
CREATE PROCEDURE log_delta(IN p_sku VARCHAR(20), IN p_delta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  INSERT INTO stock_log (sku, delta, at) VALUES (p_sku, p_delta, NOW());
END//
CREATE PROCEDURE adjust(IN p_sku VARCHAR(20), IN p_delta INT)
BEGIN
  UPDATE stock SET qty = clamp(qty + p_delta) WHERE sku = p_sku;
  CALL log_delta(p_sku, p_delta);
END//
CREATE TRIGGER stock_au AFTER UPDATE ON stock FOR EACH ROW
BEGIN
  IF NEW.qty <> OLD.qty THEN CALL log_delta(NEW.sku, NEW.qty - OLD.qty); END IF;
END//
DELIMITER ;
INSERT INTO stock VALUES ('A-1', 5), ('B-2', 0);
INSERT INTO stock_log (sku, delta, at) VALUES ('A-1', 5, '2024-01-01 00:00:00');
