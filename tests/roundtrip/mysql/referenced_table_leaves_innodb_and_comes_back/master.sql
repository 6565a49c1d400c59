CREATE TABLE country (
  code CHAR(2) NOT NULL PRIMARY KEY,
  name VARCHAR(40)
) ENGINE=MyISAM;
CREATE TABLE city (
  id INT NOT NULL PRIMARY KEY,
  country CHAR(2) NOT NULL,
  name VARCHAR(40),
  KEY fk_city_country (country)
) ENGINE=InnoDB;
CREATE TABLE log (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  city_id INT,
  msg VARCHAR(50),
  CONSTRAINT fk_log_city FOREIGN KEY (city_id) REFERENCES city (id) ON DELETE SET NULL
) ENGINE=InnoDB;
INSERT INTO country VALUES ('NO', 'Norway');
