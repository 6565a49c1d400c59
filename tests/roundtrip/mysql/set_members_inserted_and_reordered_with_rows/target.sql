CREATE TABLE pref (
  id INT NOT NULL PRIMARY KEY,
  tags SET('red','green','blue') NOT NULL DEFAULT 'red,blue',
  size ENUM('s','m','l') DEFAULT 'm',
  KEY ix_tags (tags)
);
INSERT INTO pref VALUES (1, 'red', 's'), (2, 'green,blue', 'l'), (3, '', NULL), (4, 'red,green,blue', 'm');
