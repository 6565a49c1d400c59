-- orvalis --safe: not run, it goes with the change of member.mail, which is kept back
-- ALTER TABLE `member` DROP PRIMARY KEY;

/* Drop Index... */
DROP INDEX `uq_mail` ON `member`;


/* WARNING:
member.mail becomes NOT NULL under the primary key: every row holding NULL takes '', so two or more such rows break the key and the script stops there. Give those rows distinct values before running it. */
-- orvalis --safe: not run, it makes member.mail NOT NULL: rows holding NULL take '', which the primary key refuses for more than one row
-- UPDATE `member` SET `mail` = '' WHERE `mail` IS NULL;

-- orvalis --safe: not run, it makes member.mail NOT NULL: rows holding NULL take '', which the primary key refuses for more than one row
-- ALTER TABLE `member` MODIFY COLUMN `mail` VARCHAR(80) NOT NULL;

/* WARNING:
tag.code becomes NOT NULL under the unique key uq_code: every row holding NULL takes 'x', so two or more such rows break the key and the script stops there. Give those rows distinct values before running it. */
-- orvalis --safe: not run, it makes tag.code NOT NULL: rows holding NULL take 'x', which the unique key uq_code refuses for more than one row
-- UPDATE `tag` SET `code` = 'x' WHERE `code` IS NULL;

-- orvalis --safe: not run, it makes tag.code NOT NULL: rows holding NULL take 'x', which the unique key uq_code refuses for more than one row
-- ALTER TABLE `tag` MODIFY COLUMN `code` VARCHAR(10) NOT NULL DEFAULT 'x';


/* Create index... */
CREATE UNIQUE INDEX `uq_login` ON `member`(`login`);


/* Create Primary Key... */
-- orvalis --safe: not run, it goes with the change of member.mail, which is kept back
-- ALTER TABLE `member` ADD PRIMARY KEY (`mail`);


