CREATE TABLE emp (id INT PRIMARY KEY, boss INT, salary INT);
CREATE VIEW c1 AS WITH c (a, b) AS (SELECT id AS x, 0 AS y FROM emp UNION SELECT 1, 2) SELECT a, b FROM c;
CREATE VIEW c2 AS WITH c AS (SELECT id, 1+1, salary*2 FROM emp) SELECT id, `1+1` FROM c;
CREATE VIEW c3 AS SELECT d.id, d.`1+1` FROM (SELECT id, 1+1 FROM emp UNION SELECT 5, 6) d;
CREATE VIEW c4 AS SELECT id FROM emp WHERE id IN (SELECT boss + 0 FROM emp) AND EXISTS (SELECT 1+2 FROM emp);
CREATE VIEW c5 AS SELECT (SELECT MAX(salary) FROM emp) AS m, (SELECT MIN(salary) FROM emp);
CREATE VIEW c6 AS WITH a AS (SELECT 1), b AS (SELECT id FROM emp) SELECT b.id, a.`1` FROM a, b;
CREATE VIEW c7 AS SELECT t.n FROM emp JOIN (SELECT boss, COUNT(*) AS n, MAX(salary) FROM emp GROUP BY boss) t ON t.boss = emp.id, (SELECT 'x', 2) u;
CREATE VIEW v_chain AS WITH RECURSIVE chain (id, lvl) AS (SELECT id, 0 FROM emp WHERE boss IS NULL UNION ALL SELECT e.id, c.lvl + 1 FROM emp e JOIN chain c ON e.boss = c.id) SELECT id, lvl FROM chain;
