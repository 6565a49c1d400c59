CREATE TABLE ticket (
  id INT NOT NULL,
  old_seq INT NOT NULL AUTO_INCREMENT,
  title VARCHAR(50) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_seq (old_seq)
) ENGINE=InnoDB;
CREATE TABLE counter (
  n INT NOT NULL AUTO_INCREMENT,
  label VARCHAR(10),
  CONSTRAINT pk_counter PRIMARY KEY (n)
) ENGINE=InnoDB;
INSERT INTO ticket (id, title) VALUES (1, 'a'), (2, 'b'), (3, 'c');
INSERT INTO counter (label) VALUES ('x'), ('y');
