/* WARNING:
reading.id changes from INTEGER(10) UNSIGNED to INTEGER(11), which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.id from INTEGER(10) UNSIGNED to INTEGER(11), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `id` INTEGER(11) NOT NULL;

/* WARNING:
reading.delta changes from INTEGER(11) to INTEGER(10) UNSIGNED, which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.delta from INTEGER(11) to INTEGER(10) UNSIGNED, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `delta` INTEGER(10) UNSIGNED;

/* WARNING:
reading.level changes from TINYINT(3) UNSIGNED to TINYINT(4), which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.level from TINYINT(3) UNSIGNED to TINYINT(4), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `level` TINYINT(4);

/* WARNING:
reading.taken changes from DATETIME to TIMESTAMP, which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.taken from DATETIME to TIMESTAMP, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `taken` TIMESTAMP;

/* WARNING:
reading.born changes from DATE to TIMESTAMP, which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.born from DATE to TIMESTAMP, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `born` TIMESTAMP;

/* WARNING:
reading.stamp changes from TIMESTAMP(6) to TIMESTAMP(3), which holds less: values it cannot hold stop the update (outside strict mode they are cut), and digits, fractions or characters it keeps fewer of are rounded or cut. */
-- orvalis --safe: not run, it converts reading.stamp from TIMESTAMP(6) to TIMESTAMP(3), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `stamp` TIMESTAMP(3);


