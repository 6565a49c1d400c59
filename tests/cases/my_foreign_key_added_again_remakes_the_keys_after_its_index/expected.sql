ALTER TABLE `d` DROP FOREIGN KEY `fk_d`;

/* Create index... */
DROP INDEX `fk_d` ON `d`;

CREATE INDEX `fk_d` ON `d`(`pid`);

DROP INDEX `kz` ON `d`;

CREATE INDEX `kz` ON `d`(`z`);


/* Create Foreign Key... */
ALTER TABLE `d` ADD CONSTRAINT `fk_d` FOREIGN KEY (`pid`) REFERENCES `p` (`id`) ON DELETE SET NULL;


