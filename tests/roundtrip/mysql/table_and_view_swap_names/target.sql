CREATE TABLE customer (id INT NOT NULL PRIMARY KEY, name VARCHAR(30), active TINYINT NOT NULL DEFAULT 1);
CREATE TABLE active_customer (id INT NOT NULL PRIMARY KEY, name VARCHAR(30));
CREATE VIEW report AS SELECT id, id * 2 AS total FROM customer;
DELIMITER $$
CREATE PROCEDURE calc(IN x INT) SELECT x * 2$$
DELIMITER ;
INSERT INTO customer VALUES (1, 'a', 1), (2, 'b', 0);
INSERT INTO active_customer VALUES (1, 'a');
