CREATE TABLE t (a INT, b VARCHAR(20));
SET @saved_sql_mode = @@sql_mode;
SET sql_mode = 'PIPES_AS_CONCAT';
DELIMITER $$
CREATE FUNCTION joined(x VARCHAR(10), y VARCHAR(10)) RETURNS VARCHAR(20) DETERMINISTIC RETURN x || y$$
CREATE TRIGGER t_bi BEFORE INSERT ON t FOR EACH ROW SET NEW.b = NEW.b || '!'$$
CREATE PROCEDURE fresh() SELECT joined('a', 'b')$$
DELIMITER ;
SET sql_mode = @saved_sql_mode;
CREATE PROCEDURE same_everywhere() SELECT 1;
