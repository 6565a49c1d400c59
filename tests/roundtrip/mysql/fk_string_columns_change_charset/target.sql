CREATE TABLE country (
  code VARCHAR(2) NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE city (
  id INT NOT NULL PRIMARY KEY,
  country VARCHAR(2),
  label VARCHAR(40) AS (CONCAT(country, '-')) VIRTUAL,
  KEY ix_label (label),
  CONSTRAINT fk_city_country FOREIGN KEY (country) REFERENCES country (code) ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE region (
  cc VARCHAR(2) CHARACTER SET latin1 NOT NULL,
  rn INT NOT NULL,
  PRIMARY KEY (cc, rn),
  CONSTRAINT fk_region_country FOREIGN KEY (cc) REFERENCES country (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO country VALUES ('fr', 'France'), ('de', 'Germany');
INSERT INTO city (id, country) VALUES (1, 'fr'), (2, 'de'), (3, NULL);
INSERT INTO region VALUES ('fr', 1), ('de', 2);
