ALTER TABLE `task` MODIFY COLUMN `changed` DATETIME DEFAULT NULL ON UPDATE current_timestamp();

UPDATE `task` SET `prio` = 0, `changed` = `changed` WHERE `prio` IS NULL;

ALTER TABLE `task` MODIFY COLUMN `prio` INTEGER(11) NOT NULL DEFAULT 0;

