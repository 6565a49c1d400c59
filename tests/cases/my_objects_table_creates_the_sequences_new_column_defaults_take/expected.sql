/* Create Table... */
/* Create sequence: s2 for m (the compare leaves out its kind) */
CREATE SEQUENCE `s2` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;

CREATE TABLE `u`(`id` INTEGER(11),
`m` INTEGER(11) DEFAULT nextval(`s2`));



/* Create sequence: s1 for n (the compare leaves out its kind) */
CREATE SEQUENCE `s1` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;

ALTER TABLE `t` ADD `n` INTEGER(11) DEFAULT nextval(`s1`) AFTER `id`;

/* Create sequence: s4 for k (the compare leaves out its kind) */
CREATE SEQUENCE `s4` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;

ALTER TABLE `t` MODIFY COLUMN `k` INTEGER(11) DEFAULT nextval(`s4`);

