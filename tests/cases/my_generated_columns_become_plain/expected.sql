ALTER TABLE `line` MODIFY COLUMN `total` DECIMAL(10,2);

/* WARNING:
line.vlabel stops being a virtual column: it is added again as a plain column, and the values it showed are not kept. */
/* Alter Field (Computed)... */
ALTER TABLE `line` DROP `vlabel`;

ALTER TABLE `line` ADD `vlabel` VARCHAR(40);


