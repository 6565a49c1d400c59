/* WARNING:
label.id is added under the primary key: every row of label takes 0, so two or more rows break the key and the script stops there. */
-- orvalis --safe: not run, it adds label.id over rows that all take 0, which the primary key refuses for more than one row
-- ALTER TABLE `label` ADD `id` INTEGER(11) NOT NULL FIRST;

ALTER TABLE `label` ADD `extra` INTEGER(11) NOT NULL AFTER `code`;

ALTER TABLE `note` ADD `seq` INTEGER(11) NOT NULL AUTO_INCREMENT, ADD KEY `ix_seq` (`seq`);

/* WARNING:
tag.slug is added under the unique key uq_slug: every row of tag takes '', so two or more rows break the key and the script stops there. */
-- orvalis --safe: not run, it adds tag.slug over rows that all take '', which the unique key uq_slug refuses for more than one row
-- ALTER TABLE `tag` ADD `slug` VARCHAR(10) NOT NULL;

/* WARNING:
tag.rank_no is added under the unique key uq_rank: every row of tag takes 1, so two or more rows break the key and the script stops there. */
-- orvalis --safe: not run, it adds tag.rank_no over rows that all take 1, which the unique key uq_rank refuses for more than one row
-- ALTER TABLE `tag` ADD `rank_no` INTEGER(11) NOT NULL DEFAULT 1;

-- orvalis --safe: not run, it goes with the change of label.id, which is kept back
-- ALTER TABLE `label` MODIFY COLUMN `code` CHAR(4) AFTER `id`;

ALTER TABLE `label` MODIFY COLUMN `extra` INTEGER(11) NOT NULL AFTER `code`;

/* Create index... */
-- orvalis --safe: not run, it goes with the change of tag.slug, which is kept back
-- CREATE UNIQUE INDEX `uq_slug` ON `tag`(`slug`);

-- orvalis --safe: not run, it goes with the change of tag.rank_no, which is kept back
-- CREATE UNIQUE INDEX `uq_rank` ON `tag`(`rank_no`);


/* Create Primary Key... */
-- orvalis --safe: not run, it goes with the change of label.id, which is kept back
-- ALTER TABLE `label` ADD PRIMARY KEY (`id`);


