CREATE TABLE emp (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(40),
  salary DECIMAL(10,2),
  label VARCHAR(12) AS (CAST(salary AS VARCHAR(12))) VIRTUAL,
  CONSTRAINT ck_name CHECK (CAST(name AS VARCHAR(3) CHARACTER SET latin1) <> 'xxx')
);
CREATE VIEW v_emp AS SELECT id, CAST(salary AS VARCHAR(20)) AS sal_txt, CAST(name AS VARCHAR(5) CHARSET ascii) AS short_name FROM emp;
INSERT INTO emp (id, name, salary) VALUES (1, 'ann', 10.50);
