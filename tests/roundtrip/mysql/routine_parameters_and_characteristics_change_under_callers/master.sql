CREATE TABLE stock (
  sku VARCHAR(20) NOT NULL PRIMARY KEY,
  qty INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
CREATE TABLE stock_log (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sku VARCHAR(20),
  delta INT,
  reason VARCHAR(30),
  at DATETIME
) ENGINE=InnoDB;
DELIMITER //
CREATE FUNCTION clamp(v INT, lo INT) RETURNS INT DETERMINISTIC NO SQL COMMENT 'keeps >= lo, it''s "safe"'
  RETURN GREATEST(v, lo)//
CREATE PROCEDURE log_delta(IN p_sku VARCHAR(20), IN p_delta INT, IN p_reason VARCHAR(30))
  MODIFIES SQL DATA SQL SECURITY INVOKER COMMENT 'writes the log'
BEGIN
  INSERT INTO stock_log (sku, delta, reason, at) VALUES (p_sku, p_delta, p_reason, NOW());
END//
CREATE PROCEDURE adjust(IN p_sku VARCHAR(20), IN p_delta INT)
  NOT DETERMINISTIC
BEGIN
  UPDATE stock SET qty = clamp(qty + p_delta, 0) WHERE sku = p_sku;
  CALL log_delta(p_sku, p_delta, 'adjust');
END//
CREATE TRIGGER stock_au AFTER UPDATE ON stock FOR EACH ROW
BEGIN
  IF NEW.qty <> OLD.qty THEN CALL log_delta(NEW.sku, NEW.qty - OLD.qty, 'trigger'); END IF;
END//
DELIMITER ;
INSERT INTO stock VALUES ('A-1', 5);
