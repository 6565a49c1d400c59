CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  state ENUM('new', 'open', 'it''s done', 'a,b', 'closed') NOT NULL DEFAULT 'open',
  tags SET('x', 'y''', 'z', 'w') DEFAULT 'x,z',
  urgent TINYINT AS (state IN ('new', 'open')) VIRTUAL,
  KEY ix_state (state, id),
  KEY ix_urgent (urgent)
) ENGINE=InnoDB;
