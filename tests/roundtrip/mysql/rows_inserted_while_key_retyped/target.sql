CREATE TABLE status (code INT NOT NULL PRIMARY KEY, label VARCHAR(20) NOT NULL);
INSERT INTO status VALUES (1, 'new'), (2, 'open'), (3, 'closed');
CREATE TABLE ticket (id INT PRIMARY KEY, status_code INT NOT NULL, title VARCHAR(50),
  CONSTRAINT fk_ticket_status FOREIGN KEY (status_code) REFERENCES status (code));
