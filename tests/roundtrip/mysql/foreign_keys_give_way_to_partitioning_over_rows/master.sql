CREATE TABLE device (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(40) NOT NULL
) ENGINE=InnoDB;
CREATE TABLE reading (
  id BIGINT NOT NULL AUTO_INCREMENT,
  device_id INT NOT NULL,
  taken DATETIME NOT NULL,
  value DECIMAL(9,3),
  PRIMARY KEY (id, taken),
  KEY ix_device (device_id)
) ENGINE=InnoDB
  PARTITION BY RANGE COLUMNS (taken) (
    PARTITION y2023 VALUES LESS THAN ('2024-01-01'),
    PARTITION y2024 VALUES LESS THAN ('2025-01-01'),
    PARTITION ymax VALUES LESS THAN (MAXVALUE));
CREATE TABLE alarm (
  id INT NOT NULL,
  level TINYINT NOT NULL,
  device_id INT,
  msg VARCHAR(100),
  PRIMARY KEY (id),
  CONSTRAINT fk_alarm_device FOREIGN KEY (device_id) REFERENCES device (id)
) ENGINE=InnoDB;
INSERT INTO device VALUES (1, 'pump');
INSERT INTO reading (device_id, taken, value) VALUES (1, '2023-12-31 23:59:59', 1.25);
INSERT INTO alarm VALUES (1, 1, 1, 'low');
