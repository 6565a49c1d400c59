CREATE TABLE ledger (
  id INT NOT NULL PRIMARY KEY,
  a INT,
  b INT,
  s VARCHAR(20),
  d DATE,
  charset VARCHAR(5),
  CONSTRAINT chk_cast CHECK (CAST(a AS CHAR) <> 'y'),
  CONSTRAINT chk_truth CHECK (a || b)
);
