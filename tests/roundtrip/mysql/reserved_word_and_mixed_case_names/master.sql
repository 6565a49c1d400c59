CREATE TABLE `Order` (`Key` BIGINT NOT NULL PRIMARY KEY, `select` VARCHAR(20), `group` INT, `desc` TEXT, KEY `Index` (`group`, `select`));
CREATE TABLE `from` (`where` INT NOT NULL PRIMARY KEY, `Order_Key` BIGINT, CONSTRAINT `Fk` FOREIGN KEY (`Order_Key`) REFERENCES `Order` (`Key`));
CREATE VIEW `table` AS SELECT `Key`, `select`, `desc` AS `Desc` FROM `Order`;
