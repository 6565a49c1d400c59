CREATE TABLE acct (
  id INT NOT NULL PRIMARY KEY,
  lo BIGINT NOT NULL CHECK (lo >= 0),
  hi BIGINT NOT NULL,
  kind VARCHAR(8) NOT NULL DEFAULT 'std',
  CONSTRAINT ck_range CHECK (hi >= lo),
  CONSTRAINT ck_kind CHECK (kind IN ('std', 'gold', 'vip')),
  CHECK (hi < 1000000)
) ENGINE=InnoDB;
CREATE TABLE tag (
  id INT NOT NULL PRIMARY KEY,
  label VARCHAR(20) CHECK (label <> ''),
  CONSTRAINT lbl_len CHECK (CHAR_LENGTH(label) < 15)
) ENGINE=InnoDB;
