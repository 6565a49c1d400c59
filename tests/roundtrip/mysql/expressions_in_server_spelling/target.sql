CREATE TABLE stay (
  id INT NOT NULL PRIMARY KEY,
  guest VARCHAR(40) NOT NULL,
  code VARCHAR(10),
  arrives DATE,
  leaves DATE,
  nights INT,
  CONSTRAINT chk_not_equal CHECK (arrives <= leaves),
  CONSTRAINT chk_mod CHECK (nights >= 0)
);
