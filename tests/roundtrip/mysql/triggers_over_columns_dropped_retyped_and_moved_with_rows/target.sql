CREATE TABLE member (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  email VARCHAR(60) NOT NULL,
  nick VARCHAR(20),
  points SMALLINT NOT NULL DEFAULT 0,
  joined DATETIME,
  legacy_flag CHAR(1) DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE member_audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  member_id INT,
  old_points SMALLINT,
  new_points SMALLINT,
  flag CHAR(1)
) ENGINE=InnoDB;
DELIMITER //
CREATE TRIGGER member_bi BEFORE INSERT ON member FOR EACH ROW
BEGIN
  SET NEW.email = LOWER(NEW.email);
  IF NEW.legacy_flag IS NULL THEN SET NEW.legacy_flag = 'N'; END IF;
END//
CREATE TRIGGER member_au AFTER UPDATE ON member FOR EACH ROW
  INSERT INTO member_audit (member_id, old_points, new_points, flag)
  VALUES (NEW.id, OLD.points, NEW.points, NEW.legacy_flag)//
CREATE TRIGGER member_bd BEFORE DELETE ON member FOR EACH ROW
  INSERT INTO member_audit (member_id, old_points) VALUES (OLD.id, OLD.points)//
DELIMITER ;
INSERT INTO member (email, nick, points, joined) VALUES ('Ann@Example.org', 'ann', 10, '2020-01-01 10:00:00'), ('bo@example.org', NULL, 0, NULL);
UPDATE member SET points = 15 WHERE id = 1;
