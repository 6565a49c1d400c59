CREATE TABLE account (
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(40) NOT NULL,
  balance DECIMAL(10,2) NOT NULL DEFAULT 0,
  updated DATETIME NULL
);
CREATE TABLE audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account_id INT NOT NULL,
  action VARCHAR(10) NOT NULL,
  amount DECIMAL(10,2) NULL
);
DELIMITER $$
CREATE TRIGGER account_bi BEFORE INSERT ON account FOR EACH ROW
  SET NEW.updated = NOW()$$
CREATE TRIGGER account_ai AFTER INSERT ON account FOR EACH ROW
  INSERT INTO audit (account_id, action, amount) VALUES (NEW.id, 'insert', NEW.balance)$$
CREATE TRIGGER account_bu BEFORE UPDATE ON account FOR EACH ROW
  SET NEW.updated = NOW()$$
CREATE TRIGGER account_au AFTER UPDATE ON account FOR EACH ROW
  INSERT INTO audit (account_id, action, amount) VALUES (NEW.id, 'update', NEW.balance - OLD.balance)$$
CREATE TRIGGER account_bd BEFORE DELETE ON account FOR EACH ROW
BEGIN
  IF OLD.balance <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'balance not zero';
  END IF;
END$$
CREATE TRIGGER account_ad AFTER DELETE ON account FOR EACH ROW
  INSERT INTO audit (account_id, action) VALUES (OLD.id, 'delete')$$
DELIMITER ;
