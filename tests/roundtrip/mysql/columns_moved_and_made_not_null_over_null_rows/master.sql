CREATE TABLE t (id INT PRIMARY KEY, status ENUM('old','new','archived') NOT NULL DEFAULT 'new', qty INT UNSIGNED NOT NULL, price DECIMAL(10,3) NOT NULL, note VARCHAR(200) NOT NULL DEFAULT '',
 flag BOOL NOT NULL DEFAULT 1, created TIMESTAMP(3) NULL, total DECIMAL(12,3) AS (price * qty) STORED, KEY k_total (total), CONSTRAINT ck_qty CHECK (qty < 1000));
