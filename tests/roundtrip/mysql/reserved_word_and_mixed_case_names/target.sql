CREATE TABLE `Order` (`Key` INT NOT NULL PRIMARY KEY, `select` VARCHAR(10), `Group` INT, KEY `Index` (`Group`));
CREATE TABLE `from` (`where` INT NOT NULL PRIMARY KEY, `Order_Key` INT, CONSTRAINT `Fk` FOREIGN KEY (`Order_Key`) REFERENCES `Order` (`Key`));
CREATE VIEW `table` AS SELECT `Key`, `select` FROM `Order`;
