/*
 * Holds the shared base of every database object kind: ASCII case helpers, trimming and line-break
 * normalization, identifier quoting for PostgreSQL and DB2, and TDbObj's scripting through its
 * container's statement list. CreateDependDef first lets each pending used object provide itself
 * through CreateDependencies, then appends the create statement and tags the new statements with
 * what they rest on. DropDependDef first asks each user to release the object, under a
 * TCauseScope, then appends the drop and tags the statements with what they stood on. The Exists
 * flag is shared with the paired object through SetExists. A container flagged UsePartnerServer
 * makes its objects render with the partner's dialect and options. AddDependency records every use
 * on both sides, in the user's UseOfList and the used object's UseInList.
 */
#include "core/kvtClasses.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "parse/kvtASAParser.h"
#include "parse/kvtIBParser.h"
#include "parse/kvtMSSQLParser.h"
#include "parse/kvtMySQLParser.h"
#include "parse/kvtOracleParser.h"
#include "script/kvtSQL_Exec.h"

// ---------------------------------------------------------------------------
// Text helpers

std::string UpperAscii(std::string s) {
  // Only the ASCII letters a to z change. Every other byte, including the bytes of multibyte
  // UTF-8, passes through unchanged, so the result does not depend on the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The mirror of UpperAscii: only A to Z are lowered, and every other byte is kept.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Compares ignoring ASCII case, with no copies made. A length difference answers false at once.
// Example: "Abc" and "aBC" are equal, while "Abc" and "Abcd" are not.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

namespace {
// The part of a text NormalizeText keeps: control characters and blanks at
// both ends go.
std::string_view TrimmedView(std::string_view t) {
  // Every byte at or below space is trimmed: tab, CR, LF, space and the other control characters.
  // The unsigned cast keeps bytes of 0x80 and above, which are negative as char, from counting as
  // blanks.
  auto isTrim = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t b = 0, e = t.size();
  while (b < e && isTrim(t[b])) ++b;
  while (e > b && isTrim(t[e - 1])) --e;
  // A text of blanks only yields an empty view, because b meets e.
  return t.substr(b, e - b);
}
}  // namespace

namespace {
// Whether every line break of the text is CR LF already, found with memchr,
// which passes over the bytes between two breaks many at a time.
bool OnlyCrLfBreaks(std::string_view t) {
  // The first scan checks that every LF has a CR before it, and the second that every CR has an LF
  // after it. Example: "a\r\nb" passes, "a\nb" and "a\rb" fail, and an empty text passes.
  const char* const b = t.data();
  const char* const e = b + t.size();
  // The ++p steps past the found byte so memchr does not find it again. When p reaches e, the
  // length is zero and memchr yields null, which ends the loop.
  for (const char* p = b; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)))); ++p)
    if (p == b || p[-1] != '\r') return false;
  for (const char* p = b; (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(e - p)))); ++p)
    if (p + 1 == e || p[1] != '\n') return false;
  return true;
}
}  // namespace

// Trims the text and turns each lone CR or lone LF into CR LF. Example: "  a\nb\r\nc\r " trims to
// "a\nb\r\nc". The lone LF at index 1 flushes "a" plus CR LF. The CR LF at index 3 is skipped
// over, and the tail "b\r\nc" is appended, giving "a\r\nb\r\nc".
std::string NormalizeText(const std::string& text) {
  // Trimming first is the same as trimming after the conversion (line breaks
  // are among the trimmed characters), and leaves less to convert. Runs
  // without a lone CR or LF are copied whole: bodies mostly have CR LF already.
  const std::string_view t = TrimmedView(text);
  // Fast path: the trimmed text is copied as it stands.
  if (OnlyCrLfBreaks(t)) return std::string(t);
  std::string out;
  // The few extra bytes cover the first lone breaks, each of which grows by one byte.
  out.reserve(t.size() + 8);
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c != '\r' && c != '\n') continue;
    if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      ++i;  // CR LF stays in the run
      continue;
    }
    // Copies the run since the last break, up to but not including the lone break character.
    out.append(t.data() + start, i - start);
    out += "\r\n";
    start = i + 1;
  }
  out.append(t.data() + start, t.size() - start);
  return out;
}

// Answers without building either normalized string. Example: "a\nb" and " a\r\nb" are equal, and
// "a\rb" equals both of them. "a\n\nb" differs from "a\r\nb", because two lone LFs are two breaks.
bool SameNormalizedText(std::string_view a, std::string_view b) {
  a = TrimmedView(a);
  b = TrimmedView(b);
  // Walk both texts, reading each line break (CR LF, lone CR, lone LF) as one
  // unit, so that texts differing only in their line-break style are equal.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool breakA = a[i] == '\r' || a[i] == '\n';
    const bool breakB = b[j] == '\r' || b[j] == '\n';
    // A break on one side facing an ordinary character on the other means the texts differ.
    if (breakA != breakB) return false;
    if (breakA) {
      i += a[i] == '\r' && i + 1 < a.size() && a[i + 1] == '\n' ? 2 : 1;
      j += b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (a[i] != b[j]) return false;
    ++i;
    ++j;
  }
  // Both texts must be used up. "ab" against "abc" leaves j short of the end and answers false.
  return i == a.size() && j == b.size();
}

namespace {

// Reserved words, sorted for binary search.
constexpr const char* kPGReserved[] = {
    "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC",
    "AUTHORIZATION", "BETWEEN", "BINARY", "BOTH", "CASE", "CAST", "CHECK", "COLLATE", "COLUMN",
    "CONSTRAINT", "CREATE", "CROSS", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE",
    "END", "EXCEPT", "FALSE", "FOR", "FOREIGN", "FREEZE", "FROM", "FULL", "GRANT", "GROUP",
    "HAVING", "ILIKE", "IN", "INITIALLY", "INNER", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
    "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NATURAL", "NEW", "NOT",
    "NOTNULL", "NULL", "OFF", "OFFSET", "OLD", "ON", "ONLY", "OR", "ORDER", "OUTER", "OVERLAPS",
    "PLACING", "PRIMARY", "REFERENCES", "RIGHT", "SELECT", "SESSION_USER", "SIMILAR", "SOME",
    "SYMMETRIC", "TABLE", "THEN", "TO", "TRAILING", "TRUE", "UNION", "UNIQUE", "USER", "USING",
    "VERBOSE", "WHEN", "WHERE"};

// Must stay sorted in byte (strcmp) order, because InSortedList searches it with binary_search.
// The entries are upper case because callers upper-case the name first.
constexpr const char* kDB2Reserved[] = {
    "ADD", "AFTER", "ALIAS", "ALLOW", "ALTER", "AS", "AUTHORIZATION", "BEFORE", "BUFFERPOOL", "BY",
    "CACHE", "CAPTURE", "CARDINALITY", "CHAR", "CHARACTER", "CHECK", "CLUSTER", "COMMIT",
    "CONNECT", "CONSTRAINT", "CREATE", "CURRENT", "DATA", "DATABASE", "DB2SQL", "DEFAULT",
    "DELETE", "DISALLOW", "DOUBLE", "EACH", "FILE", "FOR", "FOREIGN", "GENERATED", "GRANT",
    "GRAPHIC", "GROUP", "IDENTITY", "IN", "INCREMENT", "INDEX", "INSERT", "KEY", "LONG", "MODE",
    "NEW", "NEW_TABLE", "NO", "NOT", "NULL", "OF", "OLD", "OLD_TABLE", "ON", "OPTIMIZATION",
    "OPTION", "PARTITION", "PATH", "PRIMARY", "RECOVERY", "REFERENCES", "REFERENCING", "RESET",
    "RESTRICT", "ROW", "SCHEMA", "SELECT", "SET", "START", "SYSTEM", "TABLE", "TABLESPACE", "TO",
    "TRIGGER", "UNIQUE", "UPDATE", "USER", "USING", "VIEW", "WHEN", "WITH", "YEARS"};

// The search is case-sensitive and uses strcmp as its order, so the list's sort order has to match
// strcmp.
template <size_t N>
bool InSortedList(const char* const (&list)[N], const std::string& word) {
  return std::binary_search(std::begin(list), std::end(list), word.c_str(),
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Wraps the name in double quotes. Example: my"col becomes "my""col".
std::string DoubleQuoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';  // an embedded quote is doubled so the identifier stays intact
    out += c;
  }
  return out + "\"";
}

bool IsLowerAlpha(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAlpha(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The container whose dialect and options an object of `objs` renders with.
TObjs* EffectiveObjs(TObjs* objs) {
  // Picks the partner container when this one has UsePartnerServer set and a partner linked.
  // Otherwise it is the container itself, and null stays null.
  if (objs && objs->UsePartnerServer && objs->Partner) return objs->Partner;
  return objs;
}

// Adds nothing and returns null when the object's container has no statement list, so scripting
// without a list is silent.
TStatement* Append(TDbObj* o, const std::string& sql, TStatementKind kind,
                   const std::string& objName, TDbObject objType, uint8_t action,
                   const std::string& parentName = std::string()) {
  TCustomSQLExec* exec = o->GetSQLExec();
  return exec ? exec->AddStatement(sql, kind, objName, objType, action, parentName) : nullptr;
}

// How the statements of `o` name it for holding them back together: a
// constraint by its table too, a primary key by its table alone (the one the
// target drops and the one the master creates are the same table's key,
// whatever the server named them).
TObjRef RefOf(const TDbObj& o) {
  // A column is known by its name together with its table's name.
  if (o.IsColumn()) return TObjRef{o.Name, o.GetParentName(), o.ObjType};
  // Every other kind outside the constraint list is known by its name alone.
  if (o.GetListId() != olCtr) return TObjRef{o.Name, std::string(), o.ObjType};
  // Example: the primary keys on ORDERS that the target names PK_A and the master names PK_B both
  // become {"", "ORDERS", dboPKey}, so the two refs match. An unnamed constraint uses its
  // AutoName.
  return TObjRef{o.ObjType == dboPKey ? std::string() : o.Name.empty() ? o.AutoName.str() : o.Name,
                 o.GetParentName(), o.ObjType};
}

// Zero when there is no statement list. Callers take this count before appending, so that they can
// walk only the statements appended after it.
size_t StatementCount(TDbObj& o) {
  TCustomSQLExec* exec = o.GetSQLExec();
  return exec ? exec->Statements.size() : 0;
}

}  // namespace

// Tags the statements from index first onward. A constraint also becomes the statement's Subject.
// For each used object, a ref is added to RestsOn when building and to StandsOn when dropping. The
// same ref can be added more than once, because nothing checks for an existing entry.
void MarkOwnStatements(TDbObj& o, size_t first, bool building) {
  TCustomSQLExec* exec = o.GetSQLExec();
  if (!exec) return;
  for (size_t i = first; i < exec->Statements.size(); ++i) {
    TStatement& st = *exec->Statements[i];
    // Comments, commits and statements of another object kind stay untagged.
    if (st.Kind == skComment || st.Action == saCommit || st.ObjType != o.ObjType) continue;
    if (o.GetListId() == olCtr) st.Subject = RefOf(o);
    for (const auto& r : o.UseOfList) {
      if (!r->Obj) continue;
      std::vector<TObjRef>& refs = building ? st.RestsOn : st.StandsOn;
      refs.push_back(RefOf(*r->Obj));
      // The table's set of columns, which a column added or dropped changes.
      if (r->EveryColumn) refs.push_back(TObjRef{std::string(), r->Obj->Name, dboField});
    }
  }
}

// Unquoted PostgreSQL names fold to lower case, so a name needs no quotes only when it starts with
// a lowercase letter or _, continues with lowercase letters, digits, _ or $, and is not reserved.
// Example: "orders" stays bare, while "Orders", "1st" and "user" (reserved) need quotes. An empty
// name never does.
bool PGNameNeedsQuotes(const std::string& name) {
  if (name.empty()) return false;
  if (!IsLowerAlpha(name[0]) && name[0] != '_') return true;
  for (size_t i = 1; i < name.size(); ++i) {
    char c = name[i];
    if (!IsLowerAlpha(c) && !IsDigit(c) && c != '_' && c != '$') return true;
  }
  return InSortedList(kPGReserved, UpperAscii(name));
}

// The reserved check comes first. Then the name must start with A to Z and continue with
// upper-case letters, digits, #, $, @ or _. Example: "ORDERS" stays bare, while "orders" and
// "TABLE" need quotes.
bool DB2NameNeedsQuotes(const std::string& name) {
  if (name.empty()) return false;
  if (InSortedList(kDB2Reserved, UpperAscii(name))) return true;
  if (!IsUpperAlpha(name[0])) return true;
  for (size_t i = 1; i < name.size(); ++i) {
    char c = name[i];
    if (!IsUpperAlpha(c) && !IsDigit(c) && c != '#' && c != '$' && c != '@' && c != '_') return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TDbObj

TDbObj::TDbObj(TObjs* aObjs) : Objs(aObjs) {}

// Null when the object has no container.
TObjs* TDbObj::MasterObjs() const { return Objs ? Objs->MasterOrSelf() : nullptr; }

TObjs* TDbObj::TargetObjs() const { return Objs ? Objs->TargetOrSelf() : nullptr; }

TDbObj::~TDbObj() = default;


bool TDbObj::GetExists() { return Exists; }

// The paired object gets the same flag, so both copies stay in step. Once the target's object is
// dropped, the master's copy also reads as not existing, and a later CreateDependDef on it creates
// it.
void TDbObj::SetExists(bool value) {
  Exists = value;
  if (Pair) Pair->Exists = value;
}

// An unnamed object shows its AutoName or, without one, its create SQL. ASA prefixes the owner.
// MSSQL, PostgreSQL and DB2 qualify every object that is not a field object by schema, through
// GetQualifiedName.
std::string TDbObj::GetDisplayName() {
  if (Name.empty()) return AutoName.empty() ? GetCreateSQL() : AutoName.str();
  switch (GetServerType()) {
    case srvASA:
      return Owner.empty() ? Name : Owner + "." + Name;
    case srvMSSQL:
    case srvPostgreSQL:
    case srvDB2:
      return IsFieldObject() ? Name : GetQualifiedName();
    default:
      return Name;
  }
}

// The base object has no number.
int TDbObj::GetNumber() { return -1; }

// MSSQL and PostgreSQL put an index's table into its key and prefix the schema. Example: index IX1
// on table T in schema s gives "s.T.IX1". ASA, Oracle and DB2 use QualifyName(Schema, Name), and
// every other server uses the bare name.
std::string TDbObj::GetListKey() {
  switch (GetServerType()) {
    case srvMSSQL:
    case srvPostgreSQL: {
      std::string key = Name;
      if (GetListId() == olIdx) {
        const std::string table = GetParentName();
        if (!table.empty()) key = table + "." + Name;
      }
      if (!Schema.empty()) key = Schema + "." + key;
      return key;
    }
    case srvASA:
    case srvOracle:
    case srvDB2:
      return QualifyName(Schema, Name);
    default:
      return Name;
  }
}

// The base kind has no create text. GetDisplayName and GetSQLText fall back on it.
std::string TDbObj::GetCreateSQL() { return std::string(); }

// Only PostgreSQL views are flattened, and every other case returns the create SQL unchanged.
std::string TDbObj::GetCompareSQL() {
  std::string sql = GetCreateSQL();
  if (GetServerType() != srvPostgreSQL || !IsView()) return sql;
  // Views read back from PostgreSQL differ in layout only: compare on one line.
  std::string flat;
  flat.reserve(sql.size());
  // Each CR LF, lone CR or lone LF becomes one space.
  for (size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (c == '\r' && i + 1 < sql.size() && sql[i + 1] == '\n') {
      flat += ' ';
      ++i;
    } else if (c == '\r' || c == '\n') {
      flat += ' ';
    } else {
      flat += c;
    }
  }
  std::string out;
  out.reserve(flat.size());
  // Runs of spaces collapse to one, including spaces inside literals. Example: "AS\r\nSELECT
  // a\nFROM t" becomes "AS SELECT a FROM t".
  for (char c : flat) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// GetCreateScript also tells the statement list the object's schema. A column passes its table as
// the parent name.
void TDbObj::AppendCreateStatement() {
  Append(this, GetCreateScript(), skStatement, GetQualifiedName(), ObjType, saCreate,
         IsColumn() ? GetParentName() : std::string());
  SetExists(true);
}

// The warning comment goes in before the create. Every statement the create appended then carries
// the risk text. The qualified call runs the base create even where a subclass overrides
// AppendCreateStatement. Returns the index of the first new statement.
size_t TDbObj::AppendCreateStatementAtRisk(const std::string& warning, const std::string& risk) {
  TCustomSQLExec* exec = GetSQLExec();
  if (exec && !warning.empty()) exec->AddComment(MakeComment("WARNING:\r\n" + warning));
  const size_t first = StatementCount(*this);
  TDbObj::AppendCreateStatement();
  if (exec && !risk.empty())
    for (size_t i = first; i < exec->Statements.size(); ++i) exec->Statements[i]->DataRisk = risk;
  return first;
}

// What the object uses is provided first, so its statements come earlier in the script. The
// create, its tagging and its descriptions happen only while the object does not exist.
// MarkCreated runs in every case.
void TDbObj::CreateDependDef() {
  CreateDependencies();
  TCustomSQLExec* exec = GetSQLExec();
  // On PostgreSQL the schema is set even when nothing is created.
  if (GetServerType() == srvPostgreSQL && exec) exec->SetCurrentSchema(Schema);
  if (!GetExists()) {
    const size_t first = StatementCount(*this);
    AppendCreateStatement();
    MarkOwnStatements(*this, first, true);
    if (exec && GetCompareObjects().Contains(coDescription)) AppendCreateDescriptions(*exec);
    SetExists(true);
  }
  MarkCreated();
}

// Does nothing when the object is already gone or IsKeptForMaster holds.
void TDbObj::DropDependDef() {
  if (!GetExists() || IsKeptForMaster()) return;
  {
    // What goes first because this object goes records it as the cause.
    TCauseScope cause(GetSQLExec(), *this);
    DropDependents();
  }
  // Checked again, because releasing the users may already have removed this object. This avoids a
  // second drop statement.
  if (GetExists()) {
    // The columns go together with their table.
    ForEachColumn([](TDbObj& c) { c.SetExists(false); });
    const size_t first = StatementCount(*this);
    // An unnamed constraint is recorded under its AutoName.
    AppendDropStatement(Name.empty() && GetListId() == olCtr ? AutoName.str() : Name);
    MarkOwnStatements(*this, first, false);
    SetExists(false);
  }
  MarkDropped();
}

// The name is only the statement's object name. The SQL comes from GetDropSQL.
void TDbObj::AppendDropStatement(const std::string& name) {
  Append(this, GetDropSQL(), skStatement, name, ObjType, saDrop,
         IsColumn() ? GetParentName() : std::string());
}

// Walks every record of a user of this object. A record without an object is cleared, and so is a
// user that no longer exists. A user still pending is asked to ReleaseUse this object.
void TDbObj::DropDependents() {
  // Index walk: handling a user may record further dependencies on this object.
  for (size_t i = 0; i < UseInList.size(); ++i) {
    TDependObj* r = UseInList[i].get();
    TDbObj* u = r->Obj;
    if (!u) {
      r->Pending = false;
      continue;
    }
    if (u->IsView() && u->GetExists()) r->Pending = true;  // a view is always handled again
    if (!u->GetExists()) r->Pending = false;
    // A true answer clears the record. A false answer leaves it pending, for a later walk to find.
    if (r->Pending && u->ReleaseUse(*this)) r->Pending = false;
  }
}

void TDbObj::MarkDropped() { SetExists(false); }

// Clears this object's own use records and the matching back records in each used object's
// UseInList, so that neither side's walk acts on them again.
void TDbObj::ReleaseUses() {
  for (auto& r : UseOfList) {
    r->Pending = false;
    if (!r->Obj) continue;
    for (auto& back : r->Obj->UseInList)
      if (back->Obj == this) back->Pending = false;
  }
}

// Each pending use asks the used object to ProvideFor this one. The pending flag is left for
// ProvideFor to settle.
void TDbObj::CreateDependencies() {
  // Index walk: creating what is used may record further dependencies.
  for (size_t i = 0; i < UseOfList.size(); ++i) {
    TDependObj* r = UseOfList[i].get();
    if (r->Pending && r->Obj) r->Obj->ProvideFor(*this, *r);
  }
}

void TDbObj::MarkCreated() { SetExists(true); }

// The statement list learns the schema before the text is built.
std::string TDbObj::GetCreateScript() {
  if (TCustomSQLExec* exec = GetSQLExec()) exec->SetCurrentSchema(Schema);
  return GetCreateSQL();
}

// Starts with a comment that names the object and its class. Kinds outside the switch get only
// that comment. Example: a column C of table T gives the comment, then "ALTER TABLE T DROP C",
// with both names passed through QuoteName.
std::string TDbObj::GetDropSQL() {
  std::string sql = "/* Drop: " + Name + " (" + ClassName() + ") */\r\n";
  switch (ObjType) {
    case dboFunction: return sql + "DROP EXTERNAL FUNCTION " + QuoteName(Name);
    case dboException: return sql + "DROP EXCEPTION " + QuoteName(Name);
    case dboIndex: return sql + "DROP INDEX " + QuoteName(Name);
    case dboDomain: return sql + "DROP DOMAIN " + QuoteName(Name);
    case dboField:
      return sql + "ALTER TABLE " + QuoteName(GetParentName()) + " DROP " + QuoteName(Name);
    case dboCollation: return sql + "DROP COLLATION " + QuoteName(Name);
    case dboRule: return sql + "DROP RULE " + QuoteName(Name);
    case dboDefault: return sql + "DROP DEFAULT " + QuoteName(Name);
    default: return sql;
  }
}

std::string TDbObj::GetAlterSQL() { return "/* Alter <...> */"; }

// The stored SQL text is preferred. The create SQL is used only when none was stored.
std::string TDbObj::GetSQLText() { return SQLText.empty() ? GetCreateSQL() : SQLText.str(); }

std::string TDbObj::MakeComment(const std::string& text) {
  if (GetServerType() == srvASA) return "% " + text;
  return "/* " + text + " */";
}

// Without a container the name is returned unchanged. InterBase quotes only in SQL dialect 3 and
// when NeedsQuotes says so for that server version. The server type comes from the effective
// container.
std::string TDbObj::QuoteName(const std::string& name) {
  if (!Objs) return name;
  switch (GetServerType()) {
    case srvInterBase: {
      TIBServerOptions* opts = GetServerOptions();
      if (opts && opts->SQLDialect == 3 && NeedsQuotes(name, opts->SQLServerVersion))
        return DoubleQuoted(name);
      return name;
    }
    case srvASA:
      return QuoteASAName(name);
    case srvMySQL:
      return QuoteMySQLName(name);
    case srvOracle:
      return QuoteOracleName(name);
    case srvMSSQL:
      return QuoteMSSQLName(name);
    case srvPostgreSQL:
      return PGNameNeedsQuotes(name) ? DoubleQuoted(name) : name;
    case srvDB2:
      return DB2NameNeedsQuotes(name) ? DoubleQuoted(name) : name;
    default:
      return name;
  }
}

// ---------------------------------------------------------------------------
// Description statements

namespace {

// The words each dialect's description statement uses for a kind of object,
// one row per kind. Columns and parameters have statements of their own;
// nullptr means the dialect's statement does not know the kind.
struct TDescriptionWords {
  // Each kind appears in one row of kDescriptionWords.
  TDbObject Kind;
  const char* IBTable;     // InterBase system table holding RDB$DESCRIPTION
  const char* IBField;     // its name column
  const char* IBDescribe;  // DESCRIBE <word>
  const char* IBComment;   // COMMENT ON <word>, ALTER DESCRIPTION FOR <word>
  const char* ASA;         // COMMENT ON <word>
  const char* Oracle;      // COMMENT ON <word>
  const char* PostgreSQL;  // COMMENT ON <word> <qualified name>
};

// Routines read "PROCEDURE" here; a function says FUNCTION where the
// statement tells the two apart.
constexpr TDescriptionWords kDescriptionWords[] = {
    {dboDomain, "RDB$FIELDS", "RDB$FIELD_NAME", "DOMAIN", "DOMAIN", "DOMAIN", "TYPE", "DOMAIN"},
    {dboTable, "RDB$RELATIONS", "RDB$RELATION_NAME", "TABLE", "TABLE", "TABLE", "TABLE", "TABLE"},
    {dboView, "RDB$RELATIONS", "RDB$RELATION_NAME", "VIEW", "VIEW", "VIEW", "VIEW", "VIEW"},
    {dboProcedure, "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "PROCEDURE", "PROCEDURE", "PROCEDURE",
     "PROCEDURE", nullptr},
    {dboTrigger, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "TRIGGER", "TRIGGER", "TRIGGER", nullptr,
     nullptr},
    {dboException, "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME", "EXCEPTION", "EXCEPTION", nullptr,
     nullptr, nullptr},
    {dboIndex, "RDB$INDICES", "RDB$INDEX_NAME", "INDEX", "INDEX", "INDEX", "INDEX", "INDEX"},
    {dboFunction, "RDB$FUNCTIONS", "RDB$FUNCTION_NAME", "FUNCTION", "EXTERNAL FUNCTION", nullptr,
     nullptr, nullptr},
    {dboGenerator, "RDB$GENERATORS", "RDB$GENERATOR_NAME", "GENERATOR", "GENERATOR", "SEQUENCE",
     "SEQUENCE", "SEQUENCE"},
    {dboRole, "RDB$ROLES", "RDB$ROLE_NAME", "ROLE", "ROLE", "ROLE", "ROLE", "ROLE"},
    {dboPackage, nullptr, nullptr, nullptr, "PACKAGE", "PACKAGE", "PACKAGE", nullptr},
    {dboSchema, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "SCHEMA"},
};

// A linear search. Kinds without a row, such as fields, parameters and collations, get null.
const TDescriptionWords* DescriptionWordsOf(TDbObject kind) {
  for (const TDescriptionWords& w : kDescriptionWords)
    if (w.Kind == kind) return &w;
  return nullptr;
}

// A routine word that becomes FUNCTION for functions.
std::string RoutineWord(const char* word, const TDbObj& o) {
  // Example: the procedure row's "PROCEDURE" reads "FUNCTION" for a routine where
  // IsFunctionRoutine holds. A null word becomes an empty string, even for functions.
  if (word && o.ObjType == dboProcedure && o.IsFunctionRoutine()) return "FUNCTION";
  return word ? word : "";
}

// What a description statement needs to know about the object.
struct TDescTarget {
  TDbObj* Obj;
  const TDescriptionWords* Words;
  bool Column = false;          // a table or view column
  bool Param = false;           // a procedure parameter
  // The table or view that holds the column, or null.
  TDbObj* ColumnOwner = nullptr;
  bool ViewColumn = false;
  // The parameter's owner, only when that owner is a procedure.
  TDbObj* ParamProc = nullptr;
  std::string ColumnTableName;  // the column's own table name, as written on it
  std::string TableName;        // TBL: that name, or the owner's name when unset
  std::string ProcName;         // PRC: the parameter's procedure

  // Only field objects fill the column and parameter members. Every other kind keeps just its row
  // of words.
  explicit TDescTarget(TDbObj* o) : Obj(o), Words(DescriptionWordsOf(o->ObjType)) {
    if (!o->IsFieldObject()) return;
    TDbObj* owner = o->GetParentObj();
    if (o->ObjType == dboParam) {
      Param = true;
      ParamProc = owner && owner->IsProcedure() ? owner : nullptr;
      // Without a procedure owner, the parameter's parent name stands in for the procedure name.
      ProcName = ParamProc ? ParamProc->Name : o->GetParentName();
    } else if (o->ObjType == dboField) {
      Column = true;
      ColumnOwner = owner;
      ViewColumn = owner && owner->IsView();
      ColumnTableName = o->GetParentName();
      TableName = ColumnTableName.empty() && owner ? owner->Name : ColumnTableName;
    }
  }
  // The word of this kind in the given column of the table; empty when none.
  std::string Word(const char* TDescriptionWords::*column) const {
    // The member pointer selects a dialect's column, for example &TDescriptionWords::ASA. The
    // result is empty when the kind has no row or that dialect's entry is null.
    return Words && Words->*column ? RoutineWord(Words->*column, *Obj) : std::string();
  }
};

// The description mode picks an UPDATE of a system table, a DESCRIBE statement or COMMENT ON.
// InterBase 2020 then replaces the result where it has a form of its own. The result stays empty
// when no form fits.
std::string IBDescription(TDbObj* o, const TDescTarget& t) {
  const std::string N = o->GetName();
  const std::string D = QuoteLiteral(o->Description, srvInterBase);
  auto Q = [o](const std::string& s) { return o->QuoteName(s); };
  auto L = [](const std::string& s) { return QuoteLiteral(s, srvInterBase); };
  TIBServerOptions* opts = o->GetServerOptions();
  const TUpdateDescriptionType mode = IBDescriptionMode(opts);
  const std::string comment = t.Word(&TDescriptionWords::IBComment);

  std::string sql;
  switch (mode) {
    case udSysTables:
      if (t.Column) {
        sql = "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = \r\n" + D +
              "\r\nWHERE RDB$RELATION_NAME = " + L(t.TableName) + " AND RDB$FIELD_NAME = " + L(N);
      } else if (t.Param) {
        sql = "UPDATE RDB$PROCEDURE_PARAMETERS SET RDB$DESCRIPTION = \r\n" + D +
              "\r\nWHERE RDB$PROCEDURE_NAME = " + L(t.ProcName) + " AND RDB$PARAMETER_NAME = " +
              L(N);
      } else if (t.Words && t.Words->IBTable) {
        // Example: a generator G1 updates RDB$GENERATORS where RDB$GENERATOR_NAME equals the
        // literal of G1.
        sql = std::string("UPDATE ") + t.Words->IBTable + " SET RDB$DESCRIPTION = \r\n" + D +
              "\r\nWHERE " + t.Words->IBField + " = " + L(N);
      } else {
        // A kind without a system table gets only a comment that holds the text.
        sql = o->MakeComment(o->Description);
      }
      break;
    case udDescribe: {
      // Kinds without a DESCRIBE word, such as package and schema, leave the result empty.
      const std::string word = t.Words && t.Words->IBDescribe ? t.Words->IBDescribe : "";
      if (t.Column) {
        sql = "DESCRIBE FIELD " + Q(N) + (t.ViewColumn ? " VIEW " : " TABLE ") + Q(t.TableName) +
              "\r\n" + D;
      } else if (t.Param) {
        sql = "DESCRIBE PARAMETER " + Q(N) + " PROCEDURE " + Q(t.ProcName) + "\r\n" + D;
      } else if (!word.empty()) {
        sql = "DESCRIBE " + word + " " + Q(N) + "\r\n" + D;
      }
      break;
    }
    case udComment:
      if (t.Column) {
        sql = "COMMENT ON COLUMN " + Q(t.TableName) + "." + Q(N) + " IS\r\n" + D;
      } else if (t.Param) {
        sql = "COMMENT ON PARAMETER " + Q(t.ProcName) + "." + Q(N) + " IS\r\n" + D;
      } else if (o->ObjType == dboCollation) {
        sql = "COMMENT ON COLLATION " + Q(N) + " IS\r\n" + D;
      } else if (!comment.empty()) {
        sql = "COMMENT ON " + comment + " " + Q(N) + " IS\r\n" + D;
      }
      break;
  }

  // InterBase 2020 has its own statement for every kind it can describe.
  if (opts && opts->SQLServerVersion == st_InterBase_2020) {
    if (t.Column) {
      sql = "ALTER DESCRIPTION FOR COLUMN " + Q(t.TableName) + "." + Q(N) + " SET\r\n" + D;
    } else if (t.Param) {
      sql = "ALTER DESCRIPTION FOR PARAMETER " + Q(t.ProcName) + "." + Q(N) + " SET\r\n" + D;
    } else if (o->ObjType == dboCollation) {
      sql = "ALTER DESCRIPTION FOR COLLATION " + Q(N) + " IS\r\n" + D;
    } else if (o->ObjType == dboProcedure) {
      sql = "ALTER DESCRIPTION FOR PROCEDURE " + Q(N) + " SET\r\n" + D;
    } else if (!comment.empty()) {
      sql = "ALTER DESCRIPTION FOR " + comment + " " + Q(N) + " SET\r\n" + D;
    }
  }
  return sql;
}

// A column is described only when it carries its own table name. Otherwise, like a parameter, it
// gets an empty result.
std::string ASADescription(TDbObj* o, const TDescTarget& t) {
  const std::string N = o->GetName();
  auto Q = [o](const std::string& s) { return o->QuoteName(s); };
  if (t.Column && !t.ColumnTableName.empty())
    return "COMMENT ON COLUMN " + Q(t.ColumnTableName) + "." + Q(N) + " IS\r\n" +
           QuoteLiteral(o->Description, srvASA);
  const std::string word = t.Column || t.Param ? std::string() : t.Word(&TDescriptionWords::ASA);
  if (word.empty()) return std::string();
  return "COMMENT ON " + word + " " + Q(N) + " IS\r\n" + QuoteLiteral(o->Description, srvASA);
}

// Tables get ALTER TABLE ... COMMENT. Columns are described by restating their full definition,
// and every other kind gets nothing.
std::string MySQLDescription(TDbObj* o, const TDescTarget& t) {
  const std::string L = QuoteLiteral(o->Description, srvMySQL);
  if (o->ObjType == dboTable) return "ALTER TABLE " + o->QuoteName(o->GetName()) + " COMMENT = " + L;
  // The column definition starts with the column's own (quoted) name.
  if (t.Column)
    // The definition carries the comment (an empty one removes it).
    return "ALTER TABLE " + o->QuoteName(t.TableName) + " MODIFY COLUMN " + o->GetCreateSQL();
  return std::string();
}

// Columns are qualified by their owner's schema, and triggers that have a parent by their table.
// Parameters and kinds without an Oracle word, such as exceptions, get the placeholder comment
// rather than an empty result.
std::string OracleDescription(TDbObj* o, const TDescTarget& t) {
  const std::string N = o->GetName();
  auto Q = [o](const std::string& s) { return o->QuoteName(s); };
  const std::string L = QuoteLiteral(o->Description, srvOracle);
  if (t.Column) {
    std::string tbl = Q(t.TableName);
    if (t.ColumnOwner && !t.ColumnOwner->Schema.empty()) tbl = Q(t.ColumnOwner->Schema) + "." + tbl;
    return "COMMENT ON COLUMN " + tbl + "." + Q(N) + " IS\r\n" + L;
  }
  if (o->GetListId() == olTrg && !o->GetParentName().empty()) {
    TDbObj* table = o->GetParentObj();
    std::string tbl = table && !table->Schema.empty() ? Q(table->Schema) + "." + Q(table->Name)
                                                      : Q(o->GetParentName());
    return "COMMENT ON TRIGGER " + tbl + "." + Q(N) + " IS\r\n" + L;
  }
  const std::string word = t.Param ? std::string() : t.Word(&TDescriptionWords::Oracle);
  if (word.empty()) return "/* COMMENT ON... */";
  return "COMMENT ON " + word + " " + o->GetQualifiedName() + " IS\r\n" + L;
}

// Gives nothing on SQL Server 2000 or without server options. Otherwise it builds a
// sp_addextendedproperty call named MS_Description, with up to three levels of type and name.
std::string MSSQLDescription(TDbObj* o, const TDescTarget& t) {
  TObjs* objs = EffectiveObjs(o->Objs);
  if (!objs || !objs->MSSQLServerOptions) return std::string();
  if (objs->MSSQLServerOptions->SQLServerVersion == st_MSSQL2000) return std::string();

  const std::string& N = o->Name;
  std::string type0, name0, type1, name1, type2, name2;
  // A null owner counts as PROCEDURE.
  auto routineKind = [](TDbObj* p) {
    return p && p->IsFunctionRoutine() ? "FUNCTION" : "PROCEDURE";
  };
  if (t.Column) {
    TDbObj* owner = t.ColumnOwner;
    type0 = "SCHEMA";
    name0 = owner ? owner->Schema.str() : std::string();
    type1 = t.ViewColumn ? "VIEW" : "TABLE";
    name1 = t.TableName;
    type2 = "COLUMN";
    name2 = N;
  } else if (t.Param) {
    type0 = "SCHEMA";
    name0 = t.ParamProc ? t.ParamProc->Schema.str() : std::string();
    type1 = routineKind(t.ParamProc);
    name1 = t.ProcName;
    type2 = "PARAMETER";
    name2 = N;
  } else {
    switch (o->ObjType) {
      case dboSchema:
        type0 = "SCHEMA", name0 = N;
        break;
      case dboDomain:
        type0 = "SCHEMA", name0 = o->Schema;
        type1 = o->IsXmlSchemaCollection() ? "XML SCHEMA COLLECTION" : "TYPE";
        name1 = N;
        break;
      case dboTable:
        type0 = "SCHEMA", name0 = o->Schema, type1 = "TABLE", name1 = N;
        break;
      case dboView:
        type0 = "SCHEMA", name0 = o->Schema, type1 = "VIEW", name1 = N;
        break;
      case dboProcedure:
        type0 = "SCHEMA", name0 = o->Schema, type1 = routineKind(o), name1 = N;
        break;
      case dboTrigger:
        // A trigger with a schema is named schema, then table, then trigger. Without a schema it
        // is named at level 0 alone.
        if (!o->Schema.empty()) {
          type0 = "SCHEMA", name0 = o->Schema;
          type1 = "TABLE", name1 = o->GetParentName();
          type2 = "TRIGGER", name2 = N;
        } else {
          type0 = "TRIGGER", name0 = N;
        }
        break;
      case dboIndex: {
        const std::string table = o->GetParentName();
        type0 = "SCHEMA", name0 = o->Schema;
        // An index counts as a view's when the container's view list holds the schema-qualified
        // parent name.
        type1 = o->Objs && o->Objs->ViwList.Contains(QualifyName(o->Schema, table)) ? "VIEW"
                                                                                    : "TABLE";
        name1 = table;
        type2 = "INDEX", name2 = N;
        break;
      }
      default:
        break;
    }
  }
  // A missing level-0 type or name yields no statement. Example: a table with an empty schema, or
  // any kind not handled above.
  if (type0.empty() || name0.empty()) return std::string();

  auto L = [](const std::string& s) { return QuoteLiteral(s, srvMSSQL); };
  const int level = objs->MSSQLServerOptions->MSSQLDatabaseOptions->CompatibilityLevel;
  // Compatibility levels 1 to 90 call dbo.sp_addextendedproperty, and every other level calls sys.
  // Example: level 80 uses dbo, while 110 and 0 use sys.
  std::string sql = level >= 1 && level <= 90 ? "exec dbo.sp_addextendedproperty "
                                              : "exec sys.sp_addextendedproperty ";
  sql += "@name=N" + L("MS_Description") + ", @value=N" + L(o->Description) + ", @level0type=N" +
         L(type0) + ", @level0name=N" + L(name0);
  // A level is added only when both its type and its name are set.
  if (!type1.empty() && !name1.empty())
    sql += ", @level1type=N" + L(type1) + ", @level1name=N" + L(name1);
  if (!type2.empty() && !name2.empty())
    sql += ", @level2type=N" + L(type2) + ", @level2name=N" + L(name2);
  return sql;
}

// View columns and parameters get nothing. A constraint is named "name ON schema.table". A
// function carries its signature, because PostgreSQL identifies functions by their argument types.
// Other kinds use their row's word with the qualified name.
std::string PGDescription(TDbObj* o, const TDescTarget& t) {
  const std::string N = o->GetName();
  auto Q = [o](const std::string& s) { return o->QuoteName(s); };
  auto schemaPrefix = [&Q](const std::string& schema) {
    return schema.empty() ? std::string() : Q(schema) + ".";
  };
  std::string kw, target;
  if (t.Column) {
    if (t.ViewColumn) return std::string();
    kw = "COLUMN";
    target = schemaPrefix(t.ColumnOwner ? t.ColumnOwner->Schema.str() : std::string()) +
             Q(t.TableName) + "." + Q(N);
  } else if (t.Param) {
    return std::string();
  } else if (o->GetListId() == olCtr) {
    kw = "CONSTRAINT";
    target = Q(N) + " ON " + schemaPrefix(o->Schema) + Q(o->GetParentName());
  } else if (o->GetListId() == olPrc) {
    kw = "FUNCTION";
    target = schemaPrefix(o->Schema) + Q(N) + o->GetSignatureSQL();
  } else if (o->GetListId() == olTrg) {
    TDbObj* table = o->GetParentObj();
    kw = "TRIGGER";
    target = Q(N) + " ON " + schemaPrefix(table ? table->Schema.str() : std::string()) +
             Q(o->GetParentName());
  } else {
    kw = t.Word(&TDescriptionWords::PostgreSQL);
    if (kw.empty()) return std::string();
    target = o->GetQualifiedName();
  }
  return "COMMENT ON " + kw + " " + target + " IS " + QuoteLiteral(o->Description, srvPostgreSQL);
}

}  // namespace

// Without options the mode is udSysTables. Only the system-table mode on Firebird 3 or 4 is turned
// into COMMENT ON, and every other mode is returned as it is.
TUpdateDescriptionType IBDescriptionMode(const TIBServerOptions* opts) {
  const TUpdateDescriptionType mode =
      opts ? opts->IBCompareOptions->UpdateDescriptionMode : udSysTables;
  // Firebird 3 and later refuse updates of their system tables; COMMENT ON
  // stores the same description.
  if (mode == udSysTables && opts &&
      (opts->SQLServerVersion == st_Firebird_30 || opts->SQLServerVersion == st_Firebird_40))
    return udComment;
  return mode;
}

// Empty unless descriptions are among the compared families. The effective server picks the
// dialect.
std::string TDbObj::GetDescriptionSQL() {
  if (!GetCompareObjects().Contains(coDescription)) return std::string();
  const TDescTarget t(this);
  switch (GetServerType()) {
    case srvInterBase: return IBDescription(this, t);
    case srvASA: return ASADescription(this, t);
    case srvMySQL: return MySQLDescription(this, t);
    case srvOracle: return OracleDescription(this, t);
    case srvMSSQL: return MSSQLDescription(this, t);
    case srvPostgreSQL: return PGDescription(this, t);
    default: return std::string();  // DB2 and ASE have no description statement here
  }
}

// ---------------------------------------------------------------------------
// Non-virtual operations

namespace {
// Applies only on MSSQL with case-insensitive identifiers. Such names are stored upper case, so
// the keys built from them match whatever case was read. The check uses the object's own
// container, not the partner's.
bool UpperCasesNames(TDbObj* o) {
  return o->GetServerType() == srvMSSQL && o->Objs && o->Objs->MSSQLServerOptions &&
         !o->Objs->MSSQLServerOptions->MSSQLCompareOptions->CaseSensitiveIdentifiers;
}
}  // namespace

// Example: "Orders" is stored as "ORDERS" under that setting.
void TDbObj::SetName(const std::string& text) { Name = UpperCasesNames(this) ? UpperAscii(text) : text; }

void TDbObj::SetSchema(const std::string& text) {
  Schema = UpperCasesNames(this) ? UpperAscii(text) : text;
}

// Stored normalized, so compares ignore blanks at the ends and the style of the line breaks.
void TDbObj::SetDescription(const std::string& text) { Description = NormalizeText(text); }

void TDbObj::SetBody(const std::string& text) { Body = NormalizeText(text); }

// srvNone when there is no container.
TServerType TDbObj::GetServerType() const {
  TObjs* objs = EffectiveObjs(Objs);
  return objs ? objs->ServerType : srvNone;
}

TIBServerOptions* TDbObj::GetServerOptions() const {
  TObjs* objs = EffectiveObjs(Objs);
  return objs ? objs->IBServerOptions.get() : nullptr;
}

// An empty set when there is no container.
TCmpObjSetType TDbObj::GetCompareObjects() const {
  return Objs ? Objs->CompareObjects : TCmpObjSetType();
}

TCustomSQLExec* TDbObj::GetSQLExec() const { return Objs ? Objs->SQLExec : nullptr; }

// On ASA, tables, procedures and views are qualified by their owner, or by DBA when there is none.
// On Oracle, MSSQL, PostgreSQL and DB2 the schema is used, except for field objects and objects
// without a schema. Example: PostgreSQL schema sales and table Orders give sales."Orders".
std::string TDbObj::GetQualifiedName() {
  const TServerType st = GetServerType();
  if (st == srvASA && (IsTable() || IsProcedure() || IsView()))
    return Owner.empty() ? "DBA." + QuoteName(Name) : QuoteName(Owner) + "." + QuoteName(Name);
  if (st != srvOracle && st != srvMSSQL && st != srvPostgreSQL && st != srvDB2) return QuoteName(Name);
  if (IsFieldObject() || Schema.empty()) return QuoteName(Name);
  return QuoteName(Schema) + "." + QuoteName(Name);
}

// Recognizes a generated name: one of at least 10 characters that starts with the four characters
// compared against GetAutoNamePrefix and ends in "__" and eight characters from 0-9 and A-F. Gives
// false at once when the kind has no prefix.
bool TDbObj::DetectAutoName() {
  const char* prefix = GetAutoNamePrefix();
  if (!*prefix) return false;
  const std::string& n = Name;
  if (n.size() < 10 || n.compare(0, 4, prefix) != 0) return false;
  const size_t tail = n.size() - 10;
  if (n[tail] != '_' || n[tail + 1] != '_') return false;
  for (size_t i = tail + 2; i < n.size(); ++i) {
    const char c = n[i];
    if (!IsDigit(c) && !(c >= 'A' && c <= 'F')) return false;
  }
  // The name moves to AutoName and Name is emptied. Display, refs and drop statements then take
  // the AutoName path.
  AutoName = n;
  Name.clear();
  return true;
}

// ---------------------------------------------------------------------------
// Dependencies

void AddDependency(TObjs* container, TDbObj* user, TDbObj* used, const std::string& fieldName,
                   int column, int line) {
  // Records the use on both sides: the user's UseOfList and the used object's UseInList, each
  // pointing at the other, with the column and line. A null user or used object records nothing.
  // No duplicate check is made here.
  if (!user || !used) return;
  // A field name makes the record go to that column of the used object, without duplicates. An
  // unknown column records nothing.
  if (!fieldName.empty()) {
    if (TDbObj* col = used->FindColumn(fieldName))
      AddDependencyOnce(container, user, col, std::string(), column, line);
    return;
  }
  // An object that records a use mostly records a few: room for four at the
  // first spares the list its first steps of growth.
  if (user->UseOfList.capacity() == 0) user->UseOfList.reserve(4);
  if (used->UseInList.capacity() == 0) used->UseInList.reserve(4);
  user->UseOfList.push_back(std::make_unique<TDependObj>(used, column, line));
  used->UseInList.push_back(std::make_unique<TDependObj>(user, column, line));
}

// Like AddDependency, but nothing is added when the user already records a use of the same object.
// Only the user's side is checked, because AddDependency adds both sides together.
void AddDependencyOnce(TObjs* container, TDbObj* user, TDbObj* used, const std::string& fieldName,
                       int column, int line) {
  if (!user || !used) return;
  if (!fieldName.empty()) {
    // The record goes to the column; without one it is dropped, except as
    // said below.
    bool resolved = false;
    if (TDbObj* col = used->FindColumn(fieldName)) {
      used = col;
      resolved = true;
    } else if (user->IsTable() && (used->GetListId() == olCtr || used->ObjType == dboDomain)) {
      AddDependencyOnce(container, user, used, std::string(), column, line);
      if (TDbObj* own = user->FindColumn(fieldName)) {
        user = own;
        resolved = true;
      }
    } else if (used->IsProcedure()) {
      resolved = true;
    }
    // Any other unresolved field name drops the record.
    if (!resolved) return;
  }
  for (const auto& r : user->UseOfList)
    if (r->Obj == used) return;
  AddDependency(container, user, used, std::string(), column, line);
}
