CREATE TABLE sale (id INT NOT NULL PRIMARY KEY, region VARCHAR(10), amount INT, sold DATE);
CREATE VIEW v_win AS
  SELECT id, region,
         ROW_NUMBER() OVER w AS rn,
         SUM(amount) OVER (w ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) AS running,
         LAG(amount, 1) OVER (PARTITION BY region ORDER BY sold) AS prev,
         RANK() OVER (ORDER BY amount DESC) AS rk,
         NTILE(4) OVER (ORDER BY id) AS quart,
         FIRST_VALUE(amount) OVER (PARTITION BY region ORDER BY sold RANGE BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS fv
  FROM sale
  WINDOW w AS (PARTITION BY region ORDER BY sold);
CREATE VIEW v_rollup AS
  SELECT region, YEAR(sold) AS y, SUM(amount) AS total FROM sale GROUP BY region, YEAR(sold) WITH ROLLUP;
CREATE VIEW v_top AS
  SELECT DISTINCT region FROM sale ORDER BY region DESC LIMIT 3 OFFSET 1;
CREATE VIEW v_sets AS
  SELECT region FROM sale WHERE amount > 10
  INTERSECT
  SELECT region FROM sale WHERE amount < 100
  EXCEPT
  SELECT 'none';
CREATE VIEW v_chained_windows AS
  SELECT id, SUM(amount) OVER w2 AS s, AVG(amount) OVER (w1) AS a
  FROM sale
  WINDOW w1 AS (PARTITION BY region), w2 AS (w1 ORDER BY sold DESC)
  ORDER BY id LIMIT 10 OFFSET 0;
CREATE VIEW v_scalar AS
  SELECT s.id,
         (SELECT MAX(amount) FROM sale s2 WHERE s2.region = s.region) AS best,
         s.amount > ALL (SELECT amount FROM sale WHERE region = 'x') AS beats,
         EXISTS (SELECT 1 FROM sale s3 WHERE s3.id > s.id) AS later
  FROM sale s
  WHERE s.region IN (SELECT region FROM sale GROUP BY region HAVING COUNT(*) > 1);
