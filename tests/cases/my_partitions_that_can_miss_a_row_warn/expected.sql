/* WARNING:
The partitions of sale take only the values they list: a row none of them takes stops the update, which leaves the table as it was. */
ALTER TABLE `sale`
PARTITION BY RANGE (y) (PARTITION old VALUES LESS THAN (2000), PARTITION recent VALUES LESS THAN (2030));

ALTER TABLE `store`
PARTITION BY LIST (region) (PARTITION north VALUES IN (1, 2), PARTITION other DEFAULT);

/* WARNING:
The partitions of visit take only the values they list: a row none of them takes stops the update, which leaves the table as it was. */
ALTER TABLE `visit`
PARTITION BY LIST COLUMNS (y) (PARTITION a VALUES IN (2024), PARTITION b VALUES IN (2025));

