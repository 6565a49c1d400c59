/*
 * Unit tests for the SQL parser. They cover the scanner's token kinds, comment and terminator
 * handling, small helpers for names, integers and precision, and the statement loop of
 * ParseScript. Most of the file checks the dependency links that LinkDepend, AddDepend,
 * LinkColumnDepend and FinishParse record between objects in a TObjs container, read back through
 * UseOfList and UseInList. TSQLTestParser collects errors quietly so tests can compare their
 * texts. SQLDependTest fills an InterBase container and pushes query scopes onto the parser before
 * column references are resolved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtCustomScriptExtract.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Dmn.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Rol.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Viw.h"
#include "parse/kvtParser.h"

namespace {

// Parser whose errors accumulate only in Messages. Errors() returns their texts in the order they
// were recorded, so tests can compare the whole list.
class TSQLTestParser : public TCustomSQLParser {
 public:
  explicit TSQLTestParser(TCustomExtract* e = nullptr, TObjs* o = nullptr) : TCustomSQLParser(e, o) {
    // A do-nothing handler keeps errors from being reported elsewhere; they are still recorded in
    // Messages, which the tests inspect.
    OnErrorMessage = [](void*, const std::string&) {};
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> r;
    for (const auto& m : Messages->Items) r.push_back(m->Text);
    return r;
  }
};

// Loads text and returns the kind of every token up to and including tkEOF. The 100-token cap
// turns a scanner that never reaches the end into a failed comparison instead of a hang.
std::vector<TTokenKind> Kinds(TCustomParser& p, const std::string& text) {
  p.SetSource(text);
  std::vector<TTokenKind> out;
  // The do-while reads the first token before any test, so empty input still yields a single
  // tkEOF.
  do {
    p.NextToken();
    out.push_back(p.Token);
  } while (p.Token != tkEOF && out.size() < 100);
  return out;
}

TEST(SQLScanner, CommentsAreSkippedAndKept) {
  TSQLTestParser p;
  p.SetSource("a /* x\r\n y */ b -- tail\nc/**/d");
  p.NextToken();
  p.NextToken();
  EXPECT_EQ(p.TokenText, "B");
  EXPECT_EQ(p.LastComment, " x\r\n y ");
  EXPECT_EQ(p.Line, 2);
  p.NextToken();
  EXPECT_EQ(p.TokenText, "C");
  EXPECT_EQ(p.LastComment, " tail");
  EXPECT_EQ(p.Line, 3);
  p.NextToken();
  EXPECT_EQ(p.TokenText, "D");
  EXPECT_EQ(p.LastComment, "");
  EXPECT_EQ(p.TokenStart, 30);
}

TEST(SQLScanner, CommentsRunToTheEnd) {
  TSQLTestParser p;
  // A line comment on the last line, and an unterminated block comment.
  EXPECT_EQ(Kinds(p, "x -- last words"), (std::vector<TTokenKind>{tkIdent, tkEOF}));
  EXPECT_EQ(p.LastComment, " last words");
  // An unterminated block comment at the very end is accepted without error. Its two newlines
  // still advance Line to 3.
  EXPECT_EQ(Kinds(p, "x /* open\n\n"), (std::vector<TTokenKind>{tkIdent, tkEOF}));
  EXPECT_EQ(p.LastComment, " open\n\n");
  EXPECT_EQ(p.Line, 3);
  EXPECT_FALSE(p.Messages->HasErrors());
  // One that swallows a statement's end hides the rest of the script: an error.
  EXPECT_EQ(Kinds(p, "x; /* open\ny;\n"), (std::vector<TTokenKind>{tkIdent, tkTerm, tkEOF}));
  // The message is checked as the whole error text, so this must be the only error recorded for
  // the script.
  EXPECT_EQ(p.Messages->GetErrorText(),
            "Unterminated comment: the rest of the script, statements included, would be read as a comment.");
  // A lone dash or slash is an operator.
  EXPECT_EQ(Kinds(p, "a-b/c"), (std::vector<TTokenKind>{tkIdent, tkMinus, tkIdent, tkSlash, tkIdent, tkEOF}));
}

// With the default terminator ";" scans as tkTerm. After SetTerm("^") it becomes tkSemicolon, and
// a two-character terminator is read as one token. An empty terminator leaves ";" as a plain
// semicolon without raising an error.
TEST(SQLScanner, ConcatAndTerminators) {
  TSQLTestParser p;
  EXPECT_EQ(Kinds(p, "a||b;"), (std::vector<TTokenKind>{tkIdent, tkConcat, tkIdent, tkTerm, tkEOF}));
  p.SetTerm("^");
  EXPECT_EQ(Kinds(p, "x; y^"),
            (std::vector<TTokenKind>{tkIdent, tkSemicolon, tkIdent, tkTerm, tkEOF}));
  p.SetTerm("!!");
  EXPECT_EQ(Kinds(p, "x!!"), (std::vector<TTokenKind>{tkIdent, tkTerm, tkEOF}));
  p.SetTerm("");
  EXPECT_EQ(Kinds(p, ";"), (std::vector<TTokenKind>{tkSemicolon, tkEOF}));
  EXPECT_FALSE(p.Messages->HasErrors());
  p.SetTerm(";");
  // A lone "|" is reported as an invalid character, and the scan then yields tkEOF, so "b" is
  // never returned.
  EXPECT_EQ(Kinds(p, "a|b"), (std::vector<TTokenKind>{tkIdent, tkEOF}));
  EXPECT_EQ(p.Errors(), (std::vector<std::string>{"Invalid char in source text: \"|\"."}));
}

TEST(SQLScanner, SkipToAndDebugLog) {
  TSQLTestParser p;
  std::vector<std::string> dbg;
  p.OnDebugMessage = [&](void*, const std::string& t) { dbg.push_back(t); };
  // With these flags the debug callback receives both the comments skipped on the way and the text
  // ReadParenthesized collects, as the expected log shows.
  p.DebugFlags = 2 | 4;
  p.SetSource("a /* c1 */ b -- c2\n( x (y) ) z");
  p.NextToken();
  // SkipTo advances until the token is one of the listed kinds. Both comments passed are logged
  // with a "Comment: " prefix.
  p.SkipTo({tkLParen});
  EXPECT_EQ(p.Token, tkLParen);
  std::string text;
  p.SetSource("( x (y) ) z");
  // Reads from the open parenthesis through its matching close, so the nested (y) stays inside and
  // " z" is left unread.
  p.ReadParenthesized(text);
  EXPECT_EQ(dbg, (std::vector<std::string>{"Comment:  c1 ", "Comment:  c2", "Expression: ( x (y) )"}));
  // The end of input ends every skip, even when it was not asked for.
  p.SetSource("a b c");
  p.NextToken();
  // No comma exists, so the skip stops at tkEOF rather than running past the end.
  p.SkipTo({tkComma});
  EXPECT_EQ(p.Token, tkEOF);
}

// With an empty owner and UseDefault set, the dialect's default owner is prefixed (dbo, DBA,
// public); InterBase has none. UseDefault false leaves the name bare, and an explicit owner is
// used as written.
TEST(SQLHelpers, QualifiedName) {
  struct {
    TServerType Server;
    const char* Owner;
    bool UseDefault;
    const char* Expected;
  } cases[] = {
      {srvMSSQL, "", true, "dbo.T"},  {srvASE, "", true, "dbo.T"},  {srvASA, "", true, "DBA.T"},
      {srvPostgreSQL, "", true, "public.T"}, {srvInterBase, "", true, "T"}, {srvMSSQL, "", false, "T"},
      {srvMSSQL, "sales", true, "sales.T"},
  };
  for (const auto& c : cases) {
    TSQLTestParser p;
    p.ServerType = c.Server;
    EXPECT_EQ(p.QualifiedName("T", c.Owner, c.UseDefault), c.Expected);
  }
}

// An optional sign is kept in text exactly as written, while IntValue holds the signed number;
// "+3" gives text "+3" and value 3.
TEST(SQLHelpers, ReadSignedInteger) {
  TSQLTestParser p;
  std::string text;
  for (auto [src, expText, expValue] :
       {std::tuple{"-12", "-12", -12}, std::tuple{"+3", "+3", 3}, std::tuple{"7", "7", 7}}) {
    p.SetSource(src);
    p.NextToken();
    EXPECT_TRUE(p.ReadSignedInteger(text)) << src;
    EXPECT_EQ(text, expText);
    EXPECT_EQ(p.IntValue, expValue);
  }
  // A sign followed by an identifier fails. text is cleared, and the message names the expected
  // integer and the token actually found.
  p.SetSource("- x");
  p.NextToken();
  EXPECT_FALSE(p.ReadSignedInteger(text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(p.Errors(), (std::vector<std::string>{"Missing: <Integer value> (<Ident>: X)"}));
}

// "(p,s)" sets both values and consumes the closing parenthesis, leaving NEXT current. "(p)" sets
// only Precision and keeps the earlier Scale of 4.
TEST(SQLHelpers, ParsePrecision) {
  TObjs objs;
  TSQLTestParser p(nullptr, &objs);
  TFldData f(&objs, nullptr);
  f.Scale = 4;
  p.SetSource("(15,2) next");
  p.NextToken();
  p.ParsePrecision(&f);
  EXPECT_EQ(f.Precision, 15);
  EXPECT_EQ(f.Scale, 2);
  EXPECT_EQ(p.TokenText, "NEXT");

  f.Scale = 4;
  p.SetSource("(15)");
  p.NextToken();
  p.ParsePrecision(&f);
  EXPECT_EQ(f.Precision, 15);
  EXPECT_EQ(f.Scale, 4);

  // Without a parenthesis the defaults apply: Precision 9 and Scale 0 overwrite the leftover Scale
  // of 4, and NOT is not consumed.
  p.SetSource("not null");
  p.NextToken();
  p.ParsePrecision(&f);
  EXPECT_EQ(f.Precision, 9);
  EXPECT_EQ(f.Scale, 0);
  EXPECT_EQ(p.TokenText, "NOT");

  p.SetSource("(15 2)");
  p.NextToken();
  p.ParsePrecision(&f);
  EXPECT_EQ(p.Errors(), (std::vector<std::string>{"Missing: <)> (<Integer value>)"}));
}

// Seven input lines give six statements because ";;" produces none. Terminators and trailing
// blanks are stripped, and a ";" inside quotes does not end a statement. A last statement without
// a terminator is still reported. Each SET TERM is reported as skSet and switches the terminator,
// so the procedure body keeps its inner "x = 1;".
TEST(SQLStatements, GenericLoopSkipsStatementsAndFollowsSetTerm) {
  TSQLTestParser p;
  std::vector<std::pair<TStatementKind, std::string>> seen;
  p.OnStatement = [&](void*, const std::string& text, TStatementKind kind, const std::string&, int, int,
                      const std::string&) { seen.push_back({kind, text}); };
  p.ParseScript({"CREATE TABLE T (A INT);", "SET TERM ^ ;", "CREATE PROCEDURE P AS BEGIN x = 1; END^",
                 "SET TERM ;^", ";;", "select 'a;b' from t  ;", "drop view v"},
                nullptr);
  EXPECT_FALSE(p.Messages->HasErrors()) << p.Messages->GetErrorText();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], std::make_pair(skStatement, std::string("CREATE TABLE T (A INT)")));
  EXPECT_EQ(seen[1].first, skSet);
  EXPECT_EQ(seen[2].second, "CREATE PROCEDURE P AS BEGIN x = 1; END");
  EXPECT_EQ(seen[3].first, skSet);
  EXPECT_EQ(seen[4].second, "select 'a;b' from t");
  EXPECT_EQ(seen[5].second, "drop view v");
  EXPECT_EQ(p.Term, ";");
}

// ---- Dependencies ---------------------------------------------------------------

// True when `user` has a dependency record on `used`.
bool Uses(TDbObj* user, TDbObj* used) {
  // Compares object pointers, so a record on one of a table's columns does not count as a record
  // on the table itself.
  return std::any_of(user->UseOfList.begin(), user->UseOfList.end(),
                     [&](const auto& d) { return d->Obj == used; });
}

class SQLDependTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container and the parser each carry a server type; InterBase is used because its tables
    // are found by bare name, without schema or owner.
    Objs.SetServerType(srvInterBase);
    Parser = std::make_unique<TSQLTestParser>(nullptr, &Objs);
    Parser->ServerType = srvInterBase;
  }

  template <class T>
  T* Add(std::unique_ptr<T> obj) {
    T* raw = obj.get();
    EXPECT_TRUE(Objs.AddObj(obj, true));
    return raw;
  }
  TTblData* Table(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> cols) {
    auto t = std::make_unique<TTblData>(&Objs);
    t->SetName(name);
    for (auto [col, domain] : cols) {
      auto f = std::make_unique<TFldData>(&Objs, t.get());
      f->SetName(col);
      // An empty domain string leaves the field's default type; any other text marks the field
      // dtDomain with that name, whether or not such a domain exists.
      if (*domain) {
        f->DataType = dtDomain;
        f->DomainName = domain;
      }
      t->AddField(std::move(f));
    }
    return Add(std::move(t));
  }
  template <class T>
  T* Named(const std::string& name) {
    auto o = std::make_unique<T>(&Objs);
    o->SetName(name);
    return Add(std::move(o));
  }
  TParseContext* Scope(std::initializer_list<std::pair<const char*, const char*>> tables) {
    // Each call pushes one more nested query scope, whose Tables and Aliases lists are kept
    // index-aligned. Callers pop the scopes with PopContext.
    TParseContext* ctx = Parser->PushContext();
    ctx->IsQueryScope = true;
    for (auto [t, alias] : tables) {
      ctx->Tables.push_back(t);
      ctx->Aliases.push_back(alias);
    }
    return ctx;
  }

  TObjs Objs;
  std::unique_ptr<TSQLTestParser> Parser;
};

TEST_F(SQLDependTest, LinkDependByKindAndNeverOnItself) {
  auto* t = Table("T", {});
  auto* p = Named<TPrcData>("P");
  auto* g = Named<TGnrData>("G");
  // These four calls add nothing: a link to itself, a kind not in the list, and two names with no
  // matching object.
  Parser->LinkDepend(p, "P", {dboProcedure});  // a recursive call
  Parser->LinkDepend(p, "T", {dboView, dboProcedure});  // wrong kinds
  Parser->LinkDepend(p, "RDB$DATABASE", {dboTable});
  Parser->LinkDepend(p, "NOPE", {dboTable, dboGenerator});
  EXPECT_TRUE(p->UseOfList.empty());
  Parser->LinkDepend(p, "T", {dboTable, dboView});
  Parser->LinkDepend(p, "G", {dboGenerator});
  // Repeating a link adds no second record, so two distinct links remain. The used side mirrors
  // each one in UseInList.
  Parser->LinkDepend(p, "G", {dboGenerator});
  ASSERT_EQ(p->UseOfList.size(), 2u);
  EXPECT_TRUE(Uses(p, t));
  EXPECT_TRUE(Uses(p, g));
  EXPECT_EQ(g->UseInList.size(), 1u);
}

TEST_F(SQLDependTest, ViewOnTableAlsoUsesItsColumnsDomains) {
  auto* d1 = Named<TDmnData>("D1");
  auto* d2 = Named<TDmnData>("D2");
  auto* t = Table("T", {{"A", "D1"}, {"B", ""}, {"C", "D2"}, {"E", "D1"}, {"F", "UNKNOWN"}});
  auto* v = Named<TViwData>("V");
  // Linking a view to column C also links the domain of every column of the table that names an
  // existing domain. D1, used by A and E, is linked once and UNKNOWN is ignored. The table itself
  // is not linked. The total of three is field C, D1 and D2, and the repeated call adds nothing.
  Parser->AddDepend(v, t, "C");
  Parser->AddDepend(v, t, "C");
  EXPECT_TRUE(Uses(v, t->FindField("C")));
  EXPECT_TRUE(Uses(v, d1));
  EXPECT_TRUE(Uses(v, d2));
  EXPECT_EQ(v->UseOfList.size(), 3u);
  // A procedure reading the same column gets no domain links.
  auto* p = Named<TPrcData>("P");
  Parser->AddDepend(p, t, "C");
  EXPECT_EQ(p->UseOfList.size(), 1u);
}

TEST_F(SQLDependTest, ColumnReferencesResolveThroughScopes) {
  auto* outer = Table("OUTER_T", {{"A", ""}, {"B", ""}});
  auto* inner = Table("INNER_T", {{"A", ""}, {"C", ""}});
  auto* g = Named<TGnrData>("SEQ");
  auto* user = Named<TPrcData>("USER_P");

  // Local variable names are matched regardless of case, so V_LOCAL is recognised as a variable
  // and links to nothing.
  Parser->TempList = {"v_local"};
  Parser->LinkColumnDepend(user, "", "V_LOCAL");  // a variable, no scope
  Parser->LinkColumnDepend(user, "", "SEQ");      // outside a query: a generator
  EXPECT_EQ(user->UseOfList.size(), 1u);
  EXPECT_TRUE(Uses(user, g));

  Scope({{"OUTER_T", "o"}});
  Scope({{"INNER_T", ""}});
  // Scopes are searched from the innermost outward, so the first table that has the column wins.
  Parser->LinkColumnDepend(user, "", "A");  // in both: the inner table wins
  EXPECT_TRUE(Uses(user, inner->FindField("A")));
  EXPECT_FALSE(Uses(user, outer->FindField("A")));
  Parser->LinkColumnDepend(user, "", "B");  // only the outer table has it
  EXPECT_TRUE(Uses(user, outer->FindField("B")));
  Parser->LinkColumnDepend(user, "O", "A");  // qualified by the outer alias
  EXPECT_TRUE(Uses(user, outer->FindField("A")));
  // A table name used as a qualifier matches regardless of case, and "*" links the table itself
  // rather than its columns.
  Parser->LinkColumnDepend(user, "inner_t", "*");
  EXPECT_TRUE(Uses(user, inner));
  Parser->LinkColumnDepend(user, "", "NOWHERE");
  Parser->LinkColumnDepend(user, "NOALIAS", "A");
  // The five links are SEQ, INNER_T.A, OUTER_T.B, OUTER_T.A and INNER_T. An unknown column or an
  // unknown qualifier adds nothing.
  EXPECT_EQ(user->UseOfList.size(), 5u);

  Parser->PopContext();
  Parser->PopContext();
  Scope({{"OUTER_T", ""}, {"INNER_T", ""}});
  auto* star = Named<TViwData>("STAR");
  // An unqualified "*" links every table of the current scope.
  Parser->LinkColumnDepend(star, "", "*");
  EXPECT_TRUE(Uses(star, outer));
  EXPECT_TRUE(Uses(star, inner));
}

TEST_F(SQLDependTest, FinishParseLinksIndexesAndConstraintsToTablesAndColumns) {
  auto* parent = Table("PARENT", {{"ID", ""}, {"CODE", ""}});
  auto* child = Table("CHILD", {{"A", ""}, {"B", ""}});
  auto names = [](TNamedObjList<TFldData>& list, std::initializer_list<const char*> cols) {
    for (const char* c : cols) list.Add(c, nullptr);
  };
  auto idx = std::make_unique<TIdxData>(&Objs);
  idx->SetName("IX");
  idx->TableName = "CHILD";
  names(idx->Fields, {"B", "NO_SUCH_COLUMN"});
  auto* ix = Add(std::move(idx));
  auto orphan = std::make_unique<TIdxData>(&Objs);
  orphan->SetName("IX_ORPHAN");
  orphan->TableName = "MISSING";
  names(orphan->Fields, {"A"});
  auto* ixOrphan = Add(std::move(orphan));
  auto key = [&](const char* name, uint8_t type, const char* table,
                 std::initializer_list<const char*> cols) {
    auto c = std::make_unique<TCtrData>(&Objs);
    c->SetName(name);
    c->SetConstraintType(type);
    c->TableName = table;
    names(c->Fields, cols);
    return Add(std::move(c));
  };
  auto* pk = key("PK_PARENT", ctPrimaryKey, "PARENT", {"ID", "CODE"});
  auto* reversed = key("UQ_PARENT", ctUnique, "PARENT", {"CODE", "ID"});
  auto* fk = key("FK_CHILD", ctForeignKey, "CHILD", {"A", "B"});
  fk->RefTableName = "PARENT";
  names(fk->RefFields, {"ID", "CODE"});

  // The index resolves only the columns its table actually has, and an index on a missing table
  // gets no links. The foreign key's seven links are CHILD, A, B, PARENT, ID, CODE and PK_PARENT.
  // The key is matched on column order too, so UQ_PARENT over CODE, ID is skipped.
  Parser->FinishParse();
  // An index uses its table and the columns of it that the table has.
  EXPECT_TRUE(Uses(ix, child));
  EXPECT_TRUE(Uses(ix, child->FindField("B")));
  EXPECT_FALSE(Uses(ix, child->FindField("A")));
  EXPECT_EQ(ix->UseOfList.size(), 2u);
  EXPECT_EQ(child->FindField("B")->UseInList.size(), 2u);  // the index and the foreign key
  EXPECT_TRUE(ixOrphan->UseOfList.empty());
  // A key uses its table and columns; a foreign key also the referenced
  // table, its columns and the key over exactly those columns in that order.
  EXPECT_TRUE(Uses(pk, parent));
  EXPECT_TRUE(Uses(pk, parent->FindField("ID")));
  EXPECT_TRUE(Uses(pk, parent->FindField("CODE")));
  for (const char* col : {"A", "B"}) EXPECT_TRUE(Uses(fk, child->FindField(col))) << col;
  EXPECT_TRUE(Uses(fk, child));
  EXPECT_TRUE(Uses(fk, parent));
  EXPECT_TRUE(Uses(fk, parent->FindField("ID")));
  EXPECT_TRUE(Uses(fk, parent->FindField("CODE")));
  EXPECT_TRUE(Uses(fk, pk));
  EXPECT_FALSE(Uses(fk, reversed));
  EXPECT_EQ(fk->UseOfList.size(), 7u);

  // The pass may run again (another extraction) without doubling a link.
  Parser->FinishParse();
  EXPECT_EQ(fk->UseOfList.size(), 7u);
}

TEST_F(SQLDependTest, FinishParseLinksGrantsAndUsers) {
  auto* t = Table("T", {{"A", ""}});
  auto* p = Named<TPrcData>("P");
  auto role = [&](const char* name, uint8_t kind) {
    auto r = std::make_unique<TRolData>(&Objs);
    r->SetName(name);
    r->RoleKind = kind;
    return Add(std::move(r));
  };
  auto* login = role("JOE_LOGIN", rkLogin);
  auto* user = role("JOE", rkUser);
  user->LoginName = "JOE_LOGIN";
  auto* lost = role("ANN", rkUser);
  lost->LoginName = "NOBODY";
  auto* manager = role("MANAGER", rkRole);
  int grants = 0;
  auto grant = [&](const char* object, TDbObject objectKind, const char* grantee,
                   TDbObject granteeKind) {
    auto g = std::make_unique<TGntData>(&Objs);
    g->SetName("G" + std::to_string(++grants));  // a list key of its own
    g->ObjectName = object;
    g->ObjectKind = objectKind;
    g->Grantee = grantee;
    g->GranteeKind = granteeKind;
    g->Privileges.set(pvSelect);
    return Add(std::move(g));
  };
  // A grant uses its object and, when the grantee resolves to an object of the given kind, the
  // grantee too. dboUser finds the user role JOE, not its login, and a grantee of kind dboUnknown
  // links nothing.
  auto* toProcedure = grant("T", dboTable, "P", dboProcedure);
  auto* toUser = grant("P", dboProcedure, "JOE", dboUser);
  auto* ofRole = grant("MANAGER", dboRole, "JOE", dboUnknown);  // a plain user is no object

  Parser->FinishParse();
  EXPECT_TRUE(Uses(toProcedure, t));
  EXPECT_TRUE(Uses(toProcedure, p));
  EXPECT_TRUE(Uses(toUser, p));
  EXPECT_TRUE(Uses(toUser, user));
  EXPECT_FALSE(Uses(toUser, login));
  EXPECT_TRUE(Uses(ofRole, manager));
  EXPECT_EQ(ofRole->UseOfList.size(), 1u);
  // FinishParse also links each user role to the login named by LoginName. ANN names no existing
  // login and gets nothing.
  EXPECT_TRUE(Uses(user, login));
  EXPECT_TRUE(lost->UseOfList.empty());
  EXPECT_TRUE(login->UseOfList.empty());
}

// MS SQL keys tables by schema: a foreign key without its own reference
// schema looks the referenced table up in the constraint's schema.
TEST(SQLFinishParse, ReferencedTableTakesTheConstraintSchema) {
  // Both cases must reach SALES.PARENT. With an empty reference schema the constraint's own schema
  // SALES is used; otherwise SALES comes from the reference schema while the constraint sits in
  // DBO.
  for (const char* refSchema : {"", "SALES"}) {
    TObjs objs;
    objs.SetServerType(srvMSSQL);
    TSQLTestParser parser(nullptr, &objs);
    parser.ServerType = srvMSSQL;
    auto t = std::make_unique<TTblData>(&objs);
    t->SetName("PARENT");
    t->SetSchema("SALES");
    TTblData* table = t.get();
    ASSERT_TRUE(objs.AddObj(t, true));
    auto c = std::make_unique<TCtrData>(&objs);
    c->SetName("FK");
    c->SetSchema(*refSchema ? "DBO" : "SALES");
    c->SetConstraintType(ctForeignKey);
    c->TableName = "CHILD";
    c->SetRefTableName("PARENT");
    c->SetRefSchema(refSchema);
    TCtrData* fk = c.get();
    ASSERT_TRUE(objs.AddObj(c, true));
    parser.FinishParse();
    EXPECT_TRUE(Uses(fk, table)) << refSchema;
  }
}

TEST(SQLFinishParse, IndexTableKeyFollowsTheDialect) {
  // Tables are keyed by schema (or owner) where the dialect does so; the
  // index names its table without it.
  struct {
    TServerType Server;
    const char* TableSchema;
    const char* IdxSchema;
    const char* IdxOwner;
    bool Linked;
  } cases[] = {
      {srvMSSQL, "DBO", "DBO", "", true},     {srvMSSQL, "DBO", "", "", false},
      {srvOracle, "HR", "HR", "", true},      {srvASA, "DBA", "", "DBA", true},
      {srvASA, "DBA", "DBA", "", false},      {srvInterBase, "", "X", "Y", true},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.SetServerType(c.Server);
    TSQLTestParser parser(nullptr, &objs);
    parser.ServerType = c.Server;
    auto t = std::make_unique<TTblData>(&objs);
    t->SetName("T");
    t->SetSchema(c.TableSchema);
    TTblData* table = t.get();
    ASSERT_TRUE(objs.AddObj(t, true));
    auto i = std::make_unique<TIdxData>(&objs);
    i->SetName("IX");
    i->SetSchema(c.IdxSchema);
    i->Owner = c.IdxOwner;
    i->TableName = "T";
    TIdxData* idx = i.get();
    ASSERT_TRUE(objs.AddObj(i, true));
    parser.FinishParse();
    EXPECT_EQ(std::any_of(idx->UseOfList.begin(), idx->UseOfList.end(),
                          [&](const auto& d) { return d->Obj == table; }),
              c.Linked)
        << int(c.Server) << " " << c.IdxSchema << "/" << c.IdxOwner;
  }
}

TEST_F(SQLDependTest, AddObjectHandsOverOrKeeps) {
  auto first = std::make_unique<TTblData>(&Objs);
  first->SetName("T");
  // On success the object is moved into the container and the caller's pointer becomes null.
  EXPECT_TRUE(Parser->AddObject(first, true));
  EXPECT_EQ(first, nullptr);
  // Same key: the container keeps the earlier one; the caller keeps this one.
  auto second = std::make_unique<TTblData>(&Objs);
  second->SetName("T");
  EXPECT_FALSE(Parser->AddObject(second, true));
  EXPECT_NE(second, nullptr);

  TSQLTestParser loose;  // no container
  auto obj = std::make_unique<TTblData>(nullptr);
  // Without a container nothing is added. With the flag false the caller keeps the object; with it
  // true the object is freed and the pointer nulled.
  EXPECT_FALSE(loose.AddObject(obj, false));
  EXPECT_NE(obj, nullptr);
  EXPECT_FALSE(loose.AddObject(obj, true));
  EXPECT_EQ(obj, nullptr);
}

TEST_F(SQLDependTest, ParseScriptCopiesConnectionOptions) {
  Parser->Options->DatabaseName = "db.fdb";
  // ParseScript copies the parser's Options into the container's ConnectionOptions, so settings
  // made on the parser reach the container.
  Parser->ParseScript({"select 1 from t;"}, &Objs);
  EXPECT_EQ(Objs.ConnectionOptions->DatabaseName, "db.fdb");
}

TEST(SQLParserWithExtractor, ReportsThroughItAndLetsItChoose) {
  TDBStructure structure;
  TCustomScriptExtract extract;
  extract.SetDBStructure(&structure);
  std::vector<std::string> log;
  std::vector<int> progress;
  extract.SetOnLogNextLine([&](void*, const std::string& t) { log.push_back(t); });
  extract.SetOnProgressUpdate([&](void*, int v, int) { progress.push_back(v); });
  // The % pattern excludes names beginning with TMP, such as TMP_ORDERS below.
  extract.ExcludeObjsNames = {"TMP%"};

  // A parser without handlers of its own reports through the extractor.
  TSQLTestParser p(&extract, structure.Objs);
  p.ScriptName = "s.sql";
  // Progress and log lines go to the extractor's callbacks, and the log line is built from
  // ScriptName.
  p.ParseScript({"select 1;"}, structure.Objs);
  EXPECT_EQ(log, (std::vector<std::string>{"Parse Script: s.sql"}));
  EXPECT_FALSE(progress.empty());

  auto kept = std::make_unique<TTblData>(structure.Objs);
  kept->SetName("ORDERS");
  EXPECT_TRUE(p.AddObject(kept, false));
  auto dropped = std::make_unique<TTblData>(structure.Objs);
  dropped->SetName("TMP_ORDERS");
  // The extractor rejects names matching ExcludeObjsNames. AddObject then returns false and frees
  // the object even with the flag false, and nothing is added to the container.
  EXPECT_FALSE(p.AddObject(dropped, false));
  EXPECT_EQ(dropped, nullptr);  // unwanted objects are freed
  EXPECT_NE(structure.Objs->FindTable("ORDERS"), nullptr);
  EXPECT_EQ(structure.Objs->FindTable("TMP_ORDERS"), nullptr);
}

}  // namespace
