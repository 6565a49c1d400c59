DROP TRIGGER `member_bu`;

UPDATE `member` SET `nick` = '', `seen` = `seen` WHERE `nick` IS NULL;

ALTER TABLE `member` MODIFY COLUMN `nick` VARCHAR(20) NOT NULL DEFAULT '';

/* Create dropped trigger: member_bu */
CREATE TRIGGER member_bu BEFORE UPDATE ON member FOR EACH ROW SET NEW.version = OLD.version + 1;

