CREATE TABLE reading (
  id INT UNSIGNED NOT NULL,
  delta INT,
  level TINYINT UNSIGNED,
  total BIGINT UNSIGNED,
  taken DATETIME,
  born DATE,
  stamp TIMESTAMP(6) NULL,
  took TIME(3),
  PRIMARY KEY (id)
);
