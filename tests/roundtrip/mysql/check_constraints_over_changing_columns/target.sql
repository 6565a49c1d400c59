CREATE TABLE acct (
  id INT NOT NULL PRIMARY KEY,
  lo INT NOT NULL,
  hi INT NOT NULL,
  legacy INT,
  kind CHAR(4) NOT NULL DEFAULT 'std',
  CONSTRAINT ck_range CHECK (hi > lo AND legacy IS NULL),
  CONSTRAINT ck_kind CHECK (kind IN ('std', 'gold')),
  CONSTRAINT ck_legacy CHECK (legacy > 0)
) ENGINE=InnoDB;
CREATE TABLE tag (
  id INT NOT NULL PRIMARY KEY,
  label VARCHAR(20),
  CONSTRAINT label CHECK (label <> '')
) ENGINE=InnoDB;
INSERT INTO acct (id, lo, hi, kind) VALUES (1, 1, 5, 'gold');
INSERT INTO tag VALUES (1, 'a');
