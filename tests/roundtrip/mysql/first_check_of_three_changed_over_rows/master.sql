CREATE TABLE booking (
  id INT NOT NULL PRIMARY KEY,
  guests TINYINT NOT NULL,
  nights SMALLINT NOT NULL,
  price DECIMAL(8,2) NOT NULL,
  CONSTRAINT ck_guests CHECK (guests BETWEEN 1 AND 8),
  CONSTRAINT ck_nights CHECK (nights > 0),
  CONSTRAINT ck_price CHECK (price >= 0)
) ENGINE=InnoDB;
INSERT INTO booking VALUES (1, 2, 3, 300.00);
