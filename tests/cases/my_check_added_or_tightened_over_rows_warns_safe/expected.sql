-- orvalis --safe: not run, it goes with the change of qty_pos, which is kept back
-- ALTER TABLE `k` DROP CONSTRAINT `qty_pos`;

ALTER TABLE `k` DROP CONSTRAINT `qty_max`;

/* Create Table... */
CREATE TABLE `fresh`(`id` INTEGER(11) NOT NULL,
`n` INTEGER(11),
PRIMARY KEY(`id`));



/* Create Check... */
/* WARNING:
The server checks the rows of k against qty_pos: a row that breaks it stops the script. */
-- orvalis --safe: not run, it adds check qty_pos on k, which rows that break it refuse
-- ALTER TABLE `k` ADD CONSTRAINT `qty_pos` CHECK (`qty` > 1);

ALTER TABLE `k` ADD CONSTRAINT `qty_max` CHECK (`qty` < 1000);

/* WARNING:
The server checks the rows of k against price_pos: a row that breaks it stops the script. */
-- orvalis --safe: not run, it adds check price_pos on k, which rows that break it refuse
-- ALTER TABLE `k` ADD CONSTRAINT `price_pos` CHECK (`price` > 0);

ALTER TABLE `fresh` ADD CONSTRAINT `n_pos` CHECK (`n` > 0);


