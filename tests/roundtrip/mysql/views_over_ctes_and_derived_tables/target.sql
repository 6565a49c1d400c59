CREATE TABLE emp (id INT PRIMARY KEY, boss INT, salary INT);
CREATE VIEW c1 AS WITH c (a, b) AS (SELECT id, 1 FROM emp) SELECT a, b FROM c;
CREATE VIEW c3 AS SELECT d.id FROM (SELECT id, 1+2 FROM emp) d;
CREATE VIEW c7 AS SELECT t.n FROM emp JOIN (SELECT boss, COUNT(*) AS n FROM emp GROUP BY boss) t ON t.boss = emp.id;
CREATE VIEW v_chain AS WITH RECURSIVE chain (id, lvl) AS (SELECT id, 1 FROM emp WHERE boss IS NULL UNION ALL SELECT e.id, c.lvl + 1 FROM emp e JOIN chain c ON e.boss = c.id) SELECT id, lvl FROM chain;
INSERT INTO emp VALUES (1, NULL, 10), (2, 1, 20);
