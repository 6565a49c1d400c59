CREATE TABLE member (
  login VARCHAR(30) NOT NULL,
  mail VARCHAR(80) NOT NULL,
  PRIMARY KEY (mail),
  UNIQUE KEY uq_login (login)
);
CREATE TABLE tag (
  id INT NOT NULL,
  code VARCHAR(10) NOT NULL DEFAULT 'x',
  UNIQUE KEY uq_code (code)
);
