CREATE TABLE team (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(30) NOT NULL
) ENGINE=InnoDB;
CREATE TABLE player (
  id INT NOT NULL PRIMARY KEY,
  team_id INT,
  name VARCHAR(30),
  CONSTRAINT fk_player_team FOREIGN KEY (team_id) REFERENCES team (id) ON DELETE SET NULL ON UPDATE SET NULL
) ENGINE=InnoDB;
INSERT INTO team VALUES (1, 'free agents'), (2, 'blue');
INSERT INTO player VALUES (1, 2, 'Ann'), (2, NULL, 'Bo'), (3, NULL, 'Cy');
