CREATE TABLE emp (id INT PRIMARY KEY, name VARCHAR(40), dept VARCHAR(10), salary DECIMAL(10,2), hired DATE, boss INT);
CREATE VIEW v1 AS SELECT dept, GROUP_CONCAT(DISTINCT name ORDER BY name DESC SEPARATOR ', ') AS names, COUNT(DISTINCT boss) AS bosses FROM emp GROUP BY dept HAVING COUNT(*) > 1 ORDER BY dept LIMIT 10;
CREATE VIEW v2 AS SELECT id, CASE WHEN salary > 1000 THEN 'high' WHEN salary IS NULL THEN 'none' ELSE 'low' END AS band,
  IFNULL(boss, 0) AS boss0, COALESCE(dept, 'n/a') AS d, CAST(salary AS CHAR(20)) AS sal_txt, CONCAT_WS('-', name, dept) AS nd,
  DATE_FORMAT(hired, '%Y-%m') AS ym, YEAR(hired) AS y, hired + INTERVAL 1 MONTH AS next_m, DATE_ADD(hired, INTERVAL 2 DAY) AS d2,
  name LIKE 'A%' AS starts_a, salary BETWEEN 10 AND 20 AS mid, dept IN ('a', 'b') AS ab, NOT (salary > 5) AS cheap,
  SUBSTRING(name, 1, 3) AS s3, TRIM(name) AS tn, UPPER(name) COLLATE utf8mb4_bin AS un, ROUND(salary, 1) AS r1, salary DIV 3 AS q, salary MOD 3 AS m
  FROM emp WHERE boss IS NOT NULL;
CREATE VIEW v3 AS SELECT e.id, x.cnt FROM emp e JOIN (SELECT boss, COUNT(*) AS cnt FROM emp GROUP BY boss) x ON x.boss = e.id WHERE e.salary > (SELECT AVG(salary) FROM emp);
CREATE VIEW v4 AS SELECT DISTINCT dept FROM emp UNION ALL SELECT 'zz' UNION SELECT name FROM emp WHERE id < 3;
CREATE VIEW v5 AS WITH RECURSIVE chain (id, lvl) AS (SELECT id, 0 FROM emp WHERE boss IS NULL UNION ALL SELECT e.id, c.lvl + 1 FROM emp e JOIN chain c ON e.boss = c.id) SELECT id, lvl FROM chain;
CREATE VIEW v6 AS SELECT id, ROW_NUMBER() OVER (PARTITION BY dept ORDER BY salary DESC) AS rn, SUM(salary) OVER (ORDER BY id ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) AS run FROM emp;
