CREATE TABLE member (
  id INT NOT NULL PRIMARY KEY,
  nick VARCHAR(20),
  version INT NOT NULL DEFAULT 0,
  touched DATETIME NULL,
  locked TINYINT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
CREATE TABLE member_audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  member_id INT,
  what VARCHAR(20)
) ENGINE=InnoDB;
DELIMITER //
CREATE TRIGGER member_bu BEFORE UPDATE ON member FOR EACH ROW
BEGIN
  IF OLD.locked THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'member is locked';
  END IF;
  SET NEW.version = OLD.version + 1;
  SET NEW.touched = '2000-01-01 00:00:00';
END//
CREATE TRIGGER member_au AFTER UPDATE ON member FOR EACH ROW
  INSERT INTO member_audit (member_id, what) VALUES (NEW.id, 'update')//
DELIMITER ;
INSERT INTO member (id, nick, locked) VALUES (1, 'ann', 0), (2, NULL, 0), (3, NULL, 1);
