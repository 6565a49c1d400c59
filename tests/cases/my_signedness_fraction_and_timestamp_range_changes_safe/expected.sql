-- orvalis --safe: not run, it converts reading.id from INTEGER(10) UNSIGNED to INTEGER(11), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `id` INTEGER(11) NOT NULL;

-- orvalis --safe: not run, it converts reading.delta from INTEGER(11) to INTEGER(10) UNSIGNED, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `delta` INTEGER(10) UNSIGNED;

-- orvalis --safe: not run, it converts reading.level from TINYINT(3) UNSIGNED to TINYINT(4), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `level` TINYINT(4);

-- orvalis --safe: not run, it converts reading.taken from DATETIME to TIMESTAMP, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `taken` TIMESTAMP;

-- orvalis --safe: not run, it converts reading.born from DATE to TIMESTAMP, which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `born` TIMESTAMP;

-- orvalis --safe: not run, it converts reading.stamp from TIMESTAMP(6) to TIMESTAMP(3), which can fail or lose data on existing rows
-- ALTER TABLE `reading` MODIFY COLUMN `stamp` TIMESTAMP(3);

