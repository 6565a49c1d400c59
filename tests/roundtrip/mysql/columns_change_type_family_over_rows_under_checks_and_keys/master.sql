CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  status VARCHAR(10) NOT NULL DEFAULT 'open',
  priority TINYINT UNSIGNED,
  flags VARCHAR(30),
  opened DATETIME,
  amount DECIMAL(10,2),
  done BOOLEAN NOT NULL DEFAULT FALSE,
  KEY ix_status (status),
  KEY ix_priority (priority),
  CONSTRAINT ck_priority CHECK (priority BETWEEN 1 AND 3)
) ENGINE=InnoDB;
INSERT INTO ticket VALUES (1, 'open', 1, 'urgent', '2024-01-02 03:04:05', 12.50, 0);
