/*!50717 SELECT 1 INTO @unused_by_mariadb */;
CREATE TABLE t (
  a INT /*!40101 COMMENT 'old mysql, runs' */,
  b INT /*!50700 COMMENT 'mysql 5.7 only' */,
  c INT /*!80016 NOT NULL */,
  d INT /*M!110000 COMMENT 'mariadb 11 only' */,
  e INT /*M!100300 COMMENT 'mariadb 10.3 on' */,
  f INT /*!100100 NOT NULL */
) /*!80016 DEFAULT ENCRYPTION='N' */;
