CREATE TABLE member (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nick VARCHAR(30),
  email VARCHAR(100) NOT NULL,
  points INT NOT NULL DEFAULT 0,
  joined TIMESTAMP NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE member_audit (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  member_id INT,
  old_points INT,
  new_points INT,
  changed_at TIMESTAMP(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3)
) ENGINE=InnoDB;
DELIMITER //
CREATE TRIGGER member_bi BEFORE INSERT ON member FOR EACH ROW
  SET NEW.email = LOWER(NEW.email)//
CREATE TRIGGER member_au AFTER UPDATE ON member FOR EACH ROW
  INSERT INTO member_audit (member_id, old_points, new_points)
  VALUES (NEW.id, OLD.points, NEW.points)//
CREATE TRIGGER member_bd BEFORE DELETE ON member FOR EACH ROW
  INSERT INTO member_audit (member_id, old_points) VALUES (OLD.id, OLD.points)//
DELIMITER ;
INSERT INTO member (email, nick, points, joined) VALUES ('Ann@Example.org', 'ann', 10, '2020-01-01 10:00:00');
