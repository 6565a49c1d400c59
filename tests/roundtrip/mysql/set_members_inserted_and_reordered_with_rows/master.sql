CREATE TABLE pref (
  id INT NOT NULL PRIMARY KEY,
  tags SET('blue','red','yellow','green') NOT NULL DEFAULT 'red,blue',
  size ENUM('xs','s','m','l','xl') DEFAULT 'm',
  KEY ix_tags (tags)
);
