CREATE TABLE member (
  login VARCHAR(30) NOT NULL,
  mail VARCHAR(80),
  PRIMARY KEY (login),
  UNIQUE KEY uq_mail (mail)
);
CREATE TABLE tag (
  id INT NOT NULL,
  code VARCHAR(10),
  UNIQUE KEY uq_code (code)
);
