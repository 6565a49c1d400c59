ALTER TABLE `price` DROP FOREIGN KEY `fk_price_cur`;

ALTER TABLE `cur` MODIFY COLUMN `code` VARCHAR(3) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

ALTER TABLE `price` MODIFY COLUMN `code` VARCHAR(3) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL;

/* Create index... */
DROP INDEX `fk_price_cur` ON `price`;

CREATE INDEX `fk_price_cur` ON `price`(`code`);


/* Create Foreign Key... */
/* WARNING:
Foreign key fk_price_cur of price is made again over columns whose collation changes (price.code from utf8mb4_general_ci to utf8mb4_bin, cur.code from utf8mb4_general_ci to utf8mb4_bin): a row whose value matches the one it references only under the old collation breaks it, and the key is refused. */
ALTER TABLE `price` ADD CONSTRAINT `fk_price_cur` FOREIGN KEY (`code`) REFERENCES `cur` (`code`) ON UPDATE CASCADE;


