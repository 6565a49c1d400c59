CREATE TABLE customer (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(30) CHARACTER SET latin1 NOT NULL DEFAULT 'n' COMMENT 'display name',
  credit INT DEFAULT 3,
  seen DATETIME DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  doubled INT AS (credit * 2) VIRTUAL,
  secret INT INVISIBLE DEFAULT 7,
  UNIQUE KEY u_name (name)
);
INSERT INTO customer (name, credit) VALUES ('Ann', 5), ('Bo', 6);
CREATE TABLE customer_backup (id INT NOT NULL, name VARCHAR(30));
INSERT INTO customer_backup VALUES (1, 'Ann');
