CREATE TABLE place (
  id INT NOT NULL PRIMARY KEY,
  pos POINT NOT NULL,
  area POLYGON,
  shape GEOMETRY,
  SPATIAL KEY sx_pos (pos),
  KEY k_pos (pos),
  KEY k_area (area),
  KEY k_shape (shape(200))
);
CREATE TABLE route (id INT NOT NULL PRIMARY KEY, line LINESTRING, at POINT) ENGINE=MyISAM;
CREATE INDEX k_line ON route (line);
CREATE UNIQUE INDEX u_at ON route (at(10));
