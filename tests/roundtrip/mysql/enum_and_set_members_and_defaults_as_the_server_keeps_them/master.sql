CREATE TABLE t (
  e ENUM('a', 'b') DEFAULT 'b',
  s SET('x', 'y', 'z') DEFAULT 'x,z',
  u SET('one', 'two', 'it''s') NOT NULL DEFAULT 'one,it''s'
);
