CREATE TABLE m (id INT NOT NULL PRIMARY KEY, at DATETIME, n DECIMAL(8,2), s VARCHAR(20), flags INT);
CREATE VIEW v_syn AS
  SELECT id, SESSION_USER() AS who, SYSTEM_USER() AS who2, NVL(s, '-') AS s1, CEIL(n) AS c1,
         DATE(at) AS d1, CAST(n AS DECIMAL) AS d2, CAST(n AS DEC(6)) AS d3,
         b'101' | flags AS bits, 0xFF & flags AS mask, +n AS plain, - -n AS twice, -n AS once
  FROM m;
CREATE VIEW v_stats AS
  SELECT s, STDDEV(n) AS sd, STDDEV_POP(n) AS sdp, VAR_POP(n) AS vp FROM m GROUP BY s;
CREATE TABLE d (
  id INT NOT NULL PRIMARY KEY,
  flags INT DEFAULT (b'11' + 1),
  tag VARCHAR(10) DEFAULT (CONCAT(0x41, 'x')),
  CONSTRAINT ck_flags CHECK (flags & b'1000' = 0)
);
