CREATE TABLE stock (item INT NOT NULL PRIMARY KEY, qty INT NOT NULL);
DELIMITER $$
CREATE FUNCTION available(i INT) RETURNS INT
  READS SQL DATA
  RETURN (SELECT qty FROM stock WHERE item = i)$$
CREATE PROCEDURE take(IN i INT, IN n INT)
BEGIN
  UPDATE stock SET qty = qty - n WHERE item = i;
END$$
CREATE PROCEDURE take_checked(IN i INT, IN n INT)
BEGIN
  IF available(i) >= n THEN
    CALL take(i, n);
  END IF;
END$$
CREATE PROCEDURE restock(IN i INT)
BEGIN
  UPDATE stock SET qty = 100 WHERE item = i;
END$$
DELIMITER ;
