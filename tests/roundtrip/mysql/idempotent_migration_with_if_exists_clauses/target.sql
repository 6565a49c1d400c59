CREATE TABLE warehouse (code INT NOT NULL PRIMARY KEY);
CREATE TABLE stock (id INT NOT NULL PRIMARY KEY, warehouse_code INT, qty INT, legacy_bin INT);
INSERT INTO warehouse VALUES (1);
INSERT INTO stock VALUES (1, 1, 2, 3), (2, NULL, 5, NULL);
