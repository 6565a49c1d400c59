// The sql_mode of MySQL routines and triggers: how two modes compare, and
// the phases that create an object again, under the master's mode, when the
// modes differ.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kvtBodyKindsFixture.h"

namespace {

using Texts_t = std::vector<std::string>;

TSqlMode Mode(const std::optional<std::string>& text) {
  return text ? TSqlMode::FromText(*text) : TSqlMode();
}

TEST(SqlMode, OneSpellingPerSetOfFlags) {
  EXPECT_FALSE(TSqlMode().Known());
  EXPECT_EQ(TSqlMode().Text(), "");
  const TSqlMode empty = TSqlMode::FromText(" , ");
  EXPECT_TRUE(empty.Known());
  EXPECT_EQ(empty.Text(), "");
  EXPECT_EQ(TSqlMode::FromText(" no_zero_date,\r\n\tSTRICT_ALL_TABLES ,No_Zero_Date").Text(),
            "NO_ZERO_DATE,STRICT_ALL_TABLES");
}

TEST(SqlMode, KnownModesDifferByTheirFlags) {
  // TRADITIONAL as MariaDB 10.11 and MySQL 8 report it once set.
  const std::string mariaDbTraditional =
      "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
      "TRADITIONAL,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";
  const std::string mySql8Traditional =
      "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
      "TRADITIONAL,NO_ENGINE_SUBSTITUTION";
  struct TCase {
    std::optional<std::string> A, B;
    bool Differs;
  };
  const TCase cases[] = {
      {std::nullopt, std::nullopt, false},
      {std::nullopt, "", false},
      {"STRICT_ALL_TABLES", std::nullopt, false},
      {"", "", false},
      {"", "STRICT_ALL_TABLES", true},
      {"STRICT_TRANS_TABLES", "STRICT_ALL_TABLES", true},
      {"ansi_quotes,PIPES_AS_CONCAT", "PIPES_AS_CONCAT, ANSI_QUOTES", false},
      {"TRADITIONAL", mariaDbTraditional, false},
      {"traditional", mySql8Traditional, false},
      {"TRADITIONAL,PIPES_AS_CONCAT", mariaDbTraditional, true},
      {"ANSI", "REAL_AS_FLOAT,PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,ANSI", false},
      // The flags of TRADITIONAL without its name are another mode.
      {"TRADITIONAL",
       "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
       "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION",
       true},
  };
  for (const TCase& c : cases) {
    const std::string label = c.A.value_or("<unknown>") + " / " + c.B.value_or("<unknown>");
    EXPECT_EQ(Mode(c.A).Differs(Mode(c.B)), c.Differs) << label;
    EXPECT_EQ(Mode(c.B).Differs(Mode(c.A)), c.Differs) << label;
  }
}

// The statements of the script (comments left out), each without its line ends.
Texts_t Texts(const TCustomSQLExec& exec) {
  Texts_t out;
  for (const auto& st : exec.Statements) {
    if (st->Kind == skComment) continue;
    std::string text = st->GetText();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    out.push_back(text);
  }
  return out;
}

const char* const kSave = "SET @saved_sql_mode = @@sql_mode";
const char* const kRestore = "SET sql_mode = @saved_sql_mode";

// A routine and a trigger whose modes differ are created again under the
// master's mode; an unknown mode on either side, or the same flags written
// otherwise, change nothing.
TEST(SqlModePhases, ObjectsWhoseModesDifferAreCreatedAgainUnderTheMastersMode) {
  struct TCase {
    std::optional<std::string> Master, Target;
    bool Recreated;
  };
  const TCase cases[] = {
      {"STRICT_ALL_TABLES", "", true},
      {"", "STRICT_ALL_TABLES", true},
      {"STRICT_ALL_TABLES", std::nullopt, false},
      {std::nullopt, "STRICT_ALL_TABLES", false},
      {"TRADITIONAL", "NO_AUTO_CREATE_USER,TRADITIONAL,STRICT_ALL_TABLES", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Master.value_or("<unknown>") + " / " + c.Target.value_or("<unknown>"));
    TTwoDbs db(srvMySQL);
    AddTable(db.Master, "t", {{"a"}});
    AddTable(db.Target, "t", {{"a"}});
    TPrcData* mp = AddProcedure(db.Master, "p", "BEGIN SELECT 1; END");
    AddProcedure(db.Target, "p", "BEGIN SELECT 1; END")->SqlMode = Mode(c.Target);
    TTrgData* mt = AddTrigger(db.Master, "tr", "t", "SET NEW.a = 1");
    AddTrigger(db.Target, "tr", "t", "SET NEW.a = 1")->SqlMode = Mode(c.Target);
    mp->SqlMode = mt->SqlMode = Mode(c.Master);
    Prepare(db);
    RunBodyPhases(db);
    if (!c.Recreated) {
      EXPECT_EQ(Texts(db.Exec), Texts_t{});
      continue;
    }
    const std::string setMode = "SET sql_mode = '" + mp->SqlMode.Text() + "'";
    EXPECT_EQ(Texts(db.Exec),
              (Texts_t{"DROP PROCEDURE  IF EXISTS `p`", kSave, setMode,
                       "CREATE PROCEDURE `p`()\r\nBEGIN SELECT 1; END", kRestore, "DROP TRIGGER `tr`", kSave,
                       setMode, "CREATE TRIGGER `tr` BEFORE INSERT ON `t` FOR EACH ROW\r\nSET NEW.a = 1",
                       kRestore}));
    // The target holds the master's routine now: nothing is left to do.
    EXPECT_FALSE(mp->NeedsAlter());
    EXPECT_FALSE(mp->SqlMode.Differs(db.Target.FindProcedure("p")->SqlMode));
    EXPECT_FALSE(mt->SqlMode.Differs(db.Target.FindTrigger("tr")->SqlMode));
  }
}

// New objects are created under the master's mode; one without a known mode
// under the session's. The stub a new routine starts as has no mode of its
// own: its body is written over at once.
TEST(SqlModePhases, NewObjectsAreCreatedUnderTheMastersMode) {
  TTwoDbs db(srvMySQL);
  AddTable(db.Master, "t", {{"a"}});
  AddTable(db.Target, "t", {{"a"}});
  AddProcedure(db.Master, "p", "BEGIN SELECT 1; END")->SqlMode = TSqlMode::FromText("PIPES_AS_CONCAT");
  AddProcedure(db.Master, "q", "BEGIN SELECT 2; END");
  AddTrigger(db.Master, "tr", "t", "SET NEW.a = 1")->SqlMode = TSqlMode::FromText("");
  Prepare(db);
  RunBodyPhases(db);
  EXPECT_EQ(Texts(db.Exec),
            (Texts_t{"CREATE PROCEDURE `p`()\r\n BEGIN END", "CREATE PROCEDURE `q`()\r\n BEGIN END",
                     "DROP PROCEDURE  IF EXISTS `p`", kSave, "SET sql_mode = 'PIPES_AS_CONCAT'",
                     "CREATE PROCEDURE `p`()\r\nBEGIN SELECT 1; END", kRestore,
                     "DROP PROCEDURE  IF EXISTS `q`", "CREATE PROCEDURE `q`()\r\nBEGIN SELECT 2; END", kSave,
                     "SET sql_mode = ''", "CREATE TRIGGER `tr` BEFORE INSERT ON `t` FOR EACH ROW\r\nSET NEW.a = 1",
                     kRestore}));
}

// Other dialects have no sql_mode: a mode never wraps their statements.
TEST(SqlModePhases, OnlyMySQLWritesTheMode) {
  TTwoDbs db(srvInterBase);
  AddTable(db.Master, "T", {{"A"}});
  AddTable(db.Target, "T", {{"A"}});
  AddProcedure(db.Master, "P", "BEGIN EXIT; END")->SqlMode = TSqlMode::FromText("STRICT_ALL_TABLES");
  AddTrigger(db.Master, "TR", "T", "AS BEGIN END")->SqlMode = TSqlMode::FromText("STRICT_ALL_TABLES");
  Prepare(db);
  RunBodyPhases(db);
  const Texts_t texts = Texts(db.Exec);
  EXPECT_EQ(texts.size(), 3u);  // stub, restore, trigger
  for (const std::string& text : texts) EXPECT_EQ(text.find("sql_mode"), std::string::npos) << text;
}

}  // namespace
