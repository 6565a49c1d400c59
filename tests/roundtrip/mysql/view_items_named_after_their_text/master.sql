CREATE TABLE p (id INT NOT NULL PRIMARY KEY, v INT);
CREATE TABLE q (id INT NOT NULL PRIMARY KEY, p_id INT);
CREATE VIEW pv2 AS SELECT 1+2, v*2, id FROM p;
CREATE VIEW pv3 AS SELECT V  *  2, CONCAT('a' , "b"), 'it''s', '  x', '', (v), p.id, `v`+1, -v, NULL, 1.50,
  COUNT(*), v
  + 3, 1, 1,
  CONCAT('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', v)
  FROM p GROUP BY id, v
  UNION ALL SELECT 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, q.id + 0, 14, 15, p_id FROM q;
CREATE VIEW pv4 AS SELECT * FROM pv3;
