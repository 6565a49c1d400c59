CREATE TABLE event_log (
  id BIGINT NOT NULL,
  happened DATE NOT NULL,
  kind VARCHAR(10) NOT NULL,
  payload VARCHAR(200),
  PRIMARY KEY (id, happened),
  UNIQUE KEY uq_kind (kind, id, happened)
) ENGINE=InnoDB
  PARTITION BY HASH (YEAR(happened)) PARTITIONS 3;
CREATE TABLE store (
  id INT NOT NULL,
  region INT NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (id, region)
) ENGINE=InnoDB;
CREATE TABLE session_data (
  sid CHAR(16) NOT NULL,
  user_id INT NOT NULL,
  data BLOB,
  PRIMARY KEY (sid, user_id)
) ENGINE=InnoDB PARTITION BY HASH (user_id) PARTITIONS 2;
CREATE TABLE metric (
  id INT NOT NULL,
  sensor INT NOT NULL,
  v DOUBLE,
  PRIMARY KEY (id, sensor)
) ENGINE=InnoDB
  PARTITION BY LIST (sensor) (
    PARTITION s10 VALUES IN (10),
    PARTITION sother DEFAULT);
INSERT INTO event_log VALUES (1, '2023-05-01', 'login', 'a');
INSERT INTO store VALUES (1, 1, 'Oslo');
INSERT INTO session_data VALUES ('aaaaaaaaaaaaaaaa', 1, 'x');
INSERT INTO metric VALUES (1, 10, 1.5);
