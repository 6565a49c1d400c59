CREATE TABLE k (
  id INT NOT NULL PRIMARY KEY,
  qty INT,
  price DECIMAL(10,2),
  CONSTRAINT qty_pos CHECK (qty > 0),
  CONSTRAINT qty_max CHECK (qty < 1000)
);
