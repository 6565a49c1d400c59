CREATE TABLE ticket (
  id INT NOT NULL PRIMARY KEY,
  status ENUM('open','closed','hold') NOT NULL DEFAULT 'open',
  priority VARCHAR(5),
  flags SET('urgent','vip'),
  opened VARCHAR(19),
  amount VARCHAR(12),
  done TINYINT(1) NOT NULL DEFAULT 0,
  KEY ix_status (status),
  KEY ix_priority (priority),
  CONSTRAINT ck_priority CHECK (priority IN ('1','2','3'))
) ENGINE=InnoDB;
INSERT INTO ticket VALUES (1, 'open', '1', 'urgent', '2024-01-02 03:04:05', '12.50', 0), (2, 'hold', '3', '', NULL, '7', 1), (3, 'closed', NULL, 'urgent,vip', '2023-12-31 00:00:00', NULL, 1);
