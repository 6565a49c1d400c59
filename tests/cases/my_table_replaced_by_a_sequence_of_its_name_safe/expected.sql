/* Replace tables by sequences... */
-- orvalis --safe: not run, it drops table s1 and its rows
-- DROP TABLE `s1`;

-- orvalis --safe: not run, it takes the place of table s1, which goes with its rows
-- CREATE SEQUENCE `s1` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle;


/* Drop sequence... */
DROP SEQUENCE `s2`;


/* Create Table... */
CREATE TABLE `s2`(`id` INTEGER(11) NOT NULL,
PRIMARY KEY(`id`));



