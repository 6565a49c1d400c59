CREATE TABLE msg (
  grp INT NOT NULL,
  id INT NOT NULL AUTO_INCREMENT,
  body VARCHAR(100),
  PRIMARY KEY (grp, id),
  FULLTEXT KEY ft_body (body)
) ENGINE=MyISAM;
CREATE TABLE arch (
  grp INT NOT NULL,
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (grp, id),
  KEY ix_id (id)
) ENGINE=InnoDB;
INSERT INTO msg (grp, body) VALUES (1, 'a'), (1, 'b'), (2, 'c');
INSERT INTO arch (grp) VALUES (1), (2);
