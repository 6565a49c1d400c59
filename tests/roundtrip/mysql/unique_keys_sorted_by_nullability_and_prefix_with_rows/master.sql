CREATE TABLE item (
  id INT NOT NULL PRIMARY KEY,
  code VARCHAR(20) NOT NULL,
  note VARCHAR(40),
  qty INT NOT NULL,
  lname VARCHAR(40) AS (LOWER(note)) VIRTUAL,
  UNIQUE KEY uq_note (note),
  KEY ix_qty (qty),
  UNIQUE KEY uq_code_prefix (code(5), qty),
  UNIQUE KEY uq_note_prefix (note(3), id),
  UNIQUE KEY uq_code (code),
  UNIQUE KEY uq_lname (lname)
);
INSERT INTO item (id, code, note, qty) VALUES (1, 'a1', 'x', 1), (2, 'b2', NULL, 2);
