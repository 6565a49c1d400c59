CREATE TABLE room (id INT NOT NULL PRIMARY KEY, name VARCHAR(30), floor_no INT);
CREATE TABLE booking (id INT NOT NULL PRIMARY KEY, room_id INT, guest VARCHAR(40), nights INT);
CREATE VIEW upper_rooms (room, label) AS SELECT id, name FROM room;
