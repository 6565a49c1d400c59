CREATE TABLE t (id INT PRIMARY KEY, s VARCHAR(40));
DELIMITER //
CREATE PROCEDURE p_money(IN x INT)
  COMMENT 'costs $$ ; and '' quotes'
BEGIN
  -- a comment; with a semicolon and $$
  /* block comment // with slashes */
  INSERT INTO t VALUES (x, CONCAT('$$', x, ';'));
  SELECT '//' AS slashes, "$$$" AS dollars;
END//
CREATE FUNCTION f_tag(x INT) RETURNS VARCHAR(20) CHARSET utf8mb4
  DETERMINISTIC
  RETURN CONCAT('$', x, '$$')//
CREATE TRIGGER t_bi BEFORE INSERT ON t FOR EACH ROW
BEGIN
  IF NEW.s LIKE '%$$%' THEN SET NEW.s = REPLACE(NEW.s, '$$', '$'); END IF;
END//
DELIMITER ;
