CREATE TABLE dummy (i INT);
