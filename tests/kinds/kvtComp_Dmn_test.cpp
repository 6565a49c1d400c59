// Domains, user types and conversions: DDL per dialect, the Firebird
// alteration texts and their change notes, the dependency walks around a
// changed or vanished domain, and the phases.
#include <gtest/gtest.h>

#include <functional>

#include "kinds/kvtComp_Dmn.h"
#include "kvtBodyKindsFixture.h"
#include "kvtKeysFixture.h"

namespace {

// Builds a domain with the given base type and length, hands it to objs through AddObj, and
// returns a pointer to it. The pointer is read before the hand-over, so it does not depend on what
// AddObj leaves in d. Every other field of the base field keeps its default; for example, the SQL
// Anywhere case below gets its INTEGER only from the dtInteger passed here.
TDmnData* AddDomain(TObjs& objs, const std::string& name, uint8_t type, int32_t length = 0) {
  auto d = std::make_unique<TDmnData>(&objs);
  d->SetName(name);
  d->BaseField->DataType = type;
  d->BaseField->Length = length;
  TDmnData* raw = d.get();
  objs.AddObj(d, true);
  return raw;
}

// A table column typed by `domain`, recorded as its user the way the parser does.
TFldData* TypeColumn(TObjs& objs, TTblData* table, const std::string& column, TDmnData* domain) {
  // The column must already exist: the result of FindField is used without a check.
  TFldData* c = table->FindField(column);
  c->DataType = dtDomain;
  c->DomainName = domain->Name;
  // The dependency record is what later lets the domain's alteration and drop find this column as
  // a user of the domain. Setting DataType and DomainName alone would not link them.
  AddDependency(&objs, c, domain, "", 0, 0);
  return c;
}

// ---------------------------------------------------------------------------
// DDL texts

struct TDmnTextCase {
  // Label only documents the case; the instantiation names each test by its index.
  const char* Label;
  TServerType Server;
  // Runs after the test has made an integer domain named D, so Setup only states how the case
  // differs from that.
  std::function<void(TDmnData&)> Setup;
  const char* Create;
  const char* Drop;
};

// Each row gives a dialect, the changes to a plain integer domain D, and the exact CREATE and DROP
// texts expected for it.
const TDmnTextCase kDmnTexts[] = {
    {"Firebird domain keeps charset, default, null, check, collation", srvInterBase,
     [](TDmnData& d) {
       TFldData& f = *d.BaseField;
       // Collation is set here, yet the expected text places COLLATE after CHECK, at the end of
       // the statement.
       f.DataType = dtVarchar;
       f.Length = 60;
       f.CharacterSet = "WIN1252";
       f.Collation = "PXW_INTL";
       f.DefaultValue = "'x'";
       f.Nullable = false;
       f.CheckExpression = "(VALUE <> '')";
     },
     "CREATE DOMAIN D AS VARCHAR(60) CHARACTER SET WIN1252 DEFAULT 'x' NOT NULL "
     "CHECK (VALUE <> '') COLLATE PXW_INTL",
     "/* Drop: D (TDmnData) */\r\nDROP DOMAIN D"},
    {"Firebird blob domain", srvInterBase,
     [](TDmnData& d) {
       d.BaseField->DataType = dtBlob;
       d.BaseField->SubType = 1;
       d.BaseField->SegmentSize = 100;
     },
     "CREATE DOMAIN D AS BLOB SUB_TYPE 1 SEGMENT SIZE 100",
     "/* Drop: D (TDmnData) */\r\nDROP DOMAIN D"},
    {"SQL Anywhere domain", srvASA, [](TDmnData& d) { d.BaseField->Nullable = false; },
     "CREATE DOMAIN D INTEGER NOT NULL", "/* Drop: D (TDmnData) */\r\nDROP DOMAIN D"},
    {"MS SQL sp_addtype", srvMSSQL,
     [](TDmnData& d) {
       // TypeText is passed to sp_addtype word for word as its second argument. Nullability
       // becomes the third argument.
       d.TypeText = "varchar(10)";
       d.BaseField->Nullable = false;
     },
     "EXEC sp_addtype N'D', N'varchar(10)', N'NOT NULL'", "DROP TYPE dbo.D"},
    {"MS SQL CREATE TYPE FROM", srvMSSQL, [](TDmnData& d) { d.FromType = true; },
     "CREATE TYPE dbo.D FROM INTEGER NULL", "DROP TYPE dbo.D"},
    {"MS SQL XML schema collection", srvMSSQL,
     [](TDmnData& d) {
       // This TypeText switches the output to an XML schema collection, whose body is the quoted
       // N'' literal.
       d.TypeText = "XML SCHEMA COLLECTION";
       d.SetBody("<xsd:schema/>");
     },
     "CREATE XML SCHEMA COLLECTION dbo.D AS N'<xsd:schema/>'", "DROP XML SCHEMA COLLECTION dbo.D"},
    {"ASE sp_addtype", srvASE, [](TDmnData& d) { d.TypeText = "int"; },
     "EXEC sp_addtype N'D', N'int', N'NULL'", "exec sp_droptype 'D'"},
    {"PostgreSQL domain", srvPostgreSQL,
     [](TDmnData& d) {
       // Lower-case name and schema: the PostgreSQL texts use the schema-qualified name as given.
       d.SetName("d");
       d.Schema = "s";
       d.BaseField->CheckExpression = "(VALUE > 0)";
     },
     "CREATE DOMAIN s.d integer CHECK(VALUE > 0)", "DROP DOMAIN s.d"},
    {"PostgreSQL base type", srvPostgreSQL,
     [](TDmnData& d) {
       d.SetName("t");
       // Only the options set here are chosen by the case. ALIGNMENT = int4 and STORAGE = plain
       // still appear in the expected text, so they are written even when left unset.
       TPGTypeOptions& o = *d.PGOptions;
       o.IsBaseType = true;
       o.Input = "t_in";
       o.Output = "t_out";
       o.InternalLength = 16;
       o.PassedByValue = true;
       o.Delimiter = ",";
     },
     "CREATE TYPE t(\r\nINPUT = t_in,\r\nOUTPUT = t_out,\r\nINTERNALLENGTH = 16,\r\n"
     "PASSEDBYVALUE,\r\n"
     "ALIGNMENT = int4,\r\nSTORAGE = plain,\r\nDELIMITER = ',')",
     "DROP TYPE t"},
    {"Oracle VARRAY", srvOracle,
     [](TDmnData& d) {
       // VarrayLimit becomes the bound in VARRAY(10), and the base field gives the element type.
       d.TypeKind = tyVarray;
       d.VarrayLimit = 10;
       d.BaseField->DataType = dtVarchar2;
       d.BaseField->Length = 20;
     },
     "CREATE OR REPLACE TYPE D AS VARRAY(10) OF VARCHAR2(20)", "DROP TYPE D"},
    {"Oracle IS TABLE OF with directive", srvOracle,
     [](TDmnData& d) {
       d.TypeKind = tyTableOfIs;
       d.BaseField->DataType = dtNumber;
       // The directive is appended on its own line after the type body.
       d.Directive->NotFinal = true;
     },
     "CREATE OR REPLACE TYPE D IS TABLE OF NUMBER\r\n   NOT FINAL", "DROP TYPE D"},
};

class DomainText : public testing::TestWithParam<TDmnTextCase> {};

// A fresh TObjs is used for each case, so one case's settings cannot reach another.
TEST_P(DomainText, CreateAndDrop) {
  const TDmnTextCase& c = GetParam();
  TObjs objs;
  objs.SetServerType(c.Server);
  // The version is set only for MS SQL. It changes the drop text: without it, the
  // MSSQL2000DropsWithSpDroptype test below gets sp_droptype instead of DROP TYPE.
  if (c.Server == srvMSSQL) objs.MSSQLServerOptions->SQLServerVersion = st_MSSQL2008;
  TDmnData* d = AddDomain(objs, "D", dtInteger);
  // The MS SQL texts qualify the name with dbo in CREATE TYPE and DROP TYPE, but sp_addtype gets
  // the bare N'D'.
  if (c.Server == srvMSSQL) d->Schema = "dbo";
  c.Setup(*d);
  EXPECT_EQ(d->GetCreateSQL(), c.Create);
  EXPECT_EQ(d->GetDropSQL(), c.Drop);
}

// Labels contain spaces, which GoogleTest does not accept in parameter names, so each case is
// named Case plus its index.
INSTANTIATE_TEST_SUITE_P(AllDialects, DomainText, testing::ValuesIn(kDmnTexts),
                         [](const testing::TestParamInfo<TDmnTextCase>& i) {
                           return "Case" + std::to_string(i.index);
                         });

// Attributes make up the AS OBJECT list. AddedAttributes are written separately, as an ALTER TYPE
// ... ADD ATTRIBUTE after a blank line, and Cascade appends CASCADE to that ALTER.
TEST(DomainText, OracleObjectTypeListsAttributesAndAddedOnes) {
  TObjs objs;
  objs.SetServerType(srvOracle);
  TDmnData* d = AddDomain(objs, "PT", dtUnknown);
  d->TypeKind = tyObject;
  // TypeOid comes out as the quoted OID clause between the name and AS OBJECT.
  d->TypeOid = "ABC";
  for (const char* n : {"X", "Y"}) {
    auto f = std::make_unique<TFldData>(&objs, d);
    f->SetName(n);
    f->DataType = dtNumber;
    d->Attributes.Add(n, std::move(f));
  }
  auto z = std::make_unique<TFldData>(&objs, d);
  z->SetName("Z");
  z->DataType = dtNumber;
  d->AddedAttributes.Add("Z", std::move(z));
  d->Cascade = true;
  EXPECT_EQ(d->GetCreateSQL(),
            "CREATE OR REPLACE TYPE PT\r\n OID 'ABC'\r\n AS OBJECT\r\n  (X NUMBER,\r\n   Y NUMBER);"
            "\r\n\r\nALTER TYPE PT ADD ATTRIBUTE\r\n  (Z NUMBER)\r\n   CASCADE");
}

// No version is set here, unlike in the parameterised test, and no schema is set; the drop then
// uses sp_droptype with the bare name.
TEST(DomainText, MSSQL2000DropsWithSpDroptype) {
  TObjs objs;
  objs.SetServerType(srvMSSQL);
  TDmnData* d = AddDomain(objs, "D", dtInteger);
  EXPECT_EQ(d->GetDropSQL(), "exec sp_droptype 'D'");
}

// The conversion's function name is qualified with the conversion's own schema in the FROM clause.
TEST(ConversionText, CreateAndDrop) {
  TObjs objs;
  objs.SetServerType(srvPostgreSQL);
  TCnvData c(&objs);
  c.SetName("latin_to_utf");
  c.Schema = "public";
  c.SourceEncoding = "LATIN1";
  c.DestEncoding = "UTF8";
  c.FunctionName = "iso8859_1_to_utf8";
  EXPECT_EQ(c.GetCreateSQL(),
            "CREATE CONVERSION public.latin_to_utf FOR 'LATIN1' TO 'UTF8' FROM "
            "public.iso8859_1_to_utf8");
  c.IsDefault = true;
  // 26 is the length of "CREATE DEFAULT CONVERSION " with its trailing space, so only the added
  // DEFAULT keyword is checked here.
  EXPECT_EQ(c.GetCreateSQL().substr(0, 26), "CREATE DEFAULT CONVERSION ");
  EXPECT_EQ(c.GetDropSQL(), "DROP CONVERSION public.latin_to_utf");
}

// ---------------------------------------------------------------------------
// Firebird alteration

struct TAlterCase {
  // Label only documents the case; tests are named by index.
  const char* Label;
  // Set on the target's options, because AlterDomains writes for the target server.
  TIBSQLServerVersionType Version;
  bool AllowConversion;
  // m is the master's base field (the wanted state) and t is the target's (the current state).
  // Both start as INTEGER.
  std::function<void(TFldData& m, TFldData& t)> Setup;
  std::vector<std::string> Statements;  // statement texts, comments left out
  // For example, "check replaced" writes two statements but one note, so it sets 1. Cases writing
  // nothing have zero statements and so expect zero notes.
  int Notes = -1;                        // change notes; -1: one per statement
};

// Each row shows how AlterDomains, for one Firebird or InterBase version, turns a difference
// between the master's and the target's domain D into statements.
const TAlterCase kAlterCases[] = {
    {"widening is ALTER DOMAIN TYPE", st_Firebird_30, false,
     [](TFldData& m, TFldData& t) {
       m.DataType = t.DataType = dtVarchar;
       m.Length = 60;
       t.Length = 25;
     },
     {"ALTER DOMAIN D TYPE VARCHAR(60)"}},
    {"narrowing without conversion is left to the server", st_Firebird_25, false,
     [](TFldData& m, TFldData& t) {
       // Same shape as the next case, but with conversion off: ALTER DOMAIN TYPE is written and
       // the server decides whether to accept the shorter length.
       m.DataType = t.DataType = dtVarchar;
       m.Length = 10;
       t.Length = 25;
     },
     {"ALTER DOMAIN D TYPE VARCHAR(10)"}},
    {"narrowing with conversion rewrites RDB$FIELDS", st_Firebird_25, true,
     [](TFldData& m, TFldData& t) {
       // With conversion allowed, the shorter length is written directly into the system table:
       // both the byte length and the character length become 10.
       m.DataType = t.DataType = dtVarchar;
       m.Length = 10;
       t.Length = 25;
     },
     {"UPDATE RDB$FIELDS SET RDB$FIELD_LENGTH=10, RDB$CHARACTER_LENGTH=10\r\n"
      "  WHERE RDB$FIELD_NAME='D'"}},
    {"widening on Firebird 3 names the character set the domain keeps", st_Firebird_30, false,
     [](TFldData& m, TFldData& t) {
       m.DataType = t.DataType = dtVarchar;
       m.Length = 25;
       t.Length = 10;
       m.CharacterSet = t.CharacterSet = "UTF8";
     },
     {"ALTER DOMAIN D TYPE VARCHAR(25) CHARACTER SET UTF8"}},
    {"old server rewrites the length even when widening", st_InterBase_5x, true,
     [](TFldData& m, TFldData& t) {
       // The master's UNICODE_FSS sets the byte length: 30 characters become RDB$FIELD_LENGTH=90,
       // three bytes per character, while RDB$CHARACTER_LENGTH stays 30.
       m.DataType = t.DataType = dtChar;
       m.Length = 30;
       t.Length = 20;
       m.CharacterSet = "UNICODE_FSS";
     },
     {"UPDATE RDB$FIELDS SET RDB$FIELD_LENGTH=90, RDB$CHARACTER_LENGTH=30\r\n"
      "  WHERE RDB$FIELD_NAME='D'"}},
    {"old server changes a numeric scale in RDB$FIELDS", st_InterBase_5x, false,
     [](TFldData& m, TFldData& t) {
       // Scale 3 is stored negated, so the statement writes RDB$FIELD_SCALE = -3. Precision is
       // equal on both sides and is not touched.
       m.DataType = t.DataType = dtNumeric;
       m.Precision = t.Precision = 9;
       m.Scale = 3;
       t.Scale = 2;
     },
     {"UPDATE RDB$FIELDS SET RDB$FIELD_SCALE = -3\r\n  WHERE RDB$FIELD_NAME = 'D'"}},
    {"old server changes a date type in RDB$FIELDS", st_InterBase_5x, false,
     [](TFldData& m, TFldData& t) {
       m.DataType = dtTimestamp;
       t.DataType = dtDate;
     },
     {"UPDATE RDB$FIELDS SET RDB$FIELD_TYPE=35\r\n  WHERE RDB$FIELD_NAME = 'D'"}},
    {"other type changes are ALTER DOMAIN TYPE", st_Firebird_25, false,
     [](TFldData& m, TFldData& t) {
       m.DataType = dtBigInt;
       t.DataType = dtInteger;
     },
     {"ALTER DOMAIN D TYPE BIGINT"}},
    {"check replaced", st_Firebird_30, false,
     [](TFldData& m, TFldData& t) {
       // A replaced check becomes two statements, a drop and an add, but counts as one change with
       // a single note.
       m.CheckExpression = "(VALUE > 0)";
       t.CheckExpression = "(VALUE >= 0)";
     },
     {"ALTER DOMAIN D DROP CONSTRAINT", "ALTER DOMAIN D ADD CHECK (VALUE > 0)"},
     1},
    {"check removed", st_Firebird_30, false,
     [](TFldData&, TFldData& t) { t.CheckExpression = "(VALUE >= 0)"; },
     {"ALTER DOMAIN D DROP CONSTRAINT"}},
    {"check changed on InterBase 5 goes through ZEL$TEMP", st_InterBase_5x, false,
     [](TFldData& m, TFldData&) { m.CheckExpression = "(VALUE > 0)"; },
     {"CREATE DOMAIN ZEL$TEMP AS INTEGER CHECK (VALUE > 0)",
      "Update RDB$Fields set Rdb$Validation_Source =\r\n(Select Rdb$Validation_Source from "
      "Rdb$Fields where Rdb$Field_Name='ZEL$TEMP'),\r\nRdb$Validation_BLR =\r\n(Select "
      "Rdb$Validation_BLR from Rdb$Fields where Rdb$Field_Name='ZEL$TEMP')\r\nwhere "
      "RDB$FIELD_NAME='D'",
      "DROP DOMAIN ZEL$TEMP"},
     1},
    {"default set and dropped", st_Firebird_25, false,
     [](TFldData& m, TFldData& t) {
       // Despite the label, only SET DEFAULT is written: the new default replaces the old one
       // without a separate drop.
       m.DefaultValue = "1";
       t.DefaultValue = "0";
     },
     {"ALTER DOMAIN D SET DEFAULT 1"}},
    {"default dropped", st_Firebird_25, false, [](TFldData&, TFldData& t) { t.DefaultValue = "0"; },
     {"ALTER DOMAIN D DROP DEFAULT"}},
    {"default changed on InterBase 4 goes through ZEL$TEMP", st_InterBase_4x, false,
     [](TFldData& m, TFldData&) { m.DefaultValue = "7"; },
     {"CREATE DOMAIN ZEL$TEMP AS INTEGER DEFAULT 7",
      "Update RDB$Fields set Rdb$Default_Source =\r\n(Select Rdb$Default_Source from Rdb$Fields "
      "where Rdb$Field_Name='ZEL$TEMP'),\r\nRdb$Default_Value =\r\n(Select Rdb$Default_Value from "
      "Rdb$Fields where Rdb$Field_Name='ZEL$TEMP')\r\nwhere RDB$FIELD_NAME='D'",
      "DROP DOMAIN ZEL$TEMP"},
     1},
    {"NOT NULL on Firebird 3", st_Firebird_30, false,
     [](TFldData& m, TFldData&) { m.Nullable = false; }, {"ALTER DOMAIN D SET NOT NULL"}},
    {"NULL again on Firebird 3", st_Firebird_30, false,
     [](TFldData&, TFldData& t) { t.Nullable = false; }, {"ALTER DOMAIN D DROP NOT NULL"}},
    {"NOT NULL before Firebird 3 with conversion", st_Firebird_25, true,
     [](TFldData& m, TFldData&) { m.Nullable = false; },
     {"Update Rdb$Fields set Rdb$Null_Flag = 1\r\nwhere Rdb$Field_Name='D'"}},
    {"NOT NULL before Firebird 3 without conversion: nothing", st_Firebird_25, false,
     [](TFldData& m, TFldData&) { m.Nullable = false; }, {}},
    {"blob sub-type and segment before Firebird 3", st_Firebird_25, false,
     [](TFldData& m, TFldData& t) {
       // Sub-type and segment length are changed by two separate system-table updates, each with
       // its own note.
       m.DataType = t.DataType = dtBlob;
       m.SubType = 1;
       m.SegmentSize = 100;
       t.SegmentSize = 80;
     },
     {"Update Rdb$Fields set RDB$FIELD_SUB_TYPE = 1\r\nwhere Rdb$Field_Name='D'",
      "Update Rdb$Fields set RDB$SEGMENT_LENGTH = 100\r\nwhere Rdb$Field_Name='D'"}},
    {"unchanged blob segment: 0 and 80 are the default", st_Firebird_25, false,
     [](TFldData& m, TFldData& t) {
       // The master's segment size stays 0. It is treated as equal to the target's 80, so nothing
       // is written.
       m.DataType = t.DataType = dtBlob;
       t.SegmentSize = 80;
     },
     {}},
};

class DomainAlter : public testing::TestWithParam<TAlterCase> {};

TEST_P(DomainAlter, StatementsAndOneNoteEach) {
  const TAlterCase& c = GetParam();
  // Both databases are InterBase-dialect object sets with a shared compare context. The options
  // that matter go on the Target.
  TTwoDbs db(srvInterBase);
  db.Target.IBServerOptions->SQLServerVersion = c.Version;
  db.Target.IBServerOptions->IBCompareOptions->AllowDataTypeConversion = c.AllowConversion;
  TStringList notes;
  // Notes are collected only when ChangeNotes points at a list.
  db.Ctx.ChangeNotes = &notes;
  TDmnData* m = AddDomain(db.Master, "D", dtInteger);
  TDmnData* t = AddDomain(db.Target, "D", dtInteger);
  c.Setup(*m->BaseField, *t->BaseField);
  // PairObjects must run before AlterDomains, which works on the paired master and target domains.
  db.PairObjects();
  AlterDomains(db.Ctx);

  std::vector<std::string> texts;
  for (const auto& st : db.Exec.Statements) {
    // Comment statements (the section header and the notes' comments) are left out of the compared
    // texts.
    if (st->Kind == skComment) continue;
    EXPECT_EQ(st->Action, saAlter);
    EXPECT_EQ(st->ObjType, dboDomain);
    EXPECT_EQ(st->ObjName, "D");
    std::string text = st->GetText();
    // GetText ends each statement with CR LF; dropping the last two characters leaves the bare
    // statement for comparison.
    texts.push_back(text.substr(0, text.size() - 2));  // CR LF
  }
  EXPECT_EQ(texts, c.Statements);
  // One note per change, naming the domain and carrying the statement it describes.
  for (const std::string& n : notes) {
    EXPECT_NE(n.find("Domain D"), std::string::npos) << n;
    bool carries = false;
    // A note counts as carrying a statement when any compared text appears inside it. For example,
    // the single note of "check replaced" only needs to hold one of its two statements.
    for (const std::string& s : texts) carries = carries || n.find(s) != std::string::npos;
    EXPECT_TRUE(carries) << n;
  }
  EXPECT_EQ(notes.size(), c.Notes < 0 ? texts.size() : static_cast<size_t>(c.Notes));
  if (!texts.empty()) {
    // Whenever anything is written, the first statement is the section header. That is why a case
    // that writes nothing also has no header.
    EXPECT_EQ(db.Exec.GetStatement(0)->GetText(), "/* Alter Domains... */\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Firebird, DomainAlter, testing::ValuesIn(kAlterCases),
                         [](const testing::TestParamInfo<TAlterCase>& i) {
                           return "Case" + std::to_string(i.index);
                         });

TEST(DomainAlter, CharacterSetAndCollationOnlyWhenCompared) {
  // Only the compare option and the version differ between runs. Master UTF8 against target
  // WIN1252 with PXW_INTL is the difference in every run.
  auto run = [](TIBSQLServerVersionType version, bool compare) {
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = version;
    db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = compare;
    TDmnData* m = AddDomain(db.Master, "D", dtVarchar, 10);
    TDmnData* t = AddDomain(db.Target, "D", dtVarchar, 10);
    m->BaseField->CharacterSet = "UTF8";
    t->BaseField->CharacterSet = "WIN1252";
    t->BaseField->Collation = "PXW_INTL";
    db.PairObjects();
    AlterDomains(db.Ctx);
    return db.Script();
  };
  // With FldCharsetCompare off, the character set and collation differences are ignored entirely.
  EXPECT_EQ(run(st_Firebird_25, false), "");
  // Before Firebird 3, the character set ID is looked up by name in Rdb$Character_Sets. The
  // collation ID is set to NULL because the master domain has no collation.
  EXPECT_EQ(run(st_Firebird_25, true),
            "/* Alter Domains... */\n"
            "Update Rdb$Fields set Rdb$Character_Set_ID =\n"
            "(Select C.Rdb$Character_Set_ID from Rdb$Character_Sets C\n"
            "where C.Rdb$Character_Set_Name='UTF8')\nwhere Rdb$Field_Name='D';\n\n"
            "Update Rdb$Fields set Rdb$Collation_ID = NULL\nwhere Rdb$Field_Name = 'D';\n\n");
  // Firebird 3 refuses system-table updates; TYPE carries the character set.
  EXPECT_EQ(run(st_Firebird_30, true),
            "/* Alter Domains... */\nALTER DOMAIN D TYPE VARCHAR(10) CHARACTER SET UTF8;\n\n");
}

TEST(DomainAlter, Firebird3NamesTheDatabaseCharacterSetOnlyWhenKnown) {
  // The master domain names no character set, so its character set is the database's. What is
  // written depends on whether DBCharSet is known.
  auto run = [](const char* dbCharset) {
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = true;
    db.Target.IBServerOptions->DBCharSet = dbCharset;
    AddDomain(db.Master, "D", dtVarchar, 10);  // in the database's character set
    AddDomain(db.Target, "D", dtVarchar, 10)->BaseField->CharacterSet = "WIN1252";
    db.PairObjects();
    AlterDomains(db.Ctx);
    return db.Script();
  };
  EXPECT_EQ(run("UTF8"),
            "/* Alter Domains... */\nALTER DOMAIN D TYPE VARCHAR(10) CHARACTER SET UTF8;\n\n");
  // Guessing NONE would change the data's character set for real.
  EXPECT_EQ(run(""),
            "/* Alter Domains... */\n/* Alter Domain: D - character set WIN1252 -> the database's, "
            "which is not known: not changed */\n");
}

// Firebird 3 changes a collation only by creating the domain again: its
// columns step off it and back on, what uses them goes first.
TEST(DomainAlter, Firebird3RecreatesADomainForACollation) {
  // Both sides have the same NOT NULL ISO8859_1 domain typing T.NAME, with an index on NAME; only
  // the master has collation FR_FR.
  TTwoDbs db(srvInterBase);
  db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = true;
  TStringList notes;
  db.Ctx.ChangeNotes = &notes;
  for (TObjs* o : {&db.Master, &db.Target}) {
    TDmnData* d = AddDomain(*o, "D", dtVarchar, 20);
    d->BaseField->CharacterSet = "ISO8859_1";
    d->BaseField->Nullable = false;
    if (o == &db.Master) d->BaseField->Collation = "FR_FR";
    TTblData* t = AddTable(*o, "T", {{"ID"}, {"NAME"}});
    TypeColumn(*o, t, "NAME", d);
    AddIndex(*o, "IX_NAME", "T", {{"NAME"}});
  }
  // Prepare pairs the objects and builds the dependency data that the column and index walks below
  // rely on.
  Prepare(db);
  AlterDomains(db.Ctx);
  // The index goes first, then NAME takes the domain's plain type, D is dropped and re-created,
  // and NAME is put back on D. The whole re-creation gets a single note.
  const std::vector<std::string> steps = {"drop IX_NAME", "alter T.NAME", "drop D", "create D",
                                          "alter T.NAME"};
  EXPECT_EQ(Steps(db.Exec), steps);
  EXPECT_EQ(
      StatementsWith(db.Exec, "ALTER TABLE T ALTER NAME TYPE VARCHAR(20) CHARACTER SET ISO8859_1"),
      1);
  EXPECT_EQ(StatementsWith(db.Exec,
                           "CREATE DOMAIN D AS VARCHAR(20) CHARACTER SET ISO8859_1 NOT NULL "
                           "COLLATE FR_FR"),
            1);
  EXPECT_EQ(StatementsWith(db.Exec, "ALTER TABLE T ALTER NAME TYPE D"), 1);
  EXPECT_EQ(notes.size(), 1u);
  // Clearing the executor leaves only the later phase's output to count. Phase 28 brings the
  // dropped index back.
  db.Exec.Clear();
  db.RunPhase(28);
  EXPECT_EQ(StatementsWith(db.Exec, "CREATE INDEX IX_NAME"), 1);
}

// Firebird 3 refuses ALTER DOMAIN ... TYPE for a shorter string or a smaller
// numeric, and its system tables are read-only (even with conversions
// allowed): the rows of each column typed by the domain go through a
// temporary column of the new type, the domain is created again and the
// columns take it back. No column is dropped before its rows are copied, and
// the column keeps its own default and NOT NULL.
TEST(DomainAlter, Firebird3MovesTheRowsWhenTheTypeIsRefused) {
  struct {
    const char* label;
    uint8_t type;
    // For varchar the numbers are lengths; for numeric they are precisions, with scale 2 on both
    // sides.
    int32_t master, target;  // length, or precision with scale 2
    // The temporary column gets the domain's character set and collation, and the column's own
    // DEFAULT 1. NOT NULL is put back after the rename instead.
    const char* added;  // the temporary column
  } cases[] = {
      {"shorter string", dtVarchar, 20, 60,
       "ZELTEMP VARCHAR(20) CHARACTER SET UTF8 DEFAULT 1 COLLATE UNICODE_CI;"},
      {"smaller precision", dtNumeric, 10, 15, "ZELTEMP NUMERIC(10,2) DEFAULT 1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    db.Target.IBServerOptions->IBCompareOptions->AllowDataTypeConversion = true;
    TStringList notes;
    db.Ctx.ChangeNotes = &notes;
    for (TObjs* o : {&db.Master, &db.Target}) {
      // The master is always the smaller size, so each case narrows the type.
      const int32_t size = o == &db.Master ? c.master : c.target;
      TDmnData* d = AddDomain(*o, "D", c.type, c.type == dtVarchar ? size : 0);
      if (c.type == dtVarchar) {
        d->BaseField->CharacterSet = "UTF8";
        d->BaseField->Collation = "UNICODE_CI";
      } else {
        d->BaseField->Precision = size;
        d->BaseField->Scale = 2;
      }
      TTblData* t = AddTable(*o, "T", {{"ID"}, {"V"}, {"W"}});
      TFldData* v = TypeColumn(*o, t, "V", d);
      // The column-level NOT NULL and default belong to V itself, not the domain, and must survive
      // the move.
      v->Nullable = false;
      v->DefaultValue = "1";
      AddIndex(*o, "IX_V", "T", {{"V"}});
    }
    Prepare(db);
    AlterDomains(db.Ctx);
    // After the index drop, the column is moved to the new type: add, fill, commit, drop, rename.
    // One more alter follows, matching the SET NOT NULL checked below, before the domain is
    // re-created and V takes it again.
    const std::vector<std::string> steps = {"drop IX_V", "alter T.V", "? T.V", "? ", "alter T.V",
                                            "alter T.V", "alter T.V", "drop D", "create D",
                                            "alter T.V"};
    EXPECT_EQ(Steps(db.Exec), steps);
    const std::string script = db.Script();
    const std::string add = "ALTER TABLE T ADD " + std::string(c.added);
    // The copy casts from V, and its position bounds where the drop of V may appear.
    const size_t copy = script.find("UPDATE T SET ZELTEMP = CAST(V AS ");
    EXPECT_NE(script.find(add), std::string::npos) << script;
    EXPECT_NE(copy, std::string::npos) << script;
    EXPECT_GT(script.find("ALTER TABLE T DROP V;"), copy) << script;
    for (const char* s : {"ALTER TABLE T ALTER COLUMN ZELTEMP TO V;", "ALTER TABLE T ALTER V SET NOT NULL;",
                          "DROP DOMAIN D;", "ALTER TABLE T ALTER V TYPE D;"})
      EXPECT_NE(script.find(s), std::string::npos) << s << "\n" << script;
    // No ALTER DOMAIN of any kind is written, since Firebird 3 refuses the shorter type.
    EXPECT_EQ(script.find("ALTER DOMAIN"), std::string::npos) << script;
    // --safe holds back the domain's re-creation with the copies it needs.
    for (const auto& st : db.Exec.Statements) {
      // Comments, commits and the index's own statements are the only ones exempt from carrying a
      // data risk.
      if (st->Kind == skComment || st->Kind == skCommit || st->ObjName == "IX_V") continue;
      EXPECT_FALSE(st->DataRisk.empty()) << st->GetText();
    }
    // The column order comes back with the table's moved columns.
    EXPECT_TRUE(db.Master.FindTable("T")->Changed);
    db.Exec.Clear();
    // Phase 28 re-creates the index dropped at the start.
    db.RunPhase(28);
    EXPECT_EQ(StatementsWith(db.Exec, "CREATE INDEX IX_V"), 1);
  }
}

// Firebird 3 retypes no blob, neither by ALTER DOMAIN ... TYPE nor by ALTER
// COLUMN ... TYPE, and its system tables are read-only: a blob domain whose
// segment size, sub-type or character set changes is created again, each of
// its columns going through a temporary column of the new blob type before
// the drop and through one of the new domain after the creation. No column
// is dropped before its rows are copied; a NOT NULL domain gets its NOT NULL
// once the columns are back, after NULL rows took the default.
TEST(DomainAlter, Firebird3MovesBlobColumnsOffAndBackOntoARecreatedDomain) {
  struct {
    const char* Label;
    std::function<void(TFldData& m, TFldData& t)> Setup;
    // This is also the type used in the CAST of the first copy.
    const char* Interim;  // the first temporary column's type
    const char* Create;
    // For example, text to binary and a narrower character set are risky, while a new segment size
    // is not.
    bool Risky;         // the copies can fail: every statement carries a risk
    // Adds a NULL fill, a commit and ALTER DOMAIN D SET NOT NULL after the second move.
    bool NotNullAfter;  // ALTER DOMAIN SET NOT NULL ends the change
  } cases[] = {
      {"segment size", [](TFldData& m, TFldData&) { m.SegmentSize = 400; },
       "BLOB SUB_TYPE 1 SEGMENT SIZE 400 CHARACTER SET UTF8",
       "CREATE DOMAIN D AS BLOB SUB_TYPE 1 SEGMENT SIZE 400 CHARACTER SET UTF8", false, false},
      {"text to binary", [](TFldData& m, TFldData&) { m.SubType = 0; m.CharacterSet.clear(); },
       "BLOB", "CREATE DOMAIN D AS BLOB", true, false},
      {"character set without all characters of the old one",
       [](TFldData& m, TFldData&) { m.CharacterSet = "WIN1252"; },
       "BLOB SUB_TYPE 1 CHARACTER SET WIN1252",
       "CREATE DOMAIN D AS BLOB SUB_TYPE 1 CHARACTER SET WIN1252", true, false},
      {"NOT NULL with a default", [](TFldData& m, TFldData&) {
         m.SegmentSize = 100;
         m.Nullable = false;
         m.DefaultValue = "'none'";
       },
       "BLOB SUB_TYPE 1 SEGMENT SIZE 100 CHARACTER SET UTF8",
       "CREATE DOMAIN D AS BLOB SUB_TYPE 1 SEGMENT SIZE 100 CHARACTER SET UTF8 DEFAULT 'none'",
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = true;
    TStringList notes;
    db.Ctx.ChangeNotes = &notes;
    TFldData* column = nullptr;
    for (TObjs* o : {&db.Master, &db.Target}) {
      TDmnData* d = AddDomain(*o, "D", dtBlob);
      d->BaseField->SubType = 1;
      d->BaseField->CharacterSet = "UTF8";
      // Setup changes only the master, and receives the same field twice since only one side is
      // edited. The target keeps SUB_TYPE 1 in UTF8.
      if (o == &db.Master) c.Setup(*d->BaseField, *d->BaseField);
      TTblData* t = AddTable(*o, "T", {{"ID"}, {"MEMO"}, {"NOTE"}});
      // The loop ends with the target, so column is the target's MEMO after the loop.
      column = TypeColumn(*o, t, "MEMO", d);
      // The view reads MEMO, so it must be dropped before MEMO can be dropped in the move.
      Uses(AddView(*o, "V", "SELECT MEMO FROM T"), column);
    }
    Prepare(db);
    AlterDomains(db.Ctx);
    // A copy is added, filled, committed, the old column goes and the copy
    // takes its name: once onto the new type, once onto the new domain.
    const std::vector<std::string> move = {"alter T.MEMO", "? T.MEMO", "? ", "alter T.MEMO",
                                           "alter T.MEMO"};
    // Expected steps are: drop V, move MEMO onto the interim blob type, drop and create D, move
    // MEMO onto D, and with NotNullAfter the NULL fill, commit and domain alter.
    std::vector<std::string> steps = {"drop V"};
    steps.insert(steps.end(), move.begin(), move.end());
    steps.insert(steps.end(), {"drop D", "create D"});
    steps.insert(steps.end(), move.begin(), move.end());
    if (c.NotNullAfter) steps.insert(steps.end(), {"? T.MEMO", "? ", "alter D"});
    EXPECT_EQ(Steps(db.Exec), steps);
    const std::string script = db.Script();
    const std::vector<std::string> inOrder = {
        "ALTER TABLE T ADD ZELTEMP " + std::string(c.Interim) + ";",
        "UPDATE T SET ZELTEMP = CAST(MEMO AS " + std::string(c.Interim) + ");",
        "ALTER TABLE T DROP MEMO;",
        "ALTER TABLE T ALTER COLUMN ZELTEMP TO MEMO;",
        "DROP DOMAIN D;",
        std::string(c.Create) + ";",
        "ALTER TABLE T ADD ZELTEMP D;",
        "UPDATE T SET ZELTEMP = MEMO;",
        "ALTER TABLE T DROP MEMO;",
        "ALTER TABLE T ALTER COLUMN ZELTEMP TO MEMO;",
    };
    size_t at = 0;
    for (const std::string& s : inOrder) {
      // Each search starts where the previous text was found, so the statements must appear in
      // this order, not just be present.
      at = script.find(s, at);
      ASSERT_NE(at, std::string::npos) << s << "\n" << script;
    }
    if (c.NotNullAfter) {
      // The NULL fill is searched after the last move, so it runs once MEMO is back on the domain
      // and before NOT NULL is set.
      EXPECT_NE(script.find("UPDATE T SET MEMO = 'none' WHERE MEMO IS NULL;", at), std::string::npos)
          << script;
      EXPECT_TRUE(script.ends_with("ALTER DOMAIN D SET NOT NULL;\n\n")) << script;
    } else {
      EXPECT_EQ(script.find("ALTER DOMAIN"), std::string::npos) << script;
    }
    // No TYPE clause appears anywhere: blobs are only moved by copying, never retyped.
    EXPECT_EQ(script.find(" TYPE "), std::string::npos) << script;
    // --safe holds back the whole change or none of it.
    for (const auto& st : db.Exec.Statements) {
      if (st->Kind == skComment || st->Kind == skCommit || st->ObjName == "V") continue;
      EXPECT_EQ(st->DataRisk.empty(), !c.Risky) << st->GetText();
    }
    // A note for each of the column's two moves, and the domain's between them.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1].rfind("Domain D: re-created for blob change", 0), 0u) << notes[1];
    // The column reads as typed by the domain again; its order comes back
    // with the table's moved columns, the view with the views.
    EXPECT_EQ(column->DataType, dtDomain);
    EXPECT_EQ(column->DomainName, "D");
    EXPECT_TRUE(db.Master.FindTable("T")->Changed);
    db.Exec.Clear();
    // Phase 20 onwards re-creates the view dropped at the start.
    RunBodyPhases(db, 20);
    EXPECT_EQ(StatementsWith(db.Exec, "CREATE VIEW V"), 1);
  }
}

// ALTER DOMAIN ... TYPE takes no array on Firebird 3, nor ALTER COLUMN ...
// TYPE an array domain, and a copied array keeps its old bounds and element
// type. An array domain is re-created with its columns copied off and back
// (as they are, without a cast) where the copy keeps their values, and is
// otherwise left with a warning: no statement the server would refuse.
TEST(DomainAlter, Firebird3RecreatesAnArrayDomainOnlyWhereACopyKeepsTheValues) {
  struct {
    const char* Label;
    uint8_t Master;
    int32_t MasterUpper;
    bool Recreated;
  } cases[] = {
      {"wider elements", dtBigInt, 3, true},
      {"narrower elements", dtSmallInt, 3, false},
      {"other bounds", dtInteger, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    for (TObjs* o : {&db.Master, &db.Target}) {
      const bool master = o == &db.Master;
      // The brace-initialised uint8_t gives both branches of ?: the same type as c.Master.
      TDmnData* d = AddDomain(*o, "D", master ? c.Master : uint8_t{dtInteger});
      // Both sides have one dimension [1:3], except that the master's upper bound is MasterUpper.
      d->BaseField->MutExt().Dimensions.push_back({1, master ? c.MasterUpper : 3});
      TypeColumn(*o, AddTable(*o, "T", {{"ID"}, {"A"}}), "A", d);
    }
    Prepare(db);
    AlterDomains(db.Ctx);
    const std::string script = db.Script();
    EXPECT_EQ(script.find("ALTER DOMAIN"), std::string::npos) << script;
    EXPECT_EQ(script.find(" TYPE "), std::string::npos) << script;
    EXPECT_EQ(script.find("CAST("), std::string::npos) << script;
    if (!c.Recreated) {
      // Where it is left alone, no step at all is taken and only the warning appears.
      EXPECT_TRUE(Steps(db.Exec).empty()) << script;
      EXPECT_NE(script.find("WARNING:\nArray domain D is not changed"), std::string::npos) << script;
      continue;
    }
    size_t at = 0;
    // Values are copied as they are, in both directions: the first copy onto a BIGINT [1:3]
    // column, the second onto the re-created domain.
    for (const char* step : {"ALTER TABLE T ADD ZELTEMP BIGINT [1:3];", "UPDATE T SET ZELTEMP = A;",
                             "ALTER TABLE T DROP A;", "DROP DOMAIN D;",
                             "CREATE DOMAIN D AS BIGINT [1:3];", "ALTER TABLE T ADD ZELTEMP D;",
                             "UPDATE T SET ZELTEMP = A;", "ALTER TABLE T ALTER COLUMN ZELTEMP TO A;"}) {
      at = script.find(step, at);
      ASSERT_NE(at, std::string::npos) << step << "\n" << script;
    }
  }
}

// Firebird 3's ALTER DOMAIN ... TYPE drops a domain's collation: a longer
// string keeps it by re-creation too, also where collations are not compared.
TEST(DomainAlter, Firebird3KeepsTheCollationOfAWidenedDomain) {
  TTwoDbs db(srvInterBase);
  db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  for (TObjs* o : {&db.Master, &db.Target}) {
    // Master 30 against target 20 is a widening, which ALTER DOMAIN TYPE would accept, but it
    // would lose UNICODE_CI. FldCharsetCompare is left off here.
    TDmnData* d = AddDomain(*o, "D", dtVarchar, o == &db.Master ? 30 : 20);
    d->BaseField->CharacterSet = "UTF8";
    d->BaseField->Collation = "UNICODE_CI";
    TypeColumn(*o, AddTable(*o, "T", {{"ID"}, {"NAME"}}), "NAME", d);
  }
  Prepare(db);
  AlterDomains(db.Ctx);
  const std::vector<std::string> steps = {"alter T.NAME", "drop D", "create D", "alter T.NAME"};
  EXPECT_EQ(Steps(db.Exec), steps);
  // The column first takes the domain's current plain type, VARCHAR(20), without the collation, so
  // the domain can be dropped.
  EXPECT_EQ(StatementsWith(db.Exec, "ALTER TABLE T ALTER NAME TYPE VARCHAR(20) CHARACTER SET UTF8"), 1);
  EXPECT_EQ(StatementsWith(db.Exec,
                           "CREATE DOMAIN D AS VARCHAR(30) CHARACTER SET UTF8 COLLATE UNICODE_CI"),
            1);
  EXPECT_EQ(StatementsWith(db.Exec, "ALTER TABLE T ALTER NAME TYPE D"), 1);
}

// A routine parameter typed by the domain would keep it from going: the
// routine's header takes the new base type while the domain is re-created.
TEST(DomainAlter, Firebird3ReleasesARoutineHeaderWhenTheTypeIsRefused) {
  TTwoDbs db(srvInterBase);
  db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  for (TObjs* o : {&db.Master, &db.Target}) {
    // Master 10 against target 20 is a shorter string, so ALTER DOMAIN TYPE is refused and D must
    // be re-created.
    TDmnData* d = AddDomain(*o, "D", dtVarchar, o == &db.Master ? 10 : 20);
    TPrcData* p = AddProcedure(*o, "P", "BEGIN EXIT; END", {{"A", dtDomain}});
    p->Params[0]->DomainName = "D";
    Uses(p, d);
  }
  Prepare(db);
  AlterDomains(db.Ctx);
  const std::string script = db.Script();
  // The header takes the master's new base type, VARCHAR(10), so parameter A no longer depends on
  // D when D is dropped.
  const size_t header = script.find("ALTER PROCEDURE P(A VARCHAR(10))");
  EXPECT_NE(header, std::string::npos) << script;
  EXPECT_GT(script.find("DROP DOMAIN D;"), header) << script;
  EXPECT_NE(script.find("CREATE DOMAIN D AS VARCHAR(10);"), std::string::npos) << script;
  EXPECT_EQ(script.find("ALTER DOMAIN"), std::string::npos) << script;
  // The master's parameter is typed by the domain again for the restore.
  TFldData* a = db.Master.FindProcedure("P")->Params[0];
  EXPECT_EQ(a->DataType, dtDomain);
  EXPECT_EQ(a->DomainName, "D");
}

// A Firebird 3 domain takes a new collation only by re-creation. A routine
// whose header names the domain in the master too takes the domain's new
// type there with the stub body, and the domain is re-created; when the
// master's routine no longer names it, the domain cannot go and the
// collation difference is only said.
TEST(DomainAlter, Firebird3CollationChangeUnderARoutineParameter) {
  struct {
    const char* Label;
    bool MasterNamesDomain;
    const char* Expected;
  } cases[] = {
      {"header released", true,
       "/* Alter Domains... */\nALTER PROCEDURE P(A VARCHAR(20) COLLATE UNICODE_CI)\n AS\n"
       " BEGIN EXIT; END;\n\n/* Alter Domain: D - drop/create for collation change */\n"
       "DROP DOMAIN D;\n\nCREATE DOMAIN D AS VARCHAR(20) COLLATE UNICODE_CI;\n\n"},
      {"master header without the domain", false,
       "/* Alter Domains... */\nALTER PROCEDURE P(A INTEGER)\n AS\n BEGIN EXIT; END;\n\n"
       "ALTER DOMAIN D TYPE VARCHAR(20);\n\n"
       "/* Alter Domain: D - collation change not supported: none -> UNICODE_CI */\n"},
  };
  for (const auto& c : cases) {
    TTwoDbs db(srvInterBase);
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    db.Target.IBServerOptions->IBCompareOptions->FldCharsetCompare = true;
    for (TObjs* o : {&db.Master, &db.Target}) {
      const bool master = o == &db.Master;
      TDmnData* d = AddDomain(*o, "D", dtVarchar, master ? 20 : 10);
      if (master) d->BaseField->Collation = "UNICODE_CI";
      // The target's parameter always names D; the master's does so only when the case asks for
      // it.
      const bool named = !master || c.MasterNamesDomain;
      TPrcData* p =
          AddProcedure(*o, "P", "BEGIN EXIT; END", {{"A", named ? dtDomain : dtInteger}});
      if (named) {
        p->Params[0]->DomainName = "D";
        Uses(p, d);
      }
    }
    Prepare(db);
    AlterDomains(db.Ctx);
    EXPECT_EQ(db.Script(), c.Expected) << c.Label;
  }
}

TEST(DomainAlter, UnchangedDomainWritesNothing) {
  TTwoDbs db(srvInterBase);
  for (TObjs* o : {&db.Master, &db.Target}) {
    TDmnData* d = AddDomain(*o, "D", dtVarchar, 20);
    d->BaseField->DefaultValue = "'a'";
    d->BaseField->CheckExpression = "(VALUE <> '')";
    d->BaseField->Nullable = false;
  }
  db.PairObjects();
  AlterDomains(db.Ctx);
  // Equal default, check and NOT NULL on both sides write nothing, not even the section header.
  EXPECT_EQ(db.Exec.Count(), 0);
}

TEST(DomainAlter, PostgreSQLChangesTheCheckByConstraintName) {
  TTwoDbs db(srvPostgreSQL);
  TStringList notes;
  db.Ctx.ChangeNotes = &notes;
  TDmnData* m = AddDomain(db.Master, "d", dtInteger);
  // The type differs, but only the check is expected to change.
  TDmnData* t = AddDomain(db.Target, "d", dtBigInt);  // the type is not altered
  m->BaseField->CheckExpression = "(VALUE > 0)";
  db.PairObjects();
  AlterDomains(db.Ctx);
  EXPECT_EQ(db.Script(), "/* Alter Domains... */\nALTER DOMAIN d ADD CHECK(VALUE > 0);\n\n");
  ASSERT_EQ(notes.size(), 1u);
  // The note is "Domain d:", the change kind, CR LF, then the statement without its terminator.
  EXPECT_EQ(notes[0], "Domain d: Alter constraint\r\nALTER DOMAIN d ADD CHECK(VALUE > 0)");

  // The old check goes by its name: the server's own for an unnamed one.
  m->BaseField->MutExt().CheckName = "positive";
  t->BaseField->CheckExpression = "(VALUE >= 0)";
  db.Exec.Clear();
  AlterDomains(db.Ctx);
  // The target's check has no name, so it is dropped by d_check, the server's generated name. The
  // master's named check is added with ADD CONSTRAINT positive.
  EXPECT_EQ(db.Script(),
            "/* Alter Domains... */\nALTER DOMAIN d DROP CONSTRAINT d_check;\n\n"
            "ALTER DOMAIN d ADD CONSTRAINT positive CHECK(VALUE > 0);\n\n");
  m->BaseField->CheckExpression.clear();
  t->BaseField->MutExt().CheckName = "nonneg";
  db.Exec.Clear();
  AlterDomains(db.Ctx);
  // A master with no check and a named target check give a drop by that name only.
  EXPECT_EQ(db.Script(), "/* Alter Domains... */\nALTER DOMAIN d DROP CONSTRAINT nonneg;\n\n");
}

TEST(DomainAlter, DescriptionChangeOnFirebird3IsCommentOn) {
  TTwoDbs db(srvInterBase);
  db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  TDmnData* m = AddDomain(db.Master, "D", dtInteger);
  AddDomain(db.Target, "D", dtInteger);
  m->SetDescription("quantity");
  db.PairObjects();
  AlterDomains(db.Ctx);
  // On Firebird 3, a description change is written as COMMENT ON, with the text on its own line.
  EXPECT_EQ(db.Script(), "/* Alter Domains... */\nCOMMENT ON DOMAIN D IS\n'quantity';\n\n");
}

// ---------------------------------------------------------------------------
// Dependencies

// CLIENT.NAME is typed by D_NAME; a view reads it and a procedure uses the
// domain; the master widens the domain.
struct TRetypedDomain {
  // The options go on the target, which AlterDomains and the phases read.
  TTwoDbs Db{srvInterBase};
  TDmnData* Target;
  TViwData* TargetView;
  TPrcData* TargetPrc;

  // Pointers to the target's domain, view and procedure are kept so that tests can inspect what
  // the phases did to them.
  TRetypedDomain() {
    Db.Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
    for (TObjs* o : {&Db.Master, &Db.Target}) {
      const bool master = o == &Db.Master;
      // Master 60 against target 25 is the widening the scenario describes.
      TDmnData* d = AddDomain(*o, "D_NAME", dtVarchar, master ? 60 : 25);
      TTblData* t = AddTable(*o, "CLIENT", {{"ID"}, {"NAME"}});
      TFldData* c = TypeColumn(*o, t, "NAME", d);
      TViwData* v = AddView(*o, "CLIENT_NAMES", "SELECT NAME FROM CLIENT");
      Uses(v, t);
      Uses(v, c);
      Uses(v, d);
      TPrcData* p = AddProcedure(*o, "P", "BEGIN SUSPEND; END", {{"A", dtDomain}});
      p->Params[0]->DomainName = "D_NAME";
      Uses(p, d);
      if (!master) {
        Target = d;
        TargetView = v;
        TargetPrc = p;
      }
    }
    // Prepare runs in the constructor, so tests start from paired objects with dependencies built.
    Prepare(Db);
  }
};

TEST(DomainDependencies, TypeChangeTakesUsersDownFirstAndOnce) {
  TRetypedDomain s;
  // Phase 19 is where the users go down and the domain changes. The view appears only once in the
  // steps even though it uses the table, the column and the domain.
  s.Db.RunPhase(19);
  const std::vector<std::string> steps = Steps(s.Db.Exec);
  const std::vector<std::string> expected = {"drop CLIENT_NAMES", "empty P", "alter D_NAME"};
  EXPECT_EQ(steps, expected);
  // Both the target's and the master's view are marked as not existing, so the view phase creates
  // it again.
  EXPECT_FALSE(s.TargetView->GetExists());
  EXPECT_FALSE(s.Db.Master.FindView("CLIENT_NAMES")->GetExists());
  // The view comes back with the views, the body with the procedures.
  s.Db.Exec.Clear();
  RunBodyPhases(s.Db, 20);
  EXPECT_EQ(StatementsWith(s.Db.Exec, "CREATE VIEW CLIENT_NAMES"), 1);
  // The restored header names D_NAME again, not the base type.
  EXPECT_EQ(StatementsWith(s.Db.Exec, "ALTER PROCEDURE P(A D_NAME)\r\n AS\r\nBEGIN SUSPEND; END"),
            1);
}

TEST(DomainDependencies, ColumnMovedOffTheDomainIsLeftAlone) {
  TTwoDbs db(srvInterBase);
  // Only the target has the domain. Its PHONE column is typed by it, while the master's PHONE is a
  // plain VARCHAR(20).
  TDmnData* t = AddDomain(db.Target, "D_PHONE", dtVarchar, 20);
  TTblData* tt = AddTable(db.Target, "CONTACT", {{"ID"}, {"PHONE", dtVarchar, 20}});
  TypeColumn(db.Target, tt, "PHONE", t);
  AddIndex(db.Target, "IX_PHONE", "CONTACT", {{"PHONE"}});
  AddTable(db.Master, "CONTACT", {{"ID"}, {"PHONE", dtVarchar, 20}});
  Prepare(db);
  db.RunPhase(24);
  // The column no longer takes its type from the domain: its index stays.
  EXPECT_EQ(Steps(db.Exec), std::vector<std::string>{"drop D_PHONE"});
  EXPECT_EQ(db.Exec.GetStatement(0)->GetText(), "/* Drop domains... */\r\n");
}

TEST(DomainDependencies, VanishedDomainRecreatesMasterViewsThatReadIt) {
  TTwoDbs db(srvInterBase);
  TDmnData* d = AddDomain(db.Target, "D_OLD", dtInteger);
  TViwData* kept = AddView(db.Target, "V_KEPT", "SELECT 1 FROM RDB$DATABASE");
  TViwData* gone = AddView(db.Target, "V_GONE", "SELECT 2 FROM RDB$DATABASE");
  // Both views depend on the vanishing domain, but only V_KEPT exists in the master.
  Uses(kept, d);
  Uses(gone, d);
  AddView(db.Master, "V_KEPT", "SELECT 1 FROM RDB$DATABASE");
  Prepare(db);
  DropDomains(db.Ctx);
  const std::vector<std::string> expected = {"drop V_KEPT", "drop V_GONE", "drop D_OLD"};
  // Every user view is dropped before the domain. Phase 25 then re-creates only the views the
  // master has.
  EXPECT_EQ(Steps(db.Exec), expected);
  db.Exec.Clear();
  db.RunPhase(25);
  EXPECT_EQ(StatementsWith(db.Exec, "CREATE VIEW V_KEPT"), 1);
  EXPECT_EQ(StatementsWith(db.Exec, "V_GONE"), 0);
}

TEST(DomainDependencies, VanishedDomainLeavesRoutineHeadersFirst) {
  TTwoDbs db(srvInterBase);
  TDmnData* d = AddDomain(db.Target, "D_OLD", dtInteger);
  TPrcData* t = AddProcedure(db.Target, "P", "BEGIN X = 1; END", {{"A", dtDomain}});
  t->Params[0]->DomainName = "D_OLD";
  Uses(t, d);
  // The master's P takes a plain INTEGER for A, so the target's P must leave D_OLD before it is
  // dropped.
  AddProcedure(db.Master, "P", "BEGIN X = 1; END", {{"A", dtInteger}});
  Prepare(db);
  db.RunPhase(24);
  // The header the master has goes over the parameter before the domain goes;
  // emptying the body alone would leave the parameter on the domain.
  const std::vector<std::string> expected = {"empty P", "drop D_OLD"};
  EXPECT_EQ(Steps(db.Exec), expected);
  // The emptied procedure gets the master's header with an EXIT stub body. The real body comes
  // back in a later body phase.
  EXPECT_EQ(StatementText(db.Exec, saEmptyBody, "P"),
            "ALTER PROCEDURE P(A INTEGER)\r\n AS\r\n BEGIN EXIT; END\r\n");
  db.Exec.Clear();
  RunBodyPhases(db, 25);
  EXPECT_EQ(StatementsWith(db.Exec, "ALTER PROCEDURE P(A INTEGER)\r\n AS\r\nBEGIN X = 1; END"), 1);
}

TEST(DomainDependencies, DomainOnDomainIsCreatedFirst) {
  TTwoDbs db(srvPostgreSQL);
  TDmnData* base = AddDomain(db.Master, "base_d", dtInteger);
  // The name a_top sorts before base_d, so the expected order comes from the dependency, not from
  // the names.
  TDmnData* top = AddDomain(db.Master, "a_top", dtDomain);
  top->BaseField->DomainName = "base_d";
  Uses(top, base);
  Prepare(db);
  CreateDomains(db.Ctx);
  const std::vector<std::string> expected = {"create base_d", "create a_top"};
  EXPECT_EQ(Steps(db.Exec), expected);
}

// ---------------------------------------------------------------------------
// Phases

TEST(DomainPhases, HeadersAndDescriptionsOfNewDomains) {
  struct {
    TServerType St;
    const char* Header;
  } cases[] = {{srvInterBase, "/* Create Domains... */"},
               {srvMSSQL, "/* Create User datatypes... */"},
               {srvOracle, "/* Create types... */"}};
  for (const auto& c : cases) {
    TTwoDbs db(c.St);
    // The Firebird version is set for every dialect, but the description text is checked only for
    // InterBase.
    db.Target.IBServerOptions->SQLServerVersion = st_Firebird_40;
    TDmnData* d = AddDomain(db.Master, "D_NEW", dtInteger);
    d->SetDescription("new one");
    // D_BOTH exists on both sides, so only D_NEW is created, and it comes first after the header.
    AddDomain(db.Master, "D_BOTH", dtInteger);
    AddDomain(db.Target, "D_BOTH", dtInteger);
    Prepare(db);
    CreateDomains(db.Ctx);
    EXPECT_EQ(db.Exec.GetStatement(0)->GetText(), std::string(c.Header) + "\r\n");
    EXPECT_EQ(Steps(db.Exec).at(0), "create D_NEW") << int(c.St);
    // Creating D_NEW marks the master object as existing.
    EXPECT_TRUE(d->GetExists());
    if (c.St == srvInterBase) {
      EXPECT_EQ(StatementText(db.Exec, saDescription, "D_NEW"),
                "COMMENT ON DOMAIN D_NEW IS\r\n'new one'\r\n");
    }
  }
}

TEST(DomainPhases, DropHeadersPerDialect) {
  struct {
    TServerType St;
    const char* Header;
    const char* Drop;
  } cases[] = {
      {srvInterBase, "/* Drop domains... */", "/* Drop: D (TDmnData) */\r\nDROP DOMAIN D\r\n"},
      {srvMSSQL, "/* Drop user datatypes... */", "exec sp_droptype 'D'\r\n"},
      {srvOracle, "/* Drop types... */", "DROP TYPE D\r\n"},
  };
  for (const auto& c : cases) {
    TTwoDbs db(c.St);
    AddDomain(db.Target, "D", dtInteger);
    Prepare(db);
    DropDomains(db.Ctx);
    // Three statements, with the header first and the drop second; the third is not checked here.
    ASSERT_EQ(db.Exec.Count(), 3) << int(c.St);
    EXPECT_EQ(db.Exec.GetStatement(0)->GetText(), std::string(c.Header) + "\r\n");
    EXPECT_EQ(db.Exec.GetStatement(1)->GetText(), c.Drop);
  }
}

TEST(ConversionPhases, CreateRecreateAndDrop) {
  TTwoDbs db(srvPostgreSQL);
  auto add = [](TObjs& o, const char* name, const char* function) {
    auto c = std::make_unique<TCnvData>(&o);
    c->SetName(name);
    c->Schema = "public";
    c->SourceEncoding = "LATIN1";
    c->DestEncoding = "UTF8";
    c->FunctionName = function;
    o.AddObj(c, true);
  };
  // c_new is created, c_changed differs by its function, c_same is equal, and c_gone exists only
  // in the target.
  add(db.Master, "c_new", "f");
  add(db.Master, "c_changed", "f_new");
  add(db.Target, "c_changed", "f_old");
  add(db.Master, "c_same", "f");
  add(db.Target, "c_same", "f");
  add(db.Target, "c_gone", "f");
  Prepare(db);
  // Phase 6 creates conversions and phase 43 drops them. The changed one is dropped and created
  // again, never altered.
  db.RunPhase(6);
  db.RunPhase(43);
  const std::vector<std::string> expected = {"create public.c_new", "drop c_changed",
                                             "create public.c_changed", "drop c_gone"};
  // Create steps use the schema-qualified name, while drop steps use the bare name. c_same takes
  // no step.
  EXPECT_EQ(Steps(db.Exec), expected);
  EXPECT_EQ(StatementsWith(db.Exec, "/*"), 0);  // no header comments
}

}  // namespace
