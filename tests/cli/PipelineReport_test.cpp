/*
 * Checks the reports built from a finished statement list. SummarizeChanges groups statements into
 * one entry per changed object, together with the dependency that forced the change.
 * FormatSummaryText and FormatSummaryJson print those entries, and RenderScriptOutput writes the
 * script under its safe and explain options. Each test fills a TCustomSQLExec by hand, so no
 * comparison has to run, and then asserts on exact text or on positions found in it. FillScript is
 * the shared input, and its order of additions fixes the statement indexes the summaries report.
 */
#include "PipelineReport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "ScriptOutput.h"
#include "script/kvtSQL_Exec.h"

namespace {

// A statement list as a comparison leaves it: column AMOUNT of ORDERS goes,
// the view over it is dropped for it and created again, a procedure is
// emptied for it and restored, a table is created and another dropped.
void FillScript(TCustomSQLExec& exec) {
  // Index 0. The comment added next takes index 1, which is why the view's statements are counted
  // as 2 and 7 below.
  exec.AddStatement("SET NAMES UTF8", skSetNames);
  exec.AddComment("/* Drop table-fields... */");
  {
    // The three Cause fields set after this call name column ORDERS.AMOUNT as what forced the
    // drop. That is the text the summary prints after the colon.
    TStatement* v = exec.AddStatement("DROP VIEW V_ORDERS", skStatement, "V_ORDERS", dboView, saDrop);
    v->CauseName = "AMOUNT";
    v->CauseParent = "ORDERS";
    v->CauseKind = dboField;
    // This emptying and the later saRestoreBody for the same procedure P fold into one "altered"
    // entry in the summary.
    TStatement* p = exec.AddStatement("ALTER PROCEDURE P AS\r\nBEGIN EXIT; END", skProcedure, "P",
                                      dboProcedure, saEmptyBody);
    p->CauseName = "AMOUNT";
    p->CauseParent = "ORDERS";
    p->CauseKind = dboField;
  }
  // The object's own change carries no cause, so its summary line has no colon part.
  exec.AddStatement("ALTER TABLE ORDERS DROP AMOUNT", skStatement, "AMOUNT", dboField, saDrop,
                    "ORDERS");
  // The quoted name comes back as plain Notes in the summary, without its quotes.
  exec.AddStatement("CREATE TABLE \"Notes\" (A INTEGER)", skStatement, "\"Notes\"", dboTable,
                    saCreate);
  exec.AddStatement("DROP TABLE OLD_T", skStatement, "OLD_T", dboTable, saDrop);
  // Second statement for V_ORDERS. Together with the drop at index 2 it forms the single
  // "recreate" entry, which is listed first because the view first appears at index 2.
  exec.AddStatement("CREATE VIEW V_ORDERS AS\r\nSELECT ID FROM ORDERS", skStatement, "V_ORDERS",
                    dboView, saCreate);
  exec.AddStatement("ALTER PROCEDURE P AS\r\nBEGIN SUSPEND; END", skProcedure, "P", dboProcedure,
                    saRestoreBody);
}

TEST(PipelineReport, SummaryNamesEachObjectOnceWithWhatForcedIt) {
  TCustomSQLExec exec;
  FillScript(exec);
  const std::vector<TChangeEntry> changes = SummarizeChanges(exec);
  // Nine added items give five lines. SET NAMES and the comment give no entry, and the two
  // statements each for the view and the procedure merge into one.
  EXPECT_EQ(FormatSummaryText(changes, false),
            "view V_ORDERS recreated: column ORDERS.AMOUNT dropped\n"
            "procedure P altered: column ORDERS.AMOUNT dropped\n"
            "column ORDERS.AMOUNT dropped\n"
            "table Notes created\n"
            "table OLD_T dropped\n");
  ASSERT_EQ(changes.size(), 5u);
  // Indexes count every added item, the comment included: 0 SET NAMES, 1 comment, 2 DROP VIEW, and
  // so on up to 7 CREATE VIEW.
  EXPECT_EQ(changes[0].Statements, (std::vector<size_t>{2, 7}));
  EXPECT_EQ(changes[0].Action, "recreate");
}

TEST(PipelineReport, JsonSummaryParsesAndCarriesTheStatements) {
  TCustomSQLExec exec;
  FillScript(exec);
  // Added after FillScript so it ends the document. Its double quotes and tab test the JSON
  // escaping both ways.
  exec.AddStatement("COMMENT ON TABLE T IS 'a \"quoted\"\ttab'", skDescription, "T", dboTable,
                    saDescription);
  const std::string json = FormatSummaryJson(SummarizeChanges(exec), exec, false);
  // The reader collects the document's string values in order into Strings, which the index checks
  // below rely on.
  TJsonReader reader(json);
  ASSERT_TRUE(reader.Document()) << json;
  const std::vector<std::string>& s = reader.Strings;
  // action, kind, name, reason, then the statements of each entry.
  ASSERT_GE(s.size(), 6u);
  EXPECT_EQ(s[0], "recreate");
  EXPECT_EQ(s[1], "view");
  EXPECT_EQ(s[2], "V_ORDERS");
  EXPECT_EQ(s[3], "column ORDERS.AMOUNT dropped");
  EXPECT_EQ(s[4], "DROP VIEW V_ORDERS");
  // The statement was added with CR LF line breaks, but the JSON carries it with LF only.
  EXPECT_EQ(s[5], "CREATE VIEW V_ORDERS AS\nSELECT ID FROM ORDERS");
  EXPECT_EQ(s.back(), "COMMENT ON TABLE T IS 'a \"quoted\"\ttab'");
  // The same list gives the same document.
  EXPECT_EQ(FormatSummaryJson(SummarizeChanges(exec), exec, false), json);

  TCustomSQLExec empty;
  // A list with no statements gives an empty JSON array followed by a newline.
  EXPECT_EQ(FormatSummaryJson(SummarizeChanges(empty), empty, false), "[]\n");
}

// The SET statements a MySQL routine is created between (its sql_mode) belong
// to the routine's entry, in script order, and change nothing of its own.
TEST(PipelineReport, SettingsAroundAStatementBelongToItsObject) {
  TCustomSQLExec exec;
  auto set = [&](const std::string& text, const std::string& name) {
    // Each SET is filed under the trigger it surrounds but given no action. It therefore joins
    // that object's entry without adding a summary line of its own.
    exec.AddStatement(text, skSet, name, dboTrigger);
  };
  // Index 0, outside any entry. The DROP TRIGGER at index 1 becomes entry 0.
  exec.AddStatement("SET NAMES utf8mb4", skSetNames);
  exec.AddStatement("DROP TRIGGER `old_tr`", skStatement, "old_tr", dboTrigger, saDrop);
  set("SET @saved_sql_mode = @@sql_mode", "new_tr");
  set("SET sql_mode = ''", "new_tr");
  exec.AddStatement("CREATE TRIGGER new_tr BEFORE INSERT ON t FOR EACH ROW SET @x = 1", skTrigger, "new_tr",
                    dboTrigger, saCreate);
  set("SET sql_mode = @saved_sql_mode", "new_tr");
  const std::vector<TChangeEntry> changes = SummarizeChanges(exec);
  EXPECT_EQ(FormatSummaryText(changes, false), "trigger old_tr dropped\ntrigger new_tr created\n");
  ASSERT_EQ(changes.size(), 2u);
  // Indexes 2 and 3 are the two SETs before the CREATE TRIGGER, 4 is the CREATE itself and 5 is
  // the SET after it.
  EXPECT_EQ(changes[1].Statements, (std::vector<size_t>{2, 3, 4, 5}));
}

TEST(PipelineReport, SafeCommentsOutWhatDestroysData) {
  TCustomSQLExec exec;
  FillScript(exec);
  TStatement* risky = exec.AddStatement("ALTER TABLE T ALTER COLUMN N TYPE VARCHAR(5)", skStatement,
                                        "N", dboField, saAlter, "T");
  // DataRisk marks this alter as one that can destroy data. Its text follows the safe-mode prefix
  // in the comment that replaces the statement.
  risky->DataRisk = "VARCHAR(20) to VARCHAR(5) can truncate existing values";
  TScriptOutputOptions options;
  options.Safe = true;
  const TScriptOutput out = RenderScriptOutput(exec, options);
  // Three statements are commented out: the column drop, the table drop and the risky alter. The
  // view drop is left to run, as checked below.
  EXPECT_EQ(out.CommentedOut, 3);
  EXPECT_NE(out.Text.find("-- orvalis --safe: not run, it drops column ORDERS.AMOUNT and its data\n"
                          "-- ALTER TABLE ORDERS DROP AMOUNT;\n"),
            std::string::npos)
      << out.Text;
  EXPECT_NE(out.Text.find("-- orvalis --safe: not run, it drops table OLD_T and its rows\n"
                          "-- DROP TABLE OLD_T;\n"),
            std::string::npos);
  EXPECT_NE(out.Text.find("-- orvalis --safe: not run, VARCHAR(20) to VARCHAR(5) can truncate"),
            std::string::npos);
  // What keeps data runs as before: the view is still dropped and created.
  EXPECT_NE(out.Text.find("\nDROP VIEW V_ORDERS\n;\n"), std::string::npos);

  TCustomSQLExec harmless;
  harmless.AddStatement("CREATE TABLE T (A INTEGER)", skStatement, "T", dboTable, saCreate);
  // A plain create destroys nothing, so nothing is commented out.
  EXPECT_EQ(RenderScriptOutput(harmless, options).CommentedOut, 0);
}

TEST(PipelineReport, ExplainNamesTheDependencyThatForcedEachChange) {
  TCustomSQLExec exec;
  FillScript(exec);
  TScriptOutputOptions options;
  options.Explain = true;
  const std::string text = RenderScriptOutput(exec, options).Text;
  // Explain puts each forced statement behind a comment naming the action, the object and its
  // cause.
  EXPECT_NE(text.find("/* Dropped view V_ORDERS for column ORDERS.AMOUNT */\nDROP VIEW V_ORDERS\n;"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("/* Emptied procedure P for column ORDERS.AMOUNT */\nALTER PROCEDURE P AS"),
            std::string::npos);
  EXPECT_NE(text.find("/* Created again view V_ORDERS: column ORDERS.AMOUNT dropped */\n"
                      "CREATE VIEW V_ORDERS AS"),
            std::string::npos);
  // An object's own change gets no comment.
  const size_t own = text.find("ALTER TABLE ORDERS DROP AMOUNT;");
  ASSERT_NE(own, std::string::npos);
  // own - 2 skips the newline that ends the previous line. rfind then lands on the newline before
  // that line, and +1 gives the line's start.
  const size_t lineBefore = text.rfind('\n', own - 2) + 1;
  EXPECT_NE(text.compare(lineBefore, 2, "/*"), 0) << text;
  // OLD_T's drop has no cause, so no explain comment ends with its name.
  EXPECT_EQ(text.find("table OLD_T */"), std::string::npos);

  // The explain comments follow the dialect's comment style; for srvASA they begin with a percent
  // sign.
  options.Dialect = srvASA;
  EXPECT_NE(RenderScriptOutput(exec, options).Text.find("% Dropped view V_ORDERS for column"),
            std::string::npos);
}

}  // namespace
