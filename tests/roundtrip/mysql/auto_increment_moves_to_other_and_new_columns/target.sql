CREATE TABLE ticket (
  id INT NOT NULL AUTO_INCREMENT,
  seq INT NOT NULL,
  title VARCHAR(50) NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_seq (seq)
) ENGINE=InnoDB;
CREATE TABLE note (
  nid BIGINT NOT NULL,
  body TEXT,
  PRIMARY KEY (nid)
) ENGINE=InnoDB;
INSERT INTO ticket (seq, title) VALUES (5,'a'),(9,'b');
INSERT INTO note VALUES (1,'x'),(2,'y');
CREATE TABLE ev (
  id INT NOT NULL AUTO_INCREMENT,
  ext_id BIGINT NOT NULL,
  name VARCHAR(20),
  PRIMARY KEY (id),
  KEY ix_ext (ext_id)
) ENGINE=InnoDB;
CREATE TABLE gone (
  old_id INT NOT NULL AUTO_INCREMENT,
  new_id INT NOT NULL,
  PRIMARY KEY (old_id),
  UNIQUE KEY uq_new (new_id)
) ENGINE=InnoDB;
INSERT INTO ev (ext_id, name) VALUES (100,'a'),(200,'b');
INSERT INTO gone (new_id) VALUES (7),(8);
