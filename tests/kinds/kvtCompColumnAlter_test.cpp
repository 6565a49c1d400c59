// Column alteration: type comparisons, the per-dialect ALTER texts with their
// warnings and data risks, the MySQL column-order fix and the MS SQL table
// re-creation that keeps the rows.
#include <gtest/gtest.h>

#include <functional>

#include "core/kvtDBOptions.h"
#include "kinds/kvtCompColumnAlter.h"
#include "kvtKeysFixture.h"

namespace {

// A free-standing column of one dialect for the type comparisons.
struct TTypeSpec {
  // The fields are in aggregate order, so a brace list such as {dtVarchar, 20} sets Type and
  // Length, and {dtNumeric, 0, 18, 2} sets Precision 18 and Scale 2. Any field left out stays
  // zero.
  uint8_t Type;
  int32_t Length = 0;
  int32_t Precision = 0;
  int32_t Scale = 0;
};

// Builds a column named "C" that points at objs, so it sees that object set's server type. It
// copies the spec's four values onto the column. The caller owns the result through the unique_ptr
// and keeps it only as long as one comparison needs it.
std::unique_ptr<TFldData> Column(TObjs& objs, const TTypeSpec& s) {
  auto f = std::make_unique<TFldData>(&objs, nullptr);
  f->SetName("C");
  f->DataType = s.Type;
  f->Length = s.Length;
  f->Precision = s.Precision;
  f->Scale = s.Scale;
  return f;
}

// CompareTypes takes the master column first and the target second, so each case describes
// changing the target's type into the master's. The expected value is 1 when the master holds the
// target's values and -1 when rows could lose data. It is 0 for equal types and for ENUM or SET
// member changes that lose nothing.
TEST(ColumnTypes, CompareTypes) {
  struct {
    const char* Label;
    TTypeSpec Master, Target;
    int Expected;
  } cases[] = {
      {"same integer", {dtInteger}, {dtInteger}, 0},
      {"integer widened", {dtBigInt}, {dtInteger}, 1},
      {"smallint widened", {dtInteger}, {dtSmallInt}, 1},
      {"integer narrowed", {dtSmallInt}, {dtInteger}, -1},
      {"bigint narrowed", {dtInteger}, {dtBigInt}, -1},
      {"varchar longer", {dtVarchar, 20}, {dtVarchar, 10}, 1},
      {"varchar shorter", {dtVarchar, 10}, {dtVarchar, 20}, -1},
      {"char to longer varchar", {dtVarchar, 10}, {dtChar, 8}, 1},
      {"numeric more precision", {dtNumeric, 0, 18, 2}, {dtNumeric, 0, 9, 2}, 1},
      {"numeric less precision", {dtNumeric, 0, 9, 2}, {dtNumeric, 0, 18, 2}, -1},
      {"numeric fewer decimals", {dtNumeric, 0, 9, 2}, {dtNumeric, 0, 9, 4}, -1},
      {"integer into numeric", {dtNumeric, 0, 18, 2}, {dtInteger}, 1},
      {"numeric into integer", {dtInteger}, {dtNumeric, 0, 12, 2}, -1},
      {"integer into double", {dtDoublePrecision}, {dtInteger}, 1},
      {"double into integer", {dtInteger}, {dtDoublePrecision}, -1},
      {"float into double", {dtDoublePrecision}, {dtFloat}, 1},
      {"integer into wide text", {dtVarchar, 11}, {dtInteger}, 1},
      {"integer into short text", {dtVarchar, 5}, {dtInteger}, -1},
      {"text into integer", {dtInteger}, {dtVarchar, 5}, -1},
      {"date into timestamp", {dtTimestamp}, {dtDate}, 1},
      {"timestamp into date", {dtDate}, {dtTimestamp}, -1},
      {"text into text blob", {dtBlob}, {dtVarchar, 100}, -1},  // binary blob
  };
  // The server type is set on objs before any column is built, so every column made below,
  // including the one-off columns after the loop, is compared under the InterBase dialect.
  TObjs objs;
  objs.SetServerType(srvInterBase);
  // Each case builds a fresh master and target pair, and the label is streamed into the failure
  // message so a broken row of the table can be named.
  for (const auto& c : cases) {
    auto m = Column(objs, c.Master);
    auto t = Column(objs, c.Target);
    EXPECT_EQ(CompareTypes(*m, *t), c.Expected) << c.Label;
  }

  // The same blob and VARCHAR(100) pair as the last case of the table, which expects -1 with the
  // default subtype. Setting SubType to 1 turns the result into 1.
  auto blob = Column(objs, {dtBlob});
  blob->SubType = 1;
  auto text = Column(objs, {dtVarchar, 100});
  EXPECT_EQ(CompareTypes(*blob, *text), 1) << "text into a text blob";
  auto array = Column(objs, {dtInteger});
  // One dimension with bounds 1 to 10 makes the master an array while the target stays a plain
  // integer. Differing dimensions count as a loss even though the element type is the same.
  array->MutExt().Dimensions.push_back({1, 10});
  auto plain = Column(objs, {dtInteger});
  EXPECT_EQ(CompareTypes(*array, *plain), -1) << "array dimensions differ";
  // DomainName names a domain that objs never defines, and the expected result for such a column
  // is 1.
  auto unknownDomain = Column(objs, {dtDomain});
  unknownDomain->DomainName = "D_NOWHERE";
  EXPECT_EQ(CompareTypes(*unknownDomain, *plain), 1) << "unknown domain";

  // An ENUM or SET keeps a row by its member's text: a member the master
  // lacks (dropped or renamed) is a loss, a new or moved one is none.
  const struct {
    const char* Label;
    uint8_t Type;
    std::vector<std::string> Master, Target;
    int Expected;
  } members[] = {
      {"member added", dtEnum, {"'a'", "'b'", "'c'"}, {"'a'", "'b'"}, 0},
      {"members moved", dtSet, {"'b'", "'a'"}, {"'a'", "'b'"}, 0},
      {"member renamed", dtEnum, {"'a'", "'x'"}, {"'a'", "'b'"}, -1},
      {"member dropped", dtSet, {"'a'"}, {"'a'", "'b'"}, -1},
  };
  // Master and target share one ENUM or SET type and differ only in member lists. For example, in
  // "member renamed" the target's 'b' is missing from the master, so the result is -1. The members
  // are compared with their quotes, exactly as listed.
  for (const auto& c : members) {
    auto m = Column(objs, {c.Type});
    auto t = Column(objs, {c.Type});
    m->MutExt().EnumValues = c.Master;
    t->MutExt().EnumValues = c.Target;
    EXPECT_EQ(CompareTypes(*m, *t), c.Expected) << c.Label;
  }

  // An ENUM or SET made text keeps every row when the text holds the
  // longest member (a SET: all members joined by commas).
  const struct {
    const char* Label;
    uint8_t Type;
    std::vector<std::string> Members;
    TTypeSpec Master;
    int Expected;
  } toText[] = {
      {"enum into text as long as its longest member", dtEnum, {"'open'", "'closed'"}, {dtVarchar, 6}, 1},
      {"enum into shorter text", dtEnum, {"'open'", "'closed'"}, {dtVarchar, 5}, -1},
      {"set into text holding all members", dtSet, {"'urgent'", "'vip'"}, {dtChar, 10}, 1},
      {"set into text holding one member", dtSet, {"'urgent'", "'vip'"}, {dtVarchar, 9}, -1},
      {"enum into unbounded text", dtEnum, {"'é'"}, {dtText}, 1},
  };
  // The master is a text type and the target an ENUM or SET with the given members. Lengths count
  // without the quotes: 'closed' is 6 characters, so VARCHAR(6) gives 1 and VARCHAR(5) gives -1.
  // The SET 'urgent','vip' joins to "urgent,vip", which is 10 characters, so CHAR(10) gives 1 and
  // VARCHAR(9) gives -1.
  for (const auto& c : toText) {
    auto m = Column(objs, c.Master);
    auto t = Column(objs, {c.Type});
    t->MutExt().EnumValues = c.Members;
    EXPECT_EQ(CompareTypes(*m, *t), c.Expected) << c.Label;
  }
}

// Under srvMSSQL, IsImplicitlyConvertible decides whether a target type can be altered into the
// master type directly. The inline notes on the cases read in the target-to-master direction.
TEST(ColumnTypes, MSSQLImplicitConversions) {
  TObjs objs;
  objs.SetServerType(srvMSSQL);
  struct {
    uint8_t Master, Target;
    bool Expected;
  } cases[] = {
      {dtInteger, dtDateTime, false},  // DATETIME to INTEGER is refused
      {dtVarchar, dtInteger, true},    // INTEGER to VARCHAR is altered
      {dtImage, dtVarchar, true},
      {dtImage, dtNVarchar, false},
      {dtTimestamp, dtFloat, false},
      {dtNVarchar, dtNText, true},
      {dtXml, dtXml, true},
      {dtInteger, dtXml, false},
  };
  for (const auto& c : cases) {
    auto m = Column(objs, {c.Master});
    auto t = Column(objs, {c.Target});
    // The failure message prints target then master, the direction the column's data would be
    // converted.
    EXPECT_EQ(IsImplicitlyConvertible(*m, *t), c.Expected)
        << DataTypeName(c.Target) << " -> " << DataTypeName(c.Master);
  }
}

// ---- Firebird ----

class FirebirdColumnAlter : public testing::Test {
 protected:
  // Every test in this fixture starts on a Firebird 3.0 target. Tests that need another server
  // version overwrite SQLServerVersion after construction and before calling Alter.
  FirebirdColumnAlter() : Db(srvInterBase) {
    Db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  }
  // Runs the table phases of phase 21 on one column pair.
  void Alter(const TColSpec& master, const TColSpec& target,
             const std::function<void(TFldData&, TFldData&)>& tweak = nullptr) {
    // Both tables are named T and start with a NOT NULL integer ID (the fourth spec value is the
    // nullability flag), so the column under test is always Fields[1].
    TTblData* m = AddTable(Db.Master, "T", {{"ID", dtInteger, 0, false}, master});
    TTblData* t = AddTable(Db.Target, "T", {{"ID", dtInteger, 0, false}, target});
    // The tweak runs before the objects are paired and matched, so values it sets (precision,
    // identity, defaults) are what the comparison and phase 21 see.
    if (tweak) tweak(*m->Fields[1], *t->Fields[1]);
    Db.PairObjects();
    MatchTables(Db.Ctx);
    Db.RunPhase(21);
  }
  // Maps the negative index that StatementWith returns when no statement holds the text to
  // nullptr, so tests can compare against nullptr or dereference a found statement.
  const TStatement* With(const std::string& text) {
    const int i = StatementWith(Db.Exec, text);
    return i < 0 ? nullptr : Db.Exec.GetStatement(i);
  }
  // Holds the master and target object sets together with the context and the generated
  // statements. Tests that loop over cases clear all three parts before each run.
  TTwoDbs Db;
};

TEST_F(FirebirdColumnAlter, WideningIsAlteredInPlace) {
  struct {
    const char* Label;
    TColSpec Master, Target;
    const char* Statement;
  } cases[] = {
      {"varchar", {"C", dtVarchar, 20}, {"C", dtVarchar, 10},
       "ALTER TABLE T ALTER COLUMN C TYPE VARCHAR(20)"},
      {"integer to bigint", {"C", dtBigInt}, {"C", dtInteger},
       "ALTER TABLE T ALTER COLUMN C TYPE BIGINT"},
  };
  // The fixture is shared by all cases, so master, target and the statement list are cleared
  // first. Each case then builds table T again from nothing and searches only its own script.
  for (const auto& c : cases) {
    Db.Master.Clear();
    Db.Target.Clear();
    Db.Exec.Clear();
    Alter(c.Master, c.Target);
    const TStatement* st = With(c.Statement);
    ASSERT_NE(st, nullptr) << c.Label << "\n" << Db.Script();
    EXPECT_EQ(st->Action, saAlter);
    EXPECT_EQ(st->ObjType, dboField);
    EXPECT_EQ(st->ParentName, "T");
    // A widening is an in-place ALTER. It carries no data risk and never goes through the
    // temporary column ZELTEMP.
    EXPECT_TRUE(st->DataRisk.empty()) << c.Label;
    EXPECT_EQ(StatementWith(Db.Exec, "ZELTEMP"), -1) << c.Label;
  }
}

// Firebird converts in place between integers and exact numerics that hold
// the values; an identity column (which cannot be added to a table holding
// rows) is retyped so too.
TEST_F(FirebirdColumnAlter, IntegersAndExactNumericsAreRetypedInPlace) {
  // MasterPrecision, MasterScale and TargetPrecision feed the tweak, because the column specs
  // carry only a length. Identity marks both sides as identity columns.
  struct {
    const char* Label;
    uint8_t Master, Target;
    int MasterPrecision, MasterScale, TargetPrecision;
    bool Identity;
    const char* Statement;
  } cases[] = {
      {"integer to numeric", dtNumeric, dtInteger, 18, 0, 0, false,
       "ALTER TABLE T ALTER COLUMN C TYPE NUMERIC(18)"},
      {"integer to numeric with a scale", dtNumeric, dtInteger, 18, 2, 0, false,
       "ALTER TABLE T ALTER COLUMN C TYPE NUMERIC(18,2)"},
      {"numeric to integer", dtInteger, dtNumeric, 0, 0, 9, false,
       "ALTER TABLE T ALTER COLUMN C TYPE INTEGER"},
      {"identity integer to numeric", dtNumeric, dtInteger, 18, 0, 0, true,
       "ALTER TABLE T ALTER COLUMN C TYPE NUMERIC(18)"},
      {"identity integer to bigint", dtBigInt, dtInteger, 0, 0, 0, true,
       "ALTER TABLE T ALTER COLUMN C TYPE BIGINT"},
  };
  for (const auto& c : cases) {
    Db.Master.Clear();
    Db.Target.Clear();
    Db.Exec.Clear();
    // Nullable is passed as !Identity, so identity columns are built NOT NULL and the other
    // columns nullable.
    Alter({"C", c.Master, 0, !c.Identity}, {"C", c.Target, 0, !c.Identity},
          [&c](TFldData& m, TFldData& t) {
            m.Precision = c.MasterPrecision;
            m.Scale = c.MasterScale;
            t.Precision = c.TargetPrecision;
            // Both sides get the same identity flag, so only the type differs. An identity column
            // must still be retyped in place with no ZELTEMP and no warning.
            m.MutExt().Identity = t.MutExt().Identity = c.Identity;
          });
    EXPECT_NE(With(c.Statement), nullptr) << c.Label << "\n" << Db.Script();
    EXPECT_EQ(StatementWith(Db.Exec, "ZELTEMP"), -1) << c.Label << "\n" << Db.Script();
    EXPECT_EQ(StatementWith(Db.Exec, "WARNING"), -1) << c.Label << "\n" << Db.Script();
  }
}

// Precision grows from 9 to 18 while the scale stays 2, so the column can be altered in place with
// one TYPE statement.
TEST_F(FirebirdColumnAlter, NumericPrecisionInPlaceButScaleThroughACopy) {
  Alter({"C", dtNumeric}, {"C", dtNumeric}, [](TFldData& m, TFldData& t) {
    m.Precision = 18;
    m.Scale = 2;
    t.Precision = 9;
    t.Scale = 2;
  });
  EXPECT_NE(With("ALTER TABLE T ALTER COLUMN C TYPE NUMERIC(18,2)"), nullptr) << Db.Script();

  Db.Master.Clear();
  Db.Target.Clear();
  Db.Exec.Clear();
  // Here the precision stays 9 and the scale rises from 2 to 4. The expected script copies the
  // rows through ZELTEMP with a CAST instead of an in-place ALTER.
  Alter({"C", dtNumeric}, {"C", dtNumeric}, [](TFldData& m, TFldData& t) {
    m.Precision = 9;
    m.Scale = 4;
    t.Precision = 9;
    t.Scale = 2;
  });
  EXPECT_NE(With("UPDATE T SET ZELTEMP = CAST(C AS NUMERIC(9,4))"), nullptr) << Db.Script();
}

TEST_F(FirebirdColumnAlter, NarrowingCopiesTheRowsAndCarriesTheRisk) {
  // ChangeNotes collects one entry per risky conversion. The entry is the description line with
  // the table and column, then the UPDATE that copies the rows, joined by CRLF.
  TStringList notes;
  Db.Ctx.ChangeNotes = &notes;
  // The master is VARCHAR(10) NOT NULL and the target VARCHAR(40) NOT NULL. Narrowing makes a copy
  // through a temporary column, and the NOT NULL has to come back after the rows are in.
  Alter({"C", dtVarchar, 10, false}, {"C", dtVarchar, 40, false});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "DataType conversion: VARCHAR(40) -> VARCHAR(10) /T(C)/\r\n"
            "UPDATE T SET ZELTEMP = CAST(C AS VARCHAR(10))");
  const std::string script = Db.Script();
  const char* steps[] = {
      "WARNING:\nCannot perform safe conversion of T.C datatype from VARCHAR(40) to VARCHAR(10)",
      "ALTER TABLE T ADD ZELTEMP VARCHAR(10);",
      "UPDATE T SET ZELTEMP = CAST(C AS VARCHAR(10));",
      "COMMIT WORK;",
      "ALTER TABLE T DROP C;",
      "ALTER TABLE T ALTER COLUMN ZELTEMP TO C;",
      "ALTER TABLE T ALTER C SET NOT NULL;",  // once the rows are in
  };
  // Each step is searched from where the previous one started, so the steps must appear in this
  // order. A step may share its start with the one before it.
  size_t at = 0;
  for (const char* step : steps) {
    const size_t next = script.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << "\n" << script;
    at = next;
  }
  // Every statement of the copy, from adding ZELTEMP to restoring NOT NULL, carries the conversion
  // in its DataRisk. None is marked saDrop even though the old column is dropped.
  for (const char* text : {"ADD ZELTEMP", "UPDATE T", "DROP C", "TO C", "SET NOT NULL"}) {
    const TStatement* st = With(text);
    ASSERT_NE(st, nullptr) << text;
    EXPECT_NE(st->DataRisk.find("from VARCHAR(40) to VARCHAR(10)"), std::string::npos) << text;
    // The old column's rows live on in the new one: no plain column drop.
    EXPECT_NE(st->Action, saDrop) << text;
  }
  // The COMMIT between the copy and the drop carries no risk of its own.
  EXPECT_TRUE(With("COMMIT WORK")->DataRisk.empty());
  // The master table is marked Changed, while the master's column C still counts as existing after
  // the copy.
  TTblData* m = Db.Master.FindTable("T");
  EXPECT_TRUE(m->Changed);  // the column order is restored later
  EXPECT_TRUE(m->Fields[1]->GetExists());
}

// Firebird casts neither a number to BOOLEAN nor a BOOLEAN to a number: the
// rows are copied through a comparison or a CASE; other types go through a
// cast.
TEST_F(FirebirdColumnAlter, BooleanRowsAreCopiedWithoutACast) {
  // Update holds the statement that copies the rows into ZELTEMP. For a boolean target or master
  // it is a comparison or a CASE, and for text it is a cast.
  struct {
    const char* Label;
    TColSpec Master, Target;
    const char* Update;
  } cases[] = {
      {"smallint to boolean", {"C", dtBoolean}, {"C", dtSmallInt},
       "UPDATE T SET ZELTEMP = (C <> 0)"},
      {"numeric to boolean", {"C", dtBoolean}, {"C", dtNumeric},
       "UPDATE T SET ZELTEMP = (C <> 0)"},
      {"boolean to integer", {"C", dtInteger}, {"C", dtBoolean},
       "UPDATE T SET ZELTEMP = CASE WHEN C THEN 1 WHEN NOT C THEN 0 END"},
      {"boolean to text", {"C", dtVarchar, 10}, {"C", dtBoolean},
       "UPDATE T SET ZELTEMP = CAST(C AS VARCHAR(10))"},
  };
  // Each case clears the shared objects and script, then looks for the exact UPDATE that phase 21
  // produced.
  for (const auto& c : cases) {
    Db.Master.Clear();
    Db.Target.Clear();
    Db.Exec.Clear();
    Alter(c.Master, c.Target);
    EXPECT_NE(With(c.Update), nullptr) << c.Label << "\n" << Db.Script();
  }
}

TEST_F(FirebirdColumnAlter, TemporaryNameAvoidsTheTablesColumns) {
  // Table T already has a column named ZELTEMP, so the temporary column for C is expected as
  // ZELTEMP1.
  TTblData* m = AddTable(Db.Master, "T", {{"ZELTEMP"}, {"C", dtSmallInt}});
  AddTable(Db.Target, "T", {{"ZELTEMP"}, {"C", dtInteger}});
  (void)m;
  // Two copies of one table: the second name skips the first and the
  // table's own column after it.
  AddTable(Db.Master, "V", {{"ZELTEMP1"}, {"C", dtSmallInt}, {"D", dtSmallInt}});
  // In V both C and D are retyped and ZELTEMP1 is taken. C gets ZELTEMP, and D's copy skips
  // ZELTEMP and ZELTEMP1 to take ZELTEMP2.
  AddTable(Db.Target, "V", {{"ZELTEMP1"}, {"C", dtInteger}, {"D", dtInteger}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  EXPECT_NE(With("ALTER TABLE T ADD ZELTEMP1 SMALLINT"), nullptr) << Db.Script();
  EXPECT_NE(With("ALTER TABLE T ALTER COLUMN ZELTEMP1 TO C"), nullptr) << Db.Script();
  EXPECT_NE(With("ALTER TABLE V ALTER COLUMN ZELTEMP TO C"), nullptr) << Db.Script();
  EXPECT_NE(With("ALTER TABLE V ALTER COLUMN ZELTEMP2 TO D"), nullptr) << Db.Script();
}

// Every committed change of a table's layout gives it a new record format,
// and Firebird keeps 255 per table: the type changes of one table share
// their transactions, each column keeping its own statements and risk.
TEST_F(FirebirdColumnAlter, TypeChangesOfOneTableShareTheirTransactions) {
  // In T, A is narrowed from INTEGER to SMALLINT (copy), W widened from 10 to 20 (in place), and B
  // narrowed from 8 to 5 and made NOT NULL (copy). Table U has a single narrowing.
  AddTable(Db.Master, "T", {{"ID", dtInteger, 0, false}, {"A", dtSmallInt}, {"W", dtVarchar, 20},
                            {"B", dtVarchar, 5, false}});
  AddTable(Db.Target, "T", {{"ID", dtInteger, 0, false}, {"A", dtInteger}, {"W", dtVarchar, 10},
                            {"B", dtVarchar, 8}});
  AddTable(Db.Master, "U", {{"C", dtSmallInt}});
  AddTable(Db.Target, "U", {{"C", dtInteger}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  const std::string script = Db.Script();
  const char* steps[] = {
      "COMMIT WORK;", "SET AUTODDL OFF;",
      "ALTER TABLE T ADD ZELTEMP SMALLINT;",
      "ALTER TABLE T ALTER COLUMN W TYPE VARCHAR(20);",
      "ALTER TABLE T ADD ZELTEMP1 VARCHAR(5);",
      "COMMIT WORK;", "SET AUTODDL ON;",
      "UPDATE T SET ZELTEMP = CAST(A AS SMALLINT);",
      "UPDATE T SET ZELTEMP1 = CAST(B AS VARCHAR(5));",
      "COMMIT WORK;", "SET AUTODDL OFF;",
      "ALTER TABLE T DROP A;", "ALTER TABLE T ALTER COLUMN ZELTEMP TO A;",
      "ALTER TABLE T DROP B;", "ALTER TABLE T ALTER COLUMN ZELTEMP1 TO B;",
      "COMMIT WORK;", "SET AUTODDL ON;",
      "ALTER TABLE T ALTER B SET NOT NULL;",  // once the rows are in
      // A table with a single change opens no transaction of its own.
      "ALTER TABLE U ADD ZELTEMP SMALLINT;", "UPDATE U SET ZELTEMP", "COMMIT WORK;",
      "ALTER TABLE U DROP C;",
  };
  // Unlike the earlier order checks, the search resumes one character past each match. Repeated
  // steps such as "COMMIT WORK;" and "SET AUTODDL OFF;" must therefore be separate occurrences, in
  // this order.
  size_t at = 0;
  for (const char* step : steps) {
    const size_t next = script.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << "\n" << script;
    at = next + 1;
  }
  // No AUTODDL statement appears anywhere after U's first ALTER, so U's single change is written
  // without its own transaction block.
  EXPECT_EQ(script.find("AUTODDL", script.find("ALTER TABLE U")), std::string::npos) << script;
  // Each column's statements carry its own risk: --safe keeps one back alone.
  EXPECT_NE(With("ADD ZELTEMP SMALLINT")->DataRisk.find("T.A"), std::string::npos);
  EXPECT_NE(With("UPDATE T SET ZELTEMP1")->DataRisk.find("T.B"), std::string::npos);
  EXPECT_TRUE(With("COLUMN W TYPE")->DataRisk.empty());
  EXPECT_TRUE(With("SET AUTODDL OFF")->DataRisk.empty());
}

TEST_F(FirebirdColumnAlter, NullabilityAndDefaults) {
  struct {
    const char* Label;
    TIBSQLServerVersionType Version;
    bool AllowConversion;
    bool MasterNullable, TargetNullable;
    const char* MasterDefault;
    const char* TargetDefault;
    // Expected is either an executable statement or the text of a warning comment, and With finds
    // either kind.
    const char* Expected;  // statement text, or comment text
    bool Risky;
  } cases[] = {
      {"not null added", st_Firebird_30, false, false, true, "", "",
       "ALTER TABLE T ALTER C SET NOT NULL", true},
      {"not null removed", st_Firebird_30, false, true, false, "", "",
       "ALTER TABLE T ALTER C DROP NOT NULL", false},
      {"default added", st_Firebird_30, false, true, true, "0", "",
       "ALTER TABLE T ALTER COLUMN C SET DEFAULT 0", false},
      {"default changed", st_Firebird_25, false, true, true, "1", "0",
       "ALTER TABLE T ALTER COLUMN C SET DEFAULT 1", false},
      {"default removed", st_Firebird_30, false, true, true, "", "0",
       "ALTER TABLE T ALTER COLUMN C DROP DEFAULT", false},
      {"nullability by system table", st_Firebird_25, true, false, true, "", "",
       "UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = 1 WHERE RDB$FIELD_NAME='C' AND "
       "RDB$RELATION_NAME='T'",
       false},
      {"nullability refused", st_Firebird_25, false, false, true, "", "",
       "cannot change the nullability of T.C", false},
      {"default on InterBase 5 refused", st_InterBase_5x, false, true, true, "1", "",
       "cannot change the default of T.C", false},
  };
  for (const auto& c : cases) {
    Db.Master.Clear();
    Db.Target.Clear();
    Db.Exec.Clear();
    // Version and AllowDataTypeConversion are set per case, overriding the fixture's 3.0 target.
    // For example, on 2.5 with conversion allowed, NOT NULL is written through
    // RDB$RELATION_FIELDS, and without it only a warning remains.
    Db.Target.IBServerOptions->SQLServerVersion = c.Version;
    Db.Target.IBServerOptions->IBCompareOptions->AllowDataTypeConversion = c.AllowConversion;
    // Both sides stay INTEGER, so only nullability or the default differs and no type change can
    // add statements.
    Alter({"C", dtInteger, 0, c.MasterNullable}, {"C", dtInteger, 0, c.TargetNullable},
          [&c](TFldData& m, TFldData& t) {
            m.DefaultValue = c.MasterDefault;
            t.DefaultValue = c.TargetDefault;
          });
    const TStatement* st = With(c.Expected);
    ASSERT_NE(st, nullptr) << c.Label << "\n" << Db.Script();
    EXPECT_EQ(!st->DataRisk.empty(), c.Risky) << c.Label;
    // None of these changes rebuilds the column, whatever the version or option.
    EXPECT_EQ(StatementWith(Db.Exec, "ZELTEMP"), -1) << c.Label;  // nothing rebuilt
  }
}

// On Firebird 2.5 with type conversion allowed, narrowing INTEGER to SMALLINT is written straight
// into RDB$FIELDS. The statement is still risky and no ZELTEMP copy is made.
TEST_F(FirebirdColumnAlter, SystemTablesTakeTheTypeWhenConversionIsAllowed) {
  Db.Target.IBServerOptions->SQLServerVersion = st_Firebird_25;
  Db.Target.IBServerOptions->IBCompareOptions->AllowDataTypeConversion = true;
  Alter({"C", dtSmallInt}, {"C", dtInteger});
  const TStatement* st = With("UPDATE RDB$FIELDS SET RDB$FIELD_LENGTH=2, RDB$FIELD_TYPE=7");
  ASSERT_NE(st, nullptr) << Db.Script();
  EXPECT_NE(st->GetText().find("WHERE RDB$RELATION_NAME='T' AND  RDB$FIELD_NAME='C')"),
            std::string::npos);
  EXPECT_FALSE(st->DataRisk.empty());
  EXPECT_EQ(StatementWith(Db.Exec, "ZELTEMP"), -1);

  // Firebird 3 has read-only system tables: the rows are copied instead.
  Db.Master.Clear();
  Db.Target.Clear();
  Db.Exec.Clear();
  // Only the version changes, to 3.0. With the same pair, no RDB$ statement appears and the rows
  // are copied through ZELTEMP with a CAST.
  Db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  Alter({"C", dtSmallInt}, {"C", dtInteger});
  EXPECT_EQ(StatementWith(Db.Exec, "RDB$"), -1) << Db.Script();
  EXPECT_NE(With("UPDATE T SET ZELTEMP = CAST(C AS SMALLINT)"), nullptr) << Db.Script();
}

// Firebird copies an array as it was stored, bounds and element type with
// it, and converts an element only when it is read; nothing casts an array.
// An array column goes through a temporary column, its values copied as
// they are, where they keep their meaning (same bounds, an element type
// that holds the old one's values); otherwise it is left as it is, with a
// warning that re-creating it would lose its values.
TEST_F(FirebirdColumnAlter, ArraysAreCopiedOnlyWhereTheValuesKeepTheirMeaning) {
  struct {
    const char* Label;
    uint8_t Master, Target;
    // Each side gets exactly one dimension. Added names the temporary column's definition expected
    // in the script, and an empty string means only the warning is expected.
    TDimension MasterBounds, TargetBounds;
    const char* MasterCharset;
    const char* Added;  // the temporary column; empty: only the warning
  } cases[] = {
      {"wider elements", dtBigInt, dtInteger, {1, 3}, {1, 3}, "", "ZELTEMP BIGINT [1:3]"},
      {"same elements written otherwise", dtDecimal, dtNumeric, {1, 3}, {1, 3}, "",
       "ZELTEMP DECIMAL(9,2) [1:3]"},
      {"narrower elements", dtSmallInt, dtInteger, {1, 3}, {1, 3}, "", ""},
      {"more elements", dtInteger, dtInteger, {1, 20}, {1, 10}, "", ""},
      {"shifted bounds", dtInteger, dtInteger, {1, 5}, {0, 4}, "", ""},
      {"text in another character set", dtVarchar, dtVarchar, {1, 2}, {1, 2}, "UTF8", ""},
  };
  // Character set comparison is switched on, so a differing character set counts as a change for
  // the varchar case.
  Db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Db.Master.Clear();
    Db.Target.Clear();
    Db.Exec.Clear();
    // Both columns get length 10, so for text only the character set differs and for other types
    // only the element type or bounds.
    Alter({"C", c.Master, 10}, {"C", c.Target, 10}, [&](TFldData& m, TFldData& t) {
      m.MutExt().Dimensions.push_back(c.MasterBounds);
      t.MutExt().Dimensions.push_back(c.TargetBounds);
      // Decimal and numeric elements get precision 9 and scale 2 on both sides. In "same elements
      // written otherwise" they then differ only by type name.
      for (TFldData* f : {&m, &t})
        if (f->DataType == dtDecimal || f->DataType == dtNumeric) {
          f->Precision = 9;
          f->Scale = 2;
        }
      // Only the varchar case reaches this branch. The target's elements are WIN1252 and the
      // master takes the case's set, UTF8.
      if (m.DataType == dtVarchar) {
        m.CharacterSet = c.MasterCharset;
        t.CharacterSet = "WIN1252";
      }
    });
    const std::string script = Db.Script();
    // A non-empty Added means the array is expected to be copied, so the four copy statements are
    // searched for in order.
    if (*c.Added) {
      size_t at = 0;
      for (const std::string& step :
           {"ALTER TABLE T ADD " + std::string(c.Added) + ";", std::string("UPDATE T SET ZELTEMP = C;"),
            std::string("ALTER TABLE T DROP C;"), std::string("ALTER TABLE T ALTER COLUMN ZELTEMP TO C;")}) {
        at = script.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << script;
      }
      // The copy assigns the array as it is: no CAST anywhere, and the UPDATE carries no data
      // risk.
      EXPECT_EQ(script.find("CAST("), std::string::npos) << script;
      EXPECT_TRUE(With("UPDATE T")->DataRisk.empty());
    } else {
      EXPECT_NE(script.find("WARNING:\nArray column T.C is not changed"), std::string::npos) << script;
      EXPECT_NE(script.find("would lose its values"), std::string::npos) << script;
      // When the array is left alone, every statement that is not a comment must be free of ALTER,
      // so nothing touches the column.
      for (const auto& st : Db.Exec.Statements)
        EXPECT_TRUE(st->Kind == skComment || st->GetText().find("ALTER") == std::string::npos)
            << st->GetText();
    }
  }
}

TEST_F(FirebirdColumnAlter, OldServersAreOnlyCommented) {
  // An InterBase 5 target gets only the warning comment for a VARCHAR(40) to VARCHAR(20) change,
  // with no executable statement.
  Db.Target.IBServerOptions->SQLServerVersion = st_InterBase_5x;
  Alter({"C", dtVarchar, 40}, {"C", dtVarchar, 20});
  ASSERT_EQ(Db.Exec.Count(), 2) << Db.Script();  // the warning and the closing line
  EXPECT_EQ(Db.Exec.GetStatement(0)->Kind, skComment);
  EXPECT_NE(Db.Script().find("Cannot perform safe conversion of T.C"), std::string::npos);
}

TEST_F(FirebirdColumnAlter, ChangedComputedColumnIsDroppedAndAddedOnce) {
  // The computed column's expression differs between master and target, while its name, type and
  // position stay the same.
  TTblData* m = AddTable(Db.Master, "T", {{"A"}, {"C", dtInteger, 0, true, "(A * 2)"}, {"B"}});
  TTblData* t = AddTable(Db.Target, "T", {{"A"}, {"C", dtInteger, 0, true, "(A + 1)"}, {"B"}});
  // In both databases C depends on A, so the dependency graph is the same and only the expression
  // changed.
  AddDependency(&Db.Target, t->Fields[1], t->Fields[0], "", 0, 0);
  AddDependency(&Db.Master, m->Fields[1], m->Fields[0], "", 0, 0);
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  // The computed column is dropped once and added once with the master's expression, the drop
  // coming first, and the master table is marked Changed.
  EXPECT_EQ(StatementsWith(Db.Exec, "ALTER TABLE T DROP C"), 1) << Db.Script();
  EXPECT_EQ(StatementsWith(Db.Exec, "ALTER TABLE T ADD C COMPUTED BY (A * 2)"), 1)
      << Db.Script();
  EXPECT_LT(StatementWith(Db.Exec, "DROP C"), StatementWith(Db.Exec, "ADD C"));
  EXPECT_TRUE(m->Changed);

  // Dropping the column the old expression read does not take the new one.
  Db.Exec.Clear();
  // Running A's dependent drop after phase 21 adds no second DROP C. The master's C still exists
  // so that the addition already scripted is kept.
  t->Fields[0]->DropDependDef();
  EXPECT_EQ(StatementWith(Db.Exec, "DROP C"), -1) << Db.Script();
  EXPECT_TRUE(m->Fields[1]->GetExists());
}

// A computed column that went with a column of its own table comes back
// only after the columns of later tables it reads were replaced: the server
// refuses to drop a column a computed column reads.
TEST_F(FirebirdColumnAlter, ComputedColumnReturnsAfterOtherTablesColumns) {
  // The same expression on both sides reads A's own column K and B's column X. K is narrowed from
  // 20 to 10 and X from INTEGER to SMALLINT, so both columns are replaced by copies.
  const TColSpec computed{"C", dtInteger, 0, true, "(K || (SELECT X FROM B))"};
  TTblData* ma = AddTable(Db.Master, "A", {{"K", dtVarchar, 20}, computed});
  TTblData* ta = AddTable(Db.Target, "A", {{"K", dtVarchar, 10}, computed});
  TTblData* mb = AddTable(Db.Master, "B", {{"X", dtSmallInt}});
  TTblData* tb = AddTable(Db.Target, "B", {{"X", dtInteger}});
  AddDependency(&Db.Master, ma->Fields[1], ma->Fields[0], "", 0, 0);
  AddDependency(&Db.Master, ma->Fields[1], mb->Fields[0], "", 0, 0);
  AddDependency(&Db.Target, ta->Fields[1], ta->Fields[0], "", 0, 0);
  AddDependency(&Db.Target, ta->Fields[1], tb->Fields[0], "", 0, 0);
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  // Both indexes must exist, and X's replacement must come before C is added back, with a single
  // drop of C.
  const int replaced = StatementWith(Db.Exec, "ALTER TABLE B ALTER COLUMN ZELTEMP TO X");
  const int added = StatementWith(Db.Exec, "ALTER TABLE A ADD C COMPUTED BY");
  ASSERT_GE(replaced, 0) << Db.Script();
  ASSERT_GE(added, 0) << Db.Script();
  EXPECT_LT(replaced, added) << Db.Script();
  EXPECT_EQ(StatementsWith(Db.Exec, "ALTER TABLE A DROP C"), 1) << Db.Script();
}

TEST_F(FirebirdColumnAlter, RetypedColumnTakesItsIndexAndKeysFirst) {
  // CODE is narrowed from VARCHAR(12) to VARCHAR(8), so it is copied through ZELTEMP. The same
  // index and unique constraint on CODE exist on both sides.
  AddTable(Db.Master, "T", {{"ID", dtInteger, 0, false}, {"CODE", dtVarchar, 8}});
  AddTable(Db.Target, "T", {{"ID", dtInteger, 0, false}, {"CODE", dtVarchar, 12}});
  for (TObjs* objs : {&Db.Master, &Db.Target}) {
    AddIndex(*objs, "IX_CODE", "T", {{"CODE"}});
    AddConstraint(*objs, ctUnique, "UQ_CODE", "T", {{"CODE"}});
  }
  Db.PairObjects();
  MatchTables(Db.Ctx);
  Db.RunPhase(21);
  // The index and the unique constraint on CODE must both be dropped before the temporary column
  // is added.
  const int dropIdx = StatementWith(Db.Exec, "DROP INDEX IX_CODE");
  const int dropKey = StatementWith(Db.Exec, "DROP CONSTRAINT UQ_CODE");
  const int add = StatementWith(Db.Exec, "ADD ZELTEMP");
  ASSERT_GE(dropIdx, 0) << Db.Script();
  ASSERT_GE(dropKey, 0) << Db.Script();
  EXPECT_LT(dropIdx, add);
  EXPECT_LT(dropKey, add);
  // The statements of the dependents name the column as their cause.
  EXPECT_EQ(Db.Exec.GetStatement(dropIdx)->CauseName, "CODE");
  // The master index is marked as not existing after phase 21, which is what lets phases 28 and 31
  // create it again.
  EXPECT_FALSE(Db.Master.FindIndex("IX_CODE")->GetExists());  // created again later

  // After phases 28 and 31 the index and the constraint are each created exactly once.
  Db.RunPhase(28);
  Db.RunPhase(31);
  EXPECT_EQ(StatementsWith(Db.Exec, "CREATE INDEX IX_CODE"), 1) << Db.Script();
  EXPECT_EQ(StatementsWith(Db.Exec, "ADD CONSTRAINT UQ_CODE"), 1) << Db.Script();
}

// ---- Other dialects ----

TEST(ColumnAlterDialects, StatementsPerDialect) {
  struct {
    const char* Label;
    TServerType Server;
    TColSpec Master, Target;
    // Tweak, when set, adjusts the master and target columns before pairing. Risky says whether
    // the matching statement should carry a data risk.
    std::function<void(TFldData&, TFldData&)> Tweak;
    const char* Expected;
    bool Risky;
  } cases[] = {
      {"Oracle type", srvOracle, {"C", dtVarchar2, 40}, {"C", dtVarchar2, 20}, nullptr,
       "ALTER TABLE T MODIFY(C VARCHAR2(40))", false},
      {"Oracle default", srvOracle, {"C", dtNumber}, {"C", dtNumber},
       [](TFldData& m, TFldData&) { m.DefaultValue = "1"; }, "ALTER TABLE T MODIFY(C DEFAULT 1)",
       false},
      {"Oracle not null", srvOracle, {"C", dtNumber, 0, false}, {"C", dtNumber}, nullptr,
       "ALTER TABLE T MODIFY(C NOT NULL)", true},
      {"MS SQL convertible", srvMSSQL, {"C", dtVarchar, 20}, {"C", dtInteger}, nullptr,
       "ALTER TABLE T ALTER COLUMN C VARCHAR(20) NULL", false},
      {"MS SQL narrowed", srvMSSQL, {"C", dtVarchar, 10, false}, {"C", dtVarchar, 20, false},
       nullptr, "ALTER TABLE T ALTER COLUMN C VARCHAR(10) NOT NULL", true},
      {"MS SQL refused", srvMSSQL, {"C", dtInteger}, {"C", dtDateTime}, nullptr,
       "/* Datatype conversion is not allowed: DATETIME -> INTEGER\r\n"
       "ALTER TABLE T ALTER COLUMN C INTEGER NULL */",
       false},
      {"MS SQL default", srvMSSQL, {"C", dtInteger}, {"C", dtInteger},
       [](TFldData& m, TFldData&) { m.DefaultValue = "0"; }, "ALTER TABLE T ADD DEFAULT 0 FOR C",
       false},
      {"MS SQL rowguidcol", srvMSSQL, {"C", dtUniqueIdentifier}, {"C", dtUniqueIdentifier},
       [](TFldData& m, TFldData&) { m.MutExt().RowGuidCol = true; },
       "ALTER TABLE T ALTER COLUMN C ADD ROWGUIDCOL", false},
      {"MySQL modify", srvMySQL, {"C", dtVarchar, 10}, {"C", dtVarchar, 20}, nullptr,
       "ALTER TABLE T MODIFY COLUMN C VARCHAR(10)", true},
      {"PostgreSQL type", srvPostgreSQL, {"c", dtBigInt}, {"c", dtInteger}, nullptr,
       "ALTER TABLE \"T\" ALTER COLUMN c TYPE bigint USING c::bigint", false},
      {"PostgreSQL default", srvPostgreSQL, {"c", dtInteger}, {"c", dtInteger},
       [](TFldData&, TFldData& t) { t.DefaultValue = "0"; },
       "ALTER TABLE \"T\" ALTER COLUMN c DROP DEFAULT", false},
      {"PostgreSQL not null", srvPostgreSQL, {"c", dtInteger, 0, false}, {"c", dtInteger},
       nullptr, "ALTER TABLE \"T\" ALTER COLUMN c SET NOT NULL", true},
      {"SQL Anywhere type", srvASA, {"C", dtVarchar, 30}, {"C", dtVarchar, 20}, nullptr,
       "ALTER TABLE DBA.T MODIFY C VARCHAR(30)", false},
      {"SQL Anywhere new default", srvASA, {"C", dtInteger}, {"C", dtInteger},
       [](TFldData& m, TFldData&) { m.DefaultValue = "5"; },
       "ALTER TABLE DBA.T ALTER C SET DEFAULT 5", false},
      {"ASE default", srvASE, {"C", dtInteger}, {"C", dtInteger},
       [](TFldData&, TFldData& t) { t.DefaultValue = "5"; }, "ALTER TABLE T REPLACE C DEFAULT NULL",
       false},
  };
  for (const auto& c : cases) {
    // Each case gets its own pair of databases for its server type, and the tables hold only the
    // column under test, so it is Fields[0].
    TTwoDbs db(c.Server);
    TTblData* m = AddTable(db.Master, "T", {c.Master});
    TTblData* t = AddTable(db.Target, "T", {c.Target});
    // The SQL Anywhere cases give both tables the owner DBA, which appears in their statements as
    // DBA.T.
    if (c.Server == srvASA) m->Owner = t->Owner = "DBA";
    if (c.Tweak) c.Tweak(*m->Fields[0], *t->Fields[0]);
    db.PairObjects();
    MatchTables(db.Ctx);
    // AlterColumns is called directly rather than through a numbered phase, so only the column
    // statements are written.
    AlterColumns(db.Ctx);
    const int i = StatementWith(db.Exec, c.Expected);
    ASSERT_GE(i, 0) << c.Label << "\n" << db.Script();
    EXPECT_EQ(!db.Exec.GetStatement(i)->DataRisk.empty(), c.Risky) << c.Label;
  }
}

TEST(ColumnAlterDialects, MySQLColumnOrderFix) {
  TTwoDbs db(srvMySQL);
  // The master order is C, A, B, D and the target's is A, B, C, D. Moving C first yields C, A, B,
  // D, and B's retyping is written as a separate MODIFY with no move.
  AddTable(db.Master, "T", {{"C"}, {"A"}, {"B", dtVarchar, 20}, {"D"}});
  AddTable(db.Target, "T", {{"A"}, {"B", dtVarchar, 10}, {"C"}, {"D"}});
  db.PairObjects();
  MatchTables(db.Ctx);
  AlterColumns(db.Ctx);
  // C moves to the front; the others fall into place; B's new definition
  // is written once, with its move or without.
  EXPECT_EQ(db.Script(),
            "ALTER TABLE T MODIFY COLUMN C INTEGER FIRST;\n\n"
            "ALTER TABLE T MODIFY COLUMN B VARCHAR(20);\n");

  TTwoDbs swapped(srvMySQL);
  // The master order is B, C, A and the target's A, B, C. B FIRST gives B, A, C, then C AFTER B
  // gives B, C, A.
  AddTable(swapped.Master, "T", {{"B"}, {"C"}, {"A"}});
  AddTable(swapped.Target, "T", {{"A"}, {"B"}, {"C"}});
  swapped.PairObjects();
  MatchTables(swapped.Ctx);
  AlterColumns(swapped.Ctx);
  EXPECT_EQ(swapped.Script(),
            "ALTER TABLE T MODIFY COLUMN B INTEGER FIRST;\n\n"
            "ALTER TABLE T MODIFY COLUMN C INTEGER AFTER B;\n");

  // With a column added (after C, the nearest column before it that is
  // there) and one dropped later, the others still take the master's order.
  TTwoDbs grown(srvMySQL);
  // N exists only in the master and X only in the target. The expected script moves C first and
  // places N after C, leaving A and B to fall into order once X is gone.
  AddTable(grown.Master, "T", {{"C"}, {"N"}, {"A"}, {"B"}});
  AddTable(grown.Target, "T", {{"A"}, {"B"}, {"X"}, {"C"}});
  grown.PairObjects();
  MatchTables(grown.Ctx);
  AlterColumns(grown.Ctx);
  EXPECT_EQ(grown.Script(),
            "ALTER TABLE T MODIFY COLUMN C INTEGER FIRST;\n\n"
            "ALTER TABLE T MODIFY COLUMN N INTEGER AFTER C;\n");
}

// MariaDB cannot MODIFY a generated column between VIRTUAL and STORED: it is
// dropped and added again in its place. A column that takes its table's
// character set is modified when the table's default changes, which leaves
// the columns as they are.
TEST(ColumnAlterDialects, MySQLGeneratedColumnsAndTableCharsets) {
  TTwoDbs db(srvMySQL);
  TTblData* m = AddTable(db.Master, "T",
                         {{"A"}, {"G", dtInteger, 0, true, "(A * 2)"}, {"B"}, {"V", dtVarchar, 10},
                          {"W", dtVarchar, 10}});
  TTblData* t = AddTable(db.Target, "T",
                         {{"A"}, {"G", dtInteger, 0, true, "(A * 2)"}, {"B"}, {"V", dtVarchar, 10},
                          {"W", dtVarchar, 10}});
  // Only the master's G is marked persisted, so G differs between master and target in being
  // stored. The expected script drops G and adds it back as STORED after A, never modifying it.
  m->Fields[1]->MutExt().Persisted = true;
  // W has its own character set on both sides, so the table's default changing from utf8mb4 to
  // latin1 leaves it alone. V takes the table's set and is modified once.
  m->Fields[4]->CharacterSet = t->Fields[4]->CharacterSet = "ascii";  // a set of its own
  m->MySQLOptions.Mut().DefaultCharset = "latin1";
  t->MySQLOptions.Mut().DefaultCharset = "utf8mb4";
  db.PairObjects();
  MatchTables(db.Ctx);
  db.RunPhase(21);
  const std::string script = db.Script();
  const int drop = StatementWith(db.Exec, "DROP G");
  const int add = StatementWith(db.Exec, "ADD G INTEGER GENERATED ALWAYS AS (A * 2) STORED AFTER A");
  ASSERT_GE(drop, 0) << script;
  EXPECT_LT(drop, add) << script;
  EXPECT_EQ(StatementsWith(db.Exec, "MODIFY COLUMN G"), 0) << script;
  EXPECT_EQ(StatementsWith(db.Exec, "MODIFY COLUMN V VARCHAR(10)"), 1) << script;
  EXPECT_EQ(StatementsWith(db.Exec, "MODIFY COLUMN W"), 0) << script;
  EXPECT_EQ(StatementsWith(db.Exec, "MODIFY COLUMN B"), 0) << script;
}

// ---- MS SQL re-creation for column order ----

class MSSQLRecreation : public testing::Test {
 protected:
  MSSQLRecreation() : Db(srvMSSQL) {
    // Table re-creation for column order happens only with this target option on; the second test
    // turns it off and expects no statements.
    Db.Target.MSSQLServerOptions->MSSQLCompareOptions->UpdateColumnPosition = true;
  }
  TTwoDbs Db;
};

TEST_F(MSSQLRecreation, CopyKeepsRowsAndRestoresIndexes) {
  // The master has ID, B, A and the target ID, A, B, with ID an identity column and an index on A
  // on both sides.
  TTblData* m = AddTable(Db.Master, "T", {{"ID", dtInteger, 0, false}, {"B"}, {"A"}});
  AddTable(Db.Target, "T", {{"ID", dtInteger, 0, false}, {"A"}, {"B"}});
  m->Fields[0]->MutExt().Identity = true;
  for (TObjs* objs : {&Db.Master, &Db.Target}) AddIndex(*objs, "IX_A", "T", {{"A"}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  // CheckColumnOrder marks the master table Changed for the differing order, and
  // RecreateTablesForColumnOrder then rebuilds it.
  CheckColumnOrder(Db.Ctx);
  ASSERT_TRUE(m->Changed);
  RecreateTablesForColumnOrder(Db.Ctx);
  const std::string script = Db.Script();
  // The rows go into kvt$T and back into the new T in the master's column order, with
  // IDENTITY_INSERT switched on around each copy. The index is dropped first and created once at
  // the end.
  const char* steps[] = {
      "DROP INDEX",
      "CREATE TABLE kvt$T",
      "SET IDENTITY_INSERT kvt$T ON;",
      "insert into kvt$T(ID, B, A)\nselect ID, B, A from T;",
      "SET IDENTITY_INSERT kvt$T OFF;",
      "DROP TABLE T;",
      "CREATE TABLE T(ID INTEGER IDENTITY NOT NULL",
      "SET IDENTITY_INSERT T ON;",
      "insert into T(ID, B, A)\nselect ID, B, A from kvt$T;",
      "SET IDENTITY_INSERT T OFF;",
      "DROP TABLE kvt$T;",
      "CREATE INDEX IX_A",
  };
  size_t at = 0;
  for (const char* step : steps) {
    const size_t next = script.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << "\n" << script;
    at = next;
  }
  EXPECT_EQ(StatementsWith(Db.Exec, "CREATE INDEX IX_A"), 1);
  // After re-creation the master table is no longer marked Changed and still exists.
  EXPECT_FALSE(m->Changed);
  EXPECT_TRUE(m->GetExists());
}

TEST_F(MSSQLRecreation, NoIdentityNoIdentityInsertAndOnlyWithTheOption) {
  TTblData* m = AddTable(Db.Master, "T", {{"B"}, {"A"}});
  AddTable(Db.Target, "T", {{"A"}, {"B"}});
  Db.PairObjects();
  MatchTables(Db.Ctx);
  CheckColumnOrder(Db.Ctx);
  RecreateTablesForColumnOrder(Db.Ctx);
  // Without an identity column, no IDENTITY_INSERT statement is written and the copy lists the
  // columns in master order.
  EXPECT_EQ(StatementWith(Db.Exec, "IDENTITY_INSERT"), -1) << Db.Script();
  EXPECT_GE(StatementWith(Db.Exec, "insert into kvt$T(B, A)"), 0) << Db.Script();

  Db.Exec.Clear();
  // The table is marked Changed again but the option is off, so re-creation writes nothing.
  m->SetChanged(true);
  Db.Target.MSSQLServerOptions->MSSQLCompareOptions->UpdateColumnPosition = false;
  RecreateTablesForColumnOrder(Db.Ctx);
  EXPECT_EQ(Db.Exec.Count(), 0);
}

}  // namespace
