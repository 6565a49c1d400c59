CREATE TABLE stay (
  id INT NOT NULL PRIMARY KEY,
  guest VARCHAR(40) NOT NULL,
  code VARCHAR(10),
  arrives DATE,
  leaves DATE,
  nights INT,
  CONSTRAINT chk_not_equal CHECK (arrives != leaves),
  CONSTRAINT chk_logic CHECK ((nights > 0 && nights < 90) || !(nights = 0)),
  CONSTRAINT chk_text CHECK (SUBSTRING(code FROM 1 FOR 2) <> 'xx' AND POSITION('-' IN guest) = 0 AND TRIM(LEADING FROM guest) <> ''),
  CONSTRAINT chk_case CHECK (LOWER(code) = code OR UPPER(code) = code OR code RLIKE '^[0-9]+$'),
  CONSTRAINT chk_mod CHECK (MOD(nights, 7) < 7 AND (nights + 1) % 2 >= 0),
  CONSTRAINT chk_dates CHECK (DATE_ADD(arrives, INTERVAL 1 DAY) <= leaves AND ADDDATE(arrives, 365) > leaves),
  CONSTRAINT chk_bool CHECK (TRUE AND NOT (guest = 'nobody') AND NOT code LIKE 'z%' AND NOT (nights IS NULL)),
  CONSTRAINT chk_len CHECK (CHARACTER_LENGTH(guest) <= LENGTH(guest) AND MID(guest, 1, 1) <> ' ' AND .5 < 1)
);
