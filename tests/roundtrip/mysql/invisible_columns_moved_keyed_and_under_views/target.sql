CREATE TABLE acct (
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(30),
  secret VARCHAR(20),
  rv INT NOT NULL DEFAULT 0,
  shown INT INVISIBLE,
  KEY ix_secret (secret)
) ENGINE=InnoDB;
CREATE VIEW v_acct AS SELECT * FROM acct;
CREATE VIEW v_acct_all AS SELECT acct.* FROM acct;
INSERT INTO acct (id, owner, secret, rv, shown) VALUES (1, 'a', NULL, 1, 5), (2, 'b', 's', 2, 6);
