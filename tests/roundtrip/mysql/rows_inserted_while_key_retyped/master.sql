CREATE TABLE status (code SMALLINT NOT NULL PRIMARY KEY, label VARCHAR(40) NOT NULL, active TINYINT(1) NOT NULL DEFAULT 1);
INSERT INTO status VALUES (1, 'new', 1), (2, 'open', 1), (3, 'closed', 0);
CREATE TABLE ticket (id INT PRIMARY KEY, status_code SMALLINT NOT NULL, title VARCHAR(100),
  CONSTRAINT fk_ticket_status FOREIGN KEY (status_code) REFERENCES status (code));
