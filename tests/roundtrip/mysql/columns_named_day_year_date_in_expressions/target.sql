CREATE TABLE shift (
  id INT NOT NULL,
  day DATE NOT NULL,
  year SMALLINT NOT NULL,
  hour TINYINT NOT NULL,
  minute TINYINT NOT NULL DEFAULT 0,
  date DATE,
  json TEXT,
  unknown TINYINT,
  ends DATETIME AS (TIMESTAMP(day, MAKETIME(hour, minute, 0)) + INTERVAL 8 HOUR) VIRTUAL,
  quarter TINYINT AS (EXTRACT(QUARTER FROM day)) STORED,
  PRIMARY KEY (id, day),
  CONSTRAINT ck_hour CHECK (hour BETWEEN 0 AND 23),
  CONSTRAINT ck_year CHECK (year = YEAR(day)),
  CONSTRAINT ck_json CHECK (json IS NULL OR json_valid(json) AND unknown IS NOT UNKNOWN)
) ENGINE=InnoDB
  PARTITION BY RANGE (YEAR(day)) (
    PARTITION p2023 VALUES LESS THAN (2024),
    PARTITION pmax VALUES LESS THAN MAXVALUE);
CREATE VIEW shift_days AS
  SELECT id, day, year, date, CAST(ends AS DATE) AS end_day, DATE_ADD(day, INTERVAL 1 DAY) AS next_day
  FROM shift WHERE hour < 12;
INSERT INTO shift (id, day, year, hour, minute, date) VALUES (1, '2023-03-01', 2023, 6, 30, '2023-02-28'), (2, '2024-07-15', 2024, 22, 0, NULL);
