-- orvalis --safe: not run, it makes t.n NOT NULL: rows holding NULL take 0
-- UPDATE `t` SET `n` = 0 WHERE `n` IS NULL;

-- orvalis --safe: not run, it makes t.n NOT NULL: rows holding NULL take 0
-- ALTER TABLE `t` MODIFY COLUMN `n` INTEGER(11) NOT NULL;

UPDATE `t` SET `s` = 'x' WHERE `s` IS NULL;

ALTER TABLE `t` MODIFY COLUMN `s` VARCHAR(5) NOT NULL DEFAULT 'x';

