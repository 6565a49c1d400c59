CREATE TABLE person (
  id INT NOT NULL AUTO_INCREMENT,
  code CHAR(6) NOT NULL,
  name VARCHAR(30),
  PRIMARY KEY (id),
  UNIQUE KEY uq_code (code)
) ENGINE=InnoDB;
CREATE TABLE badge (
  person_code CHAR(6) NOT NULL,
  n SMALLINT NOT NULL,
  PRIMARY KEY (person_code, n),
  CONSTRAINT fk_badge_person FOREIGN KEY (person_code) REFERENCES person (code)
) ENGINE=InnoDB;
