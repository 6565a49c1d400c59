// Column definitions, type texts and the single-column ALTER TABLE texts in
// every dialect.
#include <gtest/gtest.h>

#include <functional>

#include "kinds/kvtComp_Prc.h"
#include "kvtKindsFixture.h"

namespace {

using TSetup = std::function<void(TFldData&)>;

// One row of the parameterised column test. Server picks the dialect of a fresh TColumnText, Setup
// then writes the column's attributes, Expected is the exact GetCreateSQL text, and Label is
// printed only when the comparison fails.
struct TColumnCase {
  const char* Label;
  TServerType Server;
  TSetup Setup;
  const char* Expected;
};

// A column named C (c for PostgreSQL) of table T in a container of one dialect.
class TColumnText {
 public:
  // The server type is set before the table and column are made, so both are built in a container
  // that is already in dialect st. AddField takes ownership of the column and returns the pointer
  // kept in Column.
  explicit TColumnText(TServerType st) {
    Objs.SetServerType(st);
    Table = AddTable(Objs, "T", {});
    auto f = std::make_unique<TFldData>(&Objs, Table);
    f->SetName(st == srvPostgreSQL ? "c" : "C");
    Column = Table->AddField(std::move(f));
  }
  TObjs Objs;
  TTblData* Table;
  TFldData* Column;
};

// Writes only type and length. Length defaults to 0, so Type(dtTimestampTZ) leaves it at zero. A
// length of -1 renders as VARCHAR(MAX) for MSSQL and ASE but as plain VARCHAR NULL for ASA.
TSetup Type(uint8_t type, int32_t length = 0) {
  return [=](TFldData& f) {
    f.DataType = type;
    f.Length = length;
  };
}

// Applies a and then b to the same column, so a later setup wins on any field both write. Both are
// captured by value, so the returned lambda stays valid after the temporaries from Type, Default
// and NotNull are gone.
TSetup Then(TSetup a, TSetup b) {
  return [=](TFldData& f) {
    a(f);
    b(f);
  };
}

// Only clears Nullable. A column never passed through this stays nullable, which is why the ASA,
// MSSQL and ASE texts end in NULL.
TSetup NotNull() {
  return [](TFldData& f) { f.Nullable = false; };
}

// Stores the text as written; quoting happens when SQL is built. For example, InterBase turns
// "it's" in double quotes into 'it''s', and MySQL turns 'a''b\\c' into 'a\'b\\c'.
TSetup Default(const char* v) {
  return [=](TFldData& f) { f.DefaultValue = v; };
}

// Precision and scale are set together with the type. Other types read the pair too: Oracle
// INTERVAL DAY(2) TO SECOND(6) takes p=2 and s=6, while MSSQL DATETIME2 with p=7 renders with no
// number.
TSetup Numeric(uint8_t type, int32_t p, int32_t s) {
  return [=](TFldData& f) {
    f.DataType = type;
    f.Precision = p;
    f.Scale = s;
  };
}

// The type is forced to dtInteger before the body is set. The expected texts carry no INTEGER, so
// a column with a body is rendered by its body alone.
TSetup Computed(const char* body) {
  return [=](TFldData& f) {
    f.DataType = dtInteger;
    f.SetBody(body);
  };
}

// Cases are grouped by dialect. Each row gets its own TColumnText, so no setting carries over from
// one row to the next.
const TColumnCase kColumnCases[] = {
    // InterBase/Firebird
    {"IB varchar(1) keeps length", srvInterBase, Type(dtVarchar, 1), "C VARCHAR(1)"},
    {"IB char(1) drops length", srvInterBase, Type(dtChar, 1), "C CHAR"},
    {"IB char default not null", srvInterBase,
     Then(Then(Type(dtChar, 10), Default("'x'")), NotNull()), "C CHAR(10) DEFAULT 'x' NOT NULL"},
    {"IB double-quoted default", srvInterBase, Then(Type(dtVarchar, 5), Default("\"it's\"")),
     "C VARCHAR(5) DEFAULT 'it''s'"},
    {"IB numeric", srvInterBase, Numeric(dtNumeric, 15, 2), "C NUMERIC(15,2)"},
    {"IB decfloat default precision", srvInterBase, Numeric(dtDecFloat, 34, 0), "C DECFLOAT"},
    {"IB decfloat(16)", srvInterBase, Numeric(dtDecFloat, 16, 0), "C DECFLOAT(16)"},
    {"IB blob default segment", srvInterBase,
     [](TFldData& f) {
       // SubType 1 with segment size 80 expects SUB_TYPE 1 and no SEGMENT SIZE clause. The next
       // case, with segment size 4096 and the subtype untouched, expects a SEGMENT SIZE clause and
       // no SUB_TYPE.
       f.DataType = dtBlob;
       f.SubType = 1;
       f.SegmentSize = 80;
     },
     "C BLOB SUB_TYPE 1"},
    {"IB blob segment", srvInterBase,
     [](TFldData& f) {
       f.DataType = dtBlob;
       f.SegmentSize = 4096;
     },
     "C BLOB SEGMENT SIZE 4096"},
    {"IB array", srvInterBase,
     [](TFldData& f) {
       f.DataType = dtInteger;
       // Writes to the rarely set attributes all go through MutExt, and reads go through Ext.
       // Dimensions are lower:upper pairs, rendered in order after the type as [1:10, 0:5].
       f.MutExt().Dimensions = {{1, 10}, {0, 5}};
     },
     "C INTEGER [1:10, 0:5]"},
    {"IB array of an exact numeric: the bounds follow the scale", srvInterBase,
     [](TFldData& f) {
       // The bounds come after the complete NUMERIC(9,2) text, not inside its parentheses.
       f.DataType = dtNumeric;
       f.Precision = 9;
       f.Scale = 2;
       f.MutExt().Dimensions = {{1, 3}};
     },
     "C NUMERIC(9,2) [1:3]"},
    {"IB computed", srvInterBase, Computed("(A + B)"), "C COMPUTED BY (A + B)"},
    {"IB domain", srvInterBase,
     [](TFldData& f) {
       // The domain name stands where the type would be, followed by NOT NULL.
       f.DataType = dtDomain;
       f.DomainName = "DOM_NAME";
       f.Nullable = false;
     },
     "C DOM_NAME NOT NULL"},
    {"IB type of column", srvInterBase,
     [](TFldData& f) {
       // TypeOf together with a table and a column renders TYPE OF COLUMN T2.X. DomainName stays
       // unset here.
       f.DataType = dtDomain;
       f.TypeOf = true;
       f.MutExt().TypeOfTable = "T2";
       f.MutExt().TypeOfColumn = "X";
     },
     "C TYPE OF COLUMN T2.X"},
    {"IB check", srvInterBase,
     [](TFldData& f) {
       f.DataType = dtInteger;
       // The stored expression already has its parentheses, so CHECK is written directly before it
       // with no space.
       f.CheckExpression = "(C > 0)";
     },
     "C INTEGER CHECK(C > 0)"},
    // SQL Anywhere
    {"ASA varchar(1)", srvASA, Type(dtVarchar, 1), "C VARCHAR NULL"},
    {"ASA identity", srvASA,
     [](TFldData& f) {
       // Seed and increment render as IDENTITY (1, 1) before NOT NULL. The MSSQL identity case
       // expects the same text.
       f.DataType = dtInteger;
       f.MutExt().Identity = true;
       f.MutExt().IdentitySeed = 1;
       f.MutExt().IdentityIncrement = 1;
       f.Nullable = false;
     },
     "C INTEGER IDENTITY (1, 1) NOT NULL"},
    {"ASA max length", srvASA, Type(dtVarchar, -1), "C VARCHAR NULL"},
    // MySQL
    {"MySQL varchar(1)", srvMySQL, Type(dtVarchar, 1), "C VARCHAR(1)"},
    {"MySQL enum", srvMySQL,
     [](TFldData& f) {
       // Enum values are stored already quoted and are joined with ", ". In MySQL, NOT NULL comes
       // before DEFAULT, the reverse of the InterBase char case.
       f.DataType = dtEnum;
       f.MutExt().EnumValues = {"'a'", "'b'"};
       f.Nullable = false;
       f.DefaultValue = "'a'";
     },
     "C ENUM('a', 'b') NOT NULL DEFAULT 'a'"},
    {"MySQL decimal unsigned", srvMySQL,
     [](TFldData& f) {
       // UNSIGNED follows the complete DECIMAL(10,2) text.
       f.DataType = dtDecimal;
       f.Precision = 10;
       f.Scale = 2;
       f.Unsigned = true;
     },
     "C DECIMAL(10,2) UNSIGNED"},
    {"MySQL auto increment", srvMySQL,
     [](TFldData& f) {
       // Precision on an integer type shows as INTEGER(11). AUTO_INCREMENT comes last, after NOT
       // NULL.
       f.DataType = dtInteger;
       f.Precision = 11;
       f.Nullable = false;
       f.AutoIncrement = true;
     },
     "C INTEGER(11) NOT NULL AUTO_INCREMENT"},
    {"MySQL default re-quoted", srvMySQL, Then(Type(dtVarchar, 9), Default("'a''b\\\\c'")),
     "C VARCHAR(9) DEFAULT 'a\\'b\\\\c'"},
    {"MySQL charset", srvMySQL,
     [](TFldData& f) {
       // Character set and collation are written as given: CHARACTER SET first, then COLLATE.
       f.DataType = dtVarchar;
       f.Length = 10;
       f.CharacterSet = "utf8";
       f.Collation = "utf8_bin";
     },
     "C VARCHAR(10) CHARACTER SET utf8 COLLATE utf8_bin"},
    // Oracle
    {"Oracle varchar2 without length", srvOracle, Type(dtVarchar2, 0), "C VARCHAR2(0)"},
    {"Oracle number default", srvOracle,
     Then(Then(Numeric(dtNumber, 10, 2), Default("0")), NotNull()),
     "C NUMBER(10,2) DEFAULT 0 NOT NULL"},
    {"Oracle interval day to second", srvOracle, Numeric(dtIntervalDayToSecond, 2, 6),
     "C INTERVAL DAY(2) TO SECOND(6)"},
    {"Oracle interval year to month", srvOracle, Numeric(dtIntervalYearToMonth, 4, 0),
     "C INTERVAL YEAR(4) TO MONTH"},
    {"Oracle local time zone", srvOracle,
     [](TFldData& f) {
       // Precision 6 goes inside TIMESTAMP(6), and the flag appends WITH LOCAL TIME ZONE after it.
       f.DataType = dtTimestamp;
       f.Precision = 6;
       f.MutExt().WithLocalTimeZone = true;
     },
     "C TIMESTAMP(6) WITH LOCAL TIME ZONE"},
    {"Oracle max length", srvOracle, Type(dtVarchar2, -1), "C VARCHAR2(-1)"},
    // MS SQL Server
    {"MSSQL varchar(max)", srvMSSQL, Type(dtVarchar, -1), "C VARCHAR(MAX) NULL"},
    {"MSSQL char(1)", srvMSSQL, Type(dtChar, 1), "C CHAR(1) NULL"},
    {"MSSQL datetime2 default precision", srvMSSQL, Numeric(dtDateTime2, 7, 0), "C DATETIME2 NULL"},
    {"MSSQL time(0)", srvMSSQL, Numeric(dtTime, 0, 0), "C TIME(0) NULL"},
    {"MSSQL decimal", srvMSSQL, Numeric(dtDecimal, 18, 4), "C DECIMAL(18,4) NULL"},
    {"MSSQL numeric without precision", srvMSSQL, Numeric(dtNumeric, 0, 0), "C NUMERIC NULL"},
    {"MSSQL computed persisted", srvMSSQL,
     [](TFldData& f) {
       // No type is set. The expected text shows that the body alone produces AS (A + B), with
       // PERSISTED appended.
       f.SetBody("(A + B)");
       f.MutExt().Persisted = true;
     },
     "C AS (A + B) PERSISTED"},
    {"MSSQL identity", srvMSSQL,
     [](TFldData& f) {
       f.DataType = dtInteger;
       f.MutExt().Identity = true;
       f.MutExt().IdentitySeed = 1;
       f.MutExt().IdentityIncrement = 1;
       f.Nullable = false;
     },
     "C INTEGER IDENTITY (1, 1) NOT NULL"},
    {"MSSQL user type with schema", srvMSSQL,
     [](TFldData& f) {
       // Schema and name are joined by a dot to form the type DBO.UT. NULL follows because the
       // column stays nullable.
       f.DataType = dtDomain;
       f.MutExt().DomainSchema = "DBO";
       f.DomainName = "UT";
     },
     "C DBO.UT NULL"},
    {"MSSQL xml collection", srvMSSQL,
     [](TFldData& f) {
       // The stored collection text is appended as is, parentheses included.
       f.DataType = dtXml;
       f.MutExt().XmlSchemaCollection = "(DOCUMENT X)";
     },
     "C XML (DOCUMENT X) NULL"},
    // PostgreSQL
    {"PG varchar default", srvPostgreSQL,
     Then(Then(Type(dtVarchar, 20), NotNull()), Default("'x'")),
     "c varchar(20) not null default 'x'"},
    {"PG array", srvPostgreSQL,
     [](TFldData& f) {
       // In PostgreSQL a {0,0} dimension renders as empty brackets and {1,3} as [3], giving
       // integer[][3]. This differs from the InterBase lower:upper form.
       f.DataType = dtInteger;
       f.MutExt().Dimensions = {{0, 0}, {1, 3}};
     },
     "c integer[][3]"},
    {"PG timestamp with time zone", srvPostgreSQL, Type(dtTimestampTZ),
     "c timestamp with time zone"},
    {"PG named check", srvPostgreSQL,
     [](TFldData& f) {
       // With a CheckName set, the check is introduced by CONSTRAINT positive.
       f.DataType = dtInteger;
       f.CheckExpression = "(VALUE > 0)";
       f.MutExt().CheckName = "positive";
     },
     "c integer CONSTRAINT positive CHECK(VALUE > 0)"},
    // Without a name there is no CONSTRAINT keyword: "CONSTRAINT CHECK" is not SQL.
    {"PG unnamed check", srvPostgreSQL,
     [](TFldData& f) {
       // The lower-case not null comes before the upper-case CHECK in the PostgreSQL text.
       f.DataType = dtInteger;
       f.Nullable = false;
       f.CheckExpression = "(VALUE > 0)";
     },
     "c integer not null CHECK(VALUE > 0)"},
    // DB2
    {"DB2 identity", srvDB2,
     [](TFldData& f) {
       // Db2Generated 'A' renders GENERATED ALWAYS. Start and increment are read from the object
       // GetIdentityGenerator returns. CACHE 20 appears in the text although no cache is set here.
       f.DataType = dtInteger;
       f.Nullable = false;
       f.MutExt().Identity = true;
       f.MutExt().Db2Generated = 'A';
       f.GetIdentityGenerator()->StartWith = "1";
       f.GetIdentityGenerator()->IncrementBy = "1";
     },
     "C INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY(START WITH 1, INCREMENT BY 1, CACHE 20)"},
    {"DB2 clob logged", srvDB2,
     [](TFldData& f) {
       // Db2Logged 0 gives NOT LOGGED and Db2Compact 1 gives COMPACT. A later test shows that
       // Db2Logged otherwise rests at -1.
       f.DataType = dtClob;
       f.Length = 1000;
       f.MutExt().Db2Logged = 0;
       f.MutExt().Db2Compact = 1;
     },
     "C CLOB(1000) NOT LOGGED COMPACT"},
    {"DB2 generated expression with default", srvDB2,
     [](TFldData& f) {
       // 'D' renders BY DEFAULT. The expression follows in AS(...) with no space before the
       // parenthesis.
       f.DataType = dtInteger;
       f.MutExt().Db2Generated = 'D';
       f.MutExt().Db2GeneratedExpression = "A * 2";
     },
     "C INTEGER GENERATED BY DEFAULT AS(A * 2)"},
    // Sybase ASE
    {"ASE varchar(max)", srvASE, Type(dtVarchar, -1), "C VARCHAR(MAX) NULL"},
    {"ASE computed", srvASE, Computed("A + B"), "C AS A + B"},
    {"ASE java", srvASE,
     [](TFldData& f) {
       // No type is set. The Java flag and class alone produce java.lang.String.
       f.MutExt().JavaType = true;
       f.MutExt().JavaClass = "String";
     },
     "C java.lang.String NULL"},
};

class ColumnDefinition : public testing::TestWithParam<TColumnCase> {};

// Setup runs after the constructor, so it overrides the defaults of the fresh column. The Label
// tells rows apart, since generated test names carry only an index.
TEST_P(ColumnDefinition, RendersInDialect) {
  const TColumnCase& c = GetParam();
  TColumnText ct(c.Server);
  c.Setup(*ct.Column);
  EXPECT_EQ(ct.Column->GetCreateSQL(), c.Expected) << c.Label;
}

// Each element of kColumnCases becomes one test instance of RendersInDialect.
INSTANTIATE_TEST_SUITE_P(AllDialects, ColumnDefinition, testing::ValuesIn(kColumnCases));

// Type texts drive the column comparison; lengths of 1 and MAX differ by dialect.
TEST(ColumnTypeText, LengthsByDialect) {
  struct {
    TServerType St;
    uint8_t Type;
    int32_t Length;
    const char* Expected;
  } cases[] = {
      {srvInterBase, dtVarchar, 1, "VARCHAR(1)"},
      {srvInterBase, dtChar, 1, "CHAR"},
      {srvInterBase, dtChar, 2, "CHAR(2)"},
      {srvOracle, dtVarchar, 1, "VARCHAR"},
      {srvOracle, dtChar, 1, "CHAR"},
      {srvMSSQL, dtNVarchar, -1, "NVARCHAR(MAX)"},
      {srvPostgreSQL, dtVarchar, 30, "varchar(30)"},
  };
  // Each row builds a fresh container in its own dialect. The same varchar of length 1 gives
  // VARCHAR(1) in InterBase but plain VARCHAR in Oracle, while CHAR(1) shortens to CHAR in both.
  for (const auto& c : cases) {
    TColumnText ct(c.St);
    ct.Column->DataType = c.Type;
    ct.Column->Length = c.Length;
    // Server and type are printed as integers to identify the failing row.
    EXPECT_EQ(ct.Column->GetTypeText(), c.Expected) << int(c.St) << "/" << int(c.Type);
  }
}

TEST(ColumnTypeText, InterBaseVersionsAndDialect) {
  TColumnText ct(srvInterBase);
  TFldData& f = *ct.Column;
  // The same column gives a different text after opts changes, so GetTypeText reads the
  // container's options on every call.
  TIBServerOptions& opts = *ct.Objs.IBServerOptions;

  f.DataType = dtTimestamp;
  EXPECT_EQ(f.GetTypeText(), "TIMESTAMP");
  opts.SQLDialect = 1;  // dialect 1 has only DATE
  EXPECT_EQ(f.GetTypeText(), "DATE");
  // Dialect 3 is restored before the version checks, so the later texts are not forced to DATE.
  opts.SQLDialect = 3;

  // Under Firebird 4.0, WithTimeZone adds WITH TIME ZONE, and a binary of length 1 keeps its
  // length.
  opts.SQLServerVersion = st_Firebird_40;
  f.MutExt().WithTimeZone = true;
  EXPECT_EQ(f.GetTypeText(), "TIMESTAMP WITH TIME ZONE");
  f.DataType = dtBinary;
  f.Length = 1;
  EXPECT_EQ(f.GetTypeText(), "BINARY(1)");

  // Under InterBase 2020, a bigint column renders as INTEGER.
  opts.SQLServerVersion = st_InterBase_2020;
  f.DataType = dtBigInt;
  EXPECT_EQ(f.GetTypeText(), "INTEGER");

  // Setting ParameterNumber to 2 replaces the whole type text with PARAMETER 2, though DataType is
  // still bigint.
  f.MutExt().ParameterNumber = 2;
  EXPECT_EQ(f.GetTypeText(), "PARAMETER 2");
}

TEST(ColumnTypeText, PostgreSQLTimeZoneTypes) {
  TColumnText ct(srvPostgreSQL);
  TFldData& f = *ct.Column;
  // PostgreSQL time-zone types are written in lower case. Precision goes between the base name and
  // "with time zone".
  f.DataType = dtTimeTZ;
  EXPECT_EQ(f.GetTypeText(), "time with time zone");
  f.DataType = dtTimestampTZ;
  f.Precision = 3;
  EXPECT_EQ(f.GetTypeText(), "timestamp(3) with time zone");
}

TEST(ColumnDefinitionIB, CharacterSetAndIdentityFollowOptions) {
  TColumnText ct(srvInterBase);
  TFldData& f = *ct.Column;
  TIBServerOptions& opts = *ct.Objs.IBServerOptions;
  // The database set differs from the column's UTF8, so the loop can show both a differing set and
  // an equal one.
  opts.DBCharSet = "WIN1252";
  f.DataType = dtVarchar;
  f.Length = 10;
  f.CharacterSet = "UTF8";
  f.Collation = "UNICODE_CI";
  // Whether character sets are compared or not, a created column keeps the
  // ones it was declared with (else it takes the database's default).
  for (bool compared : {false, true}) {
    opts.IBCompareOptions->FldCharsetCompare = compared;
    EXPECT_EQ(f.GetCreateSQL(), "C VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI");
    // Even when it equals the database's WIN1252, the character set is still written while a
    // collation remains.
    f.CharacterSet = "WIN1252";
    EXPECT_EQ(f.GetCreateSQL(), "C VARCHAR(10) CHARACTER SET WIN1252 COLLATE UNICODE_CI");
    f.Collation.clear();
    EXPECT_EQ(f.GetCreateSQL(), "C VARCHAR(10)");  // the database's own character set
    // Both values are restored so the second pass of the loop starts from the same state as the
    // first.
    f.CharacterSet = "UTF8";
    f.Collation = "UNICODE_CI";
  }
  // A routine's parameters keep their character set and collation whether
  // or not they are compared: written without, an ALTER would change them.
  TPrcData prc(&ct.Objs);
  prc.SetName("P");
  // The parameter is owned by the routine. AssignType copies type, length, character set and
  // collation from f but leaves the name A.
  TFldData p(&ct.Objs, &prc);
  p.SetName("A");
  p.AssignType(f);
  for (bool compared : {false, true}) {
    opts.IBCompareOptions->FldCharsetCompare = compared;
    EXPECT_EQ(p.GetCreateSQL(), "A VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI");
  }

  // A second container starts at the default server version, which writes no identity clause.
  TColumnText id(srvInterBase);
  id.Column->DataType = dtInteger;
  id.Column->MutExt().Identity = true;
  id.Column->Nullable = false;
  EXPECT_EQ(id.Column->GetCreateSQL(), "C INTEGER");  // no identity clause before 3.0
  id.Objs.IBServerOptions->SQLServerVersion = st_Firebird_30;
  EXPECT_EQ(id.Column->GetCreateSQL(), "C INTEGER GENERATED BY DEFAULT AS IDENTITY");
  // Firebird 4.0 has identity columns too; leaving the clause out would lose it.
  id.Objs.IBServerOptions->SQLServerVersion = st_Firebird_40;
  EXPECT_EQ(id.Column->GetCreateSQL(), "C INTEGER GENERATED BY DEFAULT AS IDENTITY");
}

TEST(ColumnDefinitionIB, ParameterDefaultsDependOnVersion) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TPrcData prc(&objs);
  prc.SetName("P");
  // Both fields are owned by a routine, not a table, so they are parameters. Only out is set to
  // pdOut.
  TFldData in(&objs, &prc), out(&objs, &prc);
  in.SetName("A");
  in.DataType = dtInteger;
  in.DefaultValue = "0";
  out.SetName("R");
  out.DataType = dtInteger;
  out.DefaultValue = "0";
  out.Direction = pdOut;
  EXPECT_EQ(in.ObjType, dboParam);
  // An input parameter's default is written as "= 0". The output parameter drops its default.
  EXPECT_EQ(in.GetCreateSQL(), "A INTEGER = 0");
  EXPECT_EQ(out.GetCreateSQL(), "R INTEGER");
  // Under Firebird 2.1 the input parameter loses its default too.
  objs.IBServerOptions->SQLServerVersion = st_Firebird_21;
  EXPECT_EQ(in.GetCreateSQL(), "A INTEGER");

  // A table column keeps its default on every server version.
  TTblData* t = AddTable(objs, "T", {{"C"}});
  t->Fields[0]->DefaultValue = "1";
  EXPECT_EQ(t->Fields[0]->GetCreateSQL(), "C INTEGER DEFAULT 1");
}

TEST(ColumnDefinitionMSSQL, ProcedureParameterUsesRawName) {
  TObjs objs;
  objs.SetServerType(srvMSSQL);
  TPrcData prc(&objs);
  TFldData p(&objs, &prc);
  // The name is written as given, @ included, and the out direction appends OUTPUT.
  p.SetName("@P");
  p.DataType = dtInteger;
  p.Direction = pdOut;
  EXPECT_EQ(p.GetCreateSQL(), "@P INTEGER OUTPUT");
}

TEST(ColumnDefinitionASE, ParameterModeSuffix) {
  TObjs objs;
  objs.SetServerType(srvASE);
  TPrcData prc(&objs);
  TFldData p(&objs, &prc);
  // ASE writes a lower-case "out" for the same direction that MSSQL writes as OUTPUT.
  p.SetName("@p");
  p.DataType = dtInteger;
  p.Direction = pdOut;
  EXPECT_EQ(p.GetCreateSQL(), "@p INTEGER out");
}

TEST(ColumnDefinitionMSSQL, TableTypeColumnUsesTableText) {
  TColumnText ct(srvMSSQL);
  TFldData& f = *ct.Column;
  // With no TableType object, the text is just TABLE.
  f.DataType = dtTable;
  EXPECT_EQ(f.GetCreateSQL(), "C TABLE");
  // Once a table type is attached, its name and its columns, each with its own NULL suffix, follow
  // TABLE in parentheses.
  f.MutExt().TableType = std::make_unique<TTblData>(&ct.Objs);
  f.Ext().TableType->SetName("TT");
  auto a = std::make_unique<TFldData>(&ct.Objs, f.Ext().TableType.get());
  a->SetName("A");
  a->DataType = dtInteger;
  f.Ext().TableType->AddField(std::move(a));
  EXPECT_EQ(f.GetCreateSQL(), "C TABLE TT(A INTEGER NULL)");
}

// ALTER TABLE ... ADD / DROP of one column, by dialect.
TEST(ColumnAlterTexts, AddAndDropByDialect) {
  // Add comes from GetCreateScript and drop from GetDropSQL. Both Schema and Owner are set so each
  // dialect's choice shows: Oracle and MSSQL qualify an add with S, ASA with OWN, the rest with
  // neither. Oracle's drop is unqualified and parenthesised.
  struct {
    TServerType St;
    const char* Add;
    const char* Drop;
  } cases[] = {
      {srvInterBase, "ALTER TABLE T ADD C INTEGER", "ALTER TABLE T DROP C"},
      {srvOracle, "ALTER TABLE S.T ADD C INTEGER", "ALTER TABLE T DROP (C)"},
      {srvMSSQL, "ALTER TABLE S.T ADD C INTEGER NULL", "ALTER TABLE S.T DROP COLUMN C"},
      {srvASA, "ALTER TABLE OWN.T ADD C INTEGER NULL", "ALTER TABLE OWN.T DROP C"},
      {srvMySQL, "ALTER TABLE T ADD C INTEGER", "ALTER TABLE T DROP C"},
  };
  for (const auto& c : cases) {
    TColumnText ct(c.St);
    ct.Table->Schema = "S";
    ct.Table->Owner = "OWN";
    ct.Column->DataType = dtInteger;
    EXPECT_EQ(ct.Column->GetCreateScript(), c.Add) << int(c.St);
    EXPECT_EQ(ct.Column->GetDropSQL(), c.Drop) << int(c.St);
  }
  // A column without an owner table names its table by TableName.
  TObjs objs;
  objs.SetServerType(srvASA);
  // With no owner table, the name comes from TableName alone.
  TFldData loose(&objs, nullptr);
  loose.SetName("C");
  loose.TableName = "T";
  EXPECT_EQ(loose.GetDropSQL(), "ALTER TABLE T DROP C");
  // A table without an owner is the DBA's.
  TTblData* dba = AddTable(objs, "D", {{"C"}});
  EXPECT_EQ(dba->Fields[0]->GetCreateScript(), "ALTER TABLE DBA.D ADD C INTEGER NULL");
}

// A MySQL column is added where the table has it: after the nearest column
// before it that is there, first, or last by itself.
TEST(ColumnAlterTexts, MySQLColumnIsAddedInItsPlace) {
  struct {
    std::vector<bool> Exists;  // of columns a, b, c before the one added
    // Index into a, b, c of the column whose add script is checked.
    int Added;
    const char* Expected;
  } cases[] = {
      {{true, false, true}, 1, "ALTER TABLE `t` ADD `b` INTEGER AFTER `a`"},
      {{false, true, true}, 0, "ALTER TABLE `t` ADD `a` INTEGER FIRST"},
      {{false, false, true}, 1, "ALTER TABLE `t` ADD `b` INTEGER FIRST"},
      {{true, false, false}, 1, "ALTER TABLE `t` ADD `b` INTEGER"},
      {{true, true, false}, 2, "ALTER TABLE `t` ADD `c` INTEGER"},
  };
  // Trace for adding b: with a and c present, it goes AFTER `a`. With a missing but c present, it
  // goes FIRST. With c missing, no position is written, so MySQL appends the column at the end.
  for (const auto& c : cases) {
    TObjs objs;
    objs.SetServerType(srvMySQL);
    TTblData* t = AddTable(objs, "t", {{"a"}, {"b"}, {"c"}});
    // Each column's flag is taken from the row before the added column's script is built.
    for (int i = 0; i < 3; ++i) t->Fields[i]->SetExists(c.Exists[size_t(i)]);
    EXPECT_EQ(t->Fields[c.Added]->GetCreateScript(), c.Expected);
  }
}

TEST(ColumnAttributes, DefaultTextAndCharacterTypes) {
  TColumnText ct(srvInterBase);
  TFldData& f = *ct.Column;
  // A double-quoted default becomes single-quoted with its inner quote doubled. CURRENT_DATE,
  // being unquoted, is kept as written.
  f.DefaultValue = "\"a'b\"";
  EXPECT_EQ(f.GetDefaultText(), "'a''b'");
  f.DefaultValue = "CURRENT_DATE";
  EXPECT_EQ(f.GetDefaultText(), "CURRENT_DATE");

  // The database set is lower case, and the character set expected for each character type is the
  // upper-cased form.
  ct.Objs.IBServerOptions->DBCharSet = "win1251";
  for (uint8_t t : {dtVarchar, dtChar, dtNChar, dtCString}) {
    f.DataType = t;
    EXPECT_TRUE(f.IsCharacterType()) << int(t);
    EXPECT_EQ(f.GetCharacterSet(), "WIN1251");  // the database's, upper-cased
  }
  // A blob is a character type only with SubType 1. An explicit CharacterSet then wins over the
  // database's, and an integer has an empty set.
  f.DataType = dtBlob;
  EXPECT_FALSE(f.IsCharacterType());
  f.SubType = 1;
  EXPECT_TRUE(f.IsCharacterType());
  f.CharacterSet = "UTF8";
  EXPECT_EQ(f.GetCharacterSet(), "UTF8");
  f.DataType = dtInteger;
  EXPECT_EQ(f.GetCharacterSet(), "");
}

TEST(ColumnAttributes, AssignCopiesAllButOwnerAndPositions) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  // The second column's entry gives its name, type and length.
  TTblData* t1 = AddTable(objs, "T1", {{"A"}, {"B", dtVarchar, 10}});
  TTblData* t2 = AddTable(objs, "T2", {{"X"}});
  TFldData& src = *t1->Fields[1];
  // The surrounding spaces are trimmed, so after Assign the description reads "note".
  src.SetDescription("  note ");
  src.DefaultValue = "'d'";
  src.Nullable = false;
  src.Matched = true;
  src.MutExt().Dimensions = {{1, 2}};
  src.MutExt().XmlSchemaCollection = "(X)";
  src.GetIdentityGenerator()->StartWith = "5";
  TFldData& dst = *t2->Fields[0];
  // The copy takes name, description, type, default, nullability, dimensions, rare attributes and
  // identity start. It keeps t2 as owner and position 0, and resets Matched.
  dst.Assign(src);
  EXPECT_EQ(dst.Name, "B");
  EXPECT_EQ(dst.Description, "note");
  EXPECT_EQ(dst.GetCreateSQL(), "B VARCHAR(10) [1:2] DEFAULT 'd' NOT NULL");
  EXPECT_EQ(dst.Owner, t2);
  EXPECT_EQ(dst.Position, 0);
  EXPECT_FALSE(dst.Matched);
  EXPECT_TRUE(dst.SameDimensions(src));
  EXPECT_EQ(dst.Ext().XmlSchemaCollection, "(X)");
  EXPECT_EQ(dst.GetIdentityGenerator()->StartWith, "5");

  // With no owner, AssignType copies the type text only.
  TFldData typed(&objs, nullptr);
  typed.AssignType(src);
  EXPECT_EQ(typed.GetTypeText(), "VARCHAR(10)");
  EXPECT_TRUE(typed.Nullable);  // nullability is not part of the type
  EXPECT_TRUE(typed.Name.empty());
}

// The rarely set attributes live in a block of their own: a copy from a
// column without one clears what the target had set, and a copy between
// two plain columns makes none.
TEST(ColumnAttributes, AssignCarriesRareAttributesBothWays) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TTblData* t = AddTable(objs, "T", {{"A"}, {"B"}, {"C"}});
  TFldData& plain = *t->Fields[0];
  TFldData& rare = *t->Fields[1];
  // Several rare attributes are set, so the copy below must reset each one.
  rare.MutExt().Dimensions = {{1, 3}};
  rare.MutExt().TypeOfTable = "T2";
  rare.MutExt().TypeOfColumn = "X";
  rare.MutExt().Identity = true;
  rare.MutExt().Db2Logged = 1;

  // The source has no rare block, yet every rare field of the target returns to its default,
  // including Db2Logged at -1.
  rare.Assign(plain);
  EXPECT_TRUE(rare.Ext().Dimensions.empty());
  EXPECT_TRUE(rare.Ext().TypeOfTable.empty());
  EXPECT_FALSE(rare.Ext().Identity);
  EXPECT_EQ(rare.Ext().Db2Logged, -1);  // back to its default

  TFldData& other = *t->Fields[2];
  // A copy between two plain columns leaves neither with a rare block.
  other.Assign(plain);
  EXPECT_FALSE(other.HasExt());
  EXPECT_FALSE(plain.HasExt());

  // Owned by t but never added through AddField.
  TFldData source(&objs, t);
  source.MutExt().TypeOfTable = "T2";
  source.MutExt().TypeOfColumn = "X";
  TFldData typed(&objs, nullptr);
  // AssignType carries the TYPE OF table and column into the copy.
  typed.AssignType(source);
  EXPECT_EQ(typed.Ext().TypeOfTable, "T2");
  EXPECT_EQ(typed.Ext().TypeOfColumn, "X");
  // Db2Logged was never written, so the block made by MutExt holds its default of -1.
  EXPECT_EQ(source.Ext().Db2Logged, -1);
}

}  // namespace
