CREATE TABLE arch (
  grp INT NOT NULL,
  id INT NOT NULL AUTO_INCREMENT,
  note VARCHAR(10),
  PRIMARY KEY (grp, id)
) ENGINE=MyISAM;
CREATE TABLE tally (
  grp INT NOT NULL,
  n INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (grp, n)
) ENGINE=Aria;
INSERT INTO arch (grp, note) VALUES (1, 'a'), (1, 'b'), (2, 'c');
INSERT INTO tally (grp) VALUES (1), (1), (2);
