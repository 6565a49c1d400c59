CREATE TABLE account (
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(80) NOT NULL,
  balance DECIMAL(14,2) NOT NULL DEFAULT 0,
  overdraft DECIMAL(14,2) NOT NULL DEFAULT 0,
  updated DATETIME(3) NULL
);
CREATE TABLE audit (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account_id INT NOT NULL,
  action ENUM('insert','update','delete') NOT NULL,
  amount DECIMAL(14,2) NULL,
  at DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3)
);
DELIMITER $$
CREATE TRIGGER account_bi BEFORE INSERT ON account FOR EACH ROW
BEGIN
  SET NEW.updated = NOW(3);
  IF NEW.balance < -NEW.overdraft THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'overdrawn';
  END IF;
END$$
CREATE TRIGGER account_bu BEFORE UPDATE ON account FOR EACH ROW
BEGIN
  SET NEW.updated = NOW(3);
  IF NEW.balance < -NEW.overdraft THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'overdrawn';
  END IF;
END$$
CREATE TRIGGER account_au AFTER UPDATE ON account FOR EACH ROW
  INSERT INTO audit (account_id, action, amount) VALUES (NEW.id, 'update', NEW.balance - OLD.balance)$$
CREATE TRIGGER account_ad AFTER DELETE ON account FOR EACH ROW
  INSERT INTO audit (account_id, action, amount) VALUES (OLD.id, 'delete', OLD.balance)$$
CREATE TRIGGER account_au2 AFTER UPDATE ON account FOR EACH ROW FOLLOWS account_au
  UPDATE audit SET at = NOW(3) WHERE id = LAST_INSERT_ID()$$
DELIMITER ;
