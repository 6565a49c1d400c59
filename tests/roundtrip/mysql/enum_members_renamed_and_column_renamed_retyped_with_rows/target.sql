CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  state ENUM('open','working','closed') NOT NULL DEFAULT 'open',
  flags SET('urgent','private','billing') NOT NULL DEFAULT '',
  amount DECIMAL(10,2) NOT NULL DEFAULT 0,
  note VARCHAR(200),
  KEY ix_state (state),
  KEY ix_amount (amount)
);
INSERT INTO ticket VALUES (1, 'open', 'urgent', 1.5, 'x'), (2, 'closed', '', 3.0, 'y');

CREATE TABLE member (
  email VARCHAR(100) NULL,
  nick VARCHAR(30) NOT NULL,
  PRIMARY KEY (nick),
  UNIQUE KEY uq_email (email)
);
INSERT INTO member VALUES ('a@x', 'a'), ('b@x', 'b');

CREATE VIEW v_ticket AS SELECT id, state, amount FROM ticket WHERE state <> 'closed';
