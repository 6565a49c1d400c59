CREATE TABLE product (id INT NOT NULL PRIMARY KEY, title VARCHAR(60) NOT NULL, price DECIMAL(8,2), active TINYINT NOT NULL DEFAULT 1);
INSERT INTO product VALUES (1, 'a', 1.00, 1), (2, 'b', 2.00, 0);
CREATE VIEW v_active (pid, pname, pprice) AS
  SELECT id, title, price FROM product WHERE active = 1 WITH CHECK OPTION;
CREATE ALGORITHM=MERGE VIEW v_cheap (pid, label) AS
  SELECT pid, pname FROM v_active WHERE pprice < 5;
CREATE VIEW v_cheap_ids AS SELECT pid FROM v_active WHERE pprice < 5 WITH LOCAL CHECK OPTION;
CREATE VIEW v_count (n, top) AS SELECT COUNT(*), MAX(label) FROM v_cheap;
