CREATE TABLE acct (
  secret VARCHAR(20) NOT NULL DEFAULT 'x' INVISIBLE,
  id INT NOT NULL PRIMARY KEY,
  owner VARCHAR(30),
  rv INT NOT NULL DEFAULT 0 INVISIBLE,
  shown INT,
  g INT AS (id * 2) VIRTUAL INVISIBLE,
  KEY ix_secret (secret, rv),
  KEY ix_g (g)
) ENGINE=InnoDB;
CREATE VIEW v_acct AS SELECT * FROM acct;
CREATE VIEW v_acct_all AS SELECT acct.*, secret, rv FROM acct;
