CREATE TABLE tk (
  a INT NOT NULL,
  c INT,
  PRIMARY KEY (a)
);
INSERT INTO tk (a, c) VALUES (1, 1), (2, 2);
