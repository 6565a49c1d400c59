CREATE TABLE `order items` (
  `id` INT NOT NULL,
  `select` INT NOT NULL,
  `a.b` VARCHAR(10),
  `back``tick` INT,
  `ünï` INT,
  `  lead` INT,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq select` (`select`),
  KEY `ix a.b` (`a.b`),
  CONSTRAINT `ck "q"` CHECK (`select` >= 0)
) ENGINE=InnoDB COMMENT='it''s "quoted"';
CREATE TABLE `group` (
  `key` INT NOT NULL PRIMARY KEY,
  `order id` INT,
  KEY `order id` (`order id`),
  CONSTRAINT `fk to items` FOREIGN KEY (`order id`) REFERENCES `order items` (`id`) ON DELETE SET NULL
) ENGINE=InnoDB;
CREATE VIEW `view of ``group``` AS SELECT g.`key`, i.`a.b`, i.`back``tick` AS `x y` FROM `group` g JOIN `order items` i ON i.`id` = g.`order id`;
DELIMITER $$
CREATE PROCEDURE `do it`(IN `in param` INT)
BEGIN
  SELECT `select` FROM `order items` WHERE `id` = `in param`;
END$$
DELIMITER ;
