CREATE TABLE dept (id INT PRIMARY KEY, name VARCHAR(60) NOT NULL, parent_id INT NULL, budget DECIMAL(12,2) NULL);
CREATE TABLE emp (
  id INT PRIMARY KEY,
  dept_id INT NULL,
  name VARCHAR(80) NOT NULL,
  salary DECIMAL(12,2) NOT NULL,
  bonus DECIMAL(10,2) NOT NULL DEFAULT 0,
  hired DATE NOT NULL
);
CREATE VIEW dept_stats (dept_id, heads, payroll, avg_pay) AS
  SELECT dept_id, COUNT(*), SUM(salary + bonus), AVG(salary) FROM emp
  GROUP BY dept_id HAVING COUNT(*) > 0;
CREATE VIEW big_depts AS
  SELECT d.name AS dept_name, COALESCE(s.heads, 0) AS heads,
         CASE WHEN s.payroll > d.budget THEN 'over' WHEN s.payroll IS NULL THEN 'empty' ELSE 'ok' END AS status
  FROM dept d LEFT JOIN dept_stats s ON s.dept_id = d.id
  WHERE d.id IN (SELECT dept_id FROM emp WHERE hired > '2020-01-01');
CREATE VIEW all_people AS
  SELECT name, 'emp' AS kind FROM emp UNION ALL SELECT name, 'dept' FROM dept;
CREATE VIEW ranked AS
  WITH recent AS (SELECT * FROM emp WHERE hired >= '2015-01-01')
  SELECT id, name, dept_id,
         RANK() OVER (PARTITION BY dept_id ORDER BY salary DESC) AS pay_rank,
         SUM(salary) OVER (PARTITION BY dept_id) AS dept_total
  FROM recent;
CREATE VIEW top_earners AS SELECT name, dept_id FROM ranked WHERE pay_rank <= 3;
