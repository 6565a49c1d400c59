CREATE TABLE country (
  code VARCHAR(3) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE city (
  id INT NOT NULL PRIMARY KEY,
  country VARCHAR(3) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
  label VARCHAR(40) AS (CONCAT(country, '-')) VIRTUAL,
  KEY ix_label (label),
  CONSTRAINT fk_city_country FOREIGN KEY (country) REFERENCES country (code) ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
CREATE TABLE region (
  cc VARCHAR(3) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  rn INT NOT NULL,
  PRIMARY KEY (cc, rn),
  CONSTRAINT fk_region_country FOREIGN KEY (cc) REFERENCES country (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
