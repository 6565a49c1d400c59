CREATE TABLE product (id INT NOT NULL PRIMARY KEY, name VARCHAR(60) NOT NULL, price DECIMAL(10,2), active TINYINT NOT NULL DEFAULT 1);
INSERT INTO product VALUES (1, 'a', 1.00, 1), (2, 'b', 2.00, 0);
CREATE ALGORITHM=MERGE VIEW v_active (pid, pname, pprice) AS
  SELECT id, name, price FROM product WHERE active WITH LOCAL CHECK OPTION;
CREATE ALGORITHM=TEMPTABLE VIEW v_cheap (pid, label) AS
  SELECT pid, CONCAT(pname, ' @ ', pprice) FROM v_active WHERE pprice < 5;
CREATE VIEW v_cheap_ids AS SELECT pid FROM v_active WHERE pprice < 5 WITH CASCADED CHECK OPTION;
CREATE SQL SECURITY INVOKER VIEW v_count (n, top) AS SELECT COUNT(*), MAX(label) FROM v_cheap;
