CREATE TABLE tk (
  CONSTRAINT pk_tk PRIMARY KEY (a, b),
  a INT,
  b VARCHAR(10) DEFAULT 'x',
  c INT
);
