CREATE TABLE t (id INT PRIMARY KEY, price DECIMAL(8,2), qty SMALLINT, status ENUM('new','old'), note VARCHAR(300), flag BIT(1) DEFAULT b'0', created DATETIME DEFAULT CURRENT_TIMESTAMP);
INSERT INTO t (id, price, qty, status, note) VALUES (1, 12.5, 3, 'new', 'x'), (2, NULL, NULL, NULL, NULL);
