-- ALGORITHM=MERGE is kept only for a view the server can merge; over an
-- aggregate, DISTINCT, LIMIT, set operation, window or table-less query it
-- is stored as UNDEFINED.
CREATE TABLE staff (id INT NOT NULL PRIMARY KEY, name VARCHAR(40) NOT NULL, dept VARCHAR(10) NOT NULL, salary DECIMAL(10,2) NOT NULL, hired DATE NOT NULL);
CREATE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW staff_public AS SELECT id, name, dept FROM staff WHERE dept <> 'HR' WITH CASCADED CHECK OPTION;
CREATE ALGORITHM=TEMPTABLE VIEW dept_sizes (dept, people, first_hired) AS SELECT dept, COUNT(*), MIN(hired) FROM staff GROUP BY dept;
CREATE SQL SECURITY INVOKER VIEW big_depts AS SELECT d.dept, d.people FROM dept_sizes d WHERE d.people > 1 ORDER BY d.people DESC LIMIT 10;
CREATE VIEW staff_names AS SELECT name FROM staff_public WHERE name LIKE 'A%' WITH LOCAL CHECK OPTION;
CREATE ALGORITHM=MERGE VIEW top_paid AS SELECT id, name FROM staff ORDER BY salary DESC LIMIT 3;
CREATE ALGORITHM=MERGE VIEW salary_rank AS SELECT id, RANK() OVER (ORDER BY salary DESC) AS pos FROM staff;
CREATE ALGORITHM=MERGE VIEW depts AS SELECT DISTINCT dept FROM staff;
CREATE ALGORITHM=MERGE VIEW payroll_total AS SELECT SUM(salary) AS total FROM staff;
CREATE ALGORITHM=MERGE VIEW report_version AS SELECT 3 AS version;
CREATE ALGORITHM=MERGE VIEW all_people AS SELECT name FROM staff UNION SELECT dept FROM staff;
CREATE ALGORITHM=MERGE VIEW early_hires AS SELECT x.id FROM (SELECT DISTINCT id FROM staff WHERE hired < '2021-01-01') x;
CREATE ALGORITHM=MERGE VIEW staff_with_max AS SELECT id, (SELECT MAX(salary) FROM staff) AS top FROM staff;
CREATE ALGORITHM=MERGE VIEW hr_ids AS WITH hr AS (SELECT id FROM staff WHERE dept = 'HR' GROUP BY id) SELECT id FROM hr;
