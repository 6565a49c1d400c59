// The InterBase/Firebird DDL parser: scanner additions, the statement frame,
// data types, tables and constraints, the other object statements, the final
// pass, errors and robustness.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtIBScriptExtract.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Def.h"
#include "kinds/kvtComp_Dmn.h"
#include "kinds/kvtComp_Exc.h"
#include "kinds/kvtComp_Fnc.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Pkg.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Rol.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"
#include "parse/kvtIBParser.h"
#include "parse/kvtScanTrace.h"

namespace fs = std::filesystem;

namespace {

// A parser on a container of its own; Parse reads a script text with the
// statement loop, as ParseFile does after loading a file.
class IbParse : public testing::Test {
 protected:
  // The container every Parse call fills. Nothing empties it between calls, so a test that parses
  // twice sees the objects of both scripts. The column-drop test calls Objs.Clear before each
  // script for this reason.
  TObjs Objs;
  // Each Parse call replaces this parser, which destroys the previous one together with its
  // messages. Errors and Warnings read through this pointer, so they report only the most recent
  // script.
  std::unique_ptr<TIbParser> P;

  // The server type is set once for the whole fixture. The version, by contrast, is written again
  // on every Parse call.
  IbParse() { Objs.SetServerType(srvInterBase); }

  // The version goes into the container's options before the parser is built on that container, so
  // one test can read the same script under several dialects. Without a second argument a script
  // is read as Firebird 2.5. Only ParseStatements runs here; tests that need the final pass call
  // P->FinishParse themselves.
  TIbParser& Parse(const std::string& text, TIBSQLServerVersionType version = st_Firebird_25) {
    Objs.IBServerOptions->SQLServerVersion = version;
    P = std::make_unique<TIbParser>(nullptr, &Objs);
    // An empty handler drops the text that would be shown for an error. The messages themselves
    // still land in P->Messages, which Errors and Warnings filter by kind.
    P->OnErrorMessage = [](void*, const std::string&) {};
    // Each message carries this script name, as the syntax-error and extraction tests confirm for
    // the names they set.
    P->ScriptName = "s.sql";
    P->SetSource(text);
    P->ParseStatements();
    return *P;
  }
  // Collects the text of each error message in the order the parser added it. An empty result
  // compares equal to V{}, the usual check that a script was read cleanly.
  std::vector<std::string> Errors() const {
    std::vector<std::string> r;
    for (const auto& m : P->Messages->Items)
      if (m->Kind == mkError) r.push_back(m->Text);
    return r;
  }
  // Uses the same walk as Errors but keeps warnings only, such as the report of a second primary
  // key on a table.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> r;
    for (const auto& m : P->Messages->Items)
      if (m->Kind == mkWarning) r.push_back(m->Text);
    return r;
  }
  // Returns null when either the table or the column is absent. The tests dereference the result
  // directly, so they rely on the column having been created.
  TFldData* Column(const std::string& table, const std::string& column) {
    return Objs.FindTableField(table, column);
  }
  // Returns the column names in the table's own field order, or an empty vector when the container
  // holds no such table. ALTER TABLE tests compare this order after columns are moved or dropped.
  std::vector<std::string> ColumnNames(const std::string& table) {
    std::vector<std::string> r;
    if (TTblData* t = Objs.FindTable(table))
      for (const auto& e : t->Fields) r.push_back(e.Name);
    return r;
  }
  // Returns the names in list order, so a comparison with V also checks the order of key columns,
  // index fields or routine parameters.
  static std::vector<std::string> Names(const TNamedObjList<TFldData>& list) {
    std::vector<std::string> r;
    for (const auto& e : list) r.push_back(e.Name);
    return r;
  }
  // Every object the records of obj point at.
  static std::vector<TDbObj*> Uses(TDbObj* obj) {
    std::vector<TDbObj*> r;
    for (const auto& d : obj->UseOfList) r.push_back(d->Obj);
    return r;
  }
  // Stops at the first record whose Obj is target. An object with no records gives false.
  static bool Uses(TDbObj* obj, TDbObj* target) {
    for (const auto& d : obj->UseOfList)
      if (d->Obj == target) return true;
    return false;
  }
};

using V = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Scanner

TEST_F(IbParse, KeywordsFollowTheServerVersion) {
  // Keyword tells whether Word must come out as a token other than tkIdent in that version.
  struct Case {
    const char* Word;
    TIBSQLServerVersionType Version;
    bool Keyword;
  };
  const Case cases[] = {
      {"DOMAIN", st_Firebird_25, true},   {"DOMAIN", st_Firebird_30, false},
      {"KEY", st_Firebird_30, false},     {"KEY", st_Firebird_40, true},
      {"BIGINT", st_InterBase_6x, false}, {"BIGINT", st_FireBird_15, true},
      {"BOOLEAN", st_InterBase_7x, true}, {"BOOLEAN", st_Firebird_30, false},
      {"VARBINARY", st_Firebird_40, true}, {"RECREATE", st_InterBase_2020, true},
  };
  // Parse with an empty script only sets the version and builds a parser for it. SetSource then
  // replaces the text with the single word and NextToken reads it, so a keyword shows up as any
  // token other than tkIdent.
  for (const Case& c : cases) {
    Parse("", c.Version);
    P->SetSource(c.Word);
    P->NextToken();
    EXPECT_EQ(P->Token != tkIdent, c.Keyword) << c.Word << " in version " << c.Version;
  }
}

// The parser's own version may change between two scripts (the extractor
// copies the options before each run): the keywords follow it.
TEST_F(IbParse, KeywordsFollowAVersionChangeOfTheSameParser) {
  // A single parser, made for Firebird 2.5, serves every step below. Only its own ServerOptions
  // version changes between steps; the parser object is never rebuilt.
  Parse("", st_Firebird_25);
  const std::pair<TIBSQLServerVersionType, bool> steps[] = {
      {st_Firebird_30, false}, {st_Firebird_25, true}, {st_Firebird_30, false}, {st_InterBase_2020, true}};
  // Example: the first step sets Firebird 3, where DOMAIN is a plain name, so both words come back
  // as tkIdent with the upper-cased text DOMAIN. The second step returns to 2.5, and both words
  // are keywords again.
  for (const auto& [version, keyword] : steps) {
    P->ServerOptions->SQLServerVersion = version;
    P->SetSource("domain Domain");
    // Each step reads two tokens, "domain" then "Domain". A keyword keeps its spelling as written,
    // so i selects the expected text; a plain name is compared in upper case for both tokens.
    for (int i = 0; i < 2; ++i) {
      P->NextToken();
      EXPECT_EQ(P->Token != tkIdent, keyword) << "in version " << version;
      EXPECT_EQ(P->TokenText, keyword ? (i ? "Domain" : "domain") : "DOMAIN");
    }
  }
}

TEST_F(IbParse, ScannerAdditions) {
  Parse("");
  // Puts one token of each new kind in a row: a hexadecimal number, a character set introducer, a
  // plain string, a hexadecimal string, a name, the assignment operator and a delimited name.
  P->SetSource("0x1F _UTF8 'a' X'4142' x := \"Mixed Case\"");
  P->NextToken();
  EXPECT_EQ(P->Token, tkInteger);
  // 0x1F is read as hexadecimal, 1*16 + 15 = 31, while LiteralText keeps only the digits after the
  // 0x prefix.
  EXPECT_EQ(P->IntValue, 31);
  EXPECT_EQ(P->LiteralText, "1F");
  P->NextToken();
  EXPECT_EQ(P->Token, ibCharsetIntroducer);
  EXPECT_EQ(P->TokenText, "_UTF8");
  P->NextToken();
  EXPECT_EQ(P->Token, tkString);
  P->NextToken();
  EXPECT_EQ(P->Token, tkString);
  // The hexadecimal string stays a tkString. Its LiteralText holds the bytes the digits spell, not
  // the digits themselves.
  EXPECT_EQ(P->LiteralText, "AB");
  P->NextToken();
  EXPECT_EQ(P->Token, tkIdent);
  P->NextToken();
  EXPECT_EQ(P->Token, tkAssign);
  P->NextToken();
  EXPECT_EQ(P->Token, tkIdent);  // SQL dialect 3: a delimited name keeps its spelling
  EXPECT_EQ(P->TokenText, "Mixed Case");

  // Before Firebird 2.5 hexadecimal numbers are not known; 0x is 0 and x.
  Parse("", st_Firebird_21);
  P->SetSource("0x1F");
  P->NextToken();
  // The leading 0 is read as an integer of value 0 and the number stops there. The next token
  // therefore starts at the x and reads as a name.
  EXPECT_EQ(P->IntValue, 0);
  P->NextToken();
  EXPECT_EQ(P->Token, tkIdent);
}

// The scanner reads plain words and punctuation on a short path of its own;
// every token must come out as the dialect's full scanner gives it.
class TFullScanParser : public TIbParser {
 public:
  using TIbParser::TIbParser;
  // With both sets empty, no character sends the scanner down the short path. Every token then
  // goes through the dialect's full scanner, which is the reference ScanAll compares against.
  void UseFullScannerOnly() { SetPlainTokenStarts("", ""); }
};

// Turns each token into one string of its name, LiteralText, IntValue and QuoteChar, with '-' for
// a token that has no quote character. Two scanners agree only if all four parts match for every
// token, in order.
std::vector<std::string> ScanAll(TIbParser& p, const std::string& text, const std::string& term) {
  return ScanTrace(p, text, term, [](TIbParser& q) {
    return q.TokenName.str() + " " + q.LiteralText + " " + std::to_string(q.IntValue) + " " +
           std::string(1, q.QuoteChar ? q.QuoteChar : '-');
  });
}

TEST(IbScanner, ShortPathReadsAsTheFullScanner) {
  // These texts gather the places where a shortcut can go wrong: hex strings next to names
  // starting with x, operators with and without spaces, GO as a plain word, line and block
  // comments, a Ctrl-Z byte, CRLF, numbers such as 1..3 and 2.e, doubled quotes, and a string left
  // open at the end.
  std::vector<std::string> texts = {
      "CREATE TABLE t(a INTEGER, \"b\" VARCHAR(10)) ; x'41' X'42' xy Xz := ^= ~< !> a^b;\r\n"
      "SELECT a+b-c*d/e, [1], t.* FROM t WHERE a<>b||c -- note\n/* block */ end\x1A;go",
      "GO SELECT 1 GO ;GO GOTO GO",
      "SELECT 0x1F, 0, 07, 12, 99999999999, 1.5E-3, 1..3, 2.e, 'it''s',\"Q\" , 'a\r\nb' FROM t\n"
      "WHERE x = 7 AND y=8.25 AND  z  <> 'N'\t'S'  \r\n  'unterminated",
      "a<=b a>=b a==b a< =b a<\n>b t.a .5 a.5 1..2 3. . = < > <> =< >< <-1 >.5 =.",
  };
  // Three real scripts from the test data are added to the hand-written texts.
  for (const char* file : {"employee-empddl.sql", "zeoslib-create_firebird.sql", "fbout-package-body.sql"})
    texts.push_back(ReadFileBytes(fs::path(ORVALIS_TEST_DATA) / "corpus" / "firebird" / file));
  // The terminator varies too, including GO, <> and ".", which are also ordinary tokens. The
  // scanner has to tell the terminator apart from the same characters in the middle of other
  // input.
  for (const char* term : {";", "^", "GO", "<>", "."}) {
    for (const std::string& text : texts) {
      // Each text and terminator gets a fresh container and a fresh pair of parsers, so nothing
      // read earlier can shift the result. Both parsers share that container and its Firebird 3
      // version.
      TObjs objs;
      objs.SetServerType(srvInterBase);
      objs.IBServerOptions->SQLServerVersion = st_Firebird_30;
      TIbParser fast(nullptr, &objs);
      TFullScanParser full(nullptr, &objs);
      full.UseFullScannerOnly();
      const auto expected = ScanAll(full, text, term);
      // Requiring more than five tokens stops the two scanners from passing by agreeing on an
      // empty or nearly empty trace.
      EXPECT_GT(expected.size(), 5u);
      EXPECT_EQ(ScanAll(fast, text, term), expected) << "terminator " << term;
    }
  }
}

// ---------------------------------------------------------------------------
// Statement frame

TEST_F(IbParse, SetTermSwitchesTheTerminatorInEveryWritingOfIt) {
  // The terminator is switched three ways: with a space before the old terminator, written right
  // against it as ";^", and to the two-character "!!". The last SET TERM returns to the semicolon,
  // so the generator statement ends at ";".
  Parse("SET TERM ^ ;\n"
        "CREATE PROCEDURE P1 AS BEGIN EXIT; END^\n"
        "SET TERM ;^\n"
        "SET TERM !! ;\n"
        "CREATE TRIGGER T1 FOR T BEFORE INSERT AS BEGIN NEW.A = 1; END !!\n"
        "SET TERM ; !!\n"
        "CREATE GENERATOR G1;\n");
  EXPECT_EQ(Errors(), V{});
  ASSERT_TRUE(Objs.FindProcedure("P1"));
  // The procedure body is stored from BEGIN on, without AS and without the terminator. The trigger
  // body checked below starts with AS.
  EXPECT_EQ(Objs.FindProcedure("P1")->Body, "BEGIN EXIT; END");
  ASSERT_TRUE(Objs.FindTrigger("T1"));
  EXPECT_EQ(Objs.FindTrigger("T1")->Body, "AS BEGIN NEW.A = 1; END");
  EXPECT_TRUE(Objs.FindGenerator("G1"));
  EXPECT_EQ(P->Term, ";");
}

TEST_F(IbParse, BodiesWithoutSetTermEndAtTheSemicolonAfterTheirBlock) {
  // The body holds a semicolon after a DECLARE, a CASE ... END expression, 'END;' inside a string
  // and END; inside a line comment. None of these may end the statement; only the semicolon after
  // the block's final END does.
  Parse("CREATE PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS\n"
        "DECLARE VARIABLE X INTEGER;\n"
        "BEGIN\n"
        "  X = CASE WHEN A > 0 THEN 1 ELSE 2 END;\n"
        "  IF (X = 1) THEN BEGIN B = 'END;'; END -- END;\n"
        "  SUSPEND;\n"
        "END;\n"
        "CREATE VIEW V AS SELECT 1 AS ONE FROM RDB$DATABASE;\n");
  EXPECT_EQ(Errors(), V{});
  TPrcData* p = Objs.FindProcedure("P");
  ASSERT_TRUE(p);
  // rfind with position 0 can only match at the start, so this checks that the body begins with
  // the declaration. The next check takes the body's last three characters, which shows the
  // closing semicolon was left out.
  EXPECT_EQ(p->Body.rfind("DECLARE VARIABLE X INTEGER;", 0), 0u);
  EXPECT_EQ(p->Body.substr(p->Body.size() - 3), "END");
  ASSERT_TRUE(Objs.FindView("V"));
  EXPECT_EQ(Objs.FindView("V")->Body, "SELECT 1 AS ONE FROM RDB$DATABASE");
}

TEST_F(IbParse, StatementsThatAreNotModelledLeaveNoTrace) {
  // Mixes settings, transaction control, data statements, blocks and DROP statements for objects
  // that were never created. All of them are read without error, and none may add an object to any
  // list.
  Parse("SET SQL DIALECT 3; SET AUTODDL OFF; COMMIT WORK; SET AUTODDL ON; COMMIT;\n"
        "SELECT * FROM T; INSERT INTO T VALUES (1); UPDATE T SET A = 1; DELETE FROM T;\n"
        "UPDATE OR INSERT INTO T (A) VALUES (1) MATCHING (A);\n"
        "EXECUTE PROCEDURE P; EXECUTE BLOCK AS BEGIN END; SET STATISTICS INDEX IX;\n"
        "SET TRANSACTION READ COMMITTED; ROLLBACK; REVOKE ALL ON T FROM U;\n"
        "RECONNECT; SET BLOBFILE 'x.lob'; SET GENERATOR G TO -5; SET NAMES UTF8;\n"
        "DROP TABLE T; DROP EXTERNAL FUNCTION F; DROP SEQUENCE S;\n");
  EXPECT_EQ(Errors(), V{});
  for (TObjList* list : Objs.AllLists()) EXPECT_EQ(list->Count(), 0);
  // The last SET AUTODDL in the script is ON, so AutoDDL ends up true.
  EXPECT_FALSE(P->AutoDDL == false);
}

TEST_F(IbParse, DialectAndDatabaseSettingsReachTheContainer) {
  // The database clauses land in two places: name, user and password on the parser's Options, and
  // page size, character set and dialect in the container's InterBase options.
  Parse("CREATE DATABASE 'x.fdb' USER 'SYSDBA' PASSWORD 'masterkey' PAGE_SIZE 8192\n"
        "  LENGTH = 100 PAGES DEFAULT CHARACTER SET utf8 COLLATION UNICODE;\n"
        "SET SQL DIALECT 1;\n"
        "CREATE TABLE T (A VARCHAR(5) DEFAULT \"dq\", B VARCHAR(5) CHARACTER SET UTF8);\n");
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(P->Options->DatabaseName, "x.fdb");
  EXPECT_EQ(P->Options->UserName, "SYSDBA");
  EXPECT_EQ(P->Options->Password, "masterkey");
  EXPECT_EQ(Objs.IBServerOptions->IBDatabaseOptions->PageSize, 8192);
  // The script writes the character set as utf8; it is stored upper-cased.
  EXPECT_EQ(Objs.IBServerOptions->DBCharSet.str(), "UTF8");
  EXPECT_EQ(Objs.IBServerOptions->SQLDialect, 1);
  // Dialect 1: double quotes delimit a string, so the default is a literal.
  EXPECT_EQ(Column("T", "A")->DefaultValue, "\"dq\"");
  // The database's own character set is implied.
  EXPECT_EQ(Column("T", "B")->CharacterSet, "");
}

// ---------------------------------------------------------------------------
// Data types

TEST_F(IbParse, DataTypes) {
  // Each row holds a type text and the field members expected after parsing, with 0 or an empty
  // Extra where the type has none.
  struct Case {
    const char* Text;
    TIBSQLServerVersionType Version;
    uint8_t Type;
    int32_t Length, Precision, Scale, SubType, Segment;
    // Extra is compared with a text built from the field: the domain name for a domain type,
    // otherwise the character set, followed by any array dimensions.
    const char* Extra;  // CharacterSet, DomainName or dimensions, as the case needs
  };
  // The rows show the defaults the parser fills in: a bare NUMERIC gets precision 9, DECFLOAT gets
  // 34, CHAR gets length 1 and BLOB gets segment size 80. NCHAR forms carry ISO8859_1, CHARACTER
  // SET NONE leaves the set empty, and BOOLEAN before Firebird 3 is read as a domain of that name.
  const Case cases[] = {
      {"NUMERIC", st_Firebird_25, dtNumeric, 0, 9, 0, 0, 0, ""},
      {"NUMERIC(15,2)", st_Firebird_25, dtNumeric, 0, 15, 2, 0, 0, ""},
      {"DEC(15)", st_Firebird_25, dtDecimal, 0, 15, 0, 0, 0, ""},
      {"DECFLOAT", st_Firebird_40, dtDecFloat, 0, 34, 0, 0, 0, ""},
      {"DECFLOAT(16)", st_Firebird_40, dtDecFloat, 0, 16, 0, 0, 0, ""},
      {"CHAR", st_Firebird_25, dtChar, 1, 0, 0, 0, 0, ""},
      {"CHARACTER VARYING (5)", st_Firebird_25, dtVarchar, 5, 0, 0, 0, 0, ""},
      {"NCHAR(3)", st_Firebird_25, dtChar, 3, 0, 0, 0, 0, "ISO8859_1"},
      {"NATIONAL CHARACTER VARYING(4)", st_Firebird_25, dtVarchar, 4, 0, 0, 0, 0, "ISO8859_1"},
      {"VARCHAR(10) CHARACTER SET WIN1252", st_Firebird_25, dtVarchar, 10, 0, 0, 0, 0, "WIN1252"},
      {"VARCHAR(10) CHARACTER SET NONE", st_Firebird_25, dtVarchar, 10, 0, 0, 0, 0, ""},
      {"BLOB", st_Firebird_25, dtBlob, 0, 0, 0, 0, 80, ""},
      {"BLOB SUB_TYPE -1 SEGMENT SIZE 100", st_Firebird_25, dtBlob, 0, 0, 0, -1, 100, ""},
      {"BLOB(100, 1)", st_Firebird_25, dtBlob, 0, 0, 0, 1, 100, ""},
      {"BLOB SUB_TYPE TEXT", st_Firebird_30, dtBlob, 0, 0, 0, 1, 80, ""},
      {"BLOB SEGMENT SIZE 4096 SUB_TYPE BINARY", st_Firebird_30, dtBlob, 0, 0, 0, 0, 4096, ""},
      // A character set makes a blob text, as the server writes it back
      // (a routine header extract says "BLOB CHARACTER SET ...").
      {"BLOB CHARACTER SET WIN1252", st_Firebird_30, dtBlob, 0, 0, 0, 1, 80, "WIN1252"},
      {"BLOB SEGMENT SIZE 100 CHARACTER SET NONE", st_Firebird_30, dtBlob, 0, 0, 0, 1, 100, ""},
      {"BLOB SUB_TYPE -5 CHARACTER SET UTF8", st_Firebird_30, dtBlob, 0, 0, 0, -5, 80, "UTF8"},
      {"DOUBLE PRECISION", st_Firebird_25, dtDoublePrecision, 0, 0, 0, 0, 0, ""},
      {"BIGINT", st_Firebird_25, dtBigInt, 0, 0, 0, 0, 0, ""},
      {"BOOLEAN", st_Firebird_30, dtBoolean, 0, 0, 0, 0, 0, ""},
      {"BOOLEAN", st_Firebird_25, dtDomain, 0, 0, 0, 0, 0, "BOOLEAN"},
      {"CSTRING(10)", st_Firebird_30, dtCString, 10, 0, 0, 0, 0, ""},
      {"VARBINARY(8)", st_Firebird_40, dtVarBinary, 8, 0, 0, 0, 0, ""},
      {"BINARY VARYING (8)", st_Firebird_40, dtVarBinary, 8, 0, 0, 0, 0, ""},
      {"TIME", st_Firebird_25, dtTime, 0, 0, 0, 0, 0, ""},
      // A fractional precision stands before WITH TIME ZONE.
      {"TIMESTAMP(3) WITH TIME ZONE", st_Firebird_40, dtTimestamp, 0, 3, 0, 0, 0, ""},
      {"D_AMOUNT", st_Firebird_25, dtDomain, 0, 0, 0, 0, 0, "D_AMOUNT"},
      {"\"d amount\"", st_Firebird_25, dtDomain, 0, 0, 0, 0, 0, "d amount"},
      {"INTEGER [1:10, 5]", st_Firebird_25, dtInteger, 0, 0, 0, 0, 0, "1:10,1:5"},
      {"VARCHAR(15)[-2:3]", st_Firebird_25, dtVarchar, 15, 0, 0, 0, 0, "-2:3"},
      {"NUMERIC(9,2)", st_Yaffil_1x, dtNumeric, 0, 9, 2, 0, 0, ""},
  };
  // Each row gets its own container and parser in the row's version, with its type wrapped as the
  // only column of table T. A failing row therefore cannot affect the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " in version " + std::to_string(c.Version));
    TObjs objs;
    objs.SetServerType(srvInterBase);
    objs.IBServerOptions->SQLServerVersion = c.Version;
    TIbParser p(nullptr, &objs);
    p.OnErrorMessage = [](void*, const std::string&) {};
    p.SetSource(std::string("CREATE TABLE T (C ") + c.Text + ");");
    p.ParseStatements();
    EXPECT_FALSE(p.Messages->HasErrors()) << p.Messages->GetErrorText();
    TFldData* f = objs.FindTableField("T", "C");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->DataType, c.Type);
    EXPECT_EQ(f->Length, c.Length);
    EXPECT_EQ(f->Precision, c.Precision);
    EXPECT_EQ(f->Scale, c.Scale);
    EXPECT_EQ(f->SubType, c.SubType);
    EXPECT_EQ(f->SegmentSize, c.Segment);
    // Example: for INTEGER [1:10, 5] the character set is empty, so the loop yields "1:10,1:5".
    // The lone upper bound 5 comes back with a lower bound of 1.
    std::string extra = f->DataType == dtDomain ? f->DomainName : f->CharacterSet;
    for (const TDimension& d : f->Ext().Dimensions) {
      if (!extra.empty()) extra += ",";
      extra += std::to_string(d.Lower) + ":" + std::to_string(d.Upper);
    }
    EXPECT_EQ(extra, c.Extra);
  }
}

// A sign before a length, precision or scale is an error: it was read
// without its sign, as another type than the script gives.
TEST_F(IbParse, SignedSizesAreErrors) {
  // Each type carries a sign in one of its sizes. Each Parse call must give exactly one error, and
  // that error must start with "Invalid size: ".
  for (const char* type : {"VARCHAR(-5)", "CHAR(+3)", "NUMERIC(-9, 2)", "DECIMAL(9, -2)", "FLOAT(-10)"}) {
    Parse(std::string("CREATE TABLE T (C ") + type + ");");
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << type;
    EXPECT_EQ(errors[0].rfind("Invalid size: ", 0), 0u) << type << ": " << errors[0];
  }
}

TEST_F(IbParse, TypeOfAndTimeZones) {
  // Runs under Firebird 4 so that the TIME ZONE forms are read. D1 and T2 exist before the
  // procedure refers to them.
  Parse("CREATE DOMAIN D1 AS INTEGER;\n"
        "CREATE TABLE T2 (A INTEGER);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P (X TYPE OF D1, Y TYPE OF COLUMN T2.A,\n"
        "  Z TIMESTAMP WITH TIME ZONE, W TIME WITHOUT TIME ZONE) AS BEGIN END^\n",
        st_Firebird_40);
  EXPECT_EQ(Errors(), V{});
  TPrcData* p = Objs.FindProcedure("P");
  ASSERT_TRUE(p);
  TFldData* x = p->Params.Find("X");
  // TYPE OF a domain stores the domain as the parameter's type, with TypeOf set. TYPE OF COLUMN
  // instead keeps the table and column names in Ext.
  EXPECT_TRUE(x->TypeOf);
  EXPECT_EQ(x->DataType, dtDomain);
  EXPECT_EQ(x->DomainName, "D1");
  TFldData* y = p->Params.Find("Y");
  EXPECT_TRUE(y->TypeOf);
  EXPECT_EQ(y->Ext().TypeOfTable, "T2");
  EXPECT_EQ(y->Ext().TypeOfColumn, "A");
  EXPECT_EQ(y->Owner, p);  // a parameter stays its procedure's
  EXPECT_EQ(p->Params.Find("Z")->DataType, dtTimestamp);
  EXPECT_TRUE(p->Params.Find("Z")->Ext().WithTimeZone);
  EXPECT_EQ(p->Params.Find("W")->DataType, dtTime);
  EXPECT_FALSE(p->Params.Find("W")->Ext().WithTimeZone);
}

// ---------------------------------------------------------------------------
// Columns, tables, constraints

TEST_F(IbParse, ColumnDefaultsAndOptions) {
  // Puts every column form in one table: a doubled quote in a default, a negative number, a
  // function with a precision, an introducer, a domain with the same and with a different default,
  // computed columns with and without a type, an identity column, and NULL, lower-case and boolean
  // defaults.
  Parse("CREATE DOMAIN D AS INTEGER DEFAULT 5;\n"
        "CREATE TABLE T (\n"
        "  A VARCHAR(10) DEFAULT 'it''s' NOT NULL COLLATE UNICODE_CI,\n"
        "  B INTEGER DEFAULT -1,\n"
        "  C TIMESTAMP DEFAULT CURRENT_TIMESTAMP (3),\n"
        "  D VARCHAR(5) CHARACTER SET UTF8 DEFAULT _UTF8 'abc',\n"
        "  E D DEFAULT 5,\n"
        "  F D DEFAULT 6 NOT NULL,\n"
        "  G COMPUTED BY (A || 'y'),\n"
        "  H NUMERIC(18, 4) COMPUTED BY ((B * 2)),\n"
        "  I BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 100 INCREMENT BY 5) NOT NULL,\n"
        "  J INTEGER DEFAULT NULL,\n"
        "  K DATE DEFAULT current_date,\n"
        "  L BOOLEAN DEFAULT TRUE\n"
        ");\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(ColumnNames("T"), (V{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}));
  TFldData* a = Column("T", "A");
  EXPECT_EQ(a->DefaultValue, "'it''s'");
  EXPECT_FALSE(a->Nullable);
  EXPECT_EQ(a->Collation, "UNICODE_CI");
  EXPECT_EQ(Column("T", "B")->DefaultValue, "-1");
  EXPECT_EQ(Column("T", "C")->DefaultValue, "CURRENT_TIMESTAMP(3)");
  EXPECT_EQ(Column("T", "D")->DefaultValue, "_UTF8 'abc'");
  EXPECT_EQ(Column("T", "D")->CharacterSet, "UTF8");
  EXPECT_EQ(Column("T", "E")->DefaultValue, "");  // the domain's own default
  EXPECT_EQ(Column("T", "F")->DefaultValue, "6");
  EXPECT_FALSE(Column("T", "F")->Nullable);
  EXPECT_EQ(Column("T", "G")->Body, "(A || 'y')");
  // A computed column without a declared type keeps dtUnknown. When NUMERIC(18, 4) precedes
  // COMPUTED BY, the declared type is kept beside the expression.
  EXPECT_EQ(Column("T", "G")->DataType, dtUnknown);
  EXPECT_EQ(Column("T", "H")->Body, "((B * 2))");
  EXPECT_EQ(Column("T", "H")->DataType, dtNumeric);
  TFldData* i = Column("T", "I");
  EXPECT_TRUE(i->Ext().Identity);
  EXPECT_EQ(i->Ext().IdentitySeed, 100);
  EXPECT_EQ(i->Ext().IdentityIncrement, 5);
  EXPECT_FALSE(i->Nullable);
  EXPECT_EQ(Column("T", "J")->DefaultValue, "NULL");
  EXPECT_EQ(Column("T", "K")->DefaultValue, "current_date");
  EXPECT_EQ(Column("T", "L")->DefaultValue, "TRUE");
  // Positions count from 0 in order of declaration, so the twelve columns hold 0 through 11.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Objs.FindTable("T")->Fields[k]->Position, k);
  // A column of a domain depends on it.
  EXPECT_TRUE(Uses(Column("T", "E"), Objs.FindDomain("D")));
}

// The server keeps a DEFAULT clause's source as written, and its extract
// shows it: the keyword's spelling is kept for the DDL that creates the
// column or domain, and for SET DEFAULT; the value compares alone.
TEST_F(IbParse, DefaultKeywordKeepsItsSpelling) {
  // Each DEFAULT keyword is spelled differently: lower case in the domain, mixed case followed by
  // two spaces in B, upper case in A and E, and lower case again in the later SET default for C.
  Parse("CREATE DOMAIN D AS INTEGER default 5;\n"
        "CREATE TABLE T (A INTEGER DEFAULT 1, B DATE Default  '2003-12-11', C INTEGER,\n"
        "  E D DEFAULT 6);\n"
        "ALTER TABLE T ALTER C SET default 3;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  // For each field, the test lists its value alone and the text its create statement gives back.
  // The domain's base field has no column definition, so its row has no text to check.
  struct {
    TFldData* field;
    const char* value;
    const char* definition;
  } cases[] = {
      {Objs.FindDomain("D")->BaseField.get(), "5", nullptr},
      {Column("T", "A"), "1", "A INTEGER DEFAULT 1"},
      {Column("T", "B"), "'2003-12-11'", "B DATE Default  '2003-12-11'"},
      {Column("T", "C"), "3", "C INTEGER default 3"},
      {Column("T", "E"), "6", "E D DEFAULT 6"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.field, nullptr);
    EXPECT_EQ(c.field->DefaultValue, c.value);
    if (c.definition) {
      EXPECT_EQ(c.field->GetCreateSQL(), c.definition);
    }
  }
  EXPECT_EQ(Objs.FindDomain("D")->GetCreateSQL(), "CREATE DOMAIN D AS INTEGER default 5");
  // DROP DEFAULT forgets the spelling with the value.
  Parse("CREATE TABLE U (C INTEGER default 3);\nALTER TABLE U ALTER C DROP DEFAULT;\n"
        "ALTER TABLE U ALTER C SET DEFAULT 4;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  // After DROP DEFAULT, the later SET DEFAULT brings its own upper-case keyword. The column's text
  // therefore ends in DEFAULT 4, not default 4.
  EXPECT_EQ(Column("U", "C")->GetCreateSQL(), "C INTEGER DEFAULT 4");
}

// Typed literals and hexadecimal strings are whole default values, for
// columns, domains and routine parameters alike; "x" alone stays a name.
TEST_F(IbParse, DefaultsTakeTypedAndHexLiterals) {
  // Covers typed literals in DATE, TIMESTAMP and lower-case time, hexadecimal strings with both
  // cases of x, a domain-typed column without a default, and procedure parameters with defaults
  // after an equals sign.
  Parse("CREATE DOMAIN D AS DATE DEFAULT DATE '2020-01-01';\n"
        "CREATE TABLE T (A TIMESTAMP DEFAULT TIMESTAMP '2020-01-01 10:00:00',\n"
        "  B TIME DEFAULT time '12:34:56', C VARCHAR(4) CHARACTER SET OCTETS DEFAULT x'0A0B',\n"
        "  E D, F VARCHAR(4) CHARACTER SET OCTETS DEFAULT X'FF' NOT NULL);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P (A DATE = DATE '1999-12-31', B VARCHAR(2) CHARACTER SET OCTETS = x'00')\n"
        "AS BEGIN END ^\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindDomain("D")->BaseField->DefaultValue, "DATE '2020-01-01'");
  EXPECT_EQ(Column("T", "A")->DefaultValue, "TIMESTAMP '2020-01-01 10:00:00'");
  EXPECT_EQ(Column("T", "B")->DefaultValue, "time '12:34:56'");
  EXPECT_EQ(Column("T", "C")->DefaultValue, "x'0A0B'");
  EXPECT_EQ(Column("T", "F")->DefaultValue, "X'FF'");
  // NOT NULL after the hexadecimal default is still read, which shows the literal ended at its
  // closing quote.
  EXPECT_FALSE(Column("T", "F")->Nullable);
  TPrcData* p = Objs.FindProcedure("P");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Params.Find("A")->DefaultValue, "DATE '1999-12-31'");
  EXPECT_EQ(p->Params.Find("B")->DefaultValue, "x'00'");
}

TEST_F(IbParse, TableKinds) {
  // A Firebird 3 script with two temporary tables using both ON COMMIT forms, a table on an
  // external file, and a RECREATE.
  Parse("CREATE GLOBAL TEMPORARY TABLE G1 (A INTEGER) ON COMMIT PRESERVE ROWS;\n"
        "CREATE GLOBAL TEMPORARY TABLE G2 (A INTEGER) ON COMMIT DELETE ROWS;\n"
        "CREATE TABLE X EXTERNAL FILE 'x.dat' (A CHAR(10));\n"
        "RECREATE TABLE R (A INTEGER);\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_TRUE(Objs.FindTable("G1")->GlobalTemporary);
  EXPECT_EQ(Objs.FindTable("G1")->OnCommit, ocPreserveRows);
  EXPECT_EQ(Objs.FindTable("G2")->OnCommit, ocDeleteRows);
  EXPECT_EQ(Objs.FindTable("X")->ExternalFile, "x.dat");
  EXPECT_FALSE(Objs.FindTable("X")->GlobalTemporary);
  EXPECT_TRUE(Objs.FindTable("R"));
  // In Firebird 2.5 GLOBAL is a plain word.
  Parse("CREATE GLOBAL TEMPORARY TABLE G3 (A INTEGER);");
  EXPECT_TRUE(Objs.FindTable("G3")->GlobalTemporary);
  // Runs in the default version on the same container. GLOBAL without TEMPORARY gives exactly the
  // one error compared below.
  Parse("CREATE GLOBAL TABLE G4 (A INTEGER);");
  EXPECT_EQ(Errors(), V{"TEMPORARY expected, but TABLE found."});
}

TEST_F(IbParse, ConstraintsInAndOutsideCreateTable) {
  // Writes constraints every possible way: a named column-level primary key, a column-level
  // reference, a table-level key with an index name and order, a two-column foreign key with both
  // rules, a named and an unnamed check, an unnamed foreign key without referenced columns, and
  // two more added by ALTER TABLE.
  Parse("CREATE TABLE P (ID INTEGER NOT NULL CONSTRAINT PK_P PRIMARY KEY, CODE CHAR(3));\n"
        "CREATE TABLE C (\n"
        "  ID INTEGER NOT NULL,\n"
        "  P_ID INTEGER CONSTRAINT FK_COL REFERENCES P (ID) ON DELETE CASCADE,\n"
        "  CONSTRAINT PK_C PRIMARY KEY (ID) USING DESC INDEX IX_PK_C,\n"
        "  CONSTRAINT FK_C_P FOREIGN KEY (P_ID, ID) REFERENCES P (ID, CODE)\n"
        "    ON UPDATE CASCADE ON DELETE SET NULL,\n"
        "  CONSTRAINT CK_C CHECK (P_ID <> ID AND ID IN (1, 2)),\n"
        "  FOREIGN KEY (ID) REFERENCES P ON DELETE CASCADE,\n"
        "  CHECK (ID > 0)\n"
        ");\n"
        "ALTER TABLE C ADD CONSTRAINT UQ_C UNIQUE (P_ID);\n"
        "ALTER TABLE C ADD CONSTRAINT FK_2 FOREIGN KEY (ID) REFERENCES P (ID)\n"
        "  ON UPDATE SET DEFAULT ON DELETE NO ACTION;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  TCtrData* pk = Objs.FindConstraint("PK_P");
  ASSERT_TRUE(pk);
  EXPECT_EQ(pk->ConstraintType, ctPrimaryKey);
  EXPECT_EQ(pk->TableName, "P");
  EXPECT_EQ(Names(pk->Fields), V{"ID"});
  TCtrData* col = Objs.FindConstraint("FK_COL");
  ASSERT_TRUE(col);
  EXPECT_EQ(col->ConstraintType, ctForeignKey);
  EXPECT_EQ(Names(col->Fields), V{"P_ID"});
  EXPECT_EQ(col->RefTableName, "P");
  EXPECT_EQ(col->OnDelete, raCascade);
  TCtrData* pkc = Objs.FindConstraint("PK_C");
  EXPECT_TRUE(pkc->DescIndex);
  EXPECT_EQ(pkc->IndexName, "IX_PK_C");
  TCtrData* fk = Objs.FindConstraint("FK_C_P");
  EXPECT_EQ(Names(fk->Fields), (V{"P_ID", "ID"}));
  EXPECT_EQ(Names(fk->RefFields), (V{"ID", "CODE"}));
  EXPECT_EQ(fk->OnUpdate, raCascade);
  EXPECT_EQ(fk->OnDelete, raSetNull);
  // The foreign key gets a dependency record on the table it references.
  EXPECT_TRUE(Uses(fk, Objs.FindTable("P")));
  TCtrData* ck = Objs.FindConstraint("CK_C");
  EXPECT_EQ(ck->ConstraintType, ctCheck);
  EXPECT_EQ(ck->Body, "(P_ID <> ID AND ID IN (1, 2))");
  EXPECT_EQ(Objs.FindConstraint("UQ_C")->ConstraintType, ctUnique);
  // Unnamed table constraints inside CREATE TABLE are kept too, foreign
  // keys with their rules and CHECK conditions included.
  int unnamedChecks = 0, unnamedKeys = 0;
  // Walks the constraints on C and skips the named ones. FinishParse is not called here, so the
  // unnamed foreign key without a column list still has empty RefFields.
  for (TDbObj* obj : Objs.ObjectsOnTable(olCtr, "C")) {
    auto* c = obj->As<TCtrData>();
    if (!c->Name.empty()) continue;
    if (c->ConstraintType == ctCheck && c->Body == "(ID > 0)") ++unnamedChecks;
    if (c->ConstraintType == ctForeignKey && c->RefTableName == "P" && c->OnDelete == raCascade &&
        c->RefFields.Empty())
      ++unnamedKeys;
  }
  EXPECT_EQ(unnamedChecks, 1);
  EXPECT_EQ(unnamedKeys, 1);
  EXPECT_EQ(Objs.FindConstraint("FK_2")->OnUpdate, raSetDefault);
  EXPECT_EQ(Objs.FindConstraint("FK_2")->OnDelete, raNone);
}

TEST_F(IbParse, ASecondPrimaryKeyIsReportedAndDropped) {
  // Adding PK2 is not an error. It is refused with a warning, and PK1 stays the table's only
  // primary key.
  Parse("CREATE TABLE T (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK1 PRIMARY KEY (A));\n"
        "ALTER TABLE T ADD CONSTRAINT PK2 PRIMARY KEY (B);\n");
  EXPECT_EQ(Errors(), V{});
  EXPECT_TRUE(Objs.FindConstraint("PK1"));
  EXPECT_FALSE(Objs.FindConstraint("PK2"));
  ASSERT_FALSE(Warnings().empty());
  EXPECT_EQ(Warnings()[0].rfind("Duplicate Primary Key, Table: T", 0), 0u);
}

TEST_F(IbParse, AlterTableAsIsqlWritesIt) {
  // Worked trace of the column order: ID, A, TOTAL, OLD, B. ADD C appends C, OLD is renamed NEWER,
  // A POSITION 1 moves A to the front, and dropping NEWER leaves A, ID, TOTAL, B, C. Several
  // statements also carry more than one action.
  Parse("CREATE TABLE T (ID INTEGER NOT NULL, A INTEGER,\n"
        "  TOTAL NUMERIC(18, 4) COMPUTED BY (NULL), OLD INTEGER, B INTEGER);\n"
        "ALTER TABLE T ADD C VARCHAR(5) DEFAULT 'c', ADD CONSTRAINT PK_T PRIMARY KEY (ID);\n"
        "ALTER TABLE T\n"
        "        ALTER TOTAL TYPE NUMERIC(18, 4) COMPUTED BY (A * 2);\n"
        "ALTER TABLE T ALTER COLUMN OLD TO NEWER;\n"
        "ALTER TABLE T ALTER A POSITION 1;\n"
        "ALTER TABLE T ALTER B TYPE BIGINT;\n"
        "ALTER TABLE T ALTER C SET DEFAULT 'z', ALTER B DROP DEFAULT;\n"
        "ALTER TABLE T DROP NEWER, DROP CONSTRAINT PK_T;\n"
        "ALTER TABLE T ADD \n        CHECK (A > 0);\n");
  EXPECT_EQ(Errors(), V{});
  // DROP takes the column and the key out, as on the server.
  EXPECT_EQ(ColumnNames("T"), (V{"A", "ID", "TOTAL", "B", "C"}));
  // POSITION 1 in the script is index 0 in Position. Once A has moved to the front, ID holds 1,
  // and C, the last of five columns, holds 4.
  EXPECT_EQ(Column("T", "ID")->Position, 1);
  TFldData* total = Column("T", "TOTAL");
  // ALTER ... TYPE ... COMPUTED BY replaces both the expression and the type, keeping NUMERIC(18,
  // 4) here.
  EXPECT_EQ(total->Body, "(A * 2)");
  EXPECT_EQ(total->DataType, dtNumeric);
  EXPECT_EQ(total->Precision, 18);
  EXPECT_EQ(Column("T", "B")->DataType, dtBigInt);
  EXPECT_EQ(Column("T", "C")->DefaultValue, "'z'");
  EXPECT_EQ(Column("T", "C")->Position, 4);
  EXPECT_FALSE(Objs.FindConstraint("PK_T"));
  bool check = false;
  // The unnamed check added last is found among all constraints on T by its type and condition
  // text.
  for (TDbObj* c : Objs.ObjectsOnTable(olCtr, "T"))
    check = check || (c->As<TCtrData>()->ConstraintType == ctCheck && c->Body == "(A > 0)");
  EXPECT_TRUE(check);
}

// ---------------------------------------------------------------------------
// Indexes and domains

TEST_F(IbParse, Indexes) {
  // Covers each index form: plain, DESC, UNIQUE DESCENDING, an expression index whose text holds a
  // closing parenthesis inside a string, and one set inactive afterwards.
  Parse("CREATE TABLE T (A INTEGER, B INTEGER);\n"
        "CREATE INDEX IX_A ON T (A);\n"
        "CREATE DESC INDEX IX_D ON T (A, B);\n"
        "CREATE UNIQUE DESCENDING INDEX IX_U ON T (B);\n"
        "CREATE ASCENDING INDEX IX_C ON T COMPUTED BY (UPPER(A) || ')');\n"
        "ALTER INDEX IX_A INACTIVE;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Names(Objs.FindIndex("IX_A")->Fields), V{"A"});
  EXPECT_FALSE(Objs.FindIndex("IX_A")->Active);
  EXPECT_TRUE(Objs.FindIndex("IX_D")->Descending);
  EXPECT_EQ(Names(Objs.FindIndex("IX_D")->Fields), (V{"A", "B"}));
  EXPECT_TRUE(Objs.FindIndex("IX_U")->Unique);
  EXPECT_TRUE(Objs.FindIndex("IX_U")->Descending);
  // The expression is kept with its outer parentheses, and the ')' inside the string does not end
  // it early.
  EXPECT_EQ(Objs.FindIndex("IX_C")->Body, "(UPPER(A) || ')')");
  EXPECT_EQ(Objs.FindIndex("IX_C")->TableName, "T");
  EXPECT_TRUE(Objs.FindIndex("IX_C")->Active);
}

TEST_F(IbParse, DomainsAndTheirLaterConstraints) {
  // D_CODE uses every domain clause at once, with parentheses inside the check's strings, and
  // D_NUM is written without AS. The later ALTER DOMAIN statements add a check and a default to
  // domains that had neither.
  Parse("CREATE DOMAIN D_CODE AS VARCHAR(5) CHARACTER SET UTF8\n"
        "  DEFAULT 'x' NOT NULL CHECK (VALUE IN ('(', ')')) COLLATE UNICODE;\n"
        "CREATE DOMAIN D_NUM NUMERIC(10, 2);\n"
        "CREATE DOMAIN D_TEXT BLOB SUB_TYPE TEXT;\n"
        "ALTER DOMAIN D_NUM ADD CONSTRAINT\n         CHECK (VALUE > 0);\n"
        "ALTER DOMAIN D_TEXT SET DEFAULT 'none';\n");
  EXPECT_EQ(Errors(), V{});
  TFldData* code = Objs.FindDomain("D_CODE")->BaseField.get();
  EXPECT_EQ(code->DataType, dtVarchar);
  EXPECT_EQ(code->Length, 5);
  EXPECT_EQ(code->CharacterSet, "UTF8");
  EXPECT_EQ(code->DefaultValue, "'x'");
  EXPECT_FALSE(code->Nullable);
  EXPECT_EQ(code->CheckExpression, "(VALUE IN ('(', ')'))");
  EXPECT_EQ(code->Collation, "UNICODE");
  EXPECT_EQ(Objs.FindDomain("D_NUM")->BaseField->Precision, 10);
  EXPECT_EQ(Objs.FindDomain("D_NUM")->BaseField->CheckExpression, "(VALUE > 0)");
  EXPECT_EQ(Objs.FindDomain("D_TEXT")->BaseField->SubType, 1);
  EXPECT_EQ(Objs.FindDomain("D_TEXT")->BaseField->DefaultValue, "'none'");
  // In Firebird 3 DOMAIN is a plain word: the statements work all the same.
  Parse("CREATE DOMAIN D3 AS INTEGER; ALTER DOMAIN D3 ADD CHECK (VALUE <> 0);\n"
        "COMMENT ON DOMAIN D3 IS 'three'; DROP DOMAIN D9;",
        st_Firebird_30);
  // The second script, on the same container under Firebird 3, adds a check through ALTER DOMAIN,
  // sets a comment and drops a domain that never existed, all without error.
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindDomain("D3")->BaseField->CheckExpression, "(VALUE <> 0)");
  EXPECT_EQ(Objs.FindDomain("D3")->Description, "three");
}

// ---------------------------------------------------------------------------
// Routines, triggers, views, packages

TEST_F(IbParse, ProcedureHeaderFirstBodyLater) {
  // The procedure is created, its parameter is commented, and then the procedure is altered with
  // another parameter list and result type. The function is stored in the same list as the
  // procedure.
  Parse("SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE P (A INTEGER, B VARCHAR(5) CHARACTER SET NONE)\n"
        "RETURNS (R INTEGER)\nAS \nBEGIN SUSPEND; END ^\n"
        "SET TERM ; ^\n"
        "COMMENT ON PROCEDURE PARAMETER P.A IS 'first';\n"
        "SET TERM ^ ;\n"
        "ALTER PROCEDURE P (A INTEGER, C DATE = '2000-01-01')\nRETURNS (R BIGINT)\nAS \n"
        "DECLARE VARIABLE X INTEGER;\nBEGIN\n  R = A;\n  SUSPEND;\nEND ^\n"
        "CREATE OR ALTER FUNCTION F (X INTEGER) RETURNS NUMERIC(12, 2) DETERMINISTIC\n"
        "AS BEGIN RETURN X; END ^\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.PrcList.Count(), 2);
  TPrcData* p = Objs.FindProcedure("P");
  EXPECT_FALSE(p->IsFunction);
  // ALTER replaced the parameter list: B is gone, C is new, and A kept the description given
  // between the two statements.
  EXPECT_EQ(Names(p->Params), (V{"A", "C"}));
  EXPECT_EQ(p->Params.Find("A")->Description, "first");  // kept through ALTER
  EXPECT_EQ(p->Params.Find("A")->ObjType, dboParam);
  EXPECT_EQ(p->Params.Find("A")->TableName, "P");
  EXPECT_EQ(p->Params.Find("C")->DefaultValue, "'2000-01-01'");
  EXPECT_EQ(Names(p->Results), V{"R"});
  EXPECT_EQ(p->Results.Find("R")->DataType, dtBigInt);
  EXPECT_EQ(p->Results.Find("R")->Direction, pdOut);
  // The stored body has CRLF between its lines, although the script uses plain line feeds.
  EXPECT_EQ(p->Body, "DECLARE VARIABLE X INTEGER;\r\nBEGIN\r\n  R = A;\r\n  SUSPEND;\r\nEND");
  TPrcData* f = Objs.FindProcedure("F");
  EXPECT_TRUE(f->IsFunction);
  ASSERT_EQ(f->Results.Count(), 1);
  EXPECT_EQ(f->Results[0]->DataType, dtNumeric);
  // DETERMINISTIC is stored on the function's single result field, not on the routine itself.
  EXPECT_TRUE(f->Results[0]->Ext().Deterministic);
  EXPECT_EQ(f->Body, "BEGIN RETURN X; END");
}

TEST_F(IbParse, TriggerHeaders) {
  // One row per header form, giving the stored time, events, type code, position, activity, table
  // and database event.
  struct Case {
    const char* Header;
    uint8_t Time, Events;
    int32_t TypeCode, Position;
    bool Active;
    const char* Table;
    const char* DbEvent;
  };
  // The last rows are database triggers: the table name becomes DATABASE, and the event text is
  // kept as written, including BEFORE or AFTER for DDL events. A header with ON T at its end is
  // still a table trigger.
  const Case cases[] = {
      {"FOR T ACTIVE BEFORE INSERT POSITION 0", ttBefore, teInsert, 1, 0, true, "T", ""},
      {"FOR T INACTIVE AFTER DELETE POSITION 5", ttAfter, teDelete, 6, 5, false, "T", ""},
      {"FOR T BEFORE INSERT OR UPDATE", ttBefore, teInsert | teUpdate, 17, 0, true, "T", ""},
      {"FOR T AFTER INSERT OR UPDATE OR DELETE", ttAfter, teUpdate | teDelete | teInsert, 114, 0, true, "T", ""},
      {"FOR T AFTER UPDATE OR INSERT", ttAfter, teUpdate | teInsert, 12, 0, true, "T", ""},
      {"ACTIVE BEFORE UPDATE POSITION 3 ON T", ttBefore, teUpdate, 3, 3, true, "T", ""},
      {"ACTIVE ON CONNECT POSITION 0", 0, 0, 0, 0, true, "DATABASE", "CONNECT"},
      {"ON TRANSACTION COMMIT", 0, 0, 0, 0, true, "DATABASE", "TRANSACTION COMMIT"},
      {"ACTIVE BEFORE ANY DDL STATEMENT POSITION 0", ttBefore, 0, 0, 0, true, "DATABASE",
       "BEFORE ANY DDL STATEMENT"},
      {"INACTIVE AFTER CREATE TABLE OR ALTER TABLE", ttAfter, 0, 0, 0, false, "DATABASE",
       "AFTER CREATE TABLE OR ALTER TABLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Header);
    TObjs objs;
    objs.SetServerType(srvInterBase);
    objs.IBServerOptions->SQLServerVersion = st_Firebird_30;
    TIbParser p(nullptr, &objs);
    p.OnErrorMessage = [](void*, const std::string&) {};
    // Each header goes into a script with table T and a ^ terminator, followed by the same body,
    // so rows differ only in their header.
    p.SetSource(std::string("CREATE TABLE T (A INTEGER);\nSET TERM ^ ;\nCREATE TRIGGER TR ") + c.Header +
                "\nAS\nBEGIN\n  NEW.A = 1;\nEND^");
    p.ParseStatements();
    EXPECT_FALSE(p.Messages->HasErrors()) << p.Messages->GetErrorText();
    TTrgData* t = objs.FindTrigger("TR");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TriggerTime, c.Time);
    EXPECT_EQ(t->Events, c.Events);
    EXPECT_EQ(t->TypeCode, c.TypeCode);
    EXPECT_EQ(t->Position, c.Position);
    EXPECT_EQ(t->Active, c.Active);
    EXPECT_EQ(t->TableName, c.Table);
    EXPECT_EQ(t->DatabaseEvent, c.DbEvent);
    EXPECT_EQ(t->Body, "AS\r\nBEGIN\r\n  NEW.A = 1;\r\nEND");
    // Only table triggers are checked for a link to T and a dependency on it.
    if (std::string(c.Table) == "T") {
      EXPECT_EQ(t->Table, objs.FindTable("T"));
      EXPECT_TRUE(Uses(t, objs.FindTable("T")));
    }
  }
}

TEST_F(IbParse, AlteredTriggerKeepsWhatItDoesNotRestate) {
  // The first ALTER restates only INACTIVE, and the second only the position and body. Everything
  // else must stay as CREATE left it, and no second trigger may appear.
  Parse("CREATE TABLE T (A INTEGER);\nSET TERM ^ ;\n"
        "CREATE TRIGGER TR FOR T ACTIVE AFTER INSERT POSITION 2 AS BEGIN END^\n"
        "ALTER TRIGGER TR INACTIVE^\n"
        "ALTER TRIGGER TR POSITION 4 AS BEGIN NEW.A = 2; END^\n");
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.TrgList.Count(), 1);
  TTrgData* t = Objs.FindTrigger("TR");
  EXPECT_EQ(t->TableName, "T");
  EXPECT_FALSE(t->Active);
  EXPECT_EQ(t->TriggerTime, ttAfter);
  EXPECT_EQ(t->Position, 4);
  EXPECT_EQ(t->Body, "AS BEGIN NEW.A = 2; END");
}

TEST_F(IbParse, ViewsPackagesAndBlocks) {
  // Uses quoted mixed-case names with spaces throughout. The view and its columns must keep them
  // exactly, and the body must keep its quotes.
  Parse("CREATE TABLE \"Order Items\" (\"Id\" INTEGER, \"Qty\" INTEGER);\n"
        "CREATE VIEW \"Big Items\" (\"Id\", \"Qty\") AS\n"
        "SELECT \"Id\", \"Qty\" FROM \"Order Items\" WHERE \"Qty\" > 10 WITH CHECK OPTION;\n"
        "SET TERM ^ ;\n"
        "CREATE PACKAGE FX AS\nBEGIN\n  FUNCTION F (A INTEGER) RETURNS INTEGER;\nEND^\n"
        "RECREATE PACKAGE BODY FX AS\nBEGIN\n  FUNCTION F (A INTEGER) RETURNS INTEGER AS\n"
        "  BEGIN RETURN A; END\nEND^\n"
        "EXECUTE BLOCK (X INTEGER = 1) RETURNS (Y INTEGER) AS BEGIN Y = X; SUSPEND; END^\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  TViwData* v = Objs.FindView("Big Items");
  ASSERT_TRUE(v);
  EXPECT_EQ(Names(v->Columns), (V{"Id", "Qty"}));
  EXPECT_EQ(v->Body, "SELECT \"Id\", \"Qty\" FROM \"Order Items\" WHERE \"Qty\" > 10 WITH CHECK OPTION");
  TPkgData* pkg = Objs.FindPackage("FX");
  ASSERT_TRUE(pkg);
  // The header from CREATE PACKAGE and the body from RECREATE PACKAGE BODY end up in a single
  // package object.
  EXPECT_EQ(Objs.PkgList.Count(), 1);
  EXPECT_EQ(pkg->Header, "BEGIN\r\n  FUNCTION F (A INTEGER) RETURNS INTEGER;\r\nEND");
  EXPECT_EQ(pkg->Body.rfind("BEGIN\r\n  FUNCTION F (A INTEGER) RETURNS INTEGER AS", 0), 0u);
  EXPECT_EQ(Objs.PrcList.Count(), 0);  // members and blocks are no procedures of their own
}

// ---------------------------------------------------------------------------
// Generators, exceptions, roles, external functions, collations

TEST_F(IbParse, SmallObjects) {
  // Covers generators in three forms, an exception created and then replaced, a role, three
  // external functions using FREE_IT, RETURNS PARAMETER and BY DESCRIPTOR/BY VALUE, and a
  // collation with every option.
  Parse("CREATE GENERATOR G1;\n"
        "CREATE SEQUENCE S1 START WITH -5 INCREMENT BY 10;\n"
        "CREATE SEQUENCE S2 START WITH 0 INCREMENT 1;\n"
        "CREATE EXCEPTION E1 'Order status is \"shipped.\"';\n"
        "CREATE OR ALTER EXCEPTION E1 'again';\n"
        "CREATE ROLE AUDITOR;\n"
        "DECLARE EXTERNAL FUNCTION SUBSTRLEN CSTRING(256), SMALLINT, SMALLINT\n"
        "  RETURNS CSTRING(256) FREE_IT ENTRY_POINT 'IB_UDF_substrlen' MODULE_NAME 'ib_udf';\n"
        "DECLARE EXTERNAL FUNCTION ADDDAY TIMESTAMP, INTEGER RETURNS PARAMETER 1\n"
        "  ENTRY_POINT 'addDay' MODULE_NAME 'fbudf';\n"
        "DECLARE EXTERNAL FUNCTION DPOWER DOUBLE PRECISION BY DESCRIPTOR, DOUBLE PRECISION BY DESCRIPTOR\n"
        "  RETURNS DOUBLE PRECISION BY VALUE ENTRY_POINT 'power' MODULE_NAME 'fbudf';\n"
        "CREATE COLLATION UNICODE_NOPAD FOR UTF8 FROM UNICODE NO PAD CASE INSENSITIVE\n"
        "  ACCENT INSENSITIVE 'NUMERIC-SORT=1';\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_TRUE(Objs.FindGenerator("G1"));
  // The start value keeps its sign, and both values are kept as text. For S2 both come back as
  // empty text, although its statement gives START WITH 0 and INCREMENT 1.
  EXPECT_EQ(Objs.FindGenerator("S1")->StartWith, "-5");
  EXPECT_EQ(Objs.FindGenerator("S1")->IncrementBy, "10");
  EXPECT_EQ(Objs.FindGenerator("S2")->StartWith, "");
  EXPECT_EQ(Objs.FindGenerator("S2")->IncrementBy, "");
  // CREATE OR ALTER on an existing exception replaces its message and adds no second entry.
  EXPECT_EQ(Objs.FindException("E1")->Message, "again");
  EXPECT_EQ(Objs.ExcList.Count(), 1);
  ASSERT_TRUE(Objs.FindRole("AUDITOR"));
  EXPECT_EQ(Objs.FindRole("AUDITOR")->RoleKind, rkRole);
  TUdfData* f = Objs.FindFunction("SUBSTRLEN");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Arguments.Count(), 3);
  EXPECT_EQ(f->Arguments[0]->DataType, dtCString);
  EXPECT_EQ(f->Arguments[0]->Length, 256);
  EXPECT_EQ(f->Arguments[2]->DataType, dtSmallInt);
  EXPECT_EQ(f->ReturnField->DataType, dtCString);
  EXPECT_TRUE(f->FreeIt);
  EXPECT_EQ(f->EntryPoint, "IB_UDF_substrlen");
  EXPECT_EQ(f->ModuleName, "ib_udf");
  // RETURNS PARAMETER 1 is stored as the return field's parameter number.
  EXPECT_EQ(Objs.FindFunction("ADDDAY")->ReturnField->Ext().ParameterNumber, 1);
  TUdfData* power = Objs.FindFunction("DPOWER");
  EXPECT_TRUE(power->Arguments[0]->Ext().ByDescriptor);
  EXPECT_TRUE(power->ReturnField->Ext().ByValue);
  // Collations are looked up by position here. This script made only one collation, so it is the
  // first.
  TCltData* c = Objs.CltList.Count() ? Objs.CltList.Objects(0)->As<TCltData>() : nullptr;
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name, "UNICODE_NOPAD");
  EXPECT_EQ(c->CharacterSet, "UTF8");
  EXPECT_EQ(c->ExternalName, "UNICODE");
  // FROM UNICODE goes into ExternalName, while FromCollation stays empty.
  EXPECT_EQ(c->FromCollation, "");
  EXPECT_FALSE(c->PadSpace);
  EXPECT_FALSE(c->CaseSensitive);
  EXPECT_FALSE(c->AccentSensitive);
  EXPECT_EQ(c->Attributes, "NUMERIC-SORT=1");
  // Before Firebird 3 a sequence has no start value in its statement.
  Parse("CREATE SEQUENCE S3 START WITH 5;");
  // Runs on the same container in the default version, where the statement is reported as an
  // error.
  EXPECT_FALSE(Errors().empty());
}

// A collation as a script writes it and as the server writes it back
// (isql -x) read the same: FROM base takes what it leaves unsaid from the
// base, the server names every base as EXTERNAL and adds the ICU version.
TEST_F(IbParse, CollationsReadAsTheServerWritesThemBack) {
  // Each row pairs a collation as written with the same collation as the server writes it back.
  // The written-back form uses EXTERNAL ('...'), explicit PAD SPACE and insensitivity options, and
  // extra attributes.
  const std::pair<const char*, const char*> cases[] = {
      {"FOR UTF8 FROM UNICODE CASE INSENSITIVE",
       "FOR UTF8 FROM EXTERNAL ('UNICODE') PAD SPACE CASE INSENSITIVE 'COLL-VERSION=153.120'"},
      {"FOR UTF8 FROM UNICODE NO PAD 'NUMERIC-SORT=1'",
       "FOR UTF8 FROM EXTERNAL ('UNICODE') 'COLL-VERSION=153.120;NUMERIC-SORT=1'"},
      {"FOR ISO8859_1 FROM PT_BR",
       "FOR ISO8859_1 FROM EXTERNAL ('PT_BR') PAD SPACE CASE INSENSITIVE ACCENT INSENSITIVE"},
      {"FOR UTF8 FROM UNICODE_CI_AI",
       "FOR UTF8 FROM EXTERNAL ('UNICODE_CI_AI') PAD SPACE CASE INSENSITIVE ACCENT INSENSITIVE"},
  };
  std::string script;
  int n = 0;
  for (const auto& [written, extracted] : cases) {
    // Row n adds collation Wn from the written text and Xn from the written-back text, so the
    // names never collide.
    script += "CREATE COLLATION W" + std::to_string(n) + " " + written + ";\n";
    script += "CREATE COLLATION X" + std::to_string(n) + " " + extracted + ";\n";
    ++n;
  }
  Parse(script, st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  // Every collation of both forms must be kept: two per row.
  ASSERT_EQ(Objs.CltList.Count(), 2 * n);
  std::map<std::string, std::string> texts;  // name to the text after it
  for (int k = 0; k < Objs.CltList.Count(); ++k) {
    auto* c = Objs.CltList.Objects(k)->As<TCltData>();
    const std::string sql = c->GetCreateSQL();
    // Everything from the first CRLF onward is kept, so the differing names on the first line stay
    // out of the comparison.
    texts[c->Name] = sql.substr(sql.find("\r\n"));
  }
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(texts["W" + std::to_string(i)], texts["X" + std::to_string(i)]) << cases[i].first;
}

// ---------------------------------------------------------------------------
// Grants and descriptions

TEST_F(IbParse, Grants) {
  // Each row gives a GRANT, its grantee and object with their kinds, the grant class after the
  // final pass, the grant option flag, and the granted columns joined in the order Columns keeps
  // them.
  struct Case {
    const char* Statement;
    const char* Grantee;
    TDbObject GranteeKind;
    const char* Object;
    TDbObject ObjectKind;
    TCmpObjType Class;  // after the final pass
    int32_t Option;
    const char* Columns;
  };
  // The rows cover a role named with and without ROLE, PUBLIC, USER, a procedure as grantee, and a
  // bare name that matches the procedure (its kind stays user, while the class after FinishParse
  // is an object grant). They also cover ADMIN OPTION, GRANTED BY, a sequence and a package. The
  // UPDATE row names NOTE before A, but its Columns are expected as A,NOTE.
  const Case cases[] = {
      {"GRANT SELECT ON T TO R1", "R1", dboRole, "T", dboTable, coRoleGrant, 0, ""},
      {"GRANT UPDATE (NOTE, A) ON T TO ROLE R1", "R1", dboRole, "T", dboTable, coRoleGrant, 0, "A,NOTE"},
      {"GRANT ALL ON T TO PUBLIC WITH GRANT OPTION", "PUBLIC", dboUser, "T", dboTable, coUserGrant, 1, ""},
      {"GRANT EXECUTE ON PROCEDURE P TO USER ALICE", "ALICE", dboUser, "P", dboProcedure, coUserGrant, 0, ""},
      {"GRANT EXECUTE ON PROCEDURE P TO PROCEDURE P", "P", dboProcedure, "P", dboProcedure, coObjGrant, 0, ""},
      {"GRANT SELECT ON T TO P", "P", dboUser, "T", dboTable, coObjGrant, 0, ""},
      {"GRANT R1 TO BOB WITH ADMIN OPTION", "BOB", dboUser, "R1", dboRole, coUserGrant, 1, ""},
      {"GRANT SELECT ON T TO NOBODY GRANTED BY SYSDBA", "NOBODY", dboUser, "T", dboTable, coUserGrant, 0, ""},
      {"GRANT USAGE ON SEQUENCE S TO U", "U", dboUser, "S", dboGenerator, coUserGrant, 0, ""},
      {"GRANT ALL ON TABLE T TO PACKAGE FB$OUT", "FB$OUT", dboPackage, "T", dboTable, coObjGrant, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Statement);
    TObjs objs;
    objs.SetServerType(srvInterBase);
    objs.IBServerOptions->SQLServerVersion = st_Firebird_30;
    TIbParser p(nullptr, &objs);
    p.OnErrorMessage = [](void*, const std::string&) {};
    // Role R1, table T with columns A and NOTE, and procedure P exist before the grant, so any
    // row's statement can name them.
    p.SetSource(std::string("CREATE ROLE R1;\nCREATE TABLE T (A INTEGER, NOTE VARCHAR(5));\n"
                            "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END^\nSET TERM ; ^\n") +
                c.Statement + ";");
    p.ParseStatements();
    EXPECT_FALSE(p.Messages->HasErrors()) << p.Messages->GetErrorText();
    // The class is compared only after FinishParse runs.
    p.FinishParse();
    ASSERT_EQ(objs.GntList.Count(), 1);
    auto* g = objs.GntList.Objects(0)->As<TGntData>();
    EXPECT_EQ(g->Grantee, c.Grantee);
    EXPECT_EQ(g->GranteeKind, c.GranteeKind);
    EXPECT_EQ(g->ObjectName, c.Object);
    EXPECT_EQ(g->ObjectKind, c.ObjectKind);
    EXPECT_EQ(g->GrantClass, c.Class);
    EXPECT_EQ(g->GrantOption, c.Option);
    std::string columns;
    for (const std::string& col : g->Columns) columns += (columns.empty() ? "" : ",") + col;
    EXPECT_EQ(columns, c.Columns);
  }
  // Each privilege on columns is a grant of its own, beside the privileges
  // on the whole table.
  {
    TObjs split;
    split.SetServerType(srvInterBase);
    TIbParser sp(nullptr, &split);
    // One statement mixes whole-table privileges with column lists, and it is read in the default
    // version.
    sp.SetSource("CREATE TABLE T (A INTEGER, B INTEGER);\n"
                 "GRANT INSERT, UPDATE (B), SELECT, REFERENCES (A) ON T TO U1;\n");
    sp.ParseStatements();
    EXPECT_FALSE(sp.Messages->HasErrors()) << sp.Messages->GetErrorText();
    sp.FinishParse();
    std::vector<std::string> texts;
    for (const auto& e : split.GntList) texts.push_back(e.Obj->GetCreateSQL());
    // The texts are sorted, so only the set of grants is compared, not the order of GntList.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"GRANT INSERT, SELECT ON T TO U1",
                                               "GRANT REFERENCES (A) ON T TO U1",
                                               "GRANT UPDATE (B) ON T TO U1"}));
  }
  // Metadata privileges are on no object: each is a grant of its own, named
  // in the words of the server's extract, and a REVOKE takes only its own.
  {
    TObjs ddl;
    ddl.SetServerType(srvInterBase);
    ddl.IBServerOptions->SQLServerVersion = st_Firebird_30;
    TIbParser dp(nullptr, &ddl);
    // Because R1 is a role, its grants come back as TO ROLE R1. CREATE SEQUENCE comes back as
    // CREATE GENERATOR, ALTER DATABASE granted to a USER comes back without the word USER, and
    // DROP ANY VIEW is granted then revoked, leaving six grants.
    dp.SetSource("CREATE ROLE R1;\n"
                 "GRANT CREATE TABLE TO R1;\nGRANT CREATE SEQUENCE TO R1;\n"
                 "GRANT ALTER ANY TABLE TO ROLE R1 WITH GRANT OPTION;\n"
                 "GRANT DROP ANY CHARACTER SET TO R1;\nGRANT ALTER DATABASE TO USER BOB;\n"
                 "GRANT DROP ANY VIEW TO R1;\nREVOKE DROP ANY VIEW FROM R1;\n"
                 "GRANT SELECT ON RDB$DATABASE TO R1;\n");
    dp.ParseStatements();
    EXPECT_FALSE(dp.Messages->HasErrors()) << dp.Messages->GetErrorText();
    dp.FinishParse();
    std::vector<std::string> texts;
    for (const auto& e : ddl.GntList) texts.push_back(e.Obj->GetCreateSQL());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"GRANT ALTER ANY TABLE TO ROLE R1 WITH GRANT OPTION",
                                               "GRANT ALTER DATABASE TO BOB",
                                               "GRANT CREATE GENERATOR TO ROLE R1",
                                               "GRANT CREATE TABLE TO ROLE R1",
                                               "GRANT DROP ANY CHARACTER SET TO ROLE R1",
                                               "GRANT SELECT ON RDB$DATABASE TO ROLE R1"}));
  }
  // ALL stands for the five table privileges.
  Parse("CREATE TABLE T (A INTEGER);\nGRANT ALL ON T TO PUBLIC;\n");
  // On the fixture's fresh container, GRANT ALL gives a single grant with all five table bits set
  // and EXECUTE clear.
  ASSERT_EQ(Objs.GntList.Count(), 1);
  auto* all = Objs.GntList.Objects(0)->As<TGntData>();
  for (uint8_t b : {pvInsert, pvUpdate, pvDelete, pvSelect, pvReferences}) EXPECT_TRUE(all->Privileges.test(b));
  EXPECT_FALSE(all->Privileges.test(pvExecute));
  // Grants on IBExpert's own objects are left out.
  TObjs other;
  // On a container of its own in the default version, this grant is read without error, yet
  // GntList stays empty.
  other.SetServerType(srvInterBase);
  TIbParser q(nullptr, &other);
  q.SetSource("GRANT SELECT ON IBE$LOG TO X;");
  q.ParseStatements();
  EXPECT_FALSE(q.Messages->HasErrors());
  EXPECT_EQ(other.GntList.Count(), 0);
}

TEST_F(IbParse, DescriptionsReachTheirObjects) {
  // Gives every object kind a description, some written with several spaces between words. COMMENT
  // and DESCRIBE both target the same column and the same generator, and the later DESCRIBE wins.
  // IS NULL clears the exception's text, and comments on a missing table and on the database give
  // no error.
  Parse("CREATE DOMAIN D AS INTEGER;\nCREATE TABLE T (A INTEGER);\nCREATE VIEW V (X) AS SELECT A FROM T;\n"
        "CREATE EXCEPTION E 'e';\nCREATE GENERATOR G;\nCREATE INDEX I ON T (A);\nCREATE ROLE R;\n"
        "SET TERM ^ ;\nCREATE PROCEDURE P (IN1 INTEGER) RETURNS (OUT1 INTEGER) AS BEGIN END^\n"
        "CREATE TRIGGER TR FOR T BEFORE INSERT AS BEGIN END^\nSET TERM ; ^\n"
        "DECLARE EXTERNAL FUNCTION F INTEGER RETURNS INTEGER BY VALUE ENTRY_POINT 'f' MODULE_NAME 'm';\n"
        "COMMENT ON DOMAIN       D IS 'domain';\n"
        "COMMENT ON TABLE        T IS 'table';\n"
        "COMMENT ON    COLUMN    T.A IS 'column';\n"
        "COMMENT ON COLUMN V.X IS 'view column';\n"
        "COMMENT ON VIEW V IS 'view';\n"
        "COMMENT ON PROCEDURE    P IS 'procedure';\n"
        "COMMENT ON PARAMETER P.OUT1 IS 'output';\n"
        "COMMENT ON TRIGGER TR IS 'trigger';\n"
        "COMMENT ON EXTERNAL FUNCTION F IS 'function';\n"
        "COMMENT ON SEQUENCE G IS 'generator';\n"
        "COMMENT ON INDEX I IS 'index';\n"
        "COMMENT ON ROLE R IS 'role';\n"
        "COMMENT ON EXCEPTION E IS 'first';\n"
        "COMMENT ON EXCEPTION E IS NULL;\n"
        "COMMENT ON TABLE NOT_THERE IS 'nothing happens';\n"
        "COMMENT ON DATABASE IS 'the database';\n"
        "DESCRIBE FIELD A TABLE T 'described column';\n"
        "DESCRIBE PARAMETER IN1 PROCEDURE P 'described input';\n"
        "DESCRIBE GENERATOR G 'described generator';\n");
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindDomain("D")->Description, "domain");
  EXPECT_EQ(Objs.FindTable("T")->Description, "table");
  EXPECT_EQ(Column("T", "A")->Description, "described column");
  EXPECT_EQ(Objs.FindViewField("V", "X")->Description, "view column");
  EXPECT_EQ(Objs.FindView("V")->Description, "view");
  EXPECT_EQ(Objs.FindProcedure("P")->Description, "procedure");
  EXPECT_EQ(Objs.FindProcedure("P")->FindParam("OUT1")->Description, "output");
  EXPECT_EQ(Objs.FindProcedure("P")->FindParam("IN1")->Description, "described input");
  EXPECT_EQ(Objs.FindTrigger("TR")->Description, "trigger");
  EXPECT_EQ(Objs.FindFunction("F")->Description, "function");
  EXPECT_EQ(Objs.FindGenerator("G")->Description, "described generator");
  EXPECT_EQ(Objs.FindIndex("I")->Description, "index");
  EXPECT_EQ(Objs.FindRole("R")->Description, "role");
  EXPECT_EQ(Objs.FindException("E")->Description, "");
}

// ---------------------------------------------------------------------------
// Final pass

TEST_F(IbParse, FinalPassLinksDomainsAndDropsIndexesThatDuplicateKeys) {
  // PK_T is both the primary key's name and a unique index on the key's column, while IX_OTHER is
  // a unique index on the same column under another name. Column B is added to T later by ALTER
  // TABLE.
  Parse("CREATE DOMAIN D1 AS INTEGER;\nCREATE DOMAIN D2 AS INTEGER;\n"
        "CREATE TABLE T (ID INTEGER NOT NULL, A D1, CONSTRAINT PK_T PRIMARY KEY (ID));\n"
        "ALTER TABLE T ADD B D2;\n"
        "CREATE VIEW V AS SELECT A FROM T;\n"
        "CREATE UNIQUE INDEX PK_T ON T (ID);\n"
        "CREATE UNIQUE INDEX IX_OTHER ON T (ID);\n");
  EXPECT_EQ(Errors(), V{});
  // A view's column dependencies come from parsing its query; one is given here.
  TViwData* v = Objs.FindView("V");
  AddDependencyOnce(&Objs, v, Objs.FindTable("T"), "A", 0, 1);
  // After the final pass, the index sharing the key's name is gone and IX_OTHER stays. The view
  // depends on D1 through its dependency on T.A, and not on D2, which only column B uses.
  P->FinishParse();
  EXPECT_FALSE(Objs.FindIndex("PK_T"));
  EXPECT_TRUE(Objs.FindIndex("IX_OTHER"));
  EXPECT_TRUE(Uses(Column("T", "A"), Objs.FindDomain("D1")));
  EXPECT_TRUE(Uses(Column("T", "B"), Objs.FindDomain("D2")));
  EXPECT_TRUE(Uses(v, Objs.FindDomain("D1")));
  EXPECT_FALSE(Uses(v, Objs.FindDomain("D2")));
  EXPECT_TRUE(Uses(Objs.FindConstraint("PK_T"), Objs.FindTable("T")));
}

TEST_F(IbParse, ObjectsTheContainerRefusesLeaveNoRecordsBehind) {
  // The second T and its constraint are refused as duplicates; the records
  // their columns made on the domain and the table must go with them.
  Parse("CREATE DOMAIN D AS INTEGER;\n"
        "CREATE TABLE T (A D);\n"
        "CREATE TABLE T (A D, B D);\n"
        "CREATE TABLE U (ID INTEGER, CONSTRAINT FK FOREIGN KEY (ID) REFERENCES T (A));\n"
        "CREATE TABLE U2 (ID INTEGER, CONSTRAINT FK FOREIGN KEY (ID) REFERENCES T (A));\n");
  // Refusing the duplicates produces no error message.
  EXPECT_EQ(Errors(), V{});
  TDmnData* d = Objs.FindDomain("D");
  // Only T.A of the first T has a record on D. The two columns of the refused second T left
  // nothing behind.
  ASSERT_EQ(d->UseInList.size(), 1u);
  EXPECT_EQ(d->UseInList[0]->Obj, Column("T", "A"));
  // Every record on T belongs to the FK kept from U. The second FK, from U2, was refused along
  // with its record.
  for (const auto& r : Objs.FindTable("T")->UseInList) EXPECT_EQ(r->Obj, Objs.FindConstraint("FK"));
  P->FinishParse();  // walks every record: under the sanitizer a stale one fails here
}

// ---------------------------------------------------------------------------
// Errors

TEST_F(IbParse, SyntaxErrorsCarryPositionAndTheParseGoesOn) {
  struct Case {
    const char* Statement;
    const char* Message;
    int Line, Column;
  };
  // Each statement stands on line 2, after a first line that is fine; the
  // generator after it must still be read.
  const Case cases[] = {
      {"CREATE TABLE (A INTEGER);", "Missing: <Ident> (<(>)", 2, 15},
      {"CREATE TABLE T (A INTEGER DEFAULT (1));", "DEFAUT <value> error...", 2, 36},
      {"CREATE TABLE T (A INTEGER NOT 5);", "Missing: NULL (<Integer value>)", 2, 32},
      {"CREATE TABLE T (A BLOB SUB_TYPE WHATEVER);", "Unknown blob-subtype.", 2, 41},
      {"CREATE TABLE T (A INTEGER) ON COMMIT KEEP ROWS;", "Must be: DELETE ROWS / PRESERVE ROWS.", 2, 42},
      {"CREATE TABLE T (A INTEGER, CONSTRAINT C KEY (A));", "Missing: PRIMARY... or UNIQUE...", 2, 44},
      {"ALTER TABLE T2 FROB A;", "Unknown symbol", 2, 20},
      {"ALTER TABLE T2 DROP 5;", "Unknown ALTER TABLE <table-name> DROP statement", 2, 22},
      {"ALTER TABLE T2 ADD FOREIGN KEY (A) REFERENCES T2 (A) ON INSERT CASCADE;",
       "Missing: UPDATE/DELETE", 2, 63},
      {"ALTER TABLE T2 ADD FOREIGN KEY (A) REFERENCES T2 (A) ON DELETE NOTHING;",
       "Unknown action into UPDATE/DELETE rule.", 2, 71},
      {"ALTER INDEX IX OFF;", "Must be: ACTIVE/INACTIVE (ALTER INDEX... declaration)", 2, 19},
      {"CREATE THING X;", "Unknown CREATE-statement", 2, 13},
      {"FROBNICATE ALL;", "Unknown statement: <Ident>", 2, 11},
      {"ALTER BANANA X;", "Unknown ALTER statement.", 2, 13},
      {"DROP BANANA X;", "Unknown DROP statement", 2, 12},
      {"SET AUTODDL MAYBE;", "Missing: ON/OFF in \"SET AUTODDL...\"", 2, 18},
      {"COMMENT ON BANANA X IS 'x';", "Unknown Comment-statement", 2, 18},
      {"COMMENT ON TABLE T2 IS 5;", "Invalid comment text", 2, 25},
      {"GRANT SELECT ON T2 TO U WITH POWER;", "Must be: with GRANT/ADMIN option", 2, 35},
      {"GRANT CREATE WIDGET TO U;", "Must be: the kind of object of a metadata privilege", 2, 20},
      {"GRANT ALTER TABLE TO U;", "Missing: ANY (TABLE)", 2, 18},
      {"CREATE TRIGGER TR FOR T2 SOMETIME INSERT AS BEGIN END;", "Must be: BEFORE / AFTER", 2, 34},
      {"CREATE INDEX IX ON T2 (A B);", "Missing: <)> (<Ident>: B)", 2, 27},
      {"CREATE TABLE T (A INTEGER) # ;", "Invalid char in source text: \"#\".", 2, 28},
  };
  // Each row runs on its own container under the default version.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Statement);
    TObjs objs;
    objs.SetServerType(srvInterBase);
    TIbParser p(nullptr, &objs);
    p.OnErrorMessage = [](void*, const std::string&) {};
    p.ScriptName = "bad.sql";
    p.SetSource(std::string("CREATE TABLE T2 (A INTEGER);\n") + c.Statement + "\nCREATE GENERATOR G;\n");
    p.ParseStatements();
    // Exactly one message is expected: the parse went past the bad statement without a second
    // report, and that one report carries the script name, line and column.
    ASSERT_EQ(p.Messages->Count(), 1) << p.Messages->GetErrorText();
    const TMsgData& m = *p.Messages->Items[0];
    EXPECT_EQ(m.Text, c.Message);
    EXPECT_EQ(m.ScriptName, "bad.sql");
    EXPECT_EQ(m.Line, c.Line);
    EXPECT_EQ(m.Column, c.Column);
    // Every listed statement ends with ';', so the generator check runs for each row.
    if (std::string(c.Statement).back() == ';') {
      EXPECT_TRUE(objs.FindGenerator("G"));
    }
  }
}

TEST_F(IbParse, OnlyTheFirstErrorOfAnExtractionIsShown) {
  std::vector<std::string> shown;
  Objs.IBServerOptions->SQLServerVersion = st_Firebird_25;
  TIbParser p(nullptr, &Objs);
  p.OnErrorMessage = [&shown](void*, const std::string& text) { shown.push_back(text); };
  p.ScriptName = "x.sql";
  // Two bad statements give two messages, but the handler receives only the first. Its text is
  // followed by the script name, line and position, on lines ending in CRLF.
  p.SetSource("CREATE THING A;\nCREATE THING B;\n");
  p.ParseStatements();
  EXPECT_EQ(p.Messages->Count(), 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Unknown CREATE-statement\r\nScript: x.sql Line:1 Pos:14\r\n");
}

// Garbage, truncated and shuffled scripts: no crash, no hang, and the parse
// always reaches the end of its input.
TEST_F(IbParse, NoInputStopsOrBreaksTheParser) {
  // The base script touches most statement kinds, so cuts and mutations land inside many different
  // constructs.
  const std::string base =
      "SET TERM ^ ;\nCREATE DOMAIN D AS VARCHAR(5) DEFAULT 'x' CHECK (VALUE > '');\n"
      "CREATE TABLE T (A D, B INTEGER [1:2], C COMPUTED BY (A || B), CONSTRAINT PK PRIMARY KEY (B));\n"
      "ALTER TABLE T ADD CONSTRAINT FK FOREIGN KEY (B) REFERENCES T (B) ON UPDATE CASCADE;\n"
      "CREATE PROCEDURE P (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = X; SUSPEND; END^\n"
      "SET TERM ; ^\nCREATE VIEW V AS SELECT A FROM T;\nGRANT SELECT ON T TO PUBLIC;\n"
      "COMMENT ON TABLE T IS 'x';\nCREATE INDEX I ON T COMPUTED BY (UPPER(A));\n";
  // A fixed seed makes every run mutate the base script the same way, so a failing input can be
  // reproduced.
  std::mt19937 rng(7);
  // These fragments end inside a construct: a bare SET TERM, a doubled terminator, an open string
  // or delimited name, comment openers, unclosed parentheses, and the start of a hex number or hex
  // string.
  std::vector<std::string> inputs = {"", ";", "^", "SET TERM", "SET TERM ^", "SET TERM ^^ ^",
                                     "CREATE", "'", "\"", "/*", "--", "(((((", "0x", "X'", "_"};
  // Every third prefix of the base script, from empty to whole, cuts statements at many different
  // points.
  for (size_t cut = 0; cut <= base.size(); cut += 3) inputs.push_back(base.substr(0, cut));
  const std::string alphabet = "(),;^'\"-/*[]:=.0x_ ABC\n";
  // Makes 300 copies of the base, each with six characters replaced from the alphabet. The base is
  // not empty, so the modulo never divides by zero.
  for (int i = 0; i < 300; ++i) {
    std::string s = base;
    for (int k = 0; k < 6; ++k) s[rng() % s.size()] = alphabet[rng() % alphabet.size()];
    inputs.push_back(s);
  }
  // Each input runs in three versions, each on its own container. The parser must finish at the
  // end of its input, and the final pass must also run on whatever was built.
  for (const std::string& text : inputs) {
    for (TIBSQLServerVersionType v : {st_Firebird_25, st_Firebird_30, st_InterBase_2020}) {
      TObjs objs;
      objs.SetServerType(srvInterBase);
      objs.IBServerOptions->SQLServerVersion = v;
      TIbParser p(nullptr, &objs);
      p.OnErrorMessage = [](void*, const std::string&) {};
      p.SetSource(text);
      p.ParseStatements();
      EXPECT_TRUE(p.AtEnd()) << text;
      p.FinishParse();
    }
  }
}

// ---------------------------------------------------------------------------
// Scripts through the extractor

struct TExtracted {
  // Declared before Extract, so the structure is constructed first and destroyed last.
  TDBStructure Structure;
  TIBScriptExtract Extract;
  std::vector<std::string> Shown;

  // The version is set on the structure's container before anything runs. Texts shown for errors
  // collect in Shown, and the extractor receives the structure and the list of files to read.
  TExtracted(const std::vector<std::string>& files, TIBSQLServerVersionType version) {
    Structure.Objs->IBServerOptions->SQLServerVersion = version;
    Extract.SetOnErrorMessage([this](void*, const std::string& t) { Shown.push_back(t); });
    Extract.SetDBStructure(&Structure);
    Extract.ScriptFiles = files;
  }
  TObjs& Objs() { return *Structure.Objs; }
};

// Writes in binary mode so line endings stay as given. The stream is a temporary that closes at
// the end of the statement, before the path is returned.
std::string WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

TEST(IbExtract, InputReadsAFileBesideTheScriptIntoTheSameContainer) {
  // The directory name includes the process id, so concurrent runs do not share files.
  const fs::path dir = fs::temp_directory_path() / ("orvalis-ib-input-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // part2.sql contains its own INPUT and an unknown CREATE on its fourth line.
  WriteFile(dir / "part2.sql",
            "SET SQL DIALECT 3;\nCREATE TABLE T2 (A INTEGER);\nINPUT 'part3.sql';\nCREATE THING;\n");
  WriteFile(dir / "part3.sql", "CREATE TABLE T3 (A INTEGER);\n");
  const std::string main = WriteFile(dir / "main.sql",
                                     "CREATE TABLE T1 (A INTEGER);\nINPUT 'part2.sql';\n"
                                     "CREATE TABLE T4 (A INTEGER);\n");
  TExtracted x({main}, st_Firebird_30);
  // Extract returns false because of that error, yet T1, T2 and T4 are read, so the error in the
  // included file did not stop the main script.
  EXPECT_FALSE(x.Extract.Extract());  // part2.sql holds an error
  EXPECT_TRUE(x.Objs().FindTable("T1"));
  EXPECT_TRUE(x.Objs().FindTable("T2"));
  EXPECT_FALSE(x.Objs().FindTable("T3"));  // INPUT inside an INPUT file is ignored
  EXPECT_TRUE(x.Objs().FindTable("T4"));
  bool located = false;
  for (const auto& m : x.Extract.GetMessages()->Items)
    located = located || (m->Text == "Unknown CREATE-statement" && m->ScriptName == (dir / "part2.sql").string() &&
                          m->Line == 4);
  EXPECT_TRUE(located);
  fs::remove_all(dir);
}

// The bundled corpus parses without error in the default version and in
// Firebird 3, and every object its statements create is in the model.
TEST(IbExtract, CorpusScripts) {
  // Each row names a corpus file and the expected number of objects in each list after extraction.
  struct Case {
    const char* File;
    int Domains, Tables, Views, Procedures, Triggers, Generators, Exceptions, Indexes, Packages,
        Grants, Constraints;
  };
  const Case cases[] = {
      {"employee-empddl.sql", 15, 10, 1, 10, 4, 2, 5, 12, 0, 21, 40},
      {"employee-intl-intlddl.sql", 15, 10, 1, 13, 4, 2, 5, 12, 0, 24, 40},
      {"fbout-package-header.sql", 1, 1, 0, 0, 0, 1, 0, 0, 1, 2, 0},
      {"fbout-package-body.sql", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {"zeoslib-create_firebird.sql", 4, 20, 1, 8, 1, 1, 0, 0, 0, 2, 23},
  };
  // Each file is read in both versions, each time into a fresh structure.
  for (const Case& c : cases) {
    for (TIBSQLServerVersionType v : {st_Firebird_25, st_Firebird_30}) {
      SCOPED_TRACE(std::string(c.File) + " in version " + std::to_string(v));
      TExtracted x({(fs::path(ORVALIS_TEST_DATA) / "corpus" / "firebird" / c.File).string()}, v);
      EXPECT_TRUE(x.Extract.Extract()) << x.Extract.GetMessages()->GetErrorText();
      TObjs& o = x.Objs();
      EXPECT_EQ(o.DmnList.Count(), c.Domains);
      EXPECT_EQ(o.TblList.Count(), c.Tables);
      EXPECT_EQ(o.ViwList.Count(), c.Views);
      EXPECT_EQ(o.PrcList.Count(), c.Procedures);
      EXPECT_EQ(o.TrgList.Count(), c.Triggers);
      EXPECT_EQ(o.GnrList.Count(), c.Generators);
      EXPECT_EQ(o.ExcList.Count(), c.Exceptions);
      EXPECT_EQ(o.IdxList.Count(), c.Indexes);
      EXPECT_EQ(o.PkgList.Count(), c.Packages);
      EXPECT_EQ(o.GntList.Count(), c.Grants);
      EXPECT_EQ(o.CtrList.Count(), c.Constraints);
    }
  }
}

// The parser works on the text in place: a large script is read quickly.
TEST(IbExtract, ALargeScriptIsReadQuickly) {
  std::string text;
  // Appends blocks until the text reaches 2u << 20 = 2,097,152 bytes. Each block adds one table,
  // one index, one comment and one procedure, so the table and procedure counts must match.
  for (int i = 0; text.size() < 2u << 20; ++i) {
    const std::string n = std::to_string(i);
    text += "CREATE TABLE T" + n + " (ID INTEGER NOT NULL, NAME VARCHAR(60) CHARACTER SET UTF8,\n"
            "  AMOUNT NUMERIC(15, 2) DEFAULT 0 NOT NULL, NOTE BLOB SUB_TYPE TEXT, CREATED TIMESTAMP,\n"
            "  CONSTRAINT PK_T" + n + " PRIMARY KEY (ID));\n"
            "CREATE INDEX IX_T" + n + " ON T" + n + " (NAME);\n"
            "COMMENT ON TABLE T" + n + " IS 'Table number " + n + "';\n"
            "SET TERM ^ ;\nCREATE PROCEDURE P" + n + " AS\nDECLARE VARIABLE X INTEGER;\nBEGIN\n"
            "  /* a comment */ X = 1;\n  SUSPEND;\nEND^\nSET TERM ; ^\n";
  }
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TIbParser p(nullptr, &objs);
  p.OnErrorMessage = [](void*, const std::string&) {};
  // The clock covers SetSource and ParseStatements only; building the text is left out.
  const auto start = std::chrono::steady_clock::now();
  p.SetSource(text);
  p.ParseStatements();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(p.Messages->Count(), 0);
  EXPECT_EQ(objs.TblList.Count(), objs.PrcList.Count());
  // A generous bound that still catches work per character or per token
  // that grows with the script (a debug build reads several MB/s).
  EXPECT_LT(seconds, 20.0) << text.size() / seconds / 1e6 << " MB/s";
  // The throughput is written into the test report as the MBps property.
  RecordProperty("MBps", std::to_string(text.size() / seconds / 1e6));
}

}  // namespace

// ---------------------------------------------------------------------------
// Statements that remove or replace objects

TEST_F(IbParse, DropAndRecreateLeaveTheModelTheScriptBuilds) {
  // This script creates, drops, recreates and alters objects. Dropping GONE takes its index,
  // trigger and grant with it, RECREATE TABLE T replaces its columns, V2 is defined twice and S2
  // is restarted.
  Parse("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, A INTEGER);\n"
        "CREATE TABLE GONE (ID INTEGER);\n"
        "CREATE INDEX IX ON GONE (ID);\n"
        "CREATE VIEW V AS SELECT A FROM T;\n"
        "CREATE SEQUENCE S; CREATE EXCEPTION E 'x'; CREATE ROLE R;\n"
        "GRANT SELECT ON GONE TO R; GRANT SELECT ON T TO R;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER TG FOR GONE BEFORE INSERT AS BEGIN END^\n"
        "RECREATE PROCEDURE P (X INTEGER) AS BEGIN END^\n"
        "SET TERM ; ^\n"
        "DROP VIEW V; DROP TABLE GONE; DROP SEQUENCE S; DROP EXCEPTION E;\n"
        "RECREATE TABLE T (ID INTEGER NOT NULL, B VARCHAR(5));\n"
        "GRANT INSERT ON T TO R;\n"
        "CREATE OR ALTER VIEW V2 AS SELECT ID FROM T;\n"
        "CREATE OR ALTER VIEW V2 AS SELECT B FROM T;\n"
        "CREATE OR ALTER SEQUENCE S2 START WITH 3;\n"
        "ALTER SEQUENCE S2 RESTART WITH 9;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindView("V"), nullptr);
  EXPECT_EQ(Objs.FindTable("GONE"), nullptr);
  EXPECT_EQ(Objs.FindIndex("IX"), nullptr);
  EXPECT_EQ(Objs.FindTrigger("TG"), nullptr);
  EXPECT_EQ(Objs.FindGenerator("S"), nullptr);
  EXPECT_EQ(Objs.FindException("E"), nullptr);
  EXPECT_EQ(ColumnNames("T"), (V{"ID", "B"}));
  ASSERT_NE(Objs.FindView("V2"), nullptr);
  EXPECT_NE(std::string(Objs.FindView("V2")->Body).find("SELECT B"), std::string::npos);
  ASSERT_NE(Objs.FindGenerator("S2"), nullptr);
  // RESTART WITH 9 overwrites the earlier start value of 3.
  EXPECT_EQ(Objs.FindGenerator("S2")->StartWith, "9");
  P->FinishParse();
  // The grants on the dropped table and on T before it was recreated went
  // with them; the one given to the new T stays.
  ASSERT_EQ(Objs.GntList.Count(), 1);
  // Only the grant given to the new T remains, and its key names R as a role.
  EXPECT_EQ(Objs.GntList.Keys(0), "GRANT INSERT ON T TO ROLE R");
  // Nothing keeps a record of a removed object.
  for (TObjList* list : Objs.AllLists())
    for (int i = 0; i < list->Count(); ++i)
      for (TDbObj* used : Uses((*list)[i])) {
        // Every dependency record of every remaining object must point at a live object. A table
        // it points at must be the one the container now holds under that name, not the T that
        // RECREATE replaced.
        EXPECT_NE(used, nullptr);
        if (auto* t = used ? used->As<TTblData>() : nullptr) {
          EXPECT_EQ(Objs.FindTable(t->Name), t);
        }
      }
}

TEST_F(IbParse, DroppingAnObjectTakesTheGrantsOnItAndToIt) {
  // Trace of the grants: the two on T and the one on V go with DROP TABLE and DROP VIEW. The grant
  // to P and the EXECUTE on P go with RECREATE PROCEDURE, and the grant to R and the grant of R go
  // with DROP ROLE. INSERT on the new T and SELECT on V after CREATE OR ALTER remain.
  Parse("CREATE TABLE T (A INTEGER); CREATE TABLE T2 (A INTEGER); CREATE ROLE R;\n"
        "CREATE VIEW V AS SELECT A FROM T;\n"
        "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END^\nSET TERM ; ^\n"
        "GRANT SELECT ON T TO U1; GRANT UPDATE (A) ON T TO U1; GRANT SELECT ON V TO U1;\n"
        "GRANT SELECT ON T2 TO PROCEDURE P; GRANT SELECT ON T2 TO R; GRANT R TO U2;\n"
        "GRANT EXECUTE ON PROCEDURE P TO U3;\n"
        "DROP VIEW V; DROP TABLE T; CREATE TABLE T (A INTEGER);\n"
        "GRANT INSERT ON T TO U1;\n"
        "SET TERM ^ ;\nRECREATE PROCEDURE P AS BEGIN END^\nSET TERM ; ^\n"
        "DROP ROLE R; CREATE ROLE R;\n"
        "CREATE OR ALTER VIEW V AS SELECT A FROM T; GRANT SELECT ON V TO U4;\n"
        "CREATE OR ALTER VIEW V AS SELECT A FROM T WHERE A > 0;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  V grants;
  for (int i = 0; i < Objs.GntList.Count(); ++i) grants.push_back(Objs.GntList.Keys(i));
  std::sort(grants.begin(), grants.end());
  // What was granted before a drop is gone; what was granted since stays, and
  // altering a view keeps its grants.
  EXPECT_EQ(grants, (V{"GRANT INSERT ON T TO U1", "GRANT SELECT ON V TO U4"}));
}

TEST_F(IbParse, DroppingAColumnTakesWhatRestsOnItAloneOrIsRefused) {
  // In T, A carries its own unnamed check, CK_BC uses B and C, UQ_D covers D, and CK_Q uses "q"
  // but mentions B and C only inside a comment and a string. IX_E is built on E, and in T2, X
  // references D while Y references T's unnamed primary key on ID.
  const std::string schema =
      "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, A INTEGER CHECK (A > 0), B INTEGER,\n"
      "  C INTEGER, D INTEGER, E INTEGER, \"q\" INTEGER, CONSTRAINT CK_BC CHECK (B > 0 OR C IS NULL),\n"
      "  CONSTRAINT UQ_D UNIQUE (D), CONSTRAINT CK_Q CHECK (\"q\" <> 0 /* B */ AND 'C' <> ''));\n"
      "CREATE INDEX IX_E ON T COMPUTED BY (E + 1);\n"
      "CREATE TABLE T2 (X INTEGER REFERENCES T (D), Y INTEGER REFERENCES T);\n";
  struct Case {
    const char* Drop;
    const char* Error;  // empty: the column goes
    V Constraints;      // of T, by name, what is left
  };
  // Each row gives the DROP, a text the single error must contain (empty when the drop succeeds),
  // and the constraints of T left afterwards.
  const Case cases[] = {
      {"ALTER TABLE T DROP A", "", {"CK_BC", "CK_Q", "UQ_D", "ID"}},
      {"ALTER TABLE T DROP \"q\"", "", {"CK_BC", "UQ_D", "ID", "A"}},
      {"ALTER TABLE T DROP B", "constraint CK_BC uses it", {}},
      {"ALTER TABLE T DROP E", "index IX_E uses it", {}},
      {"ALTER TABLE T DROP D", "foreign key", {}},
      {"ALTER TABLE T DROP ID", "foreign key", {}},
      {"ALTER TABLE T2 DROP X; ALTER TABLE T DROP D", "", {"CK_BC", "CK_Q", "ID", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Drop);
    // The fixture's container keeps everything between Parse calls, so it is cleared before each
    // row's schema.
    Objs.Clear();
    Parse(schema + c.Drop + ";\n", st_Firebird_30);
    const V errors = Errors();
    if (*c.Error) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
      // A refused drop leaves all seven columns of T in place.
      EXPECT_EQ(ColumnNames("T").size(), 7u);
      continue;
    }
    EXPECT_EQ(errors, V{});
    EXPECT_EQ(ColumnNames("T").size(), 6u);
    V left;
    for (TDbObj* o : Objs.ObjectsOnTable(olCtr, "T")) {
      auto* ctr = o->As<TCtrData>();
      // Unnamed constraints are named by their first column, so A's own check appears as "A" and
      // the unnamed primary key as "ID".
      left.push_back(!ctr->Name.empty() ? ctr->Name : ctr->Fields.Count() ? ctr->Fields.Names(0) : "?");
    }
    std::sort(left.begin(), left.end());
    V want = c.Constraints;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
  }
}

TEST_F(IbParse, ForeignKeyWithoutColumnsNamesTheReferencedPrimaryKey) {
  // The foreign key without referenced columns comes before table P and its primary key exist.
  // Only FinishParse can then fill in the key's columns.
  Parse("CREATE TABLE C (P1 INTEGER, P2 INTEGER, FOREIGN KEY (P1, P2) REFERENCES P);\n"
        "CREATE TABLE P (A INTEGER NOT NULL, B INTEGER NOT NULL);\n"
        "ALTER TABLE P ADD CONSTRAINT PK_P PRIMARY KEY (A, B);\n",
        st_Firebird_30);
  P->FinishParse();
  EXPECT_EQ(Errors(), V{});
  const std::vector<TDbObj*>& keys = Objs.ObjectsOnTable(olCtr, "C");
  ASSERT_EQ(keys.size(), 1u);
  auto* fk = keys[0]->As<TCtrData>();
  // The primary key comes later in the script; the key text, which names
  // the list entry, is the one the server's extract gives.
  EXPECT_EQ(Names(fk->RefFields), (V{"A", "B"}));
  // Looking the constraint up in CtrList by its current list key returns it, so the list entry
  // matches the key text after the columns were filled in.
  EXPECT_EQ(Objs.CtrList.Find(fk->GetListKey()), fk);
}

TEST_F(IbParse, DomainCheckWithSubqueryDependsOnWhatItReads) {
  // D's check reads T and "v" through a subquery, and X appears only inside a string literal.
  // PLAIN's check has no subquery, and all tables and the view are created after both domains.
  Parse("CREATE DOMAIN D AS INTEGER CHECK (VALUE IN (SELECT ID FROM T JOIN \"v\" ON 1 = 1)\n"
        "  AND VALUE <> 'FROM X');\n"
        "CREATE DOMAIN PLAIN AS INTEGER CHECK (VALUE > 0);\n"
        "CREATE TABLE T (ID INTEGER); CREATE TABLE X (ID INTEGER);\n"
        "CREATE VIEW \"v\" AS SELECT ID FROM X;\n",
        st_Firebird_30);
  P->FinishParse();
  EXPECT_EQ(Errors(), V{});
  TDmnData* d = Objs.FindDomain("D");
  ASSERT_NE(d, nullptr);
  // The tables come later in the script; a string literal names nothing.
  EXPECT_TRUE(Uses(d, Objs.FindTable("T")));
  EXPECT_TRUE(Uses(d, Objs.FindView("v")));
  EXPECT_FALSE(Uses(d, Objs.FindTable("X")));
  EXPECT_EQ(Uses(Objs.FindDomain("PLAIN")), std::vector<TDbObj*>{});
}

TEST_F(IbParse, RevokeAndDomainRenameChangeWhatEarlierStatementsMade) {
  // D_OLD is renamed after a column uses it. The grants are then narrowed by REVOKE statements: a
  // whole privilege, a grant option, one column, a role grant, and everything held by U3.
  Parse("CREATE DOMAIN D_OLD AS INTEGER;\n"
        "CREATE TABLE T (A D_OLD, B INTEGER);\n"
        "ALTER DOMAIN D_OLD TO D_NEW;\n"
        "CREATE ROLE R;\n"
        "GRANT SELECT, INSERT, DELETE ON T TO R WITH GRANT OPTION;\n"
        "GRANT UPDATE (A, B) ON T TO U1;\n"
        "GRANT R TO U2;\n"
        "GRANT SELECT ON T TO U3;\n"
        "REVOKE INSERT ON T FROM R;\n"
        "REVOKE GRANT OPTION FOR DELETE ON T FROM R;\n"
        "REVOKE UPDATE (B) ON T FROM U1;\n"
        "REVOKE R FROM U2;\n"
        "REVOKE ALL ON ALL FROM U3;\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindDomain("D_OLD"), nullptr);
  ASSERT_NE(Objs.FindDomain("D_NEW"), nullptr);
  // The column follows the domain's new name.
  EXPECT_EQ(Column("T", "A")->DomainName, "D_NEW");
  std::vector<std::string> grants;
  for (int i = 0; i < Objs.GntList.Count(); ++i) {
    auto* g = Objs.GntList[i]->As<TGntData>();
    // Each grant is written as grantee:option: followed by bits for SELECT, INSERT, DELETE and
    // UPDATE in that order, then its columns. For example, "R:0:0010" is R holding DELETE without
    // the grant option.
    std::string text = g->Grantee + ":" + std::to_string(g->GrantOption) + ":";
    for (uint8_t p : {pvSelect, pvInsert, pvDelete, pvUpdate}) text += g->Privileges.test(p) ? "1" : "0";
    for (const std::string& c : g->Columns) text += " " + c;
    grants.push_back(text);
  }
  std::sort(grants.begin(), grants.end());
  // DELETE loses its grant option, SELECT keeps it.
  EXPECT_EQ(grants, (V{"R:0:0010", "R:1:1000", "U1:0:0001 A"}));
}

TEST_F(IbParse, CommentsOnPackagedRoutinesAndTheDatabaseAreAccepted) {
  // Comments target a packaged procedure, a packaged function that was never declared, a parameter
  // of a packaged routine, the database, a plain procedure's parameter and the package itself. All
  // are accepted without error, but only the last two descriptions are checked.
  Parse("SET TERM ^ ;\n"
        "CREATE PROCEDURE P (X INTEGER) AS BEGIN END^\n"
        "CREATE PACKAGE PK AS BEGIN PROCEDURE PP (A INTEGER); END^\n"
        "SET TERM ; ^\n"
        "COMMENT ON DATABASE IS 'db';\n"
        "COMMENT ON PROCEDURE PK.PP IS 'packaged';\n"
        "COMMENT ON FUNCTION PK.PF IS 'packaged';\n"
        "COMMENT ON PROCEDURE PARAMETER PK.PP.A IS 'packaged';\n"
        "COMMENT ON PROCEDURE PARAMETER P.X IS 'x';\n"
        "COMMENT ON PACKAGE PK IS 'pk';\n",
        st_Firebird_30);
  EXPECT_EQ(Errors(), V{});
  EXPECT_EQ(Objs.FindProcedure("P")->FindParam("X")->Description, "x");
  EXPECT_EQ(Objs.FindPackage("PK")->Description, "pk");
}
