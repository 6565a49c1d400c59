CREATE TABLE k (
  id INT NOT NULL PRIMARY KEY,
  qty INT,
  price DECIMAL(10,2),
  CONSTRAINT qty_pos CHECK (qty > 1),
  CONSTRAINT qty_max CHECK (qty < 1000),
  CONSTRAINT price_pos CHECK (price > 0)
);
CREATE TABLE fresh (
  id INT NOT NULL PRIMARY KEY,
  n INT,
  CONSTRAINT n_pos CHECK (n > 0)
);
