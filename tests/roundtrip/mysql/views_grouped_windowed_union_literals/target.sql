CREATE TABLE dept (id INT PRIMARY KEY, name VARCHAR(40) NOT NULL, parent_id INT NULL);
CREATE TABLE emp (
  id INT PRIMARY KEY,
  dept_id INT NULL,
  name VARCHAR(60) NOT NULL,
  salary DECIMAL(10,2) NOT NULL,
  hired DATE NOT NULL
);
CREATE VIEW dept_stats (dept_id, heads, payroll) AS
  SELECT dept_id, COUNT(*), SUM(salary) FROM emp GROUP BY dept_id;
CREATE VIEW big_depts AS
  SELECT d.name, s.heads FROM dept d JOIN dept_stats s ON s.dept_id = d.id WHERE s.heads > 5;
CREATE VIEW all_people AS
  SELECT name FROM emp UNION SELECT name FROM dept;
