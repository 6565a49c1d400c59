CREATE TABLE task (
  id INT NOT NULL PRIMARY KEY,
  title VARCHAR(60) NOT NULL,
  state ENUM('new','review','doing','done') NOT NULL DEFAULT 'new',
  tags SET('red','green','blue','yellow') NOT NULL DEFAULT '',
  prio SMALLINT NOT NULL DEFAULT 5
);
INSERT INTO task VALUES (1, 'a', 'new', 'red', 1), (2, 'b', 'done', 'red,blue', 2);
