CREATE TABLE orders (
  id INT NOT NULL PRIMARY KEY,
  placed DATE NOT NULL,
  shipped DATETIME NULL,
  cutoff TIME NULL,
  note VARCHAR(40) NULL
);
INSERT INTO orders VALUES (1, '2020-05-01', '2021-02-01 10:00:00', '17:00:00', 'first'),
  (2, '2021-06-01', NULL, NULL, NULL);

CREATE VIEW orders_2020 AS
  SELECT id, placed FROM orders WHERE placed >= {d '2019-1-1'} AND placed < {d '2021-01-01'};

CREATE VIEW late_shipments AS
  SELECT id, shipped, {ts '2021-03-04 5:06:07.25'} AS checked_at, {t '9:30'} AS opens
  FROM orders WHERE shipped > {ts '2021-01-01 00:00:00'} AND cutoff < TIME '18:0:0';

CREATE VIEW order_notes AS
  SELECT id, concat(note, '?') AS loud, '2020-01-01' AS upper_d, '2020-02-30' AS no_date
  FROM orders WHERE placed <> DATE '2020-2-29';
