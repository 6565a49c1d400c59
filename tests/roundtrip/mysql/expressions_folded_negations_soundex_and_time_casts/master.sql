CREATE TABLE t (
  a INT DEFAULT (-(-1)),
  b VARCHAR(10) DEFAULT 'x',
  dt DATETIME DEFAULT '2020-01-01 10:00:00',
  f TINYINT DEFAULT (- -0.0),
  n INT AS (-(-a) + - - -2) VIRTUAL,
  tm TIME AS (TIME(dt)) VIRTUAL,
  r INT DEFAULT 2.5,
  q DECIMAL(4,1) DEFAULT '0.25',
  CONSTRAINT sounds_y CHECK (b SOUNDS LIKE 'x' OR b SOUNDS LIKE 'y' OR !!f),
  CONSTRAINT neg CHECK (a > -(-(-100)))
);
INSERT INTO t (a, b, dt, f) VALUES (1, 'x', '2021-05-06 07:08:09', 1), (2, 'y', '2022-01-02 03:04:05', 0);

CREATE VIEW v_sounds AS SELECT b SOUNDS LIKE 'y' AS s, CONCAT(b, 'x') SOUNDS LIKE b AS s2,
  (b SOUNDS LIKE 'y') = 1 AS s3 FROM t WHERE NOT b SOUNDS LIKE 'zzz';
CREATE VIEW v_truth AS SELECT !!f AS n, NOT NOT f AS n2, !(!f) AS n3, !!!f AS n4 FROM t WHERE !!f;
CREATE VIEW v_neg AS SELECT -(-1) AS a, -0.0 AS b, - -1 AS c, -(1) AS d, -(-a) AS e, - - -1.5e0 AS g,
  2 - (-(-1)) AS h, -(~a) AS i, -(-2.50) * a AS j FROM t WHERE a > -(-0);
CREATE VIEW v_time AS SELECT TIME(dt) AS t1, TIMESTAMP(dt) AS t2, TIMESTAMP(dt, '01:00:00') AS t3,
  CAST(dt AS TIME(0)) AS t4, TIME(dt + INTERVAL 1 DAY) AS t5 FROM t;
CREATE VIEW v_median AS SELECT b, MEDIAN(a) OVER (PARTITION BY b) AS m FROM t;
