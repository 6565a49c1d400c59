-- Reports over orders written with ODBC escapes; the server keeps a valid
-- {d ...}, {t ...} or {ts ...} as a temporal literal and anything else as
-- the expression inside.
CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY,
  placed DATE NOT NULL,
  shipped DATETIME NULL,
  cutoff TIME NULL,
  note VARCHAR(40) NULL
);

CREATE VIEW orders_2020 AS
  SELECT id, placed FROM orders WHERE placed >= {d '2020-1-1'} AND placed < { d '2021-01-01' };

CREATE VIEW late_shipments AS
  SELECT id, shipped, {ts '2021-03-04 5:06:07.25'} AS checked_at, {t '9:30'} AS opens
  FROM orders WHERE shipped > {ts '2021-01-01 00:00:00'} AND cutoff < TIME '18:0:0';

CREATE VIEW order_notes AS
  SELECT id, {fn concat(note, '!')} AS loud, {D '2020-01-01'} AS upper_d, {d '2020-02-30'} AS no_date
  FROM orders WHERE placed <> DATE '2020-2-29';

CREATE VIEW order_pairs AS
  SELECT o.id, p.placed AS previous_placed FROM {oj orders o LEFT OUTER JOIN orders p ON p.id = o.id - 1};
