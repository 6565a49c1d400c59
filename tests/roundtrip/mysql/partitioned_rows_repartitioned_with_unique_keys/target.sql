CREATE TABLE event_log (
  id BIGINT NOT NULL,
  happened DATE NOT NULL,
  kind VARCHAR(10) NOT NULL,
  payload VARCHAR(200),
  PRIMARY KEY (id, happened),
  UNIQUE KEY uq_kind (kind, id, happened)
) ENGINE=InnoDB
  PARTITION BY RANGE (TO_DAYS(happened)) (
    PARTITION p2023 VALUES LESS THAN (TO_DAYS('2024-01-01')),
    PARTITION p2024 VALUES LESS THAN (TO_DAYS('2025-01-01')),
    PARTITION pmax VALUES LESS THAN MAXVALUE);
CREATE TABLE store (
  id INT NOT NULL,
  region INT NOT NULL,
  name VARCHAR(40),
  PRIMARY KEY (id, region)
) ENGINE=InnoDB
  PARTITION BY LIST (region) (
    PARTITION north VALUES IN (1, 2),
    PARTITION south VALUES IN (3, 4));
CREATE TABLE session_data (
  sid CHAR(16) NOT NULL PRIMARY KEY,
  user_id INT NOT NULL,
  data BLOB
) ENGINE=InnoDB PARTITION BY KEY (sid) PARTITIONS 4;
CREATE TABLE metric (
  id INT NOT NULL,
  sensor INT NOT NULL,
  v DOUBLE,
  PRIMARY KEY (id)
) ENGINE=InnoDB;
INSERT INTO event_log VALUES (1, '2023-05-01', 'login', 'a'), (2, '2024-06-01', 'logout', NULL), (3, '2026-01-01', 'login', 'ü');
INSERT INTO store VALUES (1, 1, 'Oslo'), (2, 3, 'Sevilla'), (3, 4, 'Napoli');
INSERT INTO session_data VALUES ('aaaaaaaaaaaaaaaa', 1, 'x'), ('bbbbbbbbbbbbbbbb', 2, NULL);
INSERT INTO metric VALUES (1, 10, 1.5), (2, 11, 2.5), (3, 10, NULL);
