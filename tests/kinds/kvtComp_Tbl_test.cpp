// Table, schema and publication texts, and the table comparison phases run on
// two containers.
#include <gtest/gtest.h>

#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Viw.h"
#include "kvtKindsFixture.h"

namespace {

// ---- CREATE TABLE texts ----

TEST(TableText, InterBase) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  // Each column entry gives a name, a type, a length, a nullable flag and, when present, a
  // computed expression; a false flag renders as NOT NULL.
  TTblData* t = AddTable(objs, "T",
                         {{"ID", dtInteger, 0, false},
                          {"NAME", dtVarchar, 20},
                          {"CALC", dtInteger, 0, true, "(ID * 2)"}});
  // Columns are joined by ",\r\n". A computed column prints only COMPUTED BY and its expression,
  // with no type of its own.
  EXPECT_EQ(
      t->GetCreateSQL(),
      "CREATE TABLE T(ID INTEGER NOT NULL,\r\nNAME VARCHAR(20),\r\nCALC COMPUTED BY (ID * 2))");
  // With the computed pass set, computed columns drop out of the create text. The phase test below
  // shows those columns arriving afterwards, by ALTER TABLE ADD.
  t->SetComputedPass(true);
  EXPECT_EQ(t->GetCreateSQL(), "CREATE TABLE T(ID INTEGER NOT NULL,\r\nNAME VARCHAR(20))");
  EXPECT_EQ(t->GetDropSQL(), "DROP TABLE T");

  // In InterBase, an external table prints its EXTERNAL FILE line between the name and the column
  // list. The ON COMMIT clause comes after the closing parenthesis, led by a space.
  TTblData* ext = AddTable(objs, "EXT", {{"A", dtChar, 10}});
  ext->ExternalFile = "c:\\data\\ext.dat";
  ext->GlobalTemporary = true;
  ext->OnCommit = ocPreserveRows;
  EXPECT_EQ(ext->GetCreateSQL(),
            "CREATE GLOBAL TEMPORARY TABLE EXT\r\nEXTERNAL FILE 'c:\\data\\ext.dat'\r\n"
            "(A CHAR(10))\r\n ON COMMIT PRESERVE ROWS");

  // A table with no columns gets no parentheses at all, so the text stops at the name.
  TTblData* empty = AddTable(objs, "E", {});
  EXPECT_EQ(empty->GetCreateSQL(), "CREATE TABLE E");
}

TEST(TableText, OraclePhysicalClauses) {
  TObjs objs;
  objs.SetServerType(srvOracle);
  TTblData* t = AddTable(objs, "T", {{"ID", dtNumber}});
  // Schema qualifies the name in both the create and the drop texts.
  t->Schema = "HR";
  // The pctfree figure from the tablespace block is printed in lower case. The clauses follow in
  // this order: pctfree, TABLESPACE, NOLOGGING, CLUSTER, PARTITION BY.
  t->TableSpace.Mut().PctFree = 10;
  t->TablespaceName = "USERS";
  t->NoLogging = true;
  t->Cluster = "CL";
  t->ClusterColumns = "(ID)";
  // PartitionBy "(ID)" is printed as "PARTITION BY RANGE (ID)", followed by the partition list.
  t->PartitionBy = "(ID)";
  t->PartitionList = "(PARTITION P1 VALUES LESS THAN (10))";
  EXPECT_EQ(t->GetCreateSQL(),
            "CREATE TABLE HR.T(ID NUMBER)\r\npctfree 10\r\nTABLESPACE USERS\r\nNOLOGGING\r\n"
            "CLUSTER CL(ID)\r\nPARTITION BY RANGE (ID) (PARTITION P1 VALUES LESS THAN (10))");
  EXPECT_EQ(t->GetDropSQL(), "DROP TABLE HR.T");

  TTblData* gt = AddTable(objs, "G", {{"A", dtNumber}});
  gt->GlobalTemporary = true;
  gt->OnCommit = ocDeleteRows;
  // In Oracle, the ON COMMIT clause follows the column list, in the same way as in InterBase.
  EXPECT_EQ(gt->GetCreateSQL(),
            "CREATE GLOBAL TEMPORARY TABLE G(A NUMBER)\r\n ON COMMIT DELETE ROWS");
}

TEST(TableText, OnCommitDeleteRowsNotForSQLAnywhere) {
  TObjs objs;
  objs.SetServerType(srvASA);
  // Under SQL Anywhere, a bare column renders as "A INTEGER NULL", with the NULL written out.
  // Owner, not Schema, prefixes the name.
  TTblData* t = AddTable(objs, "T", {{"A"}});
  t->Owner = "U1";
  t->GlobalTemporary = true;
  t->OnCommit = ocDeleteRows;
  // ON COMMIT DELETE ROWS is left out of the text for this server.
  EXPECT_EQ(t->GetCreateSQL(), "CREATE GLOBAL TEMPORARY TABLE U1.T(A INTEGER NULL)");
}

TEST(TableText, MySQLInlineKeysAndOptions) {
  TObjs objs;
  objs.SetServerType(srvMySQL);
  TTblData* t = AddTable(objs, "T", {{"ID", dtInteger, 0, false}});
  t->MySQLOptions.Mut().Engine = "InnoDB";
  t->MySQLOptions.Mut().DefaultCharset = "utf8";
  // MySQL table options follow the column list, one per line.
  EXPECT_EQ(t->GetCreateSQL(),
            "CREATE TABLE T(ID INTEGER NOT NULL)\r\nENGINE=InnoDB\r\nDEFAULT CHARSET=utf8");

  TTblData* full =
      AddTable(objs, "F", {{"ID", dtInteger, 0, false}, {"NAME", dtVarchar, 40}, {"BODY", dtText}});
  // Builds a constraint on a table from column names alone. The raw pointer is read before AddObj,
  // so the test can still reach the object.
  auto ctr = [&](const char* table, const char* name, uint8_t type,
                 std::initializer_list<const char*> cols) {
    auto c = std::make_unique<TCtrData>(&objs);
    c->SetName(name);
    c->SetConstraintType(type);
    c->TableName = table;
    for (const char* col : cols) c->Fields.Add(col, nullptr);
    TCtrData* raw = c.get();
    EXPECT_TRUE(objs.AddObj(c, true)) << name;
    return raw;
  };
  // Builds an index with one column that carries a prefix length and a sort order. For example, 10
  // and 2 print as "NAME(10) DESC".
  auto index = [&](const char* table, const char* name, const char* col, int32_t length,
                   int32_t sortOrder) {
    auto i = std::make_unique<TIdxData>(&objs);
    i->SetName(name);
    i->TableName = table;
    auto f = std::make_unique<TFldData>(&objs, nullptr);
    f->SetName(col);
    f->Length = length;
    f->SortOrder = sortOrder;
    i->Fields.Add(col, std::move(f));
    TIdxData* raw = i.get();
    EXPECT_TRUE(objs.AddObj(i, true)) << name;
    return raw;
  };
  TCtrData* pk = ctr("F", "PK_F", ctPrimaryKey, {"ID"});
  // An unnamed unique key that has an IndexName prints as "UNIQUE UQ_NAME(NAME)" instead of in
  // CONSTRAINT form.
  TCtrData* uq = ctr("F", "", ctUnique, {"NAME"});
  uq->IndexName = "UQ_NAME";  // MySQL "UNIQUE UQ_NAME (NAME)"
  ctr("F", "UQ_BOTH", ctUnique, {"ID", "NAME"});
  // Only keys of table F appear in F's text. The foreign key FK_F is left out; PK_T and IX_T go to
  // T.
  ctr("F", "FK_F", ctForeignKey, {"ID"})->RefTableName = "T";  // foreign keys are not inline
  ctr("T", "PK_T", ctPrimaryKey, {"ID"});
  TIdxData* ix = index("F", "IX_F", "NAME", 10, 2);
  ix->Unique = true;
  ix->MySQLOptions.Mut().Method = "BTREE";
  TIdxData* ft = index("F", "FT_F", "BODY", 0, 0);
  ft->Fulltext = true;
  index("T", "IX_T", "ID", 0, 0);

  full->MySQLOptions.Mut().Engine = "InnoDB";
  // After the columns come the primary and unique keys, then the indexes. A unique index with a
  // method prints "UNIQUE KEY IX_F USING BTREE"; a fulltext one prints "FULLTEXT KEY".
  EXPECT_EQ(full->GetCreateSQL(),
            "CREATE TABLE F(ID INTEGER NOT NULL,\r\n"
            "NAME VARCHAR(40),\r\n"
            "BODY TEXT,\r\n"
            "CONSTRAINT PK_F PRIMARY KEY(ID),\r\n"
            "UNIQUE UQ_NAME(NAME),\r\n"
            "CONSTRAINT UQ_BOTH UNIQUE(ID, NAME),\r\n"
            "UNIQUE KEY IX_F USING BTREE (NAME(10) DESC),\r\n"
            "FULLTEXT KEY FT_F (BODY))\r\n"
            "ENGINE=InnoDB");
  // T picks up its own key and its plain index, printed as "KEY IX_T (ID)", in front of the
  // options set at the start of the test.
  EXPECT_EQ(t->GetCreateSQL(),
            "CREATE TABLE T(ID INTEGER NOT NULL,\r\n"
            "CONSTRAINT PK_T PRIMARY KEY(ID),\r\n"
            "KEY IX_T (ID))\r\n"
            "ENGINE=InnoDB\r\n"
            "DEFAULT CHARSET=utf8");

  // Creating the table makes the inline keys exist, so their phases skip them.
  TSQLExec exec;
  // CreateDependDef needs an executor to send its statement to. The pointer is cleared at the end
  // because exec, declared after objs, is destroyed first.
  objs.SQLExec = &exec;
  // Marking the table and its keys as absent makes CreateDependDef create the table. It also shows
  // which keys the create covers.
  full->Exists = false;
  pk->Exists = uq->Exists = false;
  ix->Exists = ft->Exists = false;
  full->CreateDependDef();
  EXPECT_TRUE(full->GetExists());
  // Keys that were written inline in the create text count as existing once the table exists, so
  // the key phases pass over them.
  EXPECT_TRUE(pk->GetExists() && uq->GetExists());
  EXPECT_TRUE(ix->GetExists() && ft->GetExists());

  // A table without columns has no key list: its keys are left to their phases.
  TTblData* bare = AddTable(objs, "B", {});
  auto bk = std::make_unique<TCtrData>(&objs);
  bk->SetName("PK_B");
  bk->SetConstraintType(ctPrimaryKey);
  bk->TableName = "B";
  TCtrData* bkRaw = bk.get();
  objs.AddObj(bk, true);
  bare->Exists = false;
  bkRaw->Exists = false;
  // With no column list there is nowhere to put PK_B, so the text has no key.
  EXPECT_EQ(bare->GetCreateSQL(), "CREATE TABLE B");
  bare->CreateDependDef();
  EXPECT_TRUE(bare->GetExists());
  // The key stays absent after the table create, which leaves it for the constraint phase.
  EXPECT_FALSE(bkRaw->GetExists());
  objs.SQLExec = nullptr;
}

TEST(TableText, SchemaAndPublication) {
  TObjs objs;
  objs.SetServerType(srvMSSQL);
  TSchData s(&objs);
  s.SetName("SALES");
  // AUTHORIZATION is added only when the owner differs from the schema name. Setting the owner to
  // SALES removes it again.
  EXPECT_EQ(s.GetCreateSQL(), "CREATE SCHEMA SALES");
  s.SchemaOwner = "BOSS";
  EXPECT_EQ(s.GetCreateSQL(), "CREATE SCHEMA SALES AUTHORIZATION BOSS");
  s.SchemaOwner = "SALES";
  EXPECT_EQ(s.GetCreateSQL(), "CREATE SCHEMA SALES");
  EXPECT_EQ(s.GetDropSQL(), "DROP SCHEMA SALES");

  TObjs asa;
  asa.SetServerType(srvASA);
  TPblData p(&asa);
  p.SetName("PUB");
  p.Owner = "U1";
  // An article names its table's owner and the table, plus an optional list of columns.
  auto a2 = std::make_unique<TPblArtData>();
  a2->TableOwner = "U1";
  a2->TableName = "ORDERS";
  a2->Columns.Add("ID", nullptr);
  a2->Columns.Add("TOTAL", nullptr);
  auto a1 = std::make_unique<TPblArtData>();
  a1->TableOwner = "U1";
  a1->TableName = "CUSTOMERS";
  p.AddArticle("ORDERS", std::move(a2));
  // ORDERS is added first yet prints second: articles are ordered by their key.
  p.AddArticle("CUSTOMERS", std::move(a1));  // articles are kept sorted
  // Each article line is indented by four spaces, and the lines are joined by ", \r\n". An article
  // without columns prints no parentheses.
  EXPECT_EQ(p.GetCreateSQL(),
            "CREATE PUBLICATION U1.PUB (\r\n    TABLE U1.CUSTOMERS, \r\n"
            "    TABLE U1.ORDERS(ID, TOTAL)\r\n)");
  EXPECT_EQ(p.GetDropSQL(), "DROP PUBLICATION U1.PUB");
}

// ---- Phases ----

class TablePhases : public testing::Test {
 protected:
  // Every phase test starts from an InterBase master and target pair, with a shared context and
  // executor.
  TablePhases() : Db(srvInterBase) {}
  TTwoDbs Db;
};

TEST_F(TablePhases, NewTableGetsComputedColumnsAfterItsCreate) {
  AddTable(Db.Master, "T", {{"A"}, {"B"}, {"C", dtInteger, 0, true, "(A + B)"}});
  // PairObjects links same-named objects across the two containers. MatchTables then compares the
  // pairs.
  Db.PairObjects();
  MatchTables(Db.Ctx);
  CreateTables(Db.Ctx);
  // In the script, "\r\n" shows as "\n", and each statement ends with ";". The table is created
  // without C, and C is added by a separate ALTER.
  EXPECT_EQ(Db.Script(),
            "/* Create Table... */\n"
            "CREATE TABLE T(A INTEGER,\n"
            "B INTEGER);\n"
            "\n"
            "\n"
            "ALTER TABLE T ADD C COMPUTED BY (A + B);\n"
            "\n"
            "");
  TTblData* t = Db.Master.FindTable("T");
  for (const auto& e : t->Fields) EXPECT_TRUE(e.Obj->GetExists()) << e.Name;
  // The computed pass flag is back to false after the phase, so later create texts include
  // computed columns again.
  EXPECT_FALSE(t->ComputedPass);

  // A second run of the phases finds nothing left to do.
  Db.Exec.Clear();
  CreateTables(Db.Ctx);
  CreateColumns(Db.Ctx);
  EXPECT_EQ(Db.Exec.Count(), 0);
}

TEST_F(TablePhases, DescriptionsOfNewTableAndColumns) {
  TTblData* t = AddTable(Db.Master, "T", {{"A"}, {"C", dtInteger, 0, true, "(A * 2)"}});
  t->SetDescription("table note");
  t->Fields[0]->SetDescription("a note");
  t->Fields[1]->SetDescription("c note");
  Db.PairObjects();
  CreateTables(Db.Ctx);
  int described = 0;
  for (int i = 0; i < Db.Exec.Count(); ++i)
    if (Db.Exec.GetStatement(i)->Kind == skDescription) ++described;
  // The table and both columns get a description statement each, including the computed column
  // that is added later.
  EXPECT_EQ(described, 3);  // each description once
}

TEST_F(TablePhases, NewColumnOfExistingTable) {
  AddTable(Db.Master, "CUSTOMER", {{"ID"}, {"PHONE", dtVarchar, 20}});
  AddTable(Db.Target, "CUSTOMER", {{"ID"}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  CreateTables(Db.Ctx);
  CreateColumns(Db.Ctx);
  // Only the missing column is emitted. The table itself is paired and already exists.
  EXPECT_EQ(Db.Script(), "ALTER TABLE CUSTOMER ADD PHONE VARCHAR(20);\n");
  const TStatement* st = Db.Exec.GetStatement(0);
  EXPECT_EQ(st->ObjType, dboField);
  EXPECT_EQ(st->Action, saCreate);
  EXPECT_EQ(st->ParentName, "CUSTOMER");
  // Both sides of the pair are marked Changed, which later phases such as the column-order check
  // read.
  EXPECT_TRUE(Db.Master.FindTable("CUSTOMER")->Changed);
  EXPECT_TRUE(Db.Target.FindTable("CUSTOMER")->Changed);
}

TEST_F(TablePhases, DroppedColumnAndTable) {
  AddTable(Db.Master, "T", {{"A"}});
  AddTable(Db.Target, "T", {{"A"}, {"OLD_COL"}});
  AddTable(Db.Target, "GONE", {{"X"}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  DropColumnsAndTables(Db.Ctx);
  // Column drops run before table drops, each under its own header.
  EXPECT_EQ(Db.Script(),
            "/* Drop table-fields... */\n"
            "ALTER TABLE T DROP OLD_COL;\n"
            "\n"
            "\n"
            "/* Drop tables... */\n"
            "DROP TABLE GONE;\n"
            "\n"
            "");
  EXPECT_TRUE(Db.Master.FindTable("T")->Changed);
  EXPECT_FALSE(Db.Target.FindTable("GONE")->GetExists());
  // Dropping the table also marks its columns as gone, so no later phase drops them again.
  EXPECT_FALSE(Db.Target.FindTable("GONE")->Fields[0]->GetExists());
}

TEST_F(TablePhases, DroppedColumnTakesItsUsersFirst) {
  AddTable(Db.Master, "T", {{"B"}});
  // C reads A, and view V reads the table. The master keeps only B, so A and C must both go.
  TTblData* t = AddTable(Db.Target, "T", {{"A"}, {"B"}, {"C", dtInteger, 0, true, "(A + 1)"}});
  TFldData* a = t->Fields[0];
  TFldData* c = t->Fields[2];
  AddDependency(&Db.Target, c, a, "", 0, 0);
  auto view = std::make_unique<TViwData>(&Db.Target);
  view->SetName("V");
  TViwData* v = view.get();
  Db.Target.AddObj(view, true);
  AddDependency(&Db.Target, v, t, "", 0, 0);
  Db.PairObjects();
  DropColumnsAndTables(Db.Ctx);
  // Position of the drop statement of an object in the list.
  auto dropOf = [this](TDbObject kind, const char* name) {
    for (int i = 0; i < Db.Exec.Count(); ++i) {
      const TStatement* st = Db.Exec.GetStatement(i);
      if (st->ObjType == kind && st->ObjName == name && st->Action == saDrop) return i;
    }
    return -1;
  };
  const std::string script = Db.Script();
  // Computed columns are dropped before the others: one may read another
  // dropped column.
  EXPECT_EQ(script.find("/* Drop table-fields... */\n"), 0u) << script;
  // No extra dependency note is written for A, because its reader C is already dropped by then.
  EXPECT_EQ(script.find(" for drop T(A) */"), std::string::npos) << script;
  const int dropV = dropOf(dboView, "V"), dropC = dropOf(dboField, "C"),
            dropA = dropOf(dboField, "A");
  ASSERT_GE(dropV, 0) << script;
  // The view reading the table is dropped before C, and C is dropped before A.
  EXPECT_LT(dropV, dropC) << script;  // the view reading the table goes first
  EXPECT_LT(dropC, dropA) << script;
  // The statement text itself keeps "\r\n". Only the script shows "\n" and ";".
  EXPECT_EQ(Db.Exec.GetStatement(dropC)->GetText(), "ALTER TABLE T DROP C\r\n");
  EXPECT_EQ(script.find("DROP C;", script.find("DROP A;")), std::string::npos);  // once only
  EXPECT_FALSE(v->GetExists());
  EXPECT_FALSE(a->GetExists());
  EXPECT_FALSE(c->GetExists());
}

TEST_F(TablePhases, ColumnGoneWithItsTableIsNotDroppedAgain) {
  AddTable(Db.Master, "T", {{"A"}});
  TTblData* t = AddTable(Db.Target, "T", {{"A"}, {"B"}});
  Db.PairObjects();
  // B is missing from the master, but it is already marked as gone, so no drop is written.
  t->Fields[1]->Exists = false;  // already dropped earlier in the script
  DropColumnsAndTables(Db.Ctx);
  EXPECT_EQ(Db.Exec.Count(), 0);
}

// Without pairing, the target table is still protected because the master has a table of that
// name.
TEST_F(TablePhases, MasterTableIsNeverDropped) {
  AddTable(Db.Master, "KEEP", {{"A"}});
  AddTable(Db.Target, "KEEP", {{"A"}});
  // Not paired: the pairing did not link them, yet the name is the master's.
  DropColumnsAndTables(Db.Ctx);
  EXPECT_EQ(Db.Exec.Count(), 0);
  EXPECT_TRUE(Db.Target.FindTable("KEEP")->GetExists());
}

TEST_F(TablePhases, ColumnOrderRestoredOnFirebird) {
  AddTable(Db.Master, "T", {{"A"}, {"B"}, {"C"}});
  AddTable(Db.Target, "T", {{"B"}, {"A"}, {"C"}});
  Db.Target.IBServerOptions->SQLServerVersion = st_Firebird_25;
  Db.PairObjects();
  MatchTables(Db.Ctx);
  // The phase run here sets Changed on the master table whose column order differs.
  Db.RunPhase(21);
  TTblData* m = Db.Master.FindTable("T");
  ASSERT_TRUE(m->Changed);
  RestoreColumnOrder(Db.Ctx);
  // Firebird 2.5 gets ALTER COLUMN ... POSITION for every column, numbered from 1 in the master's
  // order, including C, which was already in place.
  EXPECT_EQ(Db.Script(),
            "ALTER TABLE T ALTER COLUMN A POSITION 1;\n\n"
            "ALTER TABLE T ALTER COLUMN B POSITION 2;\n\n"
            "ALTER TABLE T ALTER COLUMN C POSITION 3;\n");
  // Restoring the order clears Changed, so a later run emits nothing more.
  EXPECT_FALSE(m->Changed);
  EXPECT_EQ(Db.Exec.GetStatement(0)->ObjType, dboField);
  EXPECT_EQ(Db.Exec.GetStatement(0)->ObjName, "A");
}

TEST_F(TablePhases, ColumnOrderOnOldInterBaseUsesSystemTables) {
  AddTable(Db.Master, "T", {{"A"}, {"B"}});
  AddTable(Db.Target, "T", {{"B"}, {"A"}});
  // The old InterBase target has no ALTER COLUMN POSITION, so positions are written straight into
  // RDB$RELATION_FIELDS.
  Db.Target.IBServerOptions->SQLServerVersion = st_InterBase_5x;
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  RestoreColumnOrder(Db.Ctx);
  // Two columns give two updates. The second sets B to position 2.
  ASSERT_EQ(Db.Exec.Count(), 2);
  EXPECT_EQ(Db.Exec.GetStatement(1)->GetText(),
            "UPDATE RDB$RELATION_FIELDS SET RDB$FIELD_POSITION = 2\r\n"
            " WHERE RDB$RELATION_NAME = 'T' AND RDB$FIELD_NAME = 'B'\r\n");
}

TEST_F(TablePhases, ColumnOrderCheckNeedsTheSameColumns) {
  AddTable(Db.Master, "SAME", {{"A"}, {"B"}});
  AddTable(Db.Target, "SAME", {{"A"}, {"B"}});
  AddTable(Db.Master, "RENAMED", {{"A"}, {"B"}});
  AddTable(Db.Target, "RENAMED", {{"X"}, {"A"}});
  Db.PairObjects();
  // The SAME tables already have the same order. RENAMED has X, which the master lacks, so the
  // check stops before marking anything.
  CheckColumnOrder(Db.Ctx);
  EXPECT_FALSE(Db.Master.FindTable("SAME")->Changed);
  EXPECT_FALSE(Db.Master.FindTable("RENAMED")->Changed);  // a missing column ends the check

  // With UpdateFieldPosition off, no statement is written even for a table marked Changed.
  Db.Target.IBServerOptions->IBCompareOptions->UpdateFieldPosition = false;
  Db.Master.FindTable("SAME")->Changed = true;
  RestoreColumnOrder(Db.Ctx);
  EXPECT_EQ(Db.Exec.Count(), 0);
}

TEST_F(TablePhases, GlobalTemporaryToggleDropsAndCreates) {
  TTblData* m = AddTable(Db.Master, "T", {{"A"}});
  m->GlobalTemporary = true;
  m->OnCommit = ocPreserveRows;
  AddTable(Db.Target, "T", {{"A"}});
  auto idx = std::make_unique<TIdxData>(&Db.Target);
  idx->SetName("IX_T");
  idx->TableName = "T";
  TIdxData* ix = idx.get();
  Db.Target.AddObj(idx, true);
  Db.PairObjects();
  MatchTables(Db.Ctx);
  // A change in GlobalTemporary alone is enough to make the pair differ.
  EXPECT_FALSE(m->Unchanged);
  // The table cannot be altered into a temporary one, so AlterTables drops it and creates it
  // again.
  AlterTables(Db.Ctx);
  const std::string script = Db.Script();
  const size_t dropIdx = script.find("DROP INDEX IX_T;");
  const size_t drop = script.find("DROP TABLE T;");
  const size_t create =
      script.find("CREATE GLOBAL TEMPORARY TABLE T(A INTEGER)\n ON COMMIT PRESERVE ROWS;");
  ASSERT_NE(drop, std::string::npos) << script;
  ASSERT_NE(create, std::string::npos) << script;
  // The target's index is dropped before its table, and the create comes after the drop.
  EXPECT_LT(dropIdx, drop) << script;  // what lives on the table goes first
  EXPECT_LT(drop, create);
  EXPECT_FALSE(ix->GetExists());
  EXPECT_TRUE(m->GetExists());
  // After the create, the master table and its column count as existing.
  EXPECT_TRUE(m->Fields[0]->GetExists());
}

TEST_F(TablePhases, MatchDecidesColumnSameness) {
  struct {
    const char* Label;
    std::function<void(TFldData&, TFldData&)> Change;
    bool Same;
  } cases[] = {
      {"identical", [](TFldData&, TFldData&) {}, true},
      {"length", [](TFldData& m, TFldData&) { m.Length = 30; }, false},
      {"nullability", [](TFldData& m, TFldData&) { m.Nullable = false; }, false},
      {"default", [](TFldData& m, TFldData&) { m.DefaultValue = "'x'"; }, false},
      {"quoted default forms",
       [](TFldData& m, TFldData& t) {
         // A default in double quotes and the same default in single quotes compare as equal.
         m.DefaultValue = "\"x\"";
         t.DefaultValue = "'x'";
       },
       true},
      {"computed expression",
       [](TFldData& m, TFldData& t) {
         m.SetBody("(A)");
         t.SetBody("(B)");
       },
       false},
      // The master renders with the target's options: a dialect-1 target has only DATE.
      {"timestamp against dialect-1 date",
       [](TFldData& m, TFldData& t) {
         m.DataType = dtTimestamp;
         t.DataType = dtDate;
         // The master column is rendered with the target's options. Under dialect 1, TIMESTAMP
         // prints as DATE, so the two columns match.
         t.Objs->IBServerOptions->SQLDialect = 1;
       },
       true},
      {"domains",
       [](TFldData& m, TFldData& t) {
         m.DataType = t.DataType = dtDomain;
         m.DomainName = "D1";
         t.DomainName = "D1";
         // When both sides use domain D1, the master's own NOT NULL does not matter to the
         // comparison.
         m.Nullable = false;  // the domain decides
       },
       true},
  };
  for (const auto& c : cases) {
    // Each case builds a fresh pair of containers, so a change such as the dialect cannot leak
    // into the next case.
    TTwoDbs db(srvInterBase);
    TTblData* m = AddTable(db.Master, "T", {{"A", dtVarchar, 20}});
    TTblData* t = AddTable(db.Target, "T", {{"A", dtVarchar, 20}});
    c.Change(*m->Fields[0], *t->Fields[0]);
    db.PairObjects();
    MatchTables(db.Ctx);
    EXPECT_EQ(m->Fields[0]->SameDefinition, c.Same) << c.Label;
    // A column difference makes the whole table differ. Both columns still count as matched, and
    // the table as present in both.
    EXPECT_EQ(m->Unchanged, c.Same) << c.Label;
    EXPECT_TRUE(m->InBoth);
    EXPECT_TRUE(m->Fields[0]->Matched && t->Fields[0]->Matched);
  }
}

TEST_F(TablePhases, MatchSetsPositionsAndMissingColumns) {
  TTblData* m = AddTable(Db.Master, "T", {{"A"}, {"B"}});
  TTblData* t = AddTable(Db.Target, "T", {{"B"}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  EXPECT_FALSE(m->Unchanged);
  EXPECT_FALSE(m->Fields[0]->Matched);
  // A master column with no counterpart gets OtherPosition -1. B records its index on the other
  // side: 0 on the master, 1 on the target.
  EXPECT_EQ(m->Fields[0]->OtherPosition, -1);
  EXPECT_EQ(m->Fields[1]->OtherPosition, 0);
  EXPECT_EQ(t->Fields[0]->OtherPosition, 1);
}

TEST(TablePhasesMySQL, EngineAndCharsetChanges) {
  TTwoDbs db(srvMySQL);
  TTblData* m = AddTable(db.Master, "T", {{"A"}});
  TTblData* t = AddTable(db.Target, "T", {{"A"}});
  m->MySQLOptions.Mut().Engine = "InnoDB";
  t->MySQLOptions.Mut().Engine = "MyISAM";
  m->MySQLOptions.Mut().DefaultCharset = "utf8mb4";
  t->MySQLOptions.Mut().DefaultCharset = "latin1";
  db.PairObjects();
  MatchTables(db.Ctx);
  AlterTables(db.Ctx);
  // One statement: a new engine may refuse an old row format and the like.
  EXPECT_EQ(db.Script(), "ALTER TABLE T ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n");

  // A table leaving Aria: the options the master leaves out are set back
  // while the old engine still knows them (MyISAM would keep TRANSACTIONAL
  // and refuse to hear of it); the PAGE_CHECKSUM Aria gave the table goes
  // only by a statement of its own after the engine change.
  TTwoDbs aria(srvMySQL);
  m = AddTable(aria.Master, "T", {{"A"}});
  t = AddTable(aria.Target, "T", {{"A"}});
  m->MySQLOptions.Mut().Engine = "MyISAM";
  m->MySQLOptions.Mut().StatsPersistent = "0";
  t->MySQLOptions.Mut().Engine = "Aria";
  t->MySQLOptions.Mut().RowFormat = "PAGE";
  t->MySQLOptions.Mut().Transactional = "1";
  aria.PairObjects();
  // NormalizeTables runs before matching, so options set on only one side are settled first.
  NormalizeTables(aria.Master, aria.Target);
  MatchTables(aria.Ctx);
  AlterTables(aria.Ctx);
  // First, the options missing from the master are reset while the table is still Aria. Next, the
  // engine changes, together with the master's STATS_PERSISTENT. Last, PAGE_CHECKSUM is reset by a
  // separate statement.
  EXPECT_EQ(aria.Script(),
            "ALTER TABLE T ROW_FORMAT=DEFAULT TRANSACTIONAL=DEFAULT;\n\n"
            "ALTER TABLE T ENGINE=MyISAM STATS_PERSISTENT=0;\n\n"
            "ALTER TABLE T PAGE_CHECKSUM=DEFAULT;\n");
}

// Under one engine every changed option goes in one statement; one the
// master leaves out is set back to the server's default, in the spelling
// the server takes for that option.
TEST(TablePhasesMySQL, OptionsSetBackToDefaults) {
  TTwoDbs db(srvMySQL);
  TTblData* m = AddTable(db.Master, "T", {{"A"}});
  TTblData* t = AddTable(db.Target, "T", {{"A"}});
  TMySQLTableOptions& mo = m->MySQLOptions.Mut();
  TMySQLTableOptions& to = t->MySQLOptions.Mut();
  mo.Engine = to.Engine = "InnoDB";
  mo.MinRows = 10;
  mo.StatsSamplePages = "20";
  to.Checksum = 1;
  to.KeyBlockSize = 8;
  to.PackKeys = "1";
  to.InsertMethod = "LAST";
  to.StatsAutoRecalc = "0";
  to.PageCompressed = "1";
  mo.PageCompressionLevel = "3";
  // DataDirectory differs, but it never appears in the statement.
  to.DataDirectory = "/d";  // an ALTER TABLE cannot move it
  db.PairObjects();
  NormalizeTables(db.Master, db.Target);
  MatchTables(db.Ctx);
  AlterTables(db.Ctx);
  // The target-only options come back in the spelling each one takes: CHECKSUM=0,
  // INSERT_METHOD=NO, KEY_BLOCK_SIZE=0, and DEFAULT for the others. Then come the master's
  // MIN_ROWS and STATS_SAMPLE_PAGES, and PAGE_COMPRESSION_LEVEL quoted as '3'.
  EXPECT_EQ(db.Script(),
            "ALTER TABLE T CHECKSUM=0 INSERT_METHOD=NO KEY_BLOCK_SIZE=0 PACK_KEYS=DEFAULT "
            "STATS_AUTO_RECALC=DEFAULT PAGE_COMPRESSED=DEFAULT MIN_ROWS=10 STATS_SAMPLE_PAGES=20 "
            "PAGE_COMPRESSION_LEVEL='3';\n");
}

TEST(TablePhasesMySQL, NewTableCarriesItsKeys) {
  TTwoDbs db(srvMySQL);
  AddTable(db.Master, "T", {{"ID", dtInteger, 0, false}});
  auto pk = std::make_unique<TCtrData>(&db.Master);
  pk->SetConstraintType(ctPrimaryKey);
  pk->TableName = "T";
  pk->SetName("PK_T");
  pk->Fields.Add("ID", nullptr);
  TCtrData* key = pk.get();
  db.Master.AddObj(pk, true);
  db.PairObjects();
  // The key is marked absent after pairing, so the create can cover it.
  key->Exists = false;
  CreateTables(db.Ctx);
  // The primary key sits inline in the CREATE TABLE, and no separate constraint statement follows.
  EXPECT_EQ(db.Script(),
            "/* Create Table... */\n"
            "CREATE TABLE T(ID INTEGER NOT NULL,\n"
            "CONSTRAINT PK_T PRIMARY KEY(ID));\n"
            "\n\n");
  EXPECT_TRUE(key->GetExists());
}

TEST(TablePhasesMySQL, NormalisationFillsOneSidedOptions) {
  TTwoDbs db(srvMySQL);
  TTblData* m = AddTable(db.Master, "T", {{"A"}});
  TTblData* t = AddTable(db.Target, "T", {{"A"}});
  m->MySQLOptions.Mut().Engine = "InnoDB";
  t->MySQLOptions.Mut().DefaultCollate = "utf8_bin";
  db.PairObjects();
  NormalizeTables(db.Master, db.Target);
  // An option present on only one side is copied to the other, in both directions. After that the
  // pair matches.
  EXPECT_EQ(t->MySQLOptions->Engine, "InnoDB");
  EXPECT_EQ(m->MySQLOptions->DefaultCollate, "utf8_bin");
  MatchTables(db.Ctx);
  EXPECT_TRUE(m->Unchanged);

  // An engine left out is the server's default, not the other side's.
  TTwoDbs other(srvMySQL);
  m = AddTable(other.Master, "T", {{"A"}});
  t = AddTable(other.Target, "T", {{"A"}});
  t->MySQLOptions.Mut().Engine = "MyISAM";
  other.PairObjects();
  NormalizeTables(other.Master, other.Target);
  // If the master leaves the engine out, InnoDB is assumed rather than the target's MyISAM, so the
  // engine still differs.
  EXPECT_EQ(m->MySQLOptions->Engine, "InnoDB");
  MatchTables(other.Ctx);
  AlterTables(other.Ctx);
  EXPECT_EQ(other.Script(), "ALTER TABLE T ENGINE=InnoDB;\n");
}

TEST(TablePhasesOracle, NormalisationOfPhysicalAttributes) {
  TTwoDbs db(srvOracle);
  TTblData* m = AddTable(db.Master, "T", {{"A", dtNumber}});
  TTblData* t = AddTable(db.Target, "T", {{"A", dtNumber}});
  m->TableSpace.Mut().PctFree = 10;
  t->TableSpace.Mut().MaxTrans = 5;
  m->TablespaceName = "USERS";
  t->Storage = "(INITIAL 64K)";
  db.PairObjects();
  NormalizeTables(db.Master, db.Target);
  // PctFree and MaxTrans are each copied to the side that lacks them. TablespaceName and Storage,
  // set on one side only, are cleared.
  EXPECT_EQ(t->TableSpace->PctFree, 10);
  EXPECT_EQ(m->TableSpace->MaxTrans, 5);
  EXPECT_TRUE(m->TablespaceName.empty());
  EXPECT_TRUE(t->Storage.empty());
  // After normalisation the two create texts are identical.
  EXPECT_EQ(m->GetCreateSQL(), t->GetCreateSQL());
}

TEST(PublicationPhases, ChangedPublicationIsDroppedAndCreated) {
  TTwoDbs db(srvASA);
  auto add = [](TObjs& objs, const char* name, const char* table) {
    auto p = std::make_unique<TPblData>(&objs);
    p->SetName(name);
    p->Owner = "U1";
    auto a = std::make_unique<TPblArtData>();
    a->TableOwner = "U1";
    a->TableName = table;
    p->AddArticle(table, std::move(a));
    TPblData* raw = p.get();
    objs.AddObj(p, true);
    return raw;
  };
  TPblData* m = add(db.Master, "P", "NEW_T");
  TPblData* t = add(db.Target, "P", "OLD_T");
  add(db.Target, "GONE", "X");
  // The publications are paired by hand; GONE has no counterpart.
  m->Pair = t;
  t->Pair = m;
  DropPublications(db.Ctx);
  AlterPublications(db.Ctx);
  CreatePublications(db.Ctx);
  // GONE is dropped. P differs in its article, so it is dropped and created again rather than
  // altered.
  EXPECT_EQ(db.Script(),
            "DROP PUBLICATION U1.GONE;\n\n"
            "DROP PUBLICATION U1.P;\n\n"
            "CREATE PUBLICATION U1.P (\n    TABLE U1.NEW_T\n);\n");
}

TEST(SchemaPhases, CreateAndDropOnlyWhereSchemasExist) {
  for (TServerType st : {srvPostgreSQL, srvInterBase}) {
    TTwoDbs db(st);
    auto add = [](TObjs& objs, const char* name) {
      auto s = std::make_unique<TSchData>(&objs);
      s->SetName(name);
      objs.AddObj(s, true);
    };
    add(db.Master, "public");
    add(db.Master, "sales");
    add(db.Target, "archive");
    // Both master schemas are marked absent, but under PostgreSQL only sales is created; public is
    // not.
    for (const auto& e : db.Master.SchList) e.Obj->Exists = false;
    CreateSchemas(db.Ctx);
    DropSchemas(db.Ctx);
    // PostgreSQL creates sales and drops archive. InterBase emits no schema statements.
    if (st == srvPostgreSQL)
      EXPECT_EQ(db.Script(), "CREATE SCHEMA sales;\n\nDROP SCHEMA archive;\n");
    else
      EXPECT_EQ(db.Exec.Count(), 0);
  }
}

}  // namespace
