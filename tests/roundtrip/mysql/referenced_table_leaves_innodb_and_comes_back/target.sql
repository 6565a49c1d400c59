CREATE TABLE country (
  code CHAR(2) NOT NULL PRIMARY KEY,
  name VARCHAR(40)
) ENGINE=InnoDB;
CREATE TABLE city (
  id INT NOT NULL PRIMARY KEY,
  country CHAR(2) NOT NULL,
  name VARCHAR(40),
  CONSTRAINT fk_city_country FOREIGN KEY (country) REFERENCES country (code)
) ENGINE=InnoDB;
CREATE TABLE log (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  city_id INT,
  msg VARCHAR(50),
  KEY fk_log_city (city_id)
) ENGINE=MyISAM;
INSERT INTO country VALUES ('NO', 'Norway'), ('SE', 'Sweden');
INSERT INTO city VALUES (1, 'NO', 'Oslo'), (2, 'SE', 'Malmö');
INSERT INTO log (city_id, msg) VALUES (1, 'a'), (2, 'b');
