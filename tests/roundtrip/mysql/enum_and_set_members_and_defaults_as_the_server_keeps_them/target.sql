CREATE TABLE t (
  e ENUM('a  ', 'b') DEFAULT 'b',
  s SET('x  ', 'y', 'z') DEFAULT 'z,x',
  u SET('one', 'two', 'it''s') NOT NULL DEFAULT 'it''s,one'
);
