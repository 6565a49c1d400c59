CREATE TABLE room (id INT NOT NULL PRIMARY KEY, name VARCHAR(30), floor_no INT);
CREATE TABLE booking (id INT NOT NULL PRIMARY KEY, room_id INT, guest VARCHAR(40), nights INT);
CREATE VIEW upper_rooms (room, label) AS SELECT id, UPPER(name) FROM room WHERE floor_no != 0 AND NOT (floor_no = 13);
CREATE VIEW long_stays AS
  SELECT b.id AS booking, r.name room_name
  FROM booking b, room r
  WHERE b.room_id = r.id AND MOD(b.nights, 7) = 0 AND SUBSTRING(b.guest FROM 1 FOR 1) <> '#' OR FALSE;
