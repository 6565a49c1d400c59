CREATE TABLE emp (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(40),
  salary DECIMAL(10,2),
  label VARCHAR(12) AS (CAST(salary AS CHAR(10))) VIRTUAL
);
CREATE VIEW v_emp AS SELECT id, CAST(salary AS CHAR(20)) AS sal_txt FROM emp;
INSERT INTO emp (id, name, salary) VALUES (1, 'ann', 10.50), (2, 'bob', NULL);
