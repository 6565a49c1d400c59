CREATE TABLE note (id INT NOT NULL PRIMARY KEY, body VARCHAR(40), made DATE);
SET @saved_sql_mode = @@sql_mode;
SET sql_mode = 'PIPES_AS_CONCAT,STRICT_ALL_TABLES,NO_ZERO_DATE';
DELIMITER $$
CREATE FUNCTION label(a VARCHAR(20), b VARCHAR(20)) RETURNS VARCHAR(40)
  DETERMINISTIC
  RETURN a || '-' || b$$
CREATE PROCEDURE add_note(IN n INT, IN t VARCHAR(40))
  MODIFIES SQL DATA
BEGIN
  INSERT INTO note (id, body, made) VALUES (n, t, '0000-00-00');
END$$
CREATE TRIGGER note_bi BEFORE INSERT ON note FOR EACH ROW
  SET NEW.body = NEW.body || '!'$$
-- Fires after note_bi, under the same mode on both sides: note_bi is
-- created again before it.
CREATE TRIGGER note_bi_next BEFORE INSERT ON note FOR EACH ROW
  SET NEW.body = NEW.body || '?'$$
DELIMITER ;
SET sql_mode = @saved_sql_mode;
-- The same mode on both sides, once named and once spelled out as the
-- server reports it: the procedure stays.
SET SESSION sql_mode = 'TRADITIONAL';
CREATE PROCEDURE keep_me() SELECT 1;
SET sql_mode = @saved_sql_mode;
