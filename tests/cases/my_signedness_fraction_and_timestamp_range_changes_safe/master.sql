CREATE TABLE reading (
  id INT NOT NULL,
  delta INT UNSIGNED,
  level TINYINT,
  total BIGINT UNSIGNED,
  taken TIMESTAMP NULL,
  born TIMESTAMP NULL,
  stamp TIMESTAMP(3) NULL,
  took TIME(3),
  PRIMARY KEY (id)
);
