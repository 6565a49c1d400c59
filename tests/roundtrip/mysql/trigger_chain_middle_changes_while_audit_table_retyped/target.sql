CREATE TABLE account (id INT NOT NULL PRIMARY KEY, balance DECIMAL(12,2) NOT NULL DEFAULT 0, touched INT NOT NULL DEFAULT 0);
CREATE TABLE audit (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, account_id INT NOT NULL, delta DECIMAL(12,2), note VARCHAR(60));
INSERT INTO account VALUES (1, 10.00, 0), (2, 20.00, 0);
INSERT INTO audit (account_id, delta, note) VALUES (1, 10.00, 'opened');
DELIMITER $$
CREATE TRIGGER acc_bu_1 BEFORE UPDATE ON account FOR EACH ROW SET NEW.touched = OLD.touched + 1$$
CREATE TRIGGER acc_bu_2 BEFORE UPDATE ON account FOR EACH ROW FOLLOWS acc_bu_1
BEGIN
  IF NEW.balance < -100 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'overdrawn';
  END IF;
END$$
CREATE TRIGGER acc_bu_3 BEFORE UPDATE ON account FOR EACH ROW FOLLOWS acc_bu_2
  INSERT INTO audit (account_id, delta, note) VALUES (NEW.id, NEW.balance - OLD.balance, CONCAT('bu3 ', NEW.touched))$$
DELIMITER ;
