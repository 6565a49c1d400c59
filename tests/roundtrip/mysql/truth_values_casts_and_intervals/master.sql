CREATE TABLE ledger (
  id INT NOT NULL PRIMARY KEY,
  a INT,
  b INT,
  s VARCHAR(20),
  d DATE,
  charset VARCHAR(5),
  CONSTRAINT chk_cast CHECK (CAST(a AS CHAR) <> '' AND CONVERT(s, CHAR(5)) <> 'x'),
  CONSTRAINT chk_cast_set CHECK (CAST(s AS CHAR(3) CHARACTER SET latin1) <> 'abc' AND CAST(a AS NCHAR(2)) <> 'q'),
  CONSTRAINT chk_truth CHECK (a && b OR !s),
  CONSTRAINT chk_not CHECK (NOT a OR NOT NOT b OR NOT abs(a) OR NOT (a + 1)),
  CONSTRAINT chk_xor CHECK (a XOR b OR (s AND b = 1 XOR a)),
  CONSTRAINT chk_morgan CHECK (NOT (a > 0 AND b > 0) OR NOT (a IS NULL OR b BETWEEN 1 AND 2) OR NOT (a XOR b)),
  CONSTRAINT chk_interval CHECK (INTERVAL 1 DAY + d > '2000-01-01' AND d < INTERVAL 2 MONTH + '2100-01-01'),
  CONSTRAINT chk_excl CHECK (!a + 1 >= 0),
  CONSTRAINT chk_names CHECK (charset <> '' AND CAST(charset AS CHAR(2)) <> 'x'),
  CONSTRAINT chk_sum CHECK (d + INTERVAL 1 DAY + a > '2000-01-01' AND d - INTERVAL 1 DAY + b > '2000-01-01'),
  CONSTRAINT chk_not_eq CHECK (NOT (a > 0 AND b < 5) = 1 OR NOT (a = b) IS NULL)
);
