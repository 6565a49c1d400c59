CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY COMMENT 'key 🔑',
  note VARCHAR(40) COMMENT 'free text ✍️ and 😀',
  KEY ix_note (note) COMMENT 'search 🔍'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='orders 📦';

DELIMITER $$
CREATE PROCEDURE order_count(OUT n INT)
  COMMENT 'counts 🧮 orders'
BEGIN
  SELECT COUNT(*) INTO n FROM orders;
END$$
DELIMITER ;
