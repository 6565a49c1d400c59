/* WARNING:
The update below fires trigger member_bu on member, which the compare leaves out. */
UPDATE `member` SET `nick` = '', `seen` = `seen` WHERE `nick` IS NULL;

ALTER TABLE `member` MODIFY COLUMN `nick` VARCHAR(20) NOT NULL DEFAULT '';

