CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  state ENUM('open','in_progress','closed') NOT NULL DEFAULT 'open',
  flags SET('urgent','internal','billing') NOT NULL DEFAULT '',
  amount_cents BIGINT NOT NULL DEFAULT 0,
  note TEXT,
  KEY ix_state (state),
  KEY ix_amount (amount_cents)
);
INSERT INTO ticket VALUES (1, 'open', 'urgent', 150, 'x'), (2, 'closed', '', 300, 'y');

CREATE TABLE member (
  email VARCHAR(100) NOT NULL,
  nick VARCHAR(30),
  PRIMARY KEY (email),
  UNIQUE KEY uq_nick (nick)
);
INSERT INTO member VALUES ('a@x', 'a'), ('b@x', 'b');

CREATE VIEW v_ticket AS SELECT id, state, amount_cents FROM ticket WHERE state <> 'closed';
