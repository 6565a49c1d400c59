/*
 * Checks the dialect detection used when no dialect is given. DetectScriptDialect reads one
 * script's text and names MySQL, InterBase or none. DetectRunDialect decides for a master and
 * target pair.
 */
#include "DialectDetect.h"

#include <gtest/gtest.h>

#include <string>

// What tells a script's dialect, and what must not: literals, quoted names
// and plain comments say nothing.
TEST(DialectDetect, MarkersOfEachDialect) {
  // Each case pairs a script text with the dialect expected; srvNone means the text tells no
  // dialect, including when markers of both dialects appear in it.
  const struct {
    const char* Text;
    TServerType Expected;
  } cases[] = {
      {"CREATE TABLE `t` (id INT);", srvMySQL},
      {"/*!40101 SET NAMES utf8mb4 */;", srvMySQL},
      {"CREATE TABLE t (id INT) ENGINE = InnoDB;", srvMySQL},
      {"DELIMITER //\nCREATE PROCEDURE p() BEGIN END//", srvMySQL},
      {"CREATE TABLE t (id int unsigned NOT NULL AUTO_INCREMENT PRIMARY KEY, at datetime);", srvMySQL},
      {"SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END^", srvInterBase},
      {"SET SQL DIALECT 3;\nCREATE TABLE T (ID INTEGER);", srvInterBase},
      {"CREATE GENERATOR G;", srvInterBase},
      {"CREATE TABLE T (B BLOB SUB_TYPE TEXT, C COMPUTED BY (1));", srvInterBase},
      {"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS;", srvInterBase},
      {"CREATE TABLE t (id INT, name VARCHAR(50));", srvNone},
      {"COMMENT ON TABLE T IS 'created by `tool` with ENGINE=x, /*! no */ DELIMITER';", srvNone},
      {"CREATE TABLE \"`odd`\" (ID INTEGER); -- `quoted` in a comment\n/* ENGINE=x */", srvNone},
      {"CREATE TABLE `t` (id INT);\nSET TERM ^ ;", srvNone},  // both: undecided
      {"", srvNone},
      {"'unterminated `", srvNone},
  };
  // The text is streamed into the failure message, so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(DetectScriptDialect(c.Text), c.Expected) << c.Text;
}

// Either script showing MySQL is enough when neither shows Firebird; otherwise, even when no
// marker appears at all, the run is taken as InterBase.
TEST(DialectDetect, RunTakesMySQLOnlyWithoutFirebird) {
  EXPECT_EQ(DetectRunDialect("CREATE TABLE t (id INT);", "CREATE TABLE `t` (`id` int(11));"), srvMySQL);
  EXPECT_EQ(DetectRunDialect("CREATE TABLE t (id INT);", "CREATE TABLE t (id INT);"), srvInterBase);
  EXPECT_EQ(DetectRunDialect("CREATE TABLE `t` (id INT);", "SET TERM ^ ;"), srvInterBase);
}
