CREATE TABLE item (id INT NOT NULL PRIMARY KEY, price DECIMAL(8,2) NOT NULL, active TINYINT(1) NOT NULL DEFAULT 1);
CREATE VIEW active_items AS SELECT id, price FROM item WHERE active = 1;
CREATE VIEW cheap_items AS SELECT id, price FROM active_items WHERE price < 10;
CREATE VIEW price_bands (band, n) AS SELECT FLOOR(price / 10), COUNT(*) FROM item GROUP BY FLOOR(price / 10);
