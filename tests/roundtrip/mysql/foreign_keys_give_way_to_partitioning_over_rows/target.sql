CREATE TABLE device (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(40) NOT NULL
) ENGINE=InnoDB;
CREATE TABLE reading (
  id BIGINT NOT NULL AUTO_INCREMENT,
  device_id INT NOT NULL,
  taken DATETIME NOT NULL,
  value DECIMAL(9,3),
  PRIMARY KEY (id),
  KEY ix_device (device_id),
  CONSTRAINT fk_reading_device FOREIGN KEY (device_id) REFERENCES device (id) ON DELETE CASCADE
) ENGINE=InnoDB;
CREATE TABLE alarm (
  id INT NOT NULL,
  level TINYINT NOT NULL,
  msg VARCHAR(100),
  PRIMARY KEY (id, level)
) ENGINE=InnoDB
  PARTITION BY LIST (level) (
    PARTITION lo VALUES IN (1, 2),
    PARTITION hi VALUES IN (3, 4, 5));
INSERT INTO device VALUES (1, 'pump'), (2, 'valve');
INSERT INTO reading (device_id, taken, value) VALUES (1, '2023-12-31 23:59:59', 1.25), (2, '2024-06-01 12:00:00', NULL), (1, '2025-01-01 00:00:00', 7.5);
INSERT INTO alarm VALUES (1, 1, 'low'), (2, 5, 'high');
