CREATE TABLE item (id INT NOT NULL PRIMARY KEY, name VARCHAR(30), qty INT);
/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;
/*!50003 SET sql_mode              = 'TRADITIONAL' */ ;
DELIMITER ;;
CREATE PROCEDURE set_qty(IN i INT, IN q INT)
BEGIN
  UPDATE item SET qty = q WHERE id = i;
END ;;
CREATE TRIGGER item_bu BEFORE UPDATE ON item FOR EACH ROW
  SET NEW.qty = GREATEST(NEW.qty, 0) ;;
DELIMITER ;
/*!50003 SET sql_mode              = @saved_sql_mode */ ;
/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;
/*!50003 SET sql_mode              = 'pipes_as_concat,ignore_space' */ ;
DELIMITER ;;
CREATE FUNCTION tag(n VARCHAR(30)) RETURNS VARCHAR(40) DETERMINISTIC RETURN '#' || n ;;
DELIMITER ;
/*!50003 SET sql_mode              = @saved_sql_mode */ ;
-- No mode of its own: created under the session's.
CREATE PROCEDURE plain_one() SELECT 1;
