CREATE TABLE a (id INT NOT NULL PRIMARY KEY, k INT, x INT, p INT);
CREATE TABLE b (x INT, q INT, k INT, bid INT);
CREATE TABLE c (k INT, z INT, x INT);
CREATE TABLE n1 (u INT, v INT);
CREATE VIEW v_using AS SELECT * FROM a JOIN b USING (x, k);
CREATE VIEW v_natural AS SELECT * FROM a NATURAL JOIN c;
CREATE VIEW v_natural_none AS SELECT a.id, n1.u FROM a NATURAL LEFT JOIN n1;
CREATE VIEW v_right AS
  SELECT a.id, b.q, c.z FROM a RIGHT JOIN b ON a.id = b.bid RIGHT JOIN c ON c.k = b.k;
CREATE VIEW v_right_nested AS
  SELECT a.id, n1.v FROM a JOIN (b RIGHT OUTER JOIN c ON b.k = c.k) ON a.x = c.x, n1;
CREATE VIEW v_right_using AS SELECT * FROM a RIGHT JOIN b USING (x, k);
CREATE VIEW v_union AS (SELECT id + 1 FROM a) UNION (SELECT q * 2 FROM b);
CREATE VIEW v_union_derived AS SELECT * FROM ((SELECT id, k + 1 FROM a) UNION (SELECT q, k FROM b)) d;
CREATE VIEW v_over_view AS SELECT * FROM v_natural NATURAL JOIN b;
