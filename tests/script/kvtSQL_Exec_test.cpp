/*
 * Tests for TSQLExec, which collects script statements, renders them into a TStringList and marks
 * which ones wait under hold back. AddStatement, AddComment, AddDescription and AddReconnect each
 * append one TStatement. RenderScript writes the statements in order, ending each with a
 * terminator chosen from its kind, object type and action, and can record where each one starts.
 * Clear empties the list and resets the option objects. HoldBackWithKeptChanges fills DataRisk on
 * statements that must wait, following the RestsOn, StandsOn and Reshapes links between
 * statements.
 */
#include "script/kvtSQL_Exec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Tbl.h"

namespace {

// One row of the render table: the statement to add, the lines RenderScript must produce for it,
// and a label that names the row when it fails.
struct RenderCase {
  const char* label;
  std::string sql;
  TStatementKind kind;
  TDbObject objType;
  uint8_t action;
  TStringList expected;
  std::string terminator = {};  // the statement's own terminator; empty: the default
};

// Each case gets a fresh TSQLExec holding only its own statement, named "X" with no parent, so no
// row affects another; positions are not recorded.
TStringList Render(const RenderCase& c) {
  TSQLExec exec;
  exec.AddStatement(c.sql, c.kind, "X", c.objType, c.action, "", c.terminator);
  TStringList lines;
  exec.RenderScript(lines, false);
  return lines;
}

// As the rows show, most statements get the terminator on their last line followed by one empty
// line, and a view gets ";" on a line of its own. Commit, select and execute block get nothing
// after them, and a comment has no terminator. Leading spaces and trailing blank lines are trimmed
// from the text, inner indentation is kept, and "\r\n", "\n" and "\r" all split lines.
TEST(SQLExec, RenderRules) {
  const std::vector<RenderCase> cases = {
      {"one-line statement", "DROP TABLE T", skStatement, dboTable, saDrop, {"DROP TABLE T;", ""}},
      {"multi-line statement trimmed", "  CREATE TABLE T (\r\n  A INTEGER)\r\n\r\n", skStatement,
       dboTable, saCreate, {"CREATE TABLE T (", "  A INTEGER);", ""}},
      {"view", "CREATE VIEW V AS\nSELECT 1 FROM T", skStatement, dboView, saCreate,
       {"CREATE VIEW V AS", "SELECT 1 FROM T", ";", ""}},
      {"comment", "/* Create index... */", skComment, dboUnknown, saComment,
       {"/* Create index... */"}},
      {"blank comment", "\r\n", skComment, dboUnknown, saComment, {""}},
      {"empty comment", "", skComment, dboUnknown, saComment, {""}},
      {"procedure with trailing blank lines", "A\r\nB\r\nC\r\nD\r\nE\r\n\r\n  \r\n", skProcedure,
       dboProcedure, saCreate, {"A", "B", "C", "D", "E;", ""}},
      {"trigger", "CREATE TRIGGER X\rAS BEGIN END", skTrigger, dboTrigger, saCreate,
       {"CREATE TRIGGER X", "AS BEGIN END;", ""}},
      {"description", "COMMENT ON TABLE T IS 'x'", skDescription, dboTable, saDescription,
       {"COMMENT ON TABLE T IS 'x';", ""}},
      {"package create", "CREATE PACKAGE K AS END", skStatement, dboPackage, saCreate,
       {"CREATE PACKAGE K AS END;", ""}},
      {"insert", "INSERT INTO T VALUES (1)", skInsert, dboUnknown, saInsert,
       {"INSERT INTO T VALUES (1);", ""}},
      {"commit has no terminator", "COMMIT WORK", skCommit, dboUnknown, saCommit, {"COMMIT WORK"}},
      {"connect", "CONNECT 'db'", skConnect, dboUnknown, saNone, {"CONNECT 'db';", ""}},
      {"select alone", "SELECT 1 FROM T", skSelect, dboUnknown, saNone, {"SELECT 1 FROM T"}},
      {"execute block alone", "EXECUTE BLOCK AS BEGIN END", skExecuteBlock, dboUnknown, saNone,
       {"EXECUTE BLOCK AS BEGIN END"}},
      {"delete", "DELETE FROM T", skDelete, dboUnknown, saDelete, {"DELETE FROM T;", ""}},
      // Rules that end in ";" whatever the statement's own terminator says.
      {"package create ignores the terminator", "CREATE PACKAGE K AS END", skStatement, dboPackage,
       saCreate, {"CREATE PACKAGE K AS END;", ""}, "^\r\n"},
      {"package alter uses the terminator", "ALTER PACKAGE K AS END", skStatement, dboPackage,
       saAlter, {"ALTER PACKAGE K AS END^", ""}, "^\r\n"},
      {"view ignores the terminator", "CREATE VIEW V AS SELECT 1", skStatement, dboView, saCreate,
       {"CREATE VIEW V AS SELECT 1", ";", ""}, "^\r\n"},
      {"view rule applies to a comment", "/* V */", skComment, dboView, saComment,
       {"/* V */", ";", ""}},
      {"description before the view rule", "COMMENT ON VIEW V IS 'x'", skDescription, dboView,
       saDescription, {"COMMENT ON VIEW V IS 'x';", ""}},
      {"procedure before the view rule", "X", skProcedure, dboView, saCreate, {"X;", ""}},
      {"set uses the terminator", "SET SQL DIALECT 3", skSqlDialect, dboUnknown, saNone,
       {"SET SQL DIALECT 3^", ""}, "^\r\n"},
  };
  // EXPECT rather than ASSERT, so every row runs and each failure reports its label.
  for (const auto& c : cases) EXPECT_EQ(Render(c), c.expected) << c.label;
}

TEST(SQLExec, AddStatementKeepsWhatItIsGiven) {
  TSQLExec exec;
  // Empty text adds nothing and returns nullptr.
  EXPECT_EQ(exec.AddStatement("", skStatement, "T", dboTable, saDrop), nullptr);
  EXPECT_EQ(exec.Count(), 0);

  // Mixed "\r\n", "\n" and "\r" breaks give four lines. With no terminator given, the statement
  // takes the default ";\r\n".
  TStatement* st = exec.AddStatement("ALTER TABLE T\r\nDROP C\nX\rY", skStatement, "C", dboField,
                                     saDrop, "T");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Lines, (TStringList{"ALTER TABLE T", "DROP C", "X", "Y"}));
  EXPECT_EQ(st->LineCount, 4);
  EXPECT_EQ(st->Terminator, ";\r\n");
  EXPECT_EQ(st->ParentName, "T");
  EXPECT_EQ(st->Owner, &exec);

  // A terminator passed in is stored exactly as given.
  TStatement* own = exec.AddStatement("SET X", skSet, "", dboUnknown, saNone, "", "^\r\n");
  EXPECT_EQ(own->Terminator, "^\r\n");
  TStatement* blank = exec.AddComment("");  // an empty comment holds no line
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(blank->Lines.empty());
  EXPECT_EQ(blank->LineCount, 0);
  // Removing index 2, the blank comment, lets the next comment take index 2; GetStatement past the
  // end returns nullptr.
  exec.DeleteStatement(2);
  TStatement* comment = exec.AddComment("/* x */");
  EXPECT_EQ(comment->Terminator, "");
  EXPECT_EQ(comment->ObjName, "/*  */");
  EXPECT_EQ(comment->Action, saComment);
  EXPECT_EQ(exec.GetStatement(2), comment);
  EXPECT_EQ(exec.GetStatement(3), nullptr);

  // The ";" and "^" terminators each end their statement's last line and add an empty line after
  // it, while the comment adds only its own text.
  TStringList lines;
  exec.RenderScript(lines, false);
  EXPECT_EQ(lines, (TStringList{"ALTER TABLE T", "DROP C", "X", "Y;", "", "SET X^", "", "/* x */"}));

  // AddReconnect appends exactly one statement, so the count goes from 2 to 3.
  exec.AddReconnect();
  EXPECT_EQ(exec.Count(), 3);
  exec.Clear();
  EXPECT_EQ(exec.Count(), 0);
  lines.clear();
  // After Clear, rendering with positions on appends no lines at all.
  exec.RenderScript(lines, true);
  EXPECT_TRUE(lines.empty());
}

// FirstLine is the index in the output list where the statement's first line lands, counting lines
// already there. Tracing it: the headers fill 0 and 1, the comment takes 2, the DROP takes 3 and
// 4, and the view takes 5 to 7 (text, ";" and an empty line). The last comment is at 8, giving 9
// lines.
TEST(SQLExec, RenderAppendsAndRecordsPositions) {
  TSQLExec exec;
  exec.AddComment("/* a */");
  exec.AddStatement("DROP TABLE T", skStatement, "T", dboTable, saDrop);
  exec.AddStatement("CREATE VIEW V AS SELECT 1", skStatement, "V", dboView, saCreate);
  exec.AddComment("/* b */");
  TStringList lines{"header 1", "header 2"};
  exec.RenderScript(lines, true);
  EXPECT_EQ(exec.GetStatement(0)->FirstLine, 2);
  EXPECT_EQ(exec.GetStatement(1)->FirstLine, 3);
  EXPECT_EQ(exec.GetStatement(2)->FirstLine, 5);
  EXPECT_EQ(exec.GetStatement(3)->FirstLine, 8);
  EXPECT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "/* b */");

  // A value RenderScript never writes, used to show that rendering with false leaves positions
  // alone.
  exec.GetStatement(0)->FirstLine = -5;
  TStringList again;
  exec.RenderScript(again, false);  // positions only move when asked for
  EXPECT_EQ(exec.GetStatement(0)->FirstLine, -5);
}

// AddDescription builds its statement from a field object: its name, the field type, its table as
// parent and its description text.
TEST(SQLExec, AddDescriptionCarriesTheOwnerAndText) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TSQLExec exec;
  objs.SQLExec = &exec;
  auto t = std::make_unique<TTblData>(&objs);
  t->Name = "T";
  // AddField takes ownership of the new field and returns a pointer to it, which stays valid while
  // t lives.
  TFldData* c = t->AddField(std::make_unique<TFldData>(&objs, t.get()));
  c->Name = "C";
  c->TableName = "T";

  c->SetDescription("note");
  TStatement* st = exec.AddDescription(c);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Kind, skDescription);
  EXPECT_EQ(st->Action, saDescription);
  EXPECT_EQ(st->ObjName, "C");
  EXPECT_EQ(st->ObjType, dboField);
  EXPECT_EQ(st->ParentName, "T");
  EXPECT_EQ(st->Description, "note");

  objs.CompareObjects.Exclude(coDescription);  // no statement text: nothing appended
  // Nothing is appended, so the count stays 1.
  EXPECT_EQ(exec.AddDescription(c), nullptr);
  EXPECT_EQ(exec.Count(), 1);
  // A null object also gives nullptr.
  EXPECT_EQ(exec.AddDescription(nullptr), nullptr);
}

// Besides emptying the list, Clear puts the option objects back to their defaults: dialect 3 and
// the oldest MSSQL version.
TEST(SQLExec, ClearResetsTheOptionObjects) {
  TSQLExec exec;
  exec.IBOptions->SQLDialect = 1;
  exec.MSSQLOptions->SQLServerVersion = st_MSSQL2019;
  exec.AddComment("/* x */");
  exec.SetCurrentSchema("S");
  EXPECT_EQ(exec.CurrentSchema, "S");
  exec.Clear();
  EXPECT_EQ(exec.Count(), 0);
  EXPECT_EQ(exec.IBOptions->SQLDialect, 3);
  EXPECT_EQ(exec.MSSQLOptions->SQLServerVersion, st_MSSQL2000);
}

// Each Do call reaches its handler in call order. DoError also records the text in Messages, which
// can then report it.
TEST(SQLExec, ReportsGoToTheHandlersAndErrorsAreKept) {
  TSQLExec exec;
  std::vector<std::string> seen;
  exec.OnLogNextLine = [&](void*, const std::string& t) { seen.push_back("log " + t); };
  exec.OnErrorMessage = [&](void*, const std::string& t) { seen.push_back("error " + t); };
  exec.OnProgressUpdate = [&](void*, int v, int m) {
    seen.push_back("progress " + std::to_string(v) + "/" + std::to_string(m));
  };
  exec.DoLogLine("a");
  exec.DoProgress(1, 2);
  exec.DoError("b");
  EXPECT_EQ(seen, (std::vector<std::string>{"log a", "progress 1/2", "error b"}));
  EXPECT_TRUE(exec.Messages.HasErrors());
  EXPECT_EQ(exec.Messages.GetErrorText(), "b");
}

}  // namespace

// --safe keeps back what loses data and what goes with it. Each scenario is
// a small script of statements, the last ones checked for waiting or not.
TEST(SQLExec, HoldBackFollowsWhatKeptObjectsUseAndShare) {
  // A statement is held back exactly when its DataRisk is non-empty; these checks never look at
  // its contents.
  auto waits = [](const TStatement* st) { return !st->DataRisk.empty(); };
  {
    // A view cannot take the name of a table whose drop waits, nor can
    // what reads the view be created.
    TSQLExec exec;
    // Dropping a table loses data, so this drop waits, and the view taking the same name must wait
    // with it.
    exec.AddStatement("DROP TABLE ITEM", skStatement, "ITEM", dboTable, saDrop);
    TStatement* view =
        exec.AddStatement("CREATE VIEW ITEM AS ...", skStatement, "ITEM", dboView, saCreate);
    TStatement* reader =
        exec.AddStatement("CREATE VIEW NAMED AS ...", skStatement, "NAMED", dboView, saCreate);
    // The reader rests on the view ITEM, so it waits once that view waits.
    reader->RestsOn.push_back(TObjRef{"ITEM", "", dboView});
    HoldBackWithKeptChanges(exec);
    EXPECT_TRUE(waits(view));
    EXPECT_TRUE(waits(reader));
  }
  {
    // A table whose drop waits keeps its key; a routine a kept object
    // reads keeps its parameters, and what calls it with the new ones
    // waits, while a body-only change of another routine it reads runs.
    // A table it only reads, which the script leaves as it is, holds
    // nothing back.
    TSQLExec exec;
    // The key stands on table OLD, so it waits with that table's drop.
    TStatement* key = exec.AddStatement("ALTER TABLE OLD DROP CONSTRAINT PK_OLD", skStatement,
                                        "PK_OLD", dboPKey, saDrop, "OLD");
    key->StandsOn.push_back(TObjRef{"OLD", "", dboTable});
    TStatement* drop = exec.AddStatement("DROP TABLE OLD", skStatement, "OLD", dboTable, saDrop);
    // The held drop stands on two routines and a table. Only what the script changes among them
    // can be held back.
    drop->StandsOn = {TObjRef{"NORM", "", dboProcedure}, TObjRef{"LOG_IT", "", dboProcedure},
                      TObjRef{"REF", "", dboTable}};
    TStatement* reshape = exec.AddStatement("ALTER FUNCTION NORM (S ...)", skProcedure, "NORM",
                                            dboProcedure, saAlter);
    // Reshapes marks a change of parameters. NORM waits because a kept object stands on it, and
    // the caller that rests on NORM waits too.
    reshape->Reshapes = true;
    TStatement* body = exec.AddStatement("ALTER PROCEDURE LOG_IT ...", skProcedure, "LOG_IT",
                                         dboProcedure, saAlter);
    TStatement* caller = exec.AddStatement("ALTER PROCEDURE USE_NORM ...", skProcedure, "USE_NORM",
                                           dboProcedure, saAlter);
    caller->RestsOn.push_back(TObjRef{"NORM", "", dboProcedure});
    // The index rests only on REF, which no statement changes, so it runs.
    TStatement* index = exec.AddStatement("CREATE INDEX IX_REF ON REF (A)", skStatement, "IX_REF",
                                          dboIndex, saCreate);
    index->RestsOn.push_back(TObjRef{"REF", "", dboTable});
    HoldBackWithKeptChanges(exec);
    EXPECT_TRUE(waits(key));
    EXPECT_TRUE(waits(reshape));
    EXPECT_TRUE(waits(caller));
    EXPECT_FALSE(waits(body));
    EXPECT_FALSE(waits(index));
  }
  {
    // A body emptied before a change keeps its old text when its new body
    // waits; one whose new body runs is emptied.
    TSQLExec exec;
    // Dropping field C loses data, so that drop waits.
    exec.AddStatement("ALTER TABLE T DROP C", skStatement, "C", dboField, saDrop, "T");
    TStatement* emptyHeld = exec.AddStatement("ALTER PROCEDURE P ... BEGIN END", skProcedure, "P",
                                              dboProcedure, saEmptyBody);
    TStatement* emptyRun = exec.AddStatement("ALTER PROCEDURE Q ... BEGIN END", skProcedure, "Q",
                                             dboProcedure, saEmptyBody);
    TStatement* newP =
        exec.AddStatement("ALTER PROCEDURE P ...", skProcedure, "P", dboProcedure, saAlter);
    // The new body of P rests on the held field, so it waits, and the earlier emptying of P waits
    // with it.
    newP->RestsOn.push_back(TObjRef{"C", "T", dboField});
    // The new body of Q rests on nothing held, so the emptying of Q runs.
    exec.AddStatement("ALTER PROCEDURE Q ...", skProcedure, "Q", dboProcedure, saAlter);
    HoldBackWithKeptChanges(exec);
    EXPECT_TRUE(waits(newP));
    EXPECT_TRUE(waits(emptyHeld));
    EXPECT_FALSE(waits(emptyRun));
  }
}
