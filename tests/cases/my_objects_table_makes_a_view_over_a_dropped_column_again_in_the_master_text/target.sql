CREATE TABLE emp (id INT NOT NULL PRIMARY KEY, name VARCHAR(40), old_id INT) ENGINE=InnoDB;
CREATE VIEW emp_base AS SELECT id, name, old_id FROM emp;
