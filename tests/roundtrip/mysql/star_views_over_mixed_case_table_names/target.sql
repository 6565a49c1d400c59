CREATE TABLE emp (id INT PRIMARY KEY, salary DECIMAL(9,2));
CREATE TABLE dept (id INT PRIMARY KEY, dname VARCHAR(20));
CREATE VIEW all_emp AS SELECT * FROM emp;
CREATE VIEW emp_dept AS WITH c (a, b) AS (SELECT id, salary FROM emp) SELECT * FROM c JOIN dept ON dept.id = c.a;
CREATE VIEW in_dept AS SELECT id FROM emp WHERE id IN (SELECT * FROM (SELECT id FROM dept) z);
INSERT INTO emp VALUES (1, 10), (2, 20);
