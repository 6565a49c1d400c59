CREATE TABLE ev (
  id INT NOT NULL PRIMARY KEY,
  title VARCHAR(50),
  at DATETIME,
  d DATE,
  n DECIMAL(8,2),
  flag TINYINT
);
CREATE VIEW v_text AS
  SELECT id,
         SUBSTRING(title, 2, 3) AS s1, MID(title, 1, 2) AS s2, SUBSTR(title FROM 3) AS s3,
         POSITION('a' IN title) AS p1, LOCATE('b', title, 2) AS p2,
         TRIM(LEADING 'x' FROM title) AS t1, TRIM(BOTH FROM title) AS t2, TRIM(TRAILING FROM title) AS t3,
         LCASE(title) AS lc, UCASE(title) AS uc, CHARACTER_LENGTH(title) AS cl,
         CONVERT(title USING latin1) AS cv, CAST(title AS CHAR(10)) AS ca, CAST(n AS SIGNED) AS ci,
         CAST(n AS UNSIGNED INTEGER) AS cu, CAST(at AS DATE) AS cd, CONVERT(n, CHAR) AS cc,
         title LIKE 'a!%' ESCAPE '!' AS lk, title NOT REGEXP '^z' AS rx, title RLIKE 'q' AS rl,
         IFNULL(title, '-') AS f1, COALESCE(title, d, '?') AS f2, NULLIF(flag, 0) AS f3,
         IF(flag, 'y', 'n') AS f4, CASE flag WHEN 1 THEN 'one' WHEN 2 THEN 'two' END AS f5,
         CASE WHEN n > 10 THEN 'big' ELSE 'small' END AS f6
  FROM ev;
CREATE VIEW v_dates AS
  SELECT id,
         at + INTERVAL 1 DAY AS a1, INTERVAL 2 HOUR + at AS a2, at - INTERVAL '1:30' HOUR_MINUTE AS a3,
         DATE_ADD(d, INTERVAL 1 MONTH) AS a4, ADDDATE(d, 3) AS a5, SUBDATE(d, INTERVAL 1 WEEK) AS a6,
         DATE_SUB(at, INTERVAL 5 SECOND) AS a7, EXTRACT(YEAR_MONTH FROM at) AS a8,
         TIMESTAMPDIFF(MINUTE, at, NOW()) AS a9, TIMESTAMPADD(DAY, 2, d) AS a10,
         CURDATE() AS a11, CURRENT_TIMESTAMP AS a12, LOCALTIME() AS a13, DATE_FORMAT(at, '%Y') AS a14,
         n DIV 2 AS m1, n MOD 3 AS m2, n % 4 AS m3, -n AS m4, flag XOR 1 AS m5, NOT flag AS m6,
         flag <=> NULL AS m7, flag IS NOT TRUE AS m8, n BETWEEN 1 AND 5 AS m9, flag NOT IN (1, 2) AS m10,
         BINARY title AS m11, title COLLATE utf8mb4_bin AS m12
  FROM ev
  WHERE d >= '2020-01-01' AND at < TIMESTAMP '2030-01-01 00:00:00' AND d <> DATE '2021-02-03';
CREATE VIEW v_aggr AS
  SELECT flag, GROUP_CONCAT(DISTINCT title ORDER BY title DESC SEPARATOR '; ') AS titles,
         COUNT(DISTINCT d) AS days, SUM(n) AS total, STD(n) AS sd, BIT_OR(flag) AS bits
  FROM ev GROUP BY flag HAVING COUNT(*) > 1;
