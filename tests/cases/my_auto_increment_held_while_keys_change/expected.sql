/* AUTO_INCREMENT of entry(id) held back while its keys change */
ALTER TABLE `entry` MODIFY COLUMN `id` INTEGER(11) NOT NULL;

ALTER TABLE `entry` DROP PRIMARY KEY;

/* Create index... */
CREATE UNIQUE INDEX `uq_id` ON `entry`(`id`);


/* Create Primary Key... */
ALTER TABLE `draft` ADD PRIMARY KEY (`id`);

ALTER TABLE `entry` ADD PRIMARY KEY (`grp`, `id`);


SET @saved_sql_mode = @@sql_mode;

SET sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

ALTER TABLE `draft` MODIFY COLUMN `id` INTEGER(11) NOT NULL AUTO_INCREMENT;

SET sql_mode = @saved_sql_mode;

SET @saved_sql_mode = @@sql_mode;

SET sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

ALTER TABLE `entry` MODIFY COLUMN `id` INTEGER(11) NOT NULL AUTO_INCREMENT;

SET sql_mode = @saved_sql_mode;

