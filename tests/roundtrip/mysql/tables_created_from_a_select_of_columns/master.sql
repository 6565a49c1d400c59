-- Report and backup tables made with CREATE TABLE ... SELECT: each takes
-- the selected columns' definitions, plain (no AUTO_INCREMENT, expression,
-- key or invisibility); a column the CREATE part declares keeps its own.
CREATE TABLE customer (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(30) CHARACTER SET latin1 NOT NULL DEFAULT 'n' COMMENT 'display name',
  credit INT DEFAULT 3,
  seen DATETIME DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  doubled INT AS (credit * 2) VIRTUAL,
  secret INT INVISIBLE DEFAULT 7,
  UNIQUE KEY u_name (name)
);
CREATE TABLE customer_backup AS SELECT id, name, credit AS old_credit, seen, doubled, secret FROM customer WHERE id > 0;
CREATE TABLE customer_names (note INT, name VARCHAR(50)) SELECT c.id, c.name FROM customer c ORDER BY id;
CREATE TABLE customer_keyed (id BIGINT NOT NULL PRIMARY KEY) ENGINE=InnoDB SELECT * FROM customer;
CREATE TABLE customer_all IGNORE SELECT customer.* FROM customer;
CREATE TABLE customer_flags (flag TINYINT NOT NULL DEFAULT 0);
