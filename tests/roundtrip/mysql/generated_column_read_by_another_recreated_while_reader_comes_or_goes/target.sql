CREATE TABLE p (id INT NOT NULL PRIMARY KEY, lo INT, mid INT, hi INT, CONSTRAINT ck_order CHECK (lo <= mid AND mid <= hi));
INSERT INTO p VALUES (1, 1, 3, 5), (2, 2, 4, 9);
CREATE TABLE q (id INT NOT NULL PRIMARY KEY, v INT, w BIGINT AS (v + 1) VIRTUAL, x INT AS (w * 3) VIRTUAL, KEY ix_w (w), CHECK (x < 5000), CHECK (w < 1000));
INSERT INTO q (id, v) VALUES (1, 3), (2, 4);
