CREATE TABLE queue (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  payload VARCHAR(100),
  done TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
DELIMITER $$
CREATE PROCEDURE drain(IN p_max INT)
  MODIFIES SQL DATA
  COMMENT 'drains the "queue" and it''s items'
BEGIN
  DECLARE v_id INT;
  DECLARE n INT DEFAULT 0;
  DECLARE fin INT DEFAULT 0;
  DECLARE c CURSOR FOR SELECT id FROM queue WHERE done = 0 ORDER BY id;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET fin = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @msg = MESSAGE_TEXT;
    RESIGNAL SET MESSAGE_TEXT = 'drain failed';
  END;
  IF p_max < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'negative max';
  END IF;
  OPEN c;
  rd: REPEAT
    FETCH c INTO v_id;
    IF fin = 0 THEN
      UPDATE queue SET done = 1 WHERE id = v_id;
      SET n = n + 1;
    END IF;
  UNTIL fin = 1 OR n >= p_max END REPEAT rd;
  CLOSE c;
  SET @s = CONCAT('SELECT COUNT(*) INTO @left FROM queue WHERE done = ', 0);
  PREPARE st FROM @s;
  EXECUTE st;
  DEALLOCATE PREPARE st;
  blk: BEGIN
    WHILE n > 0 DO
      SET n = n - 1;
      
    END WHILE;
  END blk;
END$$
DELIMITER ;
CREATE TABLE msg (id INT NOT NULL PRIMARY KEY, body TEXT);
DELIMITER $$
CREATE FUNCTION banner(n INT) RETURNS VARCHAR(200) CHARSET utf8mb4 DETERMINISTIC
BEGIN	
  -- a comment with 'quotes' and "doubles"	
  RETURN CONCAT('line one    
line two  ', n);   
END$$
CREATE TRIGGER msg_bi BEFORE INSERT ON msg FOR EACH ROW  
  SET NEW.body = IFNULL(NEW.body, 'it''s empty   
')$$
DELIMITER ;
