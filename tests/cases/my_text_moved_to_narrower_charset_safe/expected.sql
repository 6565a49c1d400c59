/* WARNING:
note.title moves from character set utf8mb4 to latin1: a row holding a character latin1 lacks stops the update (outside strict mode the character becomes "?"). Change such rows before running it. */
-- orvalis --safe: not run, it converts note.title from character set utf8mb4 to latin1, which fails on or changes rows holding characters latin1 lacks
-- ALTER TABLE `note` MODIFY COLUMN `title` VARCHAR(80) CHARACTER SET latin1;

/* WARNING:
note.body moves from character set utf8mb4 to utf8mb3: a row holding a character utf8mb3 lacks stops the update (outside strict mode the character becomes "?"). Change such rows before running it. */
-- orvalis --safe: not run, it converts note.body from character set utf8mb4 to utf8mb3, which fails on or changes rows holding characters utf8mb3 lacks
-- ALTER TABLE `note` MODIFY COLUMN `body` TEXT CHARACTER SET utf8mb3;

ALTER TABLE `note` MODIFY COLUMN `code` VARCHAR(10) CHARACTER SET latin1;

ALTER TABLE `note` MODIFY COLUMN `label` VARCHAR(20);

ALTER TABLE `note` MODIFY COLUMN `tag` VARCHAR(20) CHARACTER SET utf8mb3;

ALTER TABLE `note` MODIFY COLUMN `state` ENUM('on', 'off') CHARACTER SET latin1;


