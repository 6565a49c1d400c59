CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  state ENUM('open', 'new', 'closed', 'it''s done') NOT NULL DEFAULT 'new',
  tags SET('x', 'z', 'w') DEFAULT 'z',
  urgent TINYINT AS (state = 'new') VIRTUAL,
  KEY ix_state (state),
  KEY ix_urgent (urgent)
) ENGINE=InnoDB;
INSERT INTO ticket (id, state, tags) VALUES (1, 'open', 'x,w'), (2, 'closed', ''), (3, 'it''s done', 'z');
