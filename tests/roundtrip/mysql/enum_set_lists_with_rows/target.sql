CREATE TABLE task (
  id INT NOT NULL PRIMARY KEY,
  state ENUM('new','doing','done','dropped') NOT NULL DEFAULT 'new',
  tags SET('red','green','blue') NULL,
  prio TINYINT NOT NULL DEFAULT 0,
  title VARCHAR(30) NOT NULL
);
INSERT INTO task VALUES (1, 'new', 'red', 1, 'a'), (2, 'done', 'red,blue', 2, 'b');
