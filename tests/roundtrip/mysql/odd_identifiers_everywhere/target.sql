CREATE TABLE `order items` (
  `id` INT NOT NULL,
  `select` BIGINT NOT NULL,
  `a.b` VARCHAR(5),
  `ünï` INT,
  PRIMARY KEY (`id`),
  KEY `ix a.b` (`a.b`, `select`)
) ENGINE=InnoDB;
CREATE TABLE `group` (
  `key` INT NOT NULL PRIMARY KEY,
  `order id` INT
) ENGINE=InnoDB;
CREATE VIEW `view of ``group``` AS SELECT g.`key` FROM `group` g;
DELIMITER $$
CREATE PROCEDURE `do it`(IN `in param` BIGINT)
BEGIN
  SELECT 1;
END$$
DELIMITER ;
INSERT INTO `order items` (`id`, `select`, `a.b`) VALUES (1, 5, 'x');
INSERT INTO `group` VALUES (1, 1);
