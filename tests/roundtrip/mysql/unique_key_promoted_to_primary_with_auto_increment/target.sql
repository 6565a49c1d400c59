CREATE TABLE person (
  id INT NOT NULL,
  code CHAR(6) NOT NULL,
  name VARCHAR(30),
  PRIMARY KEY (code),
  UNIQUE KEY uq_id (id)
) ENGINE=InnoDB;
CREATE TABLE badge (
  person_code CHAR(6) NOT NULL,
  n SMALLINT NOT NULL,
  UNIQUE KEY uq_badge (person_code, n),
  CONSTRAINT fk_badge_person FOREIGN KEY (person_code) REFERENCES person (code)
) ENGINE=InnoDB;
INSERT INTO person VALUES (1, 'AAA', 'a'), (2, 'BBB', 'b');
INSERT INTO badge VALUES ('AAA', 1), ('BBB', 2);
