#include "parse/kvtMySQLParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"

namespace {

constexpr TKeywordRow KeywordRows[] = {
    {"ADD", myADD},
    {"ALTER", myALTER},
    {"AS", myAS},
    {"BIGINT", myBIGINT},
    {"BINARY", myBINARY},
    {"BIT", myBIT},
    {"BLOB", myBLOB},
    {"BOOL", myBOOL},
    {"CALL", myCALL},
    {"CASCADE", myCASCADE},
    {"CHAR", myCHAR},
    {"CHARACTER", myCHARACTER},
    {"COLLATE", myCOLLATE},
    {"CONSTRAINT", myCONSTRAINT},
    {"CREATE", myCREATE},
    {"DATABASE", myDATABASE},
    {"DATE", myDATE},
    {"DATETIME", myDATETIME},
    {"DEC", myDEC},
    {"DECIMAL", myDECIMAL},
    {"DEFAULT", myDEFAULT},
    {"DELETE", myDELETE},
    {"DOUBLE", myDOUBLE},
    {"DROP", myDROP},
    {"ENUM", myENUM},
    {"EXISTS", myEXISTS},
    {"FLOAT", myFLOAT},
    {"FOREIGN", myFOREIGN},
    {"FROM", myFROM},
    {"FULLTEXT", myFULLTEXT},
    {"IF", myIF},
    {"INDEX", myINDEX},
    {"INSERT", myINSERT},
    {"INT", myINT},
    {"INTEGER", myINTEGER},
    {"INTO", myINTO},
    {"KEY", myKEY},
    {"LONGBLOB", myLONGBLOB},
    {"LONGTEXT", myLONGTEXT},
    {"MEDIUMBLOB", myMEDIUMBLOB},
    {"MEDIUMINT", myMEDIUMINT},
    {"MEDIUMTEXT", myMEDIUMTEXT},
    {"NATIONAL", myNATIONAL},
    {"NOT", myNOT},
    {"NULL", myNULL},
    {"NUMERIC", myNUMERIC},
    {"ON", myON},
    {"OR", myOR},
    {"PRECISION", myPRECISION},
    {"PRIMARY", myPRIMARY},
    {"REAL", myREAL},
    {"REFERENCES", myREFERENCES},
    {"REPLACE", myREPLACE},
    {"RESTRICT", myRESTRICT},
    {"SELECT", mySELECT},
    {"SET", mySET},
    {"SMALLINT", mySMALLINT},
    {"SPATIAL", mySPATIAL},
    {"SQL", mySQL},
    {"TABLE", myTABLE},
    {"TEMPORARY", myTEMPORARY},
    {"TEXT", myTEXT},
    {"TIME", myTIME},
    {"TINYBLOB", myTINYBLOB},
    {"TINYINT", myTINYINT},
    {"TINYTEXT", myTINYTEXT},
    {"UNIQUE", myUNIQUE},
    {"UNSIGNED", myUNSIGNED},
    {"UPDATE", myUPDATE},
    {"USE", myUSE},
    {"VARBINARY", myVARBINARY},
    {"VARCHAR", myVARCHAR},
    {"YEAR", myYEAR},
    {"ZEROFILL", myZEROFILL},
    {"_<charset>", myCharsetIntroducer},
};
static_assert(KeywordRowsSorted(KeywordRows), "keyword rows must be sorted");

constexpr const char* ReservedWords[] = {
    "ADD", "ALL", "ALTER", "ANALYZE", "AND", "AS", "ASC", "ASENSITIVE", "BEFORE", "BETWEEN",
    "BIGINT", "BINARY", "BLOB", "BOTH", "BY", "CALL", "CASCADE", "CASE", "CHANGE", "CHAR",
    "CHARACTER", "CHECK", "COLLATE", "COLUMN", "CONDITION", "CONNECTION", "CONSTRAINT", "CONTINUE",
    "CONVERT", "CREATE", "CROSS", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "CURRENT_USER", "CURSOR", "DATABASE", "DATABASES", "DAY_HOUR", "DAY_MICROSECOND", "DAY_MINUTE",
    "DAY_SECOND", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELAYED", "DELETE", "DESC", "DESCRIBE",
    "DETERMINISTIC", "DISTINCT", "DISTINCTROW", "DIV", "DOUBLE", "DROP", "DUAL", "EACH", "ELSE",
    "ELSEIF", "ENCLOSED", "ESCAPED", "EXISTS", "EXIT", "EXPLAIN", "FALSE", "FETCH", "FIELD",
    "FLOAT", "FOR", "FORCE", "FOREIGN", "FROM", "FULLTEXT", "GOTO", "GRANT", "GROUP", "HAVING",
    "HIGH_PRIORITY", "HOUR_MICROSECOND", "HOUR_MINUTE", "HOUR_SECOND", "IF", "IGNORE", "IN",
    "INDEX", "INFILE", "INNER", "INOUT", "INSENSITIVE", "INSERT", "INT", "INTEGER", "INTERVAL",
    "INTO", "IS", "ITERATE", "JOIN", "KEY", "KEYS", "KILL", "LEADING", "LEAVE", "LEFT", "LIKE",
    "LIMIT", "LINES", "LOAD", "LOCALTIME", "LOCALTIMESTAMP", "LOCK", "LONG", "LONGBLOB",
    "LONGTEXT", "LOOP", "LOW_PRIORITY", "MATCH", "MEDIUMBLOB", "MEDIUMINT", "MEDIUMTEXT",
    "MIDDLEINT", "MINUTE_MICROSECOND", "MINUTE_SECOND", "MOD", "MODIFIES", "NATURAL", "NOT",
    "NO_WRITE_TO_BINLOG", "NULL", "NUMERIC", "ON", "OPTIMIZE", "OPTION", "OPTIONALLY", "OR",
    "ORDER", "OUT", "OUTER", "OUTFILE", "PRECISION", "PRIMARY", "PROCEDURE", "PURGE", "READ",
    "READS", "REAL", "REFERENCES", "REGEXP", "RELEASE", "RENAME", "REPEAT", "REPLACE", "REQUIRE",
    "RESTRICT", "RETURN", "REVOKE", "RIGHT", "RLIKE", "SCHEMA", "SCHEMAS", "SECOND_MICROSECOND",
    "SELECT", "SENSITIVE", "SEPARATOR", "SET", "SHOW", "SMALLINT", "SONAME", "SPATIAL", "SPECIFIC",
    "SQL", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "SQL_BIG_RESULT", "SQL_CALC_FOUND_ROWS",
    "SQL_SMALL_RESULT", "SSL", "STARTING", "STRAIGHT_JOIN", "TABLE", "TERMINATED", "THEN",
    "TINYBLOB", "TINYINT", "TINYTEXT", "TO", "TRAILING", "TRIGGER", "TRUE", "UNDO", "UNION",
    "UNIQUE", "UNLOCK", "UNSIGNED", "UPDATE", "USAGE", "USE", "USING", "UTC_DATE", "UTC_TIME",
    "UTC_TIMESTAMP", "VALUES", "VARBINARY", "VARCHAR", "VARCHARACTER", "VARYING", "WHEN", "WHERE",
    "WHILE", "WITH", "WRITE", "XOR", "YEAR_MONTH", "ZEROFILL",
};
static_assert(WordListSorted(ReservedWords), "reserved words must be sorted and unique");

// Characters of an unquoted name besides letters and digits; bytes from 128 on
// are taken as parts of multi-byte letters, which MySQL accepts unquoted.
bool IsUnquotedNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c >= 128;
}

bool NeedsBackticks(const std::string& name) {
  bool allDigits = true;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return true;
    if (!IsUnquotedNameChar(c)) return true;
    if (c < '0' || c > '9') allDigits = false;
  }
  return allDigits || WordListContains(ReservedWords, std::size(ReservedWords), name);
}

}  // namespace

const TKeywordRow* MySQLKeywordRows(size_t& count) {
  count = std::size(KeywordRows);
  return KeywordRows;
}

const char* const* MySQLReservedWords(size_t& count) {
  count = std::size(ReservedWords);
  return ReservedWords;
}

TTokenKind IsMySQLKeyword(const std::string& word) {
  const TKeywordRow* row = FindKeywordRow(KeywordRows, std::size(KeywordRows), word);
  return row ? row->Kind : TTokenKind(tkIdent);
}

std::string QuoteMySQLName(const std::string& name) {
  if (name.empty() || !NeedsBackticks(name)) return name;
  return QuoteWith(name, '`', '`');
}

// ===========================================================================
// Canonical expressions

namespace {

bool IsWordStart(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '$' || u >= 128;
}
bool IsWordChar(char c) { return IsWordStart(c) || (c >= '0' && c <= '9'); }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// A comment of a table, column, index or routine as the server keeps it: its
// dictionary holds comments in three-byte UTF-8, so each four-byte character
// (emoji and the like) is stored as "?". Reading both scripts so keeps a
// master with such characters from differing from every database made from it.
std::string CommentAsStored(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    auto continuation = [&](size_t k) {
      return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    };
    if (c >= 0xF0 && c <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
      out += '?';
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Words an expression uses as keywords or operators: written in lower case,
// never in backticks.
constexpr const char* ExpressionWords[] = {
    "ALL", "AND", "ANY", "AS", "ASC", "BETWEEN", "BINARY", "BOTH", "BY", "CASE", "CHAR", "CHARACTER",
    "COLLATE",
    "CROSS", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "DATE",
    "DAY", "DAY_HOUR", "DAY_MINUTE", "DAY_SECOND", "DECIMAL", "DESC", "DISTINCT", "DIV",
    "DOUBLE", "ELSE", "END", "ESCAPE", "EXISTS", "FALSE", "FLOAT", "FOR", "FROM", "GROUP",
    "HAVING", "HOUR", "HOUR_MINUTE", "HOUR_SECOND", "IN", "INNER", "INT", "INTEGER", "INTERVAL",
    "IS", "JOIN", "JSON", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "MICROSECOND",
    "MINUTE", "MINUTE_SECOND", "MOD", "MONTH", "NATURAL", "NOT", "NULL", "OFFSET", "ON", "OR",
    "ORDER", "OUTER", "OVER", "PARTITION", "QUARTER", "REGEXP", "RIGHT", "RLIKE", "ROLLUP",
    "SECOND", "SELECT", "SEPARATOR", "SET", "SIGNED", "SOME", "SOUNDS", "STRAIGHT_JOIN", "THEN", "TIME",
    "TIMESTAMP", "TRAILING", "TRUE", "UNION", "UNKNOWN", "UNSIGNED", "USING", "UTC_DATE", "UTC_TIME",
    "UTC_TIMESTAMP", "WEEK", "WHEN", "WHERE", "WITH", "XOR", "YEAR", "YEAR_MONTH",
};
static_assert(WordListSorted(ExpressionWords), "expression words must be sorted");

bool IsExpressionWord(std::string_view w) {
  return WordListContains(ExpressionWords, std::size(ExpressionWords), w);
}

// The expression words the server takes for names too (lower case): the
// temporal units and types, JSON, SIGNED, UNKNOWN and ESCAPE.
bool IsUnreservedExpressionWord(const std::string& w) {
  static const std::unordered_set<std::string> kWords = {
      "date", "time", "timestamp", "year", "quarter", "month", "week", "day", "hour", "minute",
      "second", "microsecond", "day_hour", "day_minute", "day_second", "hour_minute",
      "hour_second", "minute_second", "year_month", "json", "signed", "unknown", "escape"};
  return kWords.count(w) > 0;
}

std::string LowerCopy(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// The value of a quoted literal starting at text[i] (the quote); i ends after it.
std::string ReadLiteral(std::string_view text, size_t& i) {
  const char q = text[i++];
  std::string v;
  while (i < text.size()) {
    const char c = text[i];
    if (c == q) {
      if (i + 1 < text.size() && text[i + 1] == q) {
        v += q;
        i += 2;
        continue;
      }
      ++i;
      return v;
    }
    if (c == '\\' && q != '`' && i + 1 < text.size()) {
      const char e = text[i + 1];
      switch (e) {
        case 'n': v += '\n'; break;
        case 'r': v += '\r'; break;
        case 't': v += '\t'; break;
        case '0': v += '\0'; break;
        case 'b': v += '\b'; break;
        case 'Z': v += '\x1a'; break;
        case '%': case '_': v += '\\'; v += e; break;
        default: v += e; break;
      }
      i += 2;
      continue;
    }
    v += c;
    ++i;
  }
  return v;
}


// `text` with the qualifier `db`. taken off every name it qualifies: the
// script's own database is the one the update runs in, whatever it is
// called there. Literals and comments are left alone.
std::string WithoutDatabaseQualifier(const std::string& text, const std::string& db, bool caseSensitive) {
  if (db.empty()) return text;
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  size_t i = 0;
  auto same = [&](std::string_view w) {
    return caseSensitive ? w == db : SameTextAscii(std::string(w), db);
  };
  while (i < n) {
    const char c = text[i];
    size_t k = i;
    if (c == '\'' || c == '"') {
      for (++k; k < n && text[k] != c; ++k)
        if (text[k] == '\\') ++k;
      k = std::min(n, k + 1);
    } else if (c == '#' || (c == '-' && i + 1 < n && text[i + 1] == '-')) {
      while (k < n && text[k] != '\n') ++k;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t e = text.find("*/", i + 2);
      k = e == std::string::npos ? n : e + 2;
    } else if (c == '`' || IsWordStart(c)) {
      std::string_view word;
      if (c == '`') {
        const size_t e = text.find('`', i + 1);
        k = e == std::string::npos ? n : e + 1;
        word = std::string_view(text).substr(i + 1, k - i - 2);
      } else {
        while (k < n && IsWordChar(text[k])) ++k;
        word = std::string_view(text).substr(i, k - i);
      }
      const bool qualifies = k + 1 < n && text[k] == '.' && (text[k + 1] == '`' || IsWordStart(text[k + 1]));
      const bool qualified = i > 0 && text[i - 1] == '.';
      if (qualifies && !qualified && same(word)) {
        i = k + 1;
        continue;
      }
    } else {
      ++k;
    }
    out.append(text, i, k - i);
    i = k;
  }
  return out;
}

// A storage engine's name as the server spells it (HEAP is MEMORY).
std::string ServerEngineName(std::string v) {
  if (SameTextAscii(v, "HEAP")) v = "MEMORY";
  if (SameTextAscii(v, "INNODB")) v = "InnoDB";
  else if (SameTextAscii(v, "MYISAM")) v = "MyISAM";
  else if (SameTextAscii(v, "MEMORY")) v = "MEMORY";
  else if (SameTextAscii(v, "ARIA")) v = "Aria";
  else if (SameTextAscii(v, "CSV")) v = "CSV";
  else if (SameTextAscii(v, "ARCHIVE")) v = "ARCHIVE";
  return v;
}

// The server's name of a character set or collation: utf8 is utf8mb3 (and
// its collations utf8mb3_...), which is what a dump writes back.
std::string ServerCharsetName(std::string name) {
  if (SameTextAscii(name, "utf8")) return "utf8mb3";
  if (name.size() > 5 && SameTextAscii(name.substr(0, 5), "utf8_")) return "utf8mb3_" + name.substr(5);
  return name;
}

}  // namespace

namespace {

// A token of an expression in its canonical spelling.
struct TExprTok {
  std::string Text;
  // 'i' name (in backticks), 'k' keyword, 'f' function name (a parenthesis
  // follows), 's' string, 'n' number, 'o' operator, 'p' ( ) , and .
  char Kind;
};

// A number written in decimal digits: no hex or bit literal.
bool IsDecimalNumber(const TExprTok& t) {
  return t.Kind == 'n' && IsDigitChar(t.Text[0]) && !(t.Text.size() > 1 && (t.Text[1] == 'x' || t.Text[1] == 'b'));
}

bool IsOpen(const TExprTok& t) { return t.Kind == 'p' && t.Text == "("; }
bool IsClose(const TExprTok& t) { return t.Kind == 'p' && t.Text == ")"; }
bool IsComma(const TExprTok& t) { return t.Kind == 'p' && t.Text == ","; }

// Keywords that join or lead operands: a parenthesis after one of them opens a
// group of the expression, not the arguments of a call.
constexpr const char* OperandLeadingWords[] = {
    "and", "between", "by", "case", "div", "else", "escape", "having", "is", "like", "mod",
    "not", "on", "or", "regexp", "return", "select", "then", "when", "where", "xor",
};
static_assert(WordListSorted(OperandLeadingWords), "operand-leading words must be sorted");

// Words after which an operand ends with nothing binding it from the right.
constexpr const char* OperandEndingWords[] = {
    "as", "asc", "desc", "else", "end", "from", "group", "having", "limit", "order", "then",
    "union", "when", "where", "window", "with",
};
static_assert(WordListSorted(OperandEndingWords), "operand-ending words must be sorted");

// Binding strength of a binary operator, as MariaDB's grammar has it: the
// comparisons and IS bind less strongly than BETWEEN, which binds less
// strongly than IN, LIKE and REGEXP (a = b BETWEEN 1 AND 2 is a = (b BETWEEN
// 1 AND 2), (a BETWEEN 1 AND 2) IS NULL is written without its parentheses);
// 0 for a token that is none.
int BinaryLevel(const TExprTok& t) {
  static const std::unordered_map<std::string, int> kLevels = {
      {"or", 1},   {"xor", 2},     {"and", 3},    {"=", 6},      {"<=>", 6}, {">=", 6},  {">", 6},
      {"<=", 6},   {"<", 6},       {"<>", 6},     {"is", 6},     {"between", 7}, {"like", 8},
      {"regexp", 8}, {"in", 8},    {"sounds", 8}, {"escape", 8}, {"|", 9},   {"&", 10},  {"<<", 11},
      {">>", 11},  {"+", 12},      {"-", 12},     {"*", 13},     {"/", 13},  {"div", 13}, {"mod", 13},
      {"^", 14},   {"collate", 16},
  };
  if (t.Kind != 'o' && t.Kind != 'k') return 0;
  const auto it = kLevels.find(t.Text);
  return it == kLevels.end() ? 0 : it->second;
}

// Binding strength of a prefix operator; 0 for a token that is none.
int PrefixLevel(const TExprTok& t) {
  if (t.Kind == 'o' && (t.Text == "-" || t.Text == "+" || t.Text == "~" || t.Text == "!")) return 15;
  if (t.Kind == 'k' && t.Text == "binary") return 15;
  if (t.Kind == 'k' && t.Text == "not") return 4;
  return 0;
}

// The role of each token in the operator grammar: the binding strength of an
// operator (the AND of a BETWEEN binds as the BETWEEN), 0 for the rest. A
// prefix operator is one that stands where an operand is due.
std::vector<int> OperatorLevels(const std::vector<TExprTok>& toks, std::vector<bool>& prefix) {
  std::vector<int> levels(toks.size(), 0);
  prefix.assign(toks.size(), false);
  // Per open parenthesis: whether an operand is due, and BETWEENs awaiting their AND.
  std::vector<std::pair<bool, int>> stack{{true, 0}};
  for (size_t k = 0; k < toks.size(); ++k) {
    const TExprTok& t = toks[k];
    auto& [operandDue, betweens] = stack.back();
    if (IsOpen(t)) {
      operandDue = false;
      stack.push_back({true, 0});
      continue;
    }
    if (IsClose(t)) {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    if (IsComma(t)) {
      operandDue = true;
      continue;
    }
    if (operandDue) {
      if (const int p = PrefixLevel(t)) {
        levels[k] = p;
        prefix[k] = true;
      } else if (t.Kind == 'k' && (t.Text == "interval" || t.Text == "case" || t.Text == "when" ||
                                     t.Text == "then" || t.Text == "else" || t.Text == "select" ||
                                     t.Text == "exists" || t.Text == "distinct" || t.Text == "like")) {
        // These lead an operand of their own (LIKE: that of SOUNDS LIKE).
      } else if (t.Text != ".") {
        operandDue = false;
      }
      continue;
    }
    if (t.Kind == 'k' && t.Text == "not" && k + 1 < toks.size() &&
        (toks[k + 1].Text == "like" || toks[k + 1].Text == "in" || toks[k + 1].Text == "between" ||
         toks[k + 1].Text == "regexp")) {
      levels[k] = BinaryLevel(toks[k + 1]);
      continue;
    }
    if (t.Kind == 'k' && t.Text == "and" && betweens > 0) {
      --betweens;
      levels[k] = 7;
      operandDue = true;
      continue;
    }
    if (t.Kind == 'k' && t.Text == "is") {
      // IS [NOT] NULL/TRUE/FALSE/UNKNOWN ends its operand.
      levels[k] = 6;
      size_t j = k + 1;
      if (j < toks.size() && toks[j].Text == "not") ++j;
      k = j < toks.size() ? j : k;
      continue;
    }
    if (const int b = BinaryLevel(t)) {
      levels[k] = b;
      if (t.Text == "between") ++betweens;
      operandDue = t.Text != "in";
      continue;
    }
    // A word that leads an operand (WHEN, SELECT, WHERE, ...) after a
    // clause of its own: "CREATE VIEW v AS SELECT -1", "FROM t WHERE -a > 0".
    if (t.Kind == 'k' && WordListContains(OperandLeadingWords, std::size(OperandLeadingWords), t.Text))
      operandDue = true;
  }
  return levels;
}

// Parentheses that group what the operators' binding strengths group anyway
// are left out, as the server leaves them out when it writes an expression
// back. A group goes when what it holds binds more strongly than the
// operator before it and at least as strongly as the one after it (the
// operators are left-associative; AND and OR lists are flat).
void DropNeedlessParentheses(std::vector<TExprTok>& toks) {
  // One pass decides every group, innermost first; a group left out counts
  // as its content for the group around it, whose content it then becomes.
  // Another pass follows only when one changed something, so a long or
  // deeply nested expression costs a few linear passes.
  struct TGroup {
    size_t Open;
    // The lowest binding strength among the operators at its top level: 100
    // when there is none, -1 when it holds what the grammar above does not
    // describe (a query, a list).
    int Lowest;
    // A CASE ... END, which is one operand to the group around it.
    bool Case = false;
  };
  for (size_t guard = 0; guard < toks.size(); ++guard) {
    std::vector<bool> prefix;
    const std::vector<int> levels = OperatorLevels(toks, prefix);
    std::vector<TGroup> opens;
    std::vector<bool> drop(toks.size(), false);
    bool dropped = false;
    auto lower = [&opens](int level) {
      if (!opens.empty()) opens.back().Lowest = std::min(opens.back().Lowest, level);
    };
    for (size_t k = 0; k < toks.size(); ++k) {
      const TExprTok& t = toks[k];
      if (IsOpen(t) || (t.Kind == 'k' && t.Text == "case")) {
        opens.push_back({k, 100, !IsOpen(t)});
        continue;
      }
      if (t.Kind == 'k' && t.Text == "end" && !opens.empty() && opens.back().Case) {
        opens.pop_back();
        continue;
      }
      // A CASE left open ends with the group that holds it.
      if (IsClose(t))
        while (!opens.empty() && opens.back().Case) opens.pop_back();
      if (!IsClose(t)) {
        if (IsComma(t) || (t.Kind == 'k' && (t.Text == "select" || t.Text == "when" ||
                                              t.Text == "from" || t.Text == "as" || t.Text == "union")))
          lower(-1);
        else if (levels[k] > 0)
          lower(levels[k]);
        continue;
      }
      if (opens.empty()) continue;
      const TGroup group = opens.back();
      opens.pop_back();
      const size_t open = group.Open;
      const int inner = group.Lowest;
      // What stands before the group: it must be an operator or a boundary.
      int before = 0;
      if (open > 0) {
        const TExprTok& b = toks[open - 1];
        if (levels[open - 1] > 0) before = levels[open - 1];
        else if (IsOpen(b) || IsComma(b)) before = 0;
        else if (b.Kind == 'k' && WordListContains(OperandLeadingWords, std::size(OperandLeadingWords), b.Text))
          before = 0;
        else
          continue;  // a call's arguments or a list
        if (b.Kind == 'k' && b.Text == "in") continue;
      }
      int after = 0;
      if (k + 1 < toks.size()) {
        const TExprTok& a = toks[k + 1];
        if (levels[k + 1] > 0) after = levels[k + 1];
        else if (IsClose(a) || IsComma(a)) after = 0;
        else if (a.Kind == 'k' && WordListContains(OperandEndingWords, std::size(OperandEndingWords), a.Text))
          after = 0;
        else if (a.Kind == 'k' && (a.Text == "is" || a.Text == "not" || a.Text == "and"))
          after = 6;
        else
          continue;
      }
      if (inner < 0 || open + 1 == k) continue;
      const bool flatList = inner == before && (inner == 1 || inner == 3) && open > 0 && !prefix[open - 1];
      // A prefix operation under a prefix operator as strong: -(-a) is --a,
      // NOT (NOT a) is NOT NOT a.
      const bool prefixChain = inner == before && open > 0 && prefix[open - 1];
      if ((inner > before || flatList || prefixChain) && inner >= after) {
        drop[open] = drop[k] = true;
        dropped = true;
        lower(inner);  // its content now stands in the group around it
      }
    }
    if (!dropped) return;
    size_t w = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
      if (drop[k]) continue;
      if (w != k) toks[w] = std::move(toks[k]);  // never onto itself: that empties a string
      ++w;
    }
    toks.resize(w);
  }
}

// A column that stands as an operand of AND or OR, or as the whole
// condition of WHERE, HAVING or ON, is written back as "col <> 0", and NOT
// col as "col = 0" (NOT NOT col as "col <> 0"): the server turns a column it
// reads as a truth value into a comparison. Other terms, a column of XOR and
// one that is a whole CHECK or WHEN, stay as they are.
void ColumnsAsComparisons(std::vector<TExprTok>& toks) {
  std::vector<bool> prefix;
  const std::vector<int> levels = OperatorLevels(toks, prefix);
  auto isNot = [&](size_t k) { return prefix[k] && toks[k].Kind == 'k' && toks[k].Text == "not"; };
  // The binding strength of what stands beside a term: 0 for a boundary (a
  // parenthesis, a comma, a clause), 100 for a token that is no operator.
  auto side = [&](size_t k, bool before) -> int {
    const TExprTok& t = toks[k];
    if (levels[k] > 0) return levels[k];
    if (IsComma(t) || (before ? IsOpen(t) : IsClose(t))) return 0;
    if (t.Kind != 'k') return 100;
    if (before)
      return t.Text == "when" || t.Text == "then" || t.Text == "else" || t.Text == "where" ||
                     t.Text == "having" || t.Text == "on" || t.Text == "select"
                 ? 0
                 : 100;
    return WordListContains(OperandEndingWords, std::size(OperandEndingWords), t.Text) ? 0 : 100;
  };
  // `toks` stays as it is while `out` grows: the NOTs and the neighbours of
  // a column are read from it.
  std::vector<TExprTok> out;
  out.reserve(toks.size() + 8);
  size_t k = 0;
  while (k < toks.size()) {
    // A column: names joined by dots, no call's name, not after a dot.
    size_t e = k;
    if (toks[k].Kind == 'i' && (k == 0 || toks[k - 1].Text != ".")) {
      e = k + 1;
      while (e + 1 < toks.size() && toks[e].Text == "." && toks[e + 1].Kind == 'i') e += 2;
      if (e < toks.size() && IsOpen(toks[e])) e = k;
    }
    if (e == k) {
      out.push_back(toks[k++]);
      continue;
    }
    // The NOTs right before it, already in `out`.
    size_t nots = 0;
    while (k >= nots + 1 && isNot(k - nots - 1)) ++nots;
    // The column is an operand of the more strongly binding of its neighbours.
    const int after = e < toks.size() ? side(e, false) : 0;
    const int before = nots > 0 ? 4 : k > 0 ? side(k - 1, true) : 0;
    const int owner = std::max(before, after);
    // A column that is the whole condition of WHERE, HAVING or ON, too.
    const bool condition = nots == 0 && k > 0 && after == 0 && toks[k - 1].Kind == 'k' &&
                           (toks[k - 1].Text == "where" || toks[k - 1].Text == "having" ||
                            toks[k - 1].Text == "on");
    const bool truth = nots > 0 ? after < 4 : owner == 1 || owner == 3 || condition;
    if (truth) out.resize(out.size() - nots);  // the NOTs are the last tokens of `out`
    for (; k < e; ++k) out.push_back(toks[k]);
    if (!truth) continue;
    out.push_back({nots % 2 ? "=" : "<>", 'o'});
    out.push_back({"0", 'n'});
  }
  toks.swap(out);
}

// One spelling the server writes back for another. In a pattern, $n takes an
// operand (no comparison or logical operator at its top level), ^n a
// predicate (no logical operator at its top level), %n one term (a name, a
// literal, a call or a group, after any prefix signs), @n an expression
// without a comma at its top level, *n anything balanced; the AND of a
// BETWEEN belongs to the capture that holds the BETWEEN. In the
// replacement, $n, ^n and %n are the capture in parentheses unless it is one
// term, @n and *n the capture as it stands. Each replacement is put in
// parentheses when it is an operation; those the context does not need are
// dropped afterwards. A CAST to characters without a character set gets the
// one of the connection, which is utf8mb4 for the scripts Orvalis writes.
// DATETIME is no expression word: a replacement writes it as a name, as the
// server's own text reads.
// SOUNDS LIKE goes the other way: the server writes x SOUNDS LIKE y as
// soundex(x) = soundex(y), which is read back as the SOUNDS LIKE (a match
// starts at its first word, and the left operand of SOUNDS LIKE lies before
// it); the equality is only taken where nothing beside it binds more strongly.
struct TExprRewrite {
  const char* Pattern;
  const char* Replacement;
};

constexpr TExprRewrite ExprRewrites[] = {
    {"! %1", "( not %1 )"},
    {"adddate ( @1 , interval @2 )", "( $1 + interval @2 )"},
    {"binary %1", "cast ( %1 as char charset binary )"},
    {"adddate ( @1 , @2 )", "( $1 + interval $2 day )"},
    {"cast ( @1 as binary )", "cast ( @1 as char charset binary )"},
    {"cast ( @1 as binary ( @2 ) )", "cast ( @1 as char ( @2 ) charset binary )"},
    {"cast ( @1 as char )", "cast ( @1 as char charset `utf8mb4` )"},
    {"cast ( @1 as char ( @2 ) )", "cast ( @1 as char ( @2 ) charset `utf8mb4` )"},
    {"cast ( @1 as char character set @2 )", "cast ( @1 as char charset @2 )"},
    {"cast ( @1 as char ( @2 ) character set @3 )", "cast ( @1 as char ( @2 ) charset @3 )"},
    {"cast ( @1 as varchar ( @2 ) )", "cast ( @1 as char ( @2 ) charset `utf8mb4` )"},
    {"cast ( @1 as varchar ( @2 ) character set @3 )", "cast ( @1 as char ( @2 ) charset @3 )"},
    {"cast ( @1 as varchar ( @2 ) charset @3 )", "cast ( @1 as char ( @2 ) charset @3 )"},
    {"cast ( @1 as nchar )", "cast ( @1 as char charset `utf8mb3` )"},
    {"cast ( @1 as nchar ( @2 ) )", "cast ( @1 as char ( @2 ) charset `utf8mb3` )"},
    {"<> all ( *1 )", "not in ( *1 )"},
    {"= any ( *1 )", "in ( *1 )"},
    {"= some ( *1 )", "in ( *1 )"},
    {"cast ( @1 as datetime ( 0 ) )", "cast ( @1 as `datetime` )"},
    {"cast ( @1 as time ( 0 ) )", "cast ( @1 as time )"},
    {"cast ( @1 as dec )", "cast ( @1 as decimal ( 10 , 0 ) )"},
    {"cast ( @1 as dec ( @2 ) )", "cast ( @1 as decimal ( @2 , 0 ) )"},
    {"cast ( @1 as dec ( @2 , @3 ) )", "cast ( @1 as decimal ( @2 , @3 ) )"},
    {"cast ( @1 as decimal )", "cast ( @1 as decimal ( 10 , 0 ) )"},
    {"cast ( @1 as decimal ( @2 ) )", "cast ( @1 as decimal ( @2 , 0 ) )"},
    {"cast ( @1 as int )", "cast ( @1 as signed )"},
    {"cast ( @1 as integer )", "cast ( @1 as signed )"},
    {"cast ( @1 as signed int )", "cast ( @1 as signed )"},
    {"cast ( @1 as signed integer )", "cast ( @1 as signed )"},
    {"cast ( @1 as unsigned int )", "cast ( @1 as unsigned )"},
    {"cast ( @1 as unsigned integer )", "cast ( @1 as unsigned )"},
    {"convert ( @1 , @2 )", "cast ( @1 as @2 )"},
    {"date_add ( @1 , interval @2 )", "( $1 + interval @2 )"},
    {"date_sub ( @1 , interval @2 )", "( $1 - interval @2 )"},
    {"date ( @1 )", "cast ( @1 as date )"},
    {"datediff ( @1 , @2 )", "( to_days ( @1 ) - to_days ( @2 ) )"},
    {"instr ( @1 , @2 )", "locate ( @2 , @1 )"},
    {"interval $1 + ^2", "( ^2 + interval @1 )"},
    {"is not unknown", "is not null"},
    {"is unknown", "is null"},
    {"isnull ( @1 )", "( $1 is null )"},
    {"median ( @1 ) over", "percentile_cont ( 0.5 ) `within` group ( order by @1 desc ) over"},
    {"mod ( @1 , @2 )", "( $1 mod $2 )"},
    {"oct ( @1 )", "conv ( @1 , 10 , 8 )"},
    {"not ( $1 = $2 )", "( $1 <> $2 )"},
    {"not ( $1 <> $2 )", "( $1 = $2 )"},
    {"not ( $1 < $2 )", "( $1 >= $2 )"},
    {"not ( $1 > $2 )", "( $1 <= $2 )"},
    {"not ( $1 <= $2 )", "( $1 > $2 )"},
    {"not ( $1 >= $2 )", "( $1 < $2 )"},
    {"not ( $1 is null )", "( $1 is not null )"},
    {"not ( $1 is not null )", "( $1 is null )"},
    {"not ( $1 in ( *2 ) )", "( $1 not in ( *2 ) )"},
    {"not ( $1 like $2 )", "( $1 not like $2 )"},
    {"not ( $1 regexp $2 )", "( $1 not regexp $2 )"},
    {"not ( $1 between $2 and $3 )", "( $1 not between $2 and $3 )"},
    {"not ( *1 or *2 )", "( not $1 and not $2 )"},
    {"not ( *1 xor *2 )", "( not $1 xor *2 )"},
    {"not ( *1 and *2 )", "( not $1 or not $2 )"},
    {"not $1 = $2", "( $1 <> $2 )"},
    {"not $1 <> $2", "( $1 = $2 )"},
    {"not $1 < $2", "( $1 >= $2 )"},
    {"not $1 > $2", "( $1 <= $2 )"},
    {"not $1 <= $2", "( $1 > $2 )"},
    {"not $1 >= $2", "( $1 < $2 )"},
    {"not $1 in ( *2 )", "( $1 not in ( *2 ) )"},
    {"not $1 is null", "( $1 is not null )"},
    {"not $1 is not null", "( $1 is null )"},
    {"not $1 like $2", "( $1 not like $2 )"},
    {"not $1 regexp $2", "( $1 not regexp $2 )"},
    {"position ( $1 in @2 )", "locate ( @1 , @2 )"},
    {"row ( *1 )", "( *1 )"},
    {"some ( *1 )", "any ( *1 )"},
    {"soundex ( @1 ) = soundex ( @2 )", "( $1 sounds like $2 )"},
    {"soundex ( @1 ) <> soundex ( @2 )", "( not $1 sounds like $2 )"},
    {"subdate ( @1 , interval @2 )", "( $1 - interval @2 )"},
    {"subdate ( @1 , @2 )", "( $1 - interval $2 day )"},
    {"time ( @1 )", "cast ( @1 as time )"},
    {"timestamp ( @1 )", "cast ( @1 as `datetime` )"},
    {"timestampadd ( @1 , @2 , @3 )", "( $3 + interval @2 @1 )"},
    {"substr ( @1 from @2 for @3 )", "substr ( @1 , @2 , @3 )"},
    {"substr ( @1 from @2 )", "substr ( @1 , @2 )"},
    {"trim ( both from @1 )", "trim ( @1 )"},
    {"trim ( leading from @1 )", "ltrim ( @1 )"},
    {"trim ( trailing from @1 )", "rtrim ( @1 )"},
    {"yearweek ( @1 )", "yearweek ( @1 , 0 )"},
};

// One word the server writes as another: operators, and functions (when a
// parenthesis follows) or bare words (when none does) it knows by another
// name. A bare word written as a call is marked with "()".
struct TWordSynonym {
  const char* Word;
  const char* Operator;  // the spelling as an operator, or nullptr
  const char* Call;      // the spelling as a function name, or nullptr
  const char* Bare;      // the spelling of the word without arguments, or nullptr
};

constexpr TWordSynonym WordSynonyms[] = {
    {"!=", "<>", nullptr, nullptr},
    {"%", "mod", nullptr, nullptr},
    {"&&", "and", nullptr, nullptr},
    {"ceil", nullptr, "ceiling", nullptr},
    {"character_length", nullptr, "char_length", nullptr},
    {"current_date", nullptr, "curdate", "curdate()"},
    {"current_role", nullptr, nullptr, "current_role()"},
    {"current_time", nullptr, "curtime", "curtime()"},
    {"current_timestamp", nullptr, nullptr, "current_timestamp()"},
    {"current_user", nullptr, nullptr, "current_user()"},
    {"day", nullptr, "dayofmonth", nullptr},
    {"length", nullptr, "octet_length", nullptr},
    {"localtime", nullptr, "current_timestamp", "current_timestamp()"},
    {"localtimestamp", nullptr, "current_timestamp", "current_timestamp()"},
    {"lower", nullptr, "lcase", nullptr},
    {"mid", nullptr, "substr", nullptr},
    {"now", nullptr, "current_timestamp", nullptr},
    {"nvl", nullptr, "ifnull", nullptr},
    {"power", nullptr, "pow", nullptr},
    {"rlike", "regexp", nullptr, nullptr},
    {"schema", nullptr, "database", nullptr},
    {"session_user", nullptr, "user", nullptr},
    {"stddev", nullptr, "std", nullptr},
    {"stddev_pop", nullptr, "std", nullptr},
    {"substring", nullptr, "substr", nullptr},
    {"system_user", nullptr, "user", nullptr},
    {"upper", nullptr, "ucase", nullptr},
    {"utc_date", nullptr, nullptr, "utc_date()"},
    {"utc_time", nullptr, nullptr, "utc_time()"},
    {"utc_timestamp", nullptr, nullptr, "utc_timestamp()"},
    {"var_pop", nullptr, "variance", nullptr},
    {"||", "or", nullptr, nullptr},
};

constexpr bool WordSynonymsSorted() {
  for (size_t k = 1; k < std::size(WordSynonyms); ++k)
    if (!(std::string_view(WordSynonyms[k - 1].Word) < std::string_view(WordSynonyms[k].Word))) return false;
  return true;
}
static_assert(WordSynonymsSorted(), "word synonyms must be sorted");

const TWordSynonym* FindWordSynonym(std::string_view word) {
  const auto* end = std::end(WordSynonyms);
  const auto* it = std::lower_bound(std::begin(WordSynonyms), end, word,
                                    [](const TWordSynonym& s, std::string_view w) { return s.Word < w; });
  return it != end && it->Word == word ? it : nullptr;
}

std::vector<std::string> SplitBlanks(std::string_view s) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < s.size()) {
    const size_t e = std::min(s.find(' ', i), s.size());
    if (e > i) r.emplace_back(s.substr(i, e - i));
    i = e + 1;
  }
  return r;
}

bool IsCapture(const std::string& p) {
  return p.size() == 2 && (p[0] == '$' || p[0] == '^' || p[0] == '%' || p[0] == '@' || p[0] == '*') &&
         IsDigitChar(p[1]);
}

// Whether the token at the top level of a capture bars it: a comma, for a
// predicate a logical operator, for an operand a comparison too.
bool BarsCapture(const TExprTok& t, char cls) {
  if (cls == '*') return false;
  if (IsComma(t)) return true;
  if (cls == '@') return false;
  if (t.Kind == 'k' && (t.Text == "and" || t.Text == "or" || t.Text == "xor")) return true;
  if (cls == '^') return false;
  if (t.Kind == 'k')
    return t.Text == "not" || t.Text == "is" || t.Text == "like" || t.Text == "in" || t.Text == "between" ||
           t.Text == "regexp";
  return t.Kind == 'o' && BinaryLevel(t) == 6;
}

// The end of the one term that starts at toks[k] (after any prefix signs),
// or k when none does.
size_t TermEnd(const std::vector<TExprTok>& toks, const std::vector<size_t>& closeOf, size_t k) {
  const size_t from = k;
  while (k < toks.size() && toks[k].Kind == 'o' &&
         (toks[k].Text == "-" || toks[k].Text == "+" || toks[k].Text == "~" || toks[k].Text == "!"))
    ++k;
  if (k >= toks.size()) return from;
  const TExprTok& t = toks[k];
  if ((t.Kind == 'f' || t.Kind == 'k') && k + 1 < toks.size() && IsOpen(toks[k + 1])) ++k;
  if (IsOpen(toks[k])) return closeOf[k] == std::string::npos ? from : closeOf[k] + 1;
  if (t.Kind == 's' || t.Kind == 'n' || (t.Kind == 'k' && t.Text == "null")) return k + 1;
  if (t.Kind != 'i') return from;
  ++k;
  while (k + 1 < toks.size() && toks[k].Text == "." && toks[k + 1].Kind == 'i') k += 2;
  return k;
}

// Whether a capture is one term: a name, a literal, a call or a group.
bool IsOneTerm(const std::vector<TExprTok>& toks, size_t from, size_t to) {
  size_t k = from;
  if (k < to && (toks[k].Kind == 'f' || toks[k].Kind == 'k') && k + 1 < to && IsOpen(toks[k + 1])) ++k;
  if (k < to && IsOpen(toks[k])) {
    int depth = 0;
    for (; k < to; ++k) {
      if (IsOpen(toks[k])) ++depth;
      if (IsClose(toks[k]) && --depth == 0) return k + 1 == to;
    }
    return false;
  }
  for (; k < to; ++k) {
    const TExprTok& t = toks[k];
    const bool name = t.Kind == 'i' || t.Kind == 's' || t.Kind == 'n' || (t.Kind == 'k' && t.Text == "null");
    if (!name && t.Text != ".") return false;
  }
  return to > from;
}

// Matches the pattern at toks[at]; on success fills the captures' ranges
// and the end of the match.
// Pairs the parentheses of toks[from, to): closeOf[k] is the position of the
// parenthesis that closes the one at k (npos for an unclosed one).
void PairParentheses(const std::vector<TExprTok>& toks, size_t from, size_t to,
                     std::vector<size_t>& closeOf) {
  closeOf.resize(toks.size(), std::string::npos);
  std::vector<size_t> opens;
  for (size_t k = from; k < to; ++k) {
    closeOf[k] = std::string::npos;
    if (IsOpen(toks[k])) {
      opens.push_back(k);
    } else if (IsClose(toks[k]) && !opens.empty()) {
      closeOf[opens.back()] = k;
      opens.pop_back();
    }
  }
}

bool MatchRewrite(const std::vector<TExprTok>& toks, const std::vector<size_t>& closeOf, size_t at,
                  const std::vector<std::string>& pattern, std::pair<size_t, size_t> (&caps)[4],
                  size_t& end) {
  size_t k = at;
  for (size_t p = 0; p < pattern.size(); ++p) {
    const std::string& pt = pattern[p];
    if (!IsCapture(pt)) {
      if (k >= toks.size() || toks[k].Kind == 's' || toks[k].Kind == 'i' || toks[k].Text != pt) return false;
      ++k;
      continue;
    }
    const char cls = pt[0];
    const bool last = p + 1 == pattern.size();
    const size_t from = k;
    if (cls == '%') {
      k = TermEnd(toks, closeOf, k);
      if (k == from) return false;
      caps[pt[1] - '0'] = {from, k};
      continue;
    }
    int betweens = 0;  // BETWEENs at the capture's top level awaiting their AND
    for (; k < toks.size(); ++k) {
      const TExprTok& t = toks[k];
      if (t.Kind == 'k' && t.Text == "between") ++betweens;
      if (t.Kind == 'k' && t.Text == "and" && betweens > 0) {
        --betweens;
        continue;
      }
      if (!last && k > from && toks[k].Kind != 's' && toks[k].Kind != 'i' && t.Text == pattern[p + 1]) break;
      if (IsClose(t) || BarsCapture(t, cls)) break;
      if (last && t.Kind == 'k' && WordListContains(OperandEndingWords, std::size(OperandEndingWords), t.Text))
        break;
      // A group is passed over whole: only the capture's top level counts.
      if (IsOpen(t)) {
        if (closeOf[k] == std::string::npos) return false;
        k = closeOf[k];
      }
    }
    if (k == from) return false;
    if (!last && (k >= toks.size() || toks[k].Text != pattern[p + 1])) return false;
    caps[pt[1] - '0'] = {from, k};
  }
  end = k;
  return true;
}

// Applies the rewrites until none matches. Each one makes the text shorter
// or turns a spelling into one no pattern starts with, so this ends; the
// guard only bounds the work on hostile input.
void ApplyRewrites(std::vector<TExprTok>& toks) {
  static const std::vector<std::vector<std::string>> patterns = [] {
    std::vector<std::vector<std::string>> r;
    for (const TExprRewrite& rw : ExprRewrites) r.push_back(SplitBlanks(rw.Pattern));
    return r;
  }();
  static const std::vector<std::vector<std::string>> replacements = [] {
    std::vector<std::vector<std::string>> r;
    for (const TExprRewrite& rw : ExprRewrites) r.push_back(SplitBlanks(rw.Replacement));
    return r;
  }();
  // The rows by the first token of their pattern, each list in table order:
  // a token looks at the rows that can start with it, not at every row.
  static const std::unordered_map<std::string, std::vector<size_t>> rowsByFirst = [] {
    std::unordered_map<std::string, std::vector<size_t>> m;
    for (size_t r = 0; r < patterns.size(); ++r) m[patterns[r][0]].push_back(r);
    return m;
  }();
  // The tokens before `at` are final and move to `out`; the room they leave
  // in `toks` takes a replacement, so a rewrite costs its own length and a
  // long expression stays linear.
  std::vector<TExprTok> out;
  out.reserve(toks.size());
  size_t guard = 64 * (toks.size() + 1);
  size_t at = 0;
  std::vector<size_t> closeOf;
  PairParentheses(toks, 0, toks.size(), closeOf);
  while (at < toks.size()) {
    if (guard > 0 && toks[at].Kind != 's' && toks[at].Kind != 'i') {
      // The rows whose pattern starts with this token.
      auto rowsStartingWith = [](const std::string& word) -> const std::vector<size_t>& {
        static const std::vector<size_t> none;
        const auto found = rowsByFirst.find(word);
        return found == rowsByFirst.end() ? none : found->second;
      };
      std::string first = toks[at].Text;
      const std::vector<size_t>* rows = &rowsStartingWith(first);
      for (size_t k = 0; k < rows->size(); ++k) {
        const size_t r = (*rows)[k];
        std::pair<size_t, size_t> caps[4] = {};
        size_t end = 0;
        if (!MatchRewrite(toks, closeOf, at, patterns[r], caps, end)) continue;
        // A NOT takes all that binds more strongly than it: NOT (x) = 1 is
        // NOT ((x) = 1), no match of a row about (x). An INTERVAL after an
        // arithmetic operator is its right operand, not a sum of its own.
        if (first == "not" && end < toks.size() && BinaryLevel(toks[end]) > 4) continue;
        // The NOT of IS NOT is no operator of its own.
        if (first == "not" && !out.empty() && out.back().Kind == 'k' && out.back().Text == "is") continue;
        if (first == "interval" && !out.empty() && BinaryLevel(out.back()) >= 9) continue;
        if (first == "soundex" && ((!out.empty() && (BinaryLevel(out.back()) >= 6 || PrefixLevel(out.back()) > 4)) ||
                                   (end < toks.size() && BinaryLevel(toks[end]) > 6)))
          continue;
        // TIME(n) and TIMESTAMP(n) after AS are the types of a CAST.
        if ((first == "time" || first == "timestamp") && !out.empty() && out.back().Text == "as") continue;
        std::vector<TExprTok> repl;
        for (const std::string& rt : replacements[r]) {
          if (!IsCapture(rt)) {
            const bool punct = rt == "(" || rt == ")" || rt == ",";
            const bool name = rt[0] == '`';
            const bool op = !rt.empty() && !IsWordStart(rt[0]);
            repl.push_back({rt, punct ? 'p' : name ? 'i' : op ? 'o' : 'k'});
            continue;
          }
          const auto [from, to] = caps[rt[1] - '0'];
          const bool wrap = (rt[0] == '$' || rt[0] == '^' || rt[0] == '%') && !IsOneTerm(toks, from, to);
          if (wrap) repl.push_back({"(", 'p'});
          repl.insert(repl.end(), toks.begin() + static_cast<std::ptrdiff_t>(from),
                      toks.begin() + static_cast<std::ptrdiff_t>(to));
          if (wrap) repl.push_back({")", 'p'});
        }
        // A keyword before "(" in a replacement is a function's name.
        for (size_t q = 0; q + 1 < repl.size(); ++q)
          if (repl[q].Kind == 'k' && IsOpen(repl[q + 1]) &&
              !WordListContains(OperandLeadingWords, std::size(OperandLeadingWords), repl[q].Text) &&
              repl[q].Text != "in" && repl[q].Text != "interval")
            repl[q].Kind = 'f';
        // Matches and replacements are balanced: the parentheses outside
        // keep their pairs.
        if (repl.size() <= end) {
          at = end - repl.size();
          std::move(repl.begin(), repl.end(), toks.begin() + static_cast<std::ptrdiff_t>(at));
          PairParentheses(toks, at, end, closeOf);
        } else {
          // Longer than all the room there is: the rest is laid out anew.
          repl.insert(repl.end(), std::make_move_iterator(toks.begin() + static_cast<std::ptrdiff_t>(end)),
                      std::make_move_iterator(toks.end()));
          toks.swap(repl);
          at = 0;
          closeOf.clear();
          PairParentheses(toks, 0, toks.size(), closeOf);
        }
        --guard;
        if (guard == 0 || at >= toks.size() || toks[at].Kind == 's' || toks[at].Kind == 'i') break;
        // Try the rows again at the same place: a replacement may start with
        // another pattern's word.
        first = toks[at].Text;
        rows = &rowsStartingWith(first);
        k = static_cast<size_t>(-1);
      }
    }
    if (at < toks.size()) out.push_back(std::move(toks[at++]));
  }
  toks.swap(out);
}

bool IsBitString(std::string_view bits) {
  return !bits.empty() && bits.find_first_not_of("01") == std::string_view::npos;
}

// The server writes a bit literal as the bytes it makes, in hex: 0b101 and
// b'101' are 0x05.
std::string BitsAsHex(std::string_view bits) {
  static constexpr char kHex[] = "0123456789abcdef";
  const size_t lead = (8 - bits.size() % 8) % 8;
  const std::string all = std::string(lead, '0') + std::string(bits);
  std::string literal = "0x";
  for (size_t b = 0; b < all.size(); b += 4) literal += kHex[std::stoi(all.substr(b, 4), nullptr, 2)];
  return literal;
}

// The tokens of an expression, each in its canonical spelling; with `spans`
// given, also where each token was written in `text` (begin and end offsets;
// adjacent strings that make one token span all of them).
std::vector<TExprTok> ExpressionTokens(std::string_view text,
                                       std::vector<std::pair<size_t, size_t>>* spans = nullptr) {
  std::vector<TExprTok> toks;
  size_t i = 0;
  const size_t n = text.size();
  auto lastKind = [&] { return toks.empty() ? 0 : toks.back().Kind; };
  // The call each open parenthesis belongs to ("" for none) and the INTERVALs
  // still waiting for their unit: a temporal word is a keyword only there.
  std::vector<std::string> openCalls;
  int pendingIntervals = 0;
  // The tokens the step before pushed began at `stepAt` and end at i.
  size_t stepAt = 0;
  auto noteSpans = [&] {
    if (!spans) return;
    if (spans->size() > toks.size()) spans->resize(toks.size());
    if (spans->size() == toks.size() && !toks.empty() && stepAt < i &&
        (text[stepAt] == '\'' || text[stepAt] == '"'))
      spans->back().second = i;  // a string joined to the one before
    while (spans->size() < toks.size()) spans->emplace_back(stepAt, i);
    stepAt = i;
  };
  while (i < n) {
    noteSpans();
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '#' || (c == '-' && i + 1 < n && text[i + 1] == '-' &&
                     (i + 2 == n || text[i + 2] == ' ' || text[i + 2] == '\t' ||
                      text[i + 2] == '\n' || text[i + 2] == '\r'))) {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t e = text.find("*/", i + 2);
      i = e == std::string_view::npos ? n : e + 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      std::string v = ReadLiteral(text, i);
      // Adjacent literals are one string.
      if (!toks.empty() && toks.back().Kind == 's' && toks.back().Text.size() >= 2 &&
          toks.back().Text[0] == '\'') {
        size_t j = 0;
        const std::string prev = ReadLiteral(toks.back().Text, j);
        toks.pop_back();
        v = prev + v;
      }
      toks.push_back({QuoteLiteral(v, srvMySQL), 's'});
      continue;
    }
    if (c == '`') {
      toks.push_back({QuoteWith(ReadLiteral(text, i), '`', '`'), 'i'});
      continue;
    }
    const bool afterOperand = lastKind() == 'i' || lastKind() == 's' || lastKind() == 'n' ||
                              (!toks.empty() && IsClose(toks.back()));
    if (IsDigitChar(c) || (c == '.' && i + 1 < n && IsDigitChar(text[i + 1]) && !afterOperand)) {
      size_t k = i;
      while (k < n && (IsWordChar(text[k]) || text[k] == '.' ||
                       ((text[k] == '+' || text[k] == '-') && (text[k - 1] == 'e' || text[k - 1] == 'E'))))
        ++k;
      std::string num(text.substr(i, k - i));
      if (num[0] == '.') num.insert(0, "0");  // .5 is written 0.5
      if (num.size() > 2 && num[0] == '0' && (num[1] == 'x' || num[1] == 'X')) num = LowerCopy(num);  // 0xAB is 0xab
      if (num.size() > 2 && num[0] == '0' && num[1] == 'b' && IsBitString(std::string_view(num).substr(2)))
        num = BitsAsHex(std::string_view(num).substr(2));  // 0b101 is 0x05
      // A decimal number without leading zeros or a bare point: 007 is 7,
      // 00.10 is 0.10, 1. is 1.
      if (num.find_first_not_of("0123456789.") == std::string::npos && std::count(num.begin(), num.end(), '.') <= 1) {
        if (num.back() == '.') num.pop_back();
        const size_t whole = std::min(num.find('.'), num.size());
        num.erase(0, std::min(num.find_first_not_of('0'), whole == 0 ? 0 : whole - 1));
      }
      toks.push_back({num, 'n'});
      i = k;
      continue;
    }
    if (IsWordStart(c)) {
      size_t k = i;
      while (k < n && IsWordChar(text[k])) ++k;
      std::string_view w = text.substr(i, k - i);
      // b'0101', x'1F' and _charset'...': the prefix stays with its literal.
      if (k < n && text[k] == '\'') {
        if (w[0] == '_' || w == "N" || w == "n") {
          i = k;  // a character-set introducer says nothing the comparison needs
          continue;
        }
        if (w.size() == 1 && (w[0] == 'b' || w[0] == 'B' || w[0] == 'x' || w[0] == 'X')) {
          size_t e = text.find('\'', k + 1);
          e = e == std::string_view::npos ? n : e + 1;
          std::string literal = LowerCopy(w) + std::string(text.substr(k, e - k));
          const std::string_view bits = text.substr(k + 1, e > k + 1 ? e - k - 2 : 0);
          if (literal[0] == 'b' && IsBitString(bits)) literal = BitsAsHex(bits);
          toks.push_back({literal, 'n'});
          i = e;
          continue;
        }
      }
      size_t j = k;
      while (j < n && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r' || text[j] == '\n')) ++j;
      const bool call = j < n && text[j] == '(';
      i = k;
      if (!toks.empty() && toks.back().Text == ".") {
        toks.push_back({QuoteWith(w, '`', '`'), 'i'});
        continue;
      }
      const std::string lower = LowerCopy(w);
      // CHARSET and NCHAR are no reserved words: keywords only where a cast's
      // type has them (CHAR CHARSET x, CHAR(n) CHARSET x, AS NCHAR).
      const bool castWord = !toks.empty() &&
                            ((lower == "charset" && (toks.back().Text == "char" || IsClose(toks.back()))) ||
                             (lower == "nchar" && toks.back().Kind == 'k' && toks.back().Text == "as"));
      // DAY, YEAR, DATE, JSON, UNKNOWN and the like are no reserved words
      // either: a column of that name stays one but for where the word is a
      // unit (after an INTERVAL's value, first in EXTRACT, TIMESTAMPADD or
      // TIMESTAMPDIFF), a type (before a literal, in CAST or CONVERT, after
      // AS OF), the truth value of IS [NOT] UNKNOWN or LIKE's ESCAPE.
      bool unitOrType = !IsUnreservedExpressionWord(lower);
      if (!call && !unitOrType) {
        const std::string& within = openCalls.empty() ? std::string() : openCalls.back();
        const TExprTok* before = toks.empty() ? nullptr : &toks.back();
        const bool literalNext = j < n && (text[j] == '\'' || text[j] == '"');
        const bool castType = before && ((before->Text == "as" && within == "cast") ||
                                         (IsComma(*before) && within == "convert"));
        if (lower == "unknown") {
          const bool afterIsNot =
              before && before->Text == "not" && toks.size() > 1 && toks[toks.size() - 2].Text == "is";
          unitOrType = before && (before->Text == "is" || afterIsNot);
        } else if (lower == "escape") {
          unitOrType = literalNext;
        } else if (lower == "json" || lower == "signed") {
          unitOrType = castType;
        } else if (pendingIntervals > 0 && afterOperand) {
          unitOrType = true;
          --pendingIntervals;
        } else if (before && IsOpen(*before) &&
                   (within == "extract" || within == "timestampadd" || within == "timestampdiff")) {
          unitOrType = true;
        } else if (lower == "date" || lower == "time" || lower == "timestamp") {
          unitOrType = literalNext || castType || (before && before->Kind == 'k' && before->Text == "of");
        }
      }
      if (!call && !castWord && (!IsExpressionWord(w) || !unitOrType)) {
        toks.push_back({QuoteWith(w, '`', '`'), 'i'});
        continue;
      }
      if (lower == "interval") ++pendingIntervals;
      const TWordSynonym* syn = FindWordSynonym(lower);
      if (call) {
        const bool leads = WordListContains(OperandLeadingWords, std::size(OperandLeadingWords), lower) ||
                           lower == "in" || lower == "interval" || lower == "exists";
        toks.push_back({syn && syn->Call ? syn->Call : lower, leads ? 'k' : 'f'});
        continue;
      }
      if (syn && syn->Bare) {
        toks.push_back({std::string(syn->Bare, std::strlen(syn->Bare) - 2), 'f'});
        toks.push_back({"(", 'p'});
        toks.push_back({")", 'p'});
        continue;
      }
      if (syn && syn->Operator) {
        toks.push_back({syn->Operator, 'k'});
        continue;
      }
      // TRUE and FALSE are 1 and 0, but in IS [NOT] TRUE/FALSE.
      if (lower == "true" || lower == "false") {
        const bool afterIs = !toks.empty() && (toks.back().Text == "is" ||
                                               (toks.back().Text == "not" && toks.size() > 1 &&
                                                toks[toks.size() - 2].Text == "is"));
        if (!afterIs) {
          toks.push_back({lower == "true" ? "1" : "0", 'n'});
          continue;
        }
      }
      toks.push_back({lower, 'k'});
      continue;
    }
    if (c == '(' || c == ')' || c == ',' || c == '.') {
      if (c == '(')
        openCalls.push_back(!toks.empty() && (toks.back().Kind == 'f' || toks.back().Kind == 'k')
                                ? toks.back().Text
                                : std::string());
      else if (c == ')' && !openCalls.empty())
        openCalls.pop_back();
      toks.push_back({std::string(1, c), 'p'});
      ++i;
      continue;
    }
    // An operator: the longest one the server knows that starts here.
    static constexpr std::string_view kOperators[] = {"<=>", "->>", "<<", ">>", "<=", ">=", "<>", "!=",
                                                      "&&", "||", ":=", "->"};
    std::string op(1, c);
    for (std::string_view o : kOperators)
      if (text.substr(i, o.size()) == o) {
        op = std::string(o);
        break;
      }
    i += op.size();
    const TWordSynonym* syn = FindWordSynonym(op);
    if (syn && syn->Operator) {
      const bool word = IsWordStart(syn->Operator[0]);
      toks.push_back({syn->Operator, word ? 'k' : 'o'});
    } else {
      toks.push_back({op, 'o'});
    }
  }
  noteSpans();
  return toks;
}

// IN and NOT IN of a list of one value are written back as = and <>: the
// operators bind alike, so the left operand stays. A subquery stays IN, and
// so does the VALUES IN of a list partition.
void SingleValueInAsComparison(std::vector<TExprTok>& toks) {
  std::vector<size_t> closeOf;
  PairParentheses(toks, 0, toks.size(), closeOf);
  std::vector<bool> drop(toks.size(), false);
  bool any = false;
  for (size_t k = 0; k + 2 < toks.size(); ++k) {
    if (toks[k].Kind != 'k' || toks[k].Text != "in" || !IsOpen(toks[k + 1])) continue;
    // A list partition's VALUES IN (...) is no comparison.
    if (k > 0 && (SameTextAscii(toks[k - 1].Text, "values") || SameTextAscii(toks[k - 1].Text, "`values`")))
      continue;
    const size_t close = closeOf[k + 1];
    if (close == std::string::npos || close == k + 2) continue;
    size_t q = k + 2;
    while (q < close && IsOpen(toks[q])) ++q;
    const TExprTok& first = toks[q];
    if (first.Kind == 'k' && (first.Text == "select" || first.Text == "with" || first.Text == "values"))
      continue;
    bool list = false;
    for (size_t j = k + 2; j < close && !list; j = IsOpen(toks[j]) && closeOf[j] != std::string::npos ? closeOf[j] + 1 : j + 1)
      list = IsComma(toks[j]);
    if (list) continue;
    const bool negated = k > 0 && toks[k - 1].Kind == 'k' && toks[k - 1].Text == "not";
    if (negated) drop[k - 1] = true;
    toks[k] = {negated ? "<>" : "=", 'o'};
    any = true;
  }
  if (!any) return;
  size_t w = 0;
  for (size_t k = 0; k < toks.size(); ++k)
    if (!drop[k]) {
      if (w != k) toks[w] = std::move(toks[k]);
      ++w;
    }
  toks.resize(w);
}

// The server takes a minus before a number into the number: -(-1) is 1,
// - - -2.5 is -2.5 and -0.0 is 0.0. The minus of a hex or bit literal, and
// one before anything else, stays.
void NegatedNumbersFolded(std::vector<TExprTok>& toks) {
  std::vector<bool> prefix;
  OperatorLevels(toks, prefix);
  size_t w = 0;
  auto keep = [&](size_t k) {
    if (w != k) toks[w] = std::move(toks[k]);  // never onto itself: that empties a string
    ++w;
  };
  for (size_t k = 0; k < toks.size();) {
    size_t e = k;
    while (e < toks.size() && prefix[e] && toks[e].Kind == 'o' && toks[e].Text == "-") ++e;
    if (e == k || e == toks.size() || !IsDecimalNumber(toks[e])) {
      keep(k++);
      continue;
    }
    const bool zero = toks[e].Text.find_first_not_of("0.") == std::string::npos;
    if ((e - k) % 2 == 1 && !zero) keep(e - 1);
    keep(e);
    k = e + 1;
  }
  toks.resize(w);
}

// A temporal literal's text as the server writes it: DATE '2020-1-1' is
// DATE'2020-01-01', TIME '1:2' is TIME'01:02:00'. "" when the text is no value
// of the type; nullopt when it has a form this reader does not judge (the
// caller leaves it as written then).
std::optional<std::string> TemporalLiteralText(std::string_view kind, std::string_view v) {
  size_t i = 0;
  // Up to `most` digits as a number; false when none are there.
  auto digits = [&](size_t most, int& out, size_t* count = nullptr) {
    const size_t from = i;
    out = 0;
    while (i < v.size() && i - from < most && IsDigitChar(v[i])) out = out * 10 + (v[i++] - '0');
    if (count) *count = i - from;
    return i > from;
  };
  auto two = [](int x) { return (x < 10 ? "0" : "") + std::to_string(x); };
  auto date = [&](std::string& out) -> std::optional<bool> {
    int y = 0, m = 0, d = 0;
    size_t yearDigits = 0;
    if (!digits(4, y, &yearDigits) || (yearDigits != 4 && yearDigits != 2)) return std::nullopt;
    if (yearDigits == 2) y += y < 70 ? 2000 : 1900;
    if (i >= v.size() || (v[i] != '-' && v[i] != '/')) return std::nullopt;
    const char sep = v[i++];
    if (!digits(2, m) || i >= v.size() || v[i++] != sep || !digits(2, d)) return std::nullopt;
    if (m == 0 || d == 0) {
      if (y != 0 || m != 0 || d != 0) return std::nullopt;  // a date with zero parts
    } else {
      static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      if (m > 12 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
    }
    const std::string year = std::to_string(y);
    out += std::string(4 - std::min<size_t>(4, year.size()), '0') + year + "-" + two(m) + "-" + two(d);
    return true;
  };
  // H:M[:S][.fraction]; hours up to `maxHour`.
  auto time = [&](std::string& out, int maxHour) -> std::optional<bool> {
    int h = 0, m = 0, sec = 0;
    if (!digits(3, h) || i >= v.size() || v[i++] != ':' || !digits(2, m)) return std::nullopt;
    if (i < v.size() && v[i] == ':') {
      ++i;
      if (!digits(2, sec)) return std::nullopt;
    }
    std::string fraction;
    if (i < v.size() && v[i] == '.') {
      const size_t from = i++;
      while (i < v.size() && IsDigitChar(v[i])) ++i;
      if (i - from > 7) return std::nullopt;
      fraction = std::string(v.substr(from, i - from));
    }
    if (h > maxHour || m > 59 || sec > 59) return false;
    out += two(h) + ":" + two(m) + ":" + two(sec) + fraction;
    return true;
  };
  std::string out;
  std::optional<bool> ok;
  if (kind == "date") {
    ok = date(out);
  } else if (kind == "time") {
    if (i < v.size() && v[i] == '-') out += v[i++];
    ok = time(out, 838);
  } else {
    ok = date(out);
    if (ok == true) {
      if (i >= v.size() || v[i++] != ' ') return std::string();  // a date alone is no timestamp
      out += ' ';
      ok = time(out, 23);
    }
  }
  if (!ok) return std::nullopt;
  if (!*ok || i != v.size()) return std::string();
  return out;
}

// Temporal literals in the server's form. DATE, TIME and TIMESTAMP before a
// string take its value as the server writes it; an ODBC escape {d '...'},
// {t '...'} or {ts '...'} (the letters in lower case) of a valid value is that
// literal, and of anything else ({fn f(x)}, {D '...'}, {d 'no date'}) the
// expression it holds.
void TemporalLiteralsInServerForm(std::vector<TExprTok>& toks) {
  std::vector<TExprTok> out;
  out.reserve(toks.size());
  for (size_t k = 0; k < toks.size(); ++k) {
    const TExprTok& t = toks[k];
    if (t.Kind == 'k' && (t.Text == "date" || t.Text == "time" || t.Text == "timestamp") &&
        k + 1 < toks.size() && toks[k + 1].Kind == 's') {
      size_t at = 0;
      const std::optional<std::string> v = TemporalLiteralText(t.Text, ReadLiteral(toks[k + 1].Text, at));
      out.push_back(t);
      out.push_back(v && !v->empty() ? TExprTok{QuoteLiteral(*v, srvMySQL), 's'} : toks[k + 1]);
      ++k;
      continue;
    }
    if (t.Kind != 'o' || t.Text != "{" || k + 1 >= toks.size() || toks[k + 1].Kind != 'i') {
      out.push_back(t);
      continue;
    }
    // The expression runs to the brace that closes this one.
    size_t close = k + 2;
    for (int depth = 0; close < toks.size(); ++close) {
      if (toks[close].Kind != 'o') continue;
      if (toks[close].Text == "{") ++depth;
      else if (toks[close].Text == "}" && depth-- == 0) break;
    }
    if (close >= toks.size() || close == k + 2) {
      out.push_back(t);
      continue;
    }
    const std::string& letters = toks[k + 1].Text;
    const char* kind = letters == "`d`" ? "date" : letters == "`t`" ? "time" : letters == "`ts`" ? "timestamp" : nullptr;
    if (kind && close == k + 3 && toks[k + 2].Kind == 's') {
      size_t at = 0;
      const std::optional<std::string> v = TemporalLiteralText(kind, ReadLiteral(toks[k + 2].Text, at));
      if (!v) {  // a form not judged here stays as written
        out.push_back(t);
        continue;
      }
      if (!v->empty()) {
        out.push_back({kind, 'k'});
        out.push_back({QuoteLiteral(*v, srvMySQL), 's'});
      } else {
        out.push_back(toks[k + 2]);
      }
      k = close;
      continue;
    }
    for (size_t j = k + 2; j < close; ++j) out.push_back(toks[j]);
    k = close;
  }
  toks = std::move(out);
}

// `text`, an expression in canonical spelling, with every name `from` (in
// any letter case) written `to`: a column renamed under the generated
// columns, defaults and checks that read it.
std::string RenameInExpression(const std::string& text, const std::string& from, const std::string& to) {
  std::vector<std::pair<size_t, size_t>> spans;
  const std::vector<TExprTok> toks = ExpressionTokens(text, &spans);
  const std::string old = QuoteWith(from, '`', '`');
  std::string out;
  size_t done = 0;
  for (size_t k = 0; k < toks.size(); ++k) {
    if (toks[k].Kind != 'i' || !SameTextAscii(toks[k].Text, old)) continue;
    out.append(text, done, spans[k].first - done);
    out += QuoteWith(to, '`', '`');
    done = spans[k].second;
  }
  return done == 0 ? text : out + text.substr(done);
}

}  // namespace

std::string MySQLCanonicalExpression(std::string_view text) {
  std::vector<TExprTok> toks = ExpressionTokens(text);
  TemporalLiteralsInServerForm(toks);
  ApplyRewrites(toks);
  SingleValueInAsComparison(toks);
  DropNeedlessParentheses(toks);
  NegatedNumbersFolded(toks);
  ColumnsAsComparisons(toks);
  std::vector<bool> prefix;
  OperatorLevels(toks, prefix);
  {
    // A prefix + is no operation: the server leaves it out.
    size_t w = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
      if (prefix[k] && toks[k].Kind == 'o' && toks[k].Text == "+") continue;
      if (w != k) {
        toks[w] = std::move(toks[k]);
        prefix[w] = prefix[k];
      }
      ++w;
    }
    toks.resize(w);
    prefix.resize(w);
  }
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t k = 0; k < toks.size(); ++k) {
    const TExprTok& t = toks[k];
    bool blank = k > 0;
    if (blank) {
      const TExprTok& p = toks[k - 1];
      // A prefix sign before another "-" stays apart: "--" starts a comment.
      if (IsOpen(p) || IsComma(p) || p.Text == "." ||
          (prefix[k - 1] && p.Kind == 'o' && !(p.Text == "-" && t.Text[0] == '-')))
        blank = false;
      if (IsClose(t) || IsComma(t) || t.Text == ".") blank = false;
      // A call's arguments follow its name directly; so does the query of EXISTS.
      if (IsOpen(t) && (p.Kind == 'f' || (p.Kind == 'k' && p.Text == "exists"))) blank = false;
    }
    if (blank) out += ' ';
    out += t.Text;
  }
  return out;
}

// ===========================================================================
// TMySQLParser

namespace {

bool IsReservedWord(const std::string& word) {
  return WordListContains(ReservedWords, std::size(ReservedWords), word);
}

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimCopy(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// The display width the server gives an integer type written without one.
int32_t DefaultDisplayWidth(uint8_t type, bool isUnsigned) {
  switch (type) {
    case dtTinyInt: return isUnsigned ? 3 : 4;
    case dtSmallInt: return isUnsigned ? 5 : 6;
    case dtMediumInt: return isUnsigned ? 8 : 9;
    case dtInteger: return isUnsigned ? 10 : 11;
    case dtBigInt: return 20;
    default: return 0;
  }
}

bool IsIntegerType(uint8_t t) {
  return t == dtTinyInt || t == dtSmallInt || t == dtMediumInt || t == dtInteger || t == dtBigInt;
}
bool IsNumericType(uint8_t t) {
  return IsIntegerType(t) || t == dtDecimal || t == dtNumeric || t == dtFloat || t == dtDouble ||
         t == dtReal;
}

// A number as the server writes it for a column of the type: an integer
// without sign or leading zeros, a decimal with exactly its scale.
std::string NormalizeNumber(const std::string& text, const TFldData& f) {
  std::string s = text;
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.erase(0, 1);
  }
  if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(s.begin(), s.end(), '.') > 1)
    return text;
  std::string whole = s.substr(0, s.find('.'));
  std::string frac = s.find('.') == std::string::npos ? std::string() : s.substr(s.find('.') + 1);
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  if (whole.empty()) whole = "0";
  // More fraction digits than the type keeps are rounded half away from
  // zero, as the server stores the default: 1.5 for an INT is 2, 1.25 for a
  // DECIMAL(5,1) is 1.3.
  auto roundTo = [&whole, &frac](size_t scale) {
    if (frac.size() <= scale) return;
    const bool up = frac[scale] >= '5';
    frac.resize(scale);
    if (!up) return;
    std::string digits = whole + frac;
    size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) digits.insert(0, "1");
    else ++digits[k - 1];
    whole = digits.substr(0, digits.size() - scale);
    frac = digits.substr(digits.size() - scale);
  };
  if (IsIntegerType(f.DataType)) {
    roundTo(0);
  } else if (f.DataType == dtDecimal || f.DataType == dtNumeric) {
    const size_t scale = static_cast<size_t>(std::max(0, f.Scale));
    roundTo(scale);
    while (frac.size() < scale) frac += '0';
  } else {
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
  }
  std::string r = whole;
  if (!frac.empty()) r += "." + frac;
  if (neg && r.find_first_not_of("0.") != std::string::npos) r.insert(0, "-");
  return r;
}

// A number written with an exponent ("1.5e3") as plain digits ("1500"); any
// other text as it is.
std::string WithoutExponent(const std::string& text) {
  const size_t e = text.find_first_of("eE");
  if (e == std::string::npos || e == 0 || e + 1 >= text.size()) return text;
  std::string mant = text.substr(0, e);
  const std::string expText = text.substr(e + 1);
  if (expText.find_first_not_of("+-0123456789") != std::string::npos || expText.size() > 4) return text;
  const int exp = std::atoi(expText.c_str());
  std::string sign;
  if (mant[0] == '-' || mant[0] == '+') {
    if (mant[0] == '-') sign = "-";
    mant.erase(0, 1);
  }
  if (mant.empty() || mant.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(mant.begin(), mant.end(), '.') > 1)
    return text;
  size_t point = mant.find('.');
  if (point == std::string::npos) point = mant.size();
  std::string digits = mant.substr(0, point) + (point < mant.size() ? mant.substr(point + 1) : "");
  long pos = static_cast<long>(point) + exp;  // the point's new place among the digits
  if (pos < 0) {
    digits.insert(0, static_cast<size_t>(-pos), '0');
    pos = 0;
  }
  if (static_cast<size_t>(pos) > digits.size()) digits.append(static_cast<size_t>(pos) - digits.size(), '0');
  std::string r = digits.substr(0, static_cast<size_t>(pos));
  if (r.empty()) r = "0";
  if (static_cast<size_t>(pos) < digits.size()) r += "." + digits.substr(static_cast<size_t>(pos));
  return sign + r;
}

// A FLOAT or DOUBLE value as the server writes it: the shortest digits that
// read back to the stored value (six for FLOAT), plainly written for an
// exponent from -15 to 14, as d.ddde<n> beyond.
std::string ServerFloatText(const std::string& text, bool single) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return text;
  if (v == 0) return "0";
  char buf[64];
  if (single) {
    std::snprintf(buf, sizeof buf, "%.5e", static_cast<double>(static_cast<float>(v)));
  } else {
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
      if (std::strtod(buf, nullptr) == v) break;
    }
  }
  // buf: [-]d.ddde[+-]nn
  std::string m(buf);
  const size_t e = m.find('e');
  const int exp = std::atoi(m.c_str() + e + 1);
  m.resize(e);
  const bool neg = m[0] == '-';
  if (neg) m.erase(0, 1);
  std::string digits;
  for (char c : m)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string r;
  if (exp >= -15 && exp <= 14) {
    r = WithoutExponent(digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exp));
    if (r.find('.') != std::string::npos) {
      while (r.back() == '0') r.pop_back();
      if (r.back() == '.') r.pop_back();
    }
  } else {
    r = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" + std::to_string(exp);
  }
  return neg ? "-" + r : r;
}

// A date, time or datetime literal as the server writes it back: every part
// in two digits (the year in four, a two-digit year in 1970-2069), a
// datetime with its time, fraction digits cut or filled to the column's
// precision. A text of another shape is left as it is.
std::string ServerTemporalText(const std::string& text, uint8_t type, int fsp) {
  if (type == dtTime && text.size() > 1 && text[0] == '-' && IsDigitChar(text[1])) {
    return "-" + ServerTemporalText(text.substr(1), type, fsp);
  }
  // Other words or signs, or a day count: a shape this leaves as it is.
  if (text.empty() || !IsDigitChar(text[0])) return text;
  std::vector<std::string> parts;
  std::string fraction;
  bool hasFraction = false;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigitChar(text[i])) {
      if (text[i] == '.' && parts.size() >= 3 && type != dtDate) {
        hasFraction = true;
        size_t k = i + 1;
        while (k < text.size() && IsDigitChar(text[k])) fraction += text[k++];
        if (k != text.size()) return text;
        break;
      }
      ++i;
      continue;
    }
    size_t k = i;
    while (k < text.size() && IsDigitChar(text[k])) ++k;
    parts.push_back(text.substr(i, k - i));
    i = k;
  }
  auto two = [](const std::string& p) { return p.size() == 1 ? "0" + p : p; };
  auto year = [](const std::string& p) {
    if (p.size() > 2) return p;
    const int y = std::atoi(p.c_str());
    return std::to_string(y < 70 ? 2000 + y : 1900 + y);
  };
  if (parts.size() == 1 && type != dtTime) {
    // YYYYMMDD and YYYYMMDDhhmmss
    const std::string d = parts[0];  // a copy: `parts` is assigned from it
    if (d.size() != 8 && d.size() != 14) return text;
    parts = {d.substr(0, 4), d.substr(4, 2), d.substr(6, 2)};
    if (d.size() == 14) parts.insert(parts.end(), {d.substr(8, 2), d.substr(10, 2), d.substr(12, 2)});
  }
  for (const std::string& p : parts)
    if (p.size() > 4 || p.empty()) return text;
  std::string r;
  size_t t = 0;  // the first part of the time
  if (type != dtTime) {
    if (parts.size() < 3) return text;
    r = year(parts[0]) + "-" + two(parts[1]) + "-" + two(parts[2]);
    if (r.size() != 10) return text;
    t = 3;
    if (type == dtDate) return parts.size() == 3 ? r : text;
    r += ' ';
  }
  const size_t timeParts = parts.size() - t;
  if (timeParts > 3 || (type == dtTime && timeParts < 2)) return text;
  for (size_t k = 0; k < 3; ++k) {
    const std::string p = t + k < parts.size() ? two(parts[t + k]) : std::string("00");
    if (p.size() != 2 && !(type == dtTime && k == 0)) return text;
    r += (k ? ":" : "") + p;
  }
  if (hasFraction && timeParts != 3) return text;
  if (fsp > 0) {
    fraction.resize(static_cast<size_t>(std::min(fsp, 6)), '0');
    r += "." + fraction;
  }
  return r;
}

// A literal default as the server writes it for the column's type.
std::string ServerLiteralDefault(const std::string& value, const TFldData& f) {
  if (value.empty()) return value;
  // A number with an exponent, also in quotes, is the number it stands for.
  std::string number;
  if (value.find_first_of("eE") != std::string::npos && value[0] != 'b' && value[0] != 'x') {
    size_t i = 0;
    number = value[0] == '\'' ? TrimCopy(ReadLiteral(value, i)) : value;
    char* end = nullptr;
    std::strtod(number.c_str(), &end);
    if (number.empty() || *end != '\0' || number.find_first_not_of("+-.0123456789eE") != std::string::npos)
      number.clear();
  }
  switch (f.DataType) {
    case dtFloat:
    case dtDouble:
    case dtReal:
      if (f.Scale > 0) return number.empty() ? value : NormalizeNumber(WithoutExponent(number), f);
      return value[0] == '\'' && number.empty() ? value
                                                 : ServerFloatText(number.empty() ? value : number,
                                                                   f.DataType == dtFloat);
    case dtTinyInt: case dtSmallInt: case dtMediumInt: case dtInteger: case dtBigInt:
    case dtDecimal: case dtNumeric:
      return number.empty() ? value : NormalizeNumber(WithoutExponent(number), f);
    case dtBit: {
      // b'...' without its leading zeros; a number or x'...' in binary digits.
      uint64_t n = 0;
      if (value.size() >= 3 && (value[0] == 'b' || value[0] == 'x') && value[1] == '\'') {
        const std::string digits = value.substr(2, value.size() - 3);
        if (digits.size() > 64 / (value[0] == 'b' ? 1 : 4) ||
            digits.find_first_not_of(value[0] == 'b' ? "01" : "0123456789abcdefABCDEF") != std::string::npos)
          return value;
        n = std::strtoull(digits.c_str(), nullptr, value[0] == 'b' ? 2 : 16);
      } else if (value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 19) {
        n = std::strtoull(value.c_str(), nullptr, 10);
      } else {
        return value;
      }
      std::string bits;
      do {
        bits.insert(bits.begin(), static_cast<char>('0' + (n & 1)));
        n >>= 1;
      } while (n);
      return "b'" + bits + "'";
    }
    case dtYear: {
      // A number in four digits: a two-digit one in 1970-2069, but the
      // number 0, which is the zero year 0000 (the text '0' is 2000).
      std::string v = value;
      if (v.size() >= 2 && v[0] == '\'') v = v.substr(1, v.size() - 2);
      if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos) return value;
      const int y = std::atoi(v.c_str());
      if (y == 0 && value[0] != '\'') return "0000";
      if (v.size() > 2) return std::to_string(y);
      return std::to_string(y < 70 ? 2000 + y : 1900 + y);
    }
    case dtDate:
    case dtTime:
    case dtDateTime:
    case dtTimestamp: {
      if (value[0] != '\'' && !IsDigitChar(value[0])) return value;
      size_t i = 0;
      const std::string text = value[0] == '\'' ? ReadLiteral(value, i) : value;
      const std::string r = ServerTemporalText(text, f.DataType, f.DataType == dtDate ? 0 : f.Precision);
      return r == text && value[0] == '\'' ? value : QuoteLiteral(r, srvMySQL);
    }
    case dtBinary:
    case dtVarBinary: {
      // The bytes of the literal, a hex or bit literal too, as a quoted
      // string; BINARY(n) fills them up to n with zero bytes.
      std::string bytes;
      if (value[0] == '\'') {
        size_t i = 0;
        bytes = ReadLiteral(value, i);
      } else if (value.size() >= 3 && (value[0] == 'x' || value[0] == 'b') && value[1] == '\'' &&
                 value.back() == '\'') {
        const bool hex = value[0] == 'x';
        const std::string digits = value.substr(2, value.size() - 3);
        if (digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "01") != std::string::npos ||
            (hex && digits.size() % 2 != 0))
          return value;
        const size_t per = hex ? 2 : 8;
        // A bit literal whose length is no multiple of 8 has leading zero bits.
        const size_t lead = (per - digits.size() % per) % per;
        const std::string all = std::string(hex ? 0 : lead, '0') + digits;
        for (size_t k = 0; k < all.size(); k += per)
          bytes += static_cast<char>(std::stoi(all.substr(k, per), nullptr, hex ? 16 : 2));
      } else {
        return value;
      }
      if (f.DataType == dtBinary && f.Length > 0 && bytes.size() < static_cast<size_t>(f.Length))
        bytes.resize(static_cast<size_t>(f.Length), '\0');
      return QuoteLiteral(bytes, srvMySQL);
    }
    default:
      return value;
  }
}

// The text inside the outer parentheses of "(...)".
std::string InnerText(const std::string& parenthesized) {
  std::string t = TrimCopy(parenthesized);
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  return t;
}

}  // namespace

TMySQLParser::TMySQLParser(TCustomExtract* aExtract, TObjs* aObjs)
    : TCustomSQLParser(aExtract, aObjs), ServerOptions(std::make_unique<TMySQLServerOptions>()) {
  SetServerType(srvMySQL);
  TMySQLParser::InitReservedWords();
  // The scanner sees to the operators and prefixes of its own (":=", "@",
  // "|", ...) and to words in multi-byte sets; a name in back quotes reads as
  // AfterScan makes it.
  SetPlainTokenStarts("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", "(),+-*/;", "0123456789", "'\"",
                      "<>=.");
  SetPlainNameQuote('`');
}

TMySQLParser::~TMySQLParser() = default;

void TMySQLParser::InitReservedWords() {
  TCustomParser::InitReservedWords();
  for (const TKeywordRow& row : KeywordRows) ResWords->AddWord(row.Word, row.Kind);
}

std::string TMySQLParser::WithoutOwnDatabase(const std::string& text) const {
  return WithoutDatabaseQualifier(text, Options ? Options->DatabaseName : std::string(), CaseSensitive());
}

bool TMySQLParser::CaseSensitive() const {
  return !Objs || Objs->MySQLServerOptions->MySQLCompareOptions->CaseSensitiveIdentifiers;
}

// ---- Scanner ------------------------------------------------------------------

bool TMySQLParser::SkipSeparators() {
  if (CurChar == '#') return ReadComment();
  if (CurChar == '-' && PeekChar() == '-') {
    // "--" starts a comment only before white space or the end of the line.
    const char after = PeekChar2();
    if (after == 0 || IsBlankChar(after)) return ReadComment();
    return false;
  }
  if (CurChar == '/' && PeekChar() == '*') return ReadComment();
  return TCustomParser::SkipSeparators();
}

bool TMySQLParser::ReadComment() {
  if (CurChar != '#') return TCustomSQLParser::ReadComment();
  LastComment.clear();
  const size_t bodyStart = static_cast<size_t>(Pos);
  const size_t lf = Source.find('\n', bodyStart - 1);
  const size_t end = lf == std::string::npos ? Source.size() : lf;
  if (bodyStart < end) LastComment.assign(Source, bodyStart, end - bodyStart);
  LandAt(static_cast<long>(end), LineStartIndex());
  return true;
}

void TMySQLParser::ScanToken() {
  TokenStart = Pos - 1;
  QuoteChar = 0;
  IdentQuoted = false;
  if (MayBeTerminator() && CheckTerminator()) return;
  const char c = CurChar;
  if (c == '_' && IsWordChar(PeekChar())) {
    // A character-set introducer (_utf8mb4'...'): the underscore and the name.
    ReadIdentifier();
    Token = myCharsetIntroducer;
    return;
  }
  if (static_cast<unsigned char>(c) >= 128 && IsWordStart(c)) {
    // A name in a multi-byte character set.
    ReadIdentifier();
    Token = tkIdent;
    if (!CaseSensitive()) TokenText = UpperAscii(TokenText);
    return;
  }
  if (c == '|' || c == '^' || c == '~' || c == '!' || c == '&' || c == '{' || c == '}' ||
      c == '?' || c == '$') {
    // Operators of expressions, which the parser only passes over.
    Token = tkAmpersand;
    NextChar();
    if (CurChar == '=' || CurChar == '|' || CurChar == '&') NextChar();
    return;
  }
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    ReadIdentifier();
    Token = LookupWord();
    if (Token == tkIdent && !CaseSensitive()) TokenText = UpperAscii(TokenText);
    return;
  }
  ScanTokenPastTerminator();
}

void TMySQLParser::AfterScan() {
  if (Token == tkString && QuoteChar == '`') {
    Token = tkIdent;
    // Copied into TokenText's own storage, and upper-cased there: no
    // temporary string per name.
    TokenText = LiteralText;
    if (!CaseSensitive())
      for (char& ch : TokenText) ch = static_cast<char>(AsciiUpper[ch]);
    IdentQuoted = true;
  } else if (Token == tkAt) {
    // @variable, @@system_variable, and the host part of user@host.
    std::string prefix = "@";
    if (CurChar == '@') {
      prefix = "@@";
      NextChar();
    }
    if (CurChar == '\'' || CurChar == '"' || CurChar == '`') {
      ScanToken();
      TokenText = prefix + LiteralText;
    } else if (IsWordChar(CurChar) || CurChar == '.') {
      ReadIdentifier();
      TokenText = prefix + TokenText;
    } else {
      TokenText = prefix;
    }
    Token = tkIdent;
  }
}

void TMySQLParser::NextToken() {
  // What ScanToken sets for every token, for the ones read without it.
  IdentQuoted = false;
  PlainNameQuoted = false;
  PlainWordsUpper = !CaseSensitive();
  NextTokenInStatement();
  if (PlainNameQuoted) IdentQuoted = true;
}

void TMySQLParser::Error(const std::string& text) {
  if (InStatement && StmtErrors++ > 0) return;
  std::string prefix;
  if (CurObject) {
    switch (CurObject->ObjType) {
      case dboProcedure: prefix = "Procedure "; break;
      case dboTrigger: prefix = "Trigger "; break;
      case dboView: prefix = "View "; break;
      case dboIndex: prefix = "Index "; break;
      default: break;
    }
    if (!prefix.empty()) prefix += CurObject->Name + ": ";
  }
  TCustomSQLParser::Error(prefix + text);
}

bool TMySQLParser::Check(TTokenKind kind) {
  if (kind == tkIdent && Token != tkIdent && IsName()) {
    Token = tkIdent;
    if (!CaseSensitive()) TokenText = UpperAscii(TokenText);
    TokenName = TTokenNameRef(ResWords->WordOf(tkIdent));
  }
  return TCustomSQLParser::Check(kind);
}

bool TMySQLParser::IsName() const {
  if (Token == tkIdent) return true;
  return Token >= tkFirstKeyword && Token < myCharsetIntroducer && !IsReservedWord(TokenText);
}

bool TMySQLParser::IsKw(const char* word) { return !IdentQuoted && IsWord(word); }

std::string TMySQLParser::ReadName() {
  if (!Check(tkIdent)) return std::string();
  std::string name = TokenText;
  NextToken();
  if (Token == tkDot) {
    NextToken();
    if (!Check(tkIdent)) return std::string();
    name = TokenText;
    NextToken();
  }
  return name;
}

// ---- Version comments and raw text ------------------------------------------------

void TMySQLParser::OpenVersionComments() {
  // Only quotes, comment starts and comment ends matter here; the runs of
  // other characters between them, nearly all of a script, are passed over
  // with one table lookup each. The string's closing NUL is a mark too, so
  // the run stops at the end without a bounds test.
  static constexpr TCharTable isMark(std::string_view("\0'\"`#-*/", 8));
  std::string& s = Source;
  const size_t n = s.size();
  size_t i = 0;
  int open = 0;  // version comments around the current position
  // The versions whose comments the script's server runs: MySQL those up to
  // its own; MariaDB those of MySQL before 5.7 (it never was a later one)
  // and, like its own "/*M!" comments, those up to its version.
  const TMySQLServerVersionType server = Objs ? Objs->MySQLServerOptions->SQLServerVersion : st_MariaDB_10x;
  auto runs = [server](long version, bool mariadbOnly) {
    switch (server) {
      case st_MySQL_3x: return !mariadbOnly && version < 40000;
      case st_MySQL_4x: return !mariadbOnly && version < 50000;
      case st_MySQL_5x: return !mariadbOnly && version < 60000;
      case st_MySQL_8x: return !mariadbOnly && version < 90000;
      case st_MariaDB_10x:
      default:
        return version < 110000 && (mariadbOnly || version < 50700 || version >= 100000);
    }
  };
  while (i < n) {
    while (!isMark(s[i])) ++i;
    if (i >= n) break;
    const char c = s[i];
    if (c == '\'' || c == '"' || c == '`') {
      size_t k = i + 1;
      while (k < n && s[k] != c) {
        if (s[k] == '\\' && c != '`') ++k;
        ++k;
      }
      i = k + 1;
      continue;
    }
    if (c == '#' || (c == '-' && i + 1 < n && s[i + 1] == '-' &&
                     (i + 2 >= n || IsBlankChar(s[i + 2])))) {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '*' && open > 0 && i + 1 < n && s[i + 1] == '/') {
      s[i] = s[i + 1] = ' ';
      --open;
      i += 2;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t k = i + 2;
      const bool mariadb = k < n && s[k] == 'M' && k + 1 < n && s[k + 1] == '!';
      if (mariadb) ++k;
      if (k < n && s[k] == '!') {
        size_t d = k + 1;
        long version = 0;
        while (d < n && IsDigitChar(s[d]) && d - k <= 6) version = version * 10 + (s[d++] - '0');
        if (runs(version, mariadb)) {
          for (size_t j = i; j < d; ++j) s[j] = ' ';
          ++open;
          i = d;
          continue;
        }
      }
      const size_t e = s.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
      continue;
    }
    ++i;
  }
  if (!s.empty() && Pos >= 2 && static_cast<size_t>(Pos - 2) < n) CurChar = s[static_cast<size_t>(Pos - 2)];
}

int TMySQLParser::ScanToTerminator(int from) const {
  const std::string& s = Source;
  const long n = static_cast<long>(s.size());
  long i = from - 1;
  const bool blocks = Term == ";";
  int depth = 0;
  std::string prevWord;
  while (i < n) {
    const char c = s[static_cast<size_t>(i)];
    if (c == '\'' || c == '"' || c == '`') {
      long k = i + 1;
      while (k < n && s[static_cast<size_t>(k)] != c) {
        if (s[static_cast<size_t>(k)] == '\\' && c != '`') ++k;
        ++k;
      }
      i = k + 1;
      continue;
    }
    if (c == '#' || (c == '-' && i + 1 < n && s[static_cast<size_t>(i + 1)] == '-' &&
                     (i + 2 >= n || IsBlankChar(s[static_cast<size_t>(i + 2)])))) {
      while (i < n && s[static_cast<size_t>(i)] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[static_cast<size_t>(i + 1)] == '*') {
      const size_t e = s.find("*/", static_cast<size_t>(i + 2));
      i = e == std::string::npos ? n : static_cast<long>(e) + 2;
      continue;
    }
    if (depth == 0 && TermLen > 0 && c == Term[0] &&
        s.compare(static_cast<size_t>(i), static_cast<size_t>(TermLen), Term) == 0)
      return static_cast<int>(i + 1);
    if (blocks && IsWordStart(c) && (i == 0 || !IsWordChar(s[static_cast<size_t>(i - 1)]))) {
      long k = i;
      while (k < n && IsWordChar(s[static_cast<size_t>(k)])) ++k;
      const std::string w = UpperAscii(s.substr(static_cast<size_t>(i), static_cast<size_t>(k - i)));
      if (w == "BEGIN" || (w == "CASE" && prevWord != "END")) {
        ++depth;
      } else if (w == "END") {
        long j = k;
        while (j < n && IsBlankChar(s[static_cast<size_t>(j)])) ++j;
        long e = j;
        while (e < n && IsWordChar(s[static_cast<size_t>(e)])) ++e;
        const std::string next =
            UpperAscii(s.substr(static_cast<size_t>(j), static_cast<size_t>(e - j)));
        if (next != "IF" && next != "LOOP" && next != "WHILE" && next != "REPEAT" && depth > 0)
          --depth;
      }
      prevWord = w;
      i = k;
      continue;
    }
    ++i;
  }
  return static_cast<int>(n + 1);
}

std::string TMySQLParser::ReadRoutineBody() {
  const int start = TokenStart;
  const int end = ScanToTerminator(start);
  // The server keeps a body as written, blanks at line ends included (inside
  // a string that spans lines they are part of its value).
  std::string text = NormalizeText(SourceCopy(start, end - start));
  MoveTo(end);
  NextToken();
  return text;
}

std::string TMySQLParser::ReadParenthesizedText() {
  if (!Check(tkLParen)) return std::string();
  const int start = TokenStart;
  int depth = 0;
  while (Token != tkEOF && Token != tkTerm) {
    if (Token == tkLParen) ++depth;
    if (Token == tkRParen && --depth == 0) break;
    NextToken();
  }
  if (!Check(tkRParen)) return std::string();
  const std::string text = SourceCopy(start, CurrentIndex() - start);
  NextToken();
  return text;
}

// ---- Statement loop ---------------------------------------------------------------

void TMySQLParser::ParseStatements() {
  // A script runs in a session of its own.
  SessionSqlMode = TSqlMode();
  SqlModeVariables.clear();
  OpenVersionComments();
  HeldAtTerm = false;
  InStatement = false;
  StmtErrors = 0;
  NextToken();
  while (Token != tkEOF) {
    StmtStart = TokenStart;
    if (Token == tkTerm || Token == tkSemicolon) {
      NextToken();
      continue;
    }
    const int startPos = Pos;
    InStatement = true;
    StmtErrors = 0;
    CurObject = nullptr;
    try {
      ParseStatement();
    } catch (const std::exception& e) {
      Error(std::string("Statement not parsed: ") + e.what());
    }
    InStatement = false;
    CurObject = nullptr;
    const bool failed = StmtErrors > 0;
    StmtErrors = 0;
    if (HeldAtTerm) {
      HeldAtTerm = false;
      NextToken();
    } else if (failed) {
      SkipStatement();
    } else if (Token == tkTerm) {
      NextToken();
    } else if (Pos == startPos && Token != tkEOF) {
      NextToken();
    }
  }
}

void TMySQLParser::PassOver(TStatementKind kind, const std::string& name) {
  const int end = ScanToTerminator(TokenStart);
  MoveTo(end);
  NextToken();
  StatementFound(kind, name);
}

void TMySQLParser::ParseStatement() {
  if (Token == tkIdent && !IdentQuoted) {
    if (IsWord("COMMIT") || IsWord("ROLLBACK") || IsWord("START") || IsWord("BEGIN")) {
      PassOver(skCommit);
    } else if (IsWord("DELIMITER")) {
      ParseDelimiter();
    } else if (IsWord("RENAME")) {
      // RENAME USER and the like change no schema object; a renamed table
      // would be lost to the model, so it is an error, as in ALTER TABLE.
      NextToken();
      if (Token == myTABLE) {
        NextToken();
        Error("Renaming a table is not supported: " + TokenText);
        return;
      }
      PassOver(skStatement);
    } else if (IsWord("LOCK") || IsWord("UNLOCK") || IsWord("FLUSH") || IsWord("GRANT") ||
               IsWord("REVOKE") || IsWord("SOURCE") || IsWord("CALL") || IsWord("TRUNCATE") ||
               IsWord("SHOW") || IsWord("ANALYZE") || IsWord("OPTIMIZE") ||
               IsWord("DO") || IsWord("PREPARE") || IsWord("EXECUTE") || IsWord("DEALLOCATE") ||
               IsWord("LOAD") || IsWord("HANDLER") || IsWord("SAVEPOINT") || IsWord("RELEASE") ||
               IsWord("XA") || IsWord("CHECKSUM") || IsWord("WITH") || IsWord("VALUES") ||
               IsWord("TABLE")) {
      PassOver(skStatement);
    } else {
      Error("Missing: DDL-statement. <Proc: ParseText>");
    }
    return;
  }
  switch (Token) {
    case mySET: ParseSet(); break;
    case myCREATE: ParseCreate(); break;
    case myDROP: ParseDrop(); break;
    case myALTER: ParseAlter(); break;
    case myUSE:
      NextToken();
      if (Check(tkIdent)) {
        Options->DatabaseName = TokenText;
        NextToken();
      }
      StatementFound(skConnect);
      break;
    case myINSERT:
    case myREPLACE: PassOver(skInsert); break;
    case myUPDATE: PassOver(skUpdate); break;
    case myDELETE: PassOver(skDelete); break;
    case mySELECT: PassOver(skSelect); break;
    case myCALL: PassOver(skStatement); break;
    case tkLParen: PassOver(skSelect); break;
    default: Error("Missing: DDL-statement. <Proc: ParseText>"); break;
  }
}

void TMySQLParser::ParseDelimiter() {
  // The delimiter is raw text up to the next blank.
  while (!AtEnd() && (CurChar == ' ' || CurChar == '\t')) NextChar();
  std::string term;
  while (!AtEnd() && !IsBlankChar(CurChar)) {
    term += CurChar;
    NextChar();
  }
  if (term.empty()) {
    Error("Missing: delimiter");
    return;
  }
  SetTerm(term);
  NextToken();
}

void TMySQLParser::ParseSet() {
  NextToken();
  // The character set a SET NAMES / SET CHARACTER SET names, read past.
  auto charsetValue = [this](const char* error) {
    std::string value;
    if (Token == tkString)
      value = QuoteLiteral(LiteralText, srvMySQL);
    else if (IsName())
      value = TokenText;
    else
      Error(error);
    NextToken();
    return value;
  };
  if (IsKw("NAMES")) {
    NextToken();
    const std::string value = charsetValue("Unknown/Invalid SET NAMES-statement.");
    if (Objs && !value.empty()) Objs->MySQLServerOptions->Names = value;
    PassOver(skSetNames);
    return;
  }
  if (Token == myCHARACTER || IsKw("CHARSET")) {
    if (Token == myCHARACTER && !NextCheck(mySET)) return;
    NextToken();
    const std::string value = charsetValue("Unknown/Invalid SET CHARACTER SET-statement.");
    if (Objs && !value.empty()) Objs->MySQLServerOptions->CharSet = value;
    PassOver(skCharSet);
    return;
  }
  if (IsKw("STATEMENT")) {
    // SET STATEMENT variable = value [, ...] FOR statement: the statement runs
    // with those values and the session's stay. A sql_mode given there is the
    // one a routine or trigger the statement creates keeps.
    NextToken();
    TSqlMode mode = SessionSqlMode;
    for (;;) {
      if (!IsName()) {
        Error("Missing: variable of SET STATEMENT");
        return;
      }
      const std::string name = TokenText;
      NextToken();
      if (!Check(tkEqual)) return;
      NextToken();
      const TSqlMode value = ReadSqlModeValue();
      if (StmtErrors > 0) return;
      if (SameTextAscii(name, "SQL_MODE")) mode = value;
      if (Token != tkComma) break;
      NextToken();
    }
    if (!IsKw("FOR")) {
      Error("Must be: FOR");
      return;
    }
    NextToken();
    const TSqlMode session = SessionSqlMode;
    SessionSqlMode = mode;
    ParseStatement();
    SessionSqlMode = session;
    return;
  }
  ParseSetAssignments();
}

void TMySQLParser::ParseSetAssignments() {
  // SET [GLOBAL | SESSION | LOCAL] variable {= | :=} value [, ...], where a
  // variable is a system variable, @@[scope.]variable or @user_variable. A
  // scope word holds for the variables after it until another one. What is
  // not an assignment (SET TRANSACTION, SET PASSWORD, SET STATEMENT ... FOR)
  // ends the reading; the rest of the statement is passed over.
  bool global = false;
  auto isGlobalScope = [](const std::string& word) {
    return SameTextAscii(word, "GLOBAL") || SameTextAscii(word, "PERSIST") ||
           SameTextAscii(word, "PERSIST_ONLY");
  };
  while (Token != tkEOF && Token != tkTerm && Token != tkSemicolon) {
    if (IsKw("GLOBAL") || IsKw("PERSIST") || IsKw("PERSIST_ONLY") || IsKw("SESSION") || IsKw("LOCAL")) {
      global = isGlobalScope(TokenText);
      NextToken();
    }
    if (Token != tkIdent && !IsName()) break;
    std::string name = TokenText;
    NextToken();
    bool userVariable = false, globalHere = global;
    if (name.rfind("@@", 0) == 0) {
      name.erase(0, 2);
      globalHere = false;
      if (Token == tkDot) {  // @@scope.variable
        globalHere = isGlobalScope(name);
        NextToken();
        if (Token != tkIdent && !IsName()) break;
        name = TokenText;
        NextToken();
      }
    } else if (name.rfind('@', 0) == 0) {
      userVariable = true;
      name = UpperAscii(name.substr(1));
    }
    if (Token == tkColon) NextToken();  // :=
    if (Token != tkEqual) break;
    NextToken();
    const TSqlMode value = ReadSqlModeValue();
    if (userVariable) {
      if (value.Known())
        SqlModeVariables[name] = value;
      else
        SqlModeVariables.erase(name);
    } else if (!globalHere && SameTextAscii(name, "SQL_MODE")) {
      SessionSqlMode = value;
    }
    if (Token != tkComma) break;
    NextToken();
  }
  PassOver(skSet);
}

TSqlMode TMySQLParser::ReadSqlModeValue() {
  TSqlMode value;
  bool plain = true;  // one operand, no expression
  if (Token == myCharsetIntroducer) NextToken();
  if (Token == tkString) {
    value = TSqlMode::FromText(LiteralText);
    NextToken();
  } else if (Token == tkIdent && !IdentQuoted && TokenText.rfind("@@", 0) == 0) {
    std::string name = TokenText.substr(2);
    bool global = false;
    NextToken();
    if (Token == tkDot) {  // @@scope.variable
      global = SameTextAscii(name, "GLOBAL");
      NextToken();
      name = IsName() ? TokenText : std::string();
      NextToken();
    }
    if (!global && SameTextAscii(name, "SQL_MODE")) value = SessionSqlMode;
  } else if (Token == tkIdent && !IdentQuoted && TokenText.rfind('@', 0) == 0) {
    const auto it = SqlModeVariables.find(UpperAscii(TokenText.substr(1)));
    if (it != SqlModeVariables.end()) value = it->second;
    NextToken();
  } else if (Token == myDEFAULT) {
    NextToken();  // the server's global mode, which the script does not know
  } else if (Token == tkIdent || IsName()) {
    value = TSqlMode::FromText(TokenText);  // SET sql_mode = TRADITIONAL
    NextToken();
  } else {
    plain = false;
  }
  if (plain && (Token == tkComma || Token == tkTerm || Token == tkSemicolon || Token == tkEOF ||
                IsKw("FOR")))
    return value;
  // An expression (CONCAT(@@sql_mode, ...), a number, ...): its value is not
  // known here. Passed over up to the comma that ends it.
  int depth = 0;
  while (Token != tkEOF && Token != tkTerm && Token != tkSemicolon) {
    if (Token == tkLParen) ++depth;
    if (Token == tkRParen && depth > 0) --depth;
    if ((Token == tkComma || IsKw("FOR")) && depth == 0) break;
    NextToken();
  }
  return TSqlMode();
}

void TMySQLParser::SkipDefiner() {
  // DEFINER = user[@host] | CURRENT_USER[()]
  NextToken();
  if (!Check(tkEqual)) return;
  NextToken();
  if (Token == tkString || IsName()) NextToken();
  if (Token == tkLParen) {
    NextToken();
    if (Check(tkRParen)) NextToken();
  }
  while (Token == tkIdent && !IdentQuoted && !TokenText.empty() && TokenText[0] == '@') NextToken();
}

void TMySQLParser::SkipIfExists() {
  if (Token == myIF) {
    NextToken();
    if (Check(myEXISTS)) NextToken();
  }
}

bool TMySQLParser::SkipIfNotExists() {
  if (Token != myIF) return false;
  NextToken();
  if (Check(myNOT)) NextToken();
  if (Check(myEXISTS)) NextToken();
  return true;
}

// View and routine options stand in any order before the object word of
// CREATE and ALTER. False after an error.
bool TMySQLParser::ParseObjectOptions(std::string& algorithm, std::string& security, bool* aggregate) {
  for (;;) {
    if (IsKw("ALGORITHM")) {
      NextToken();
      if (Check(tkEqual)) NextToken();
      algorithm = UpperAscii(TokenText);
      NextToken();
    } else if (IsKw("DEFINER")) {
      SkipDefiner();
    } else if (Token == mySQL) {
      NextToken();
      if (!CheckWord("SECURITY")) return false;
      NextToken();
      security = UpperAscii(TokenText);
      NextToken();
    } else if (IsKw("AGGREGATE") || IsKw("ONLINE") || IsKw("OFFLINE")) {
      if (aggregate && IsKw("AGGREGATE")) *aggregate = true;
      NextToken();
    } else {
      return true;
    }
  }
}

void TMySQLParser::ParseCreate() {
  NextToken();
  if (Token == myOR) {
    NextToken();
    if (Check(myREPLACE)) NextToken();
  }
  std::string algorithm, security;
  bool aggregate = false;
  if (!ParseObjectOptions(algorithm, security, &aggregate)) return;
  if (IsKw("VIEW")) {
    ParseView(algorithm, security);
    return;
  }
  if (Token == myDATABASE || IsKw("SCHEMA")) return ParseCreateDatabase();
  if (IsKw("TRIGGER")) return ParseTrigger();
  if (IsKw("PROCEDURE")) return ParseRoutine(true);
  if (IsKw("FUNCTION")) return ParseRoutine(false, aggregate);
  if (Token == myINDEX) return ParseCreateIndex(false, false, false);
  if (Token == myUNIQUE || Token == myFULLTEXT || Token == mySPATIAL) {
    const TTokenKind k = Token;
    NextToken();
    if (!Check(myINDEX)) return;
    return ParseCreateIndex(k == myUNIQUE, k == myFULLTEXT, k == mySPATIAL);
  }
  if (Token == myTABLE || Token == myTEMPORARY) return ParseCreateTable();
  if (IsKw("SEQUENCE")) return ParseSequence(false);
  if (IsKw("EVENT") || IsKw("USER") || IsKw("ROLE") || IsKw("SERVER") || IsKw("TABLESPACE") ||
      IsKw("LOGFILE") || IsKw("PACKAGE")) {
    PassOver(skStatement);
    return;
  }
  Error("Invalid/Unknown CREATE-statement.");
}

// ---- SEQUENCE ---------------------------------------------------------------------

void TMySQLParser::ParseSequence(bool alter) {
  NextToken();  // SEQUENCE
  const bool ifNotExists = !alter && SkipIfNotExists();
  if (alter) SkipIfExists();
  const std::string name = ReadName();
  if (name.empty()) return;
  // ALTER SEQUENCE changes the sequence the script created before, or one of
  // its own that is dropped at the end.
  TGnrData* seq = alter && Objs ? Objs->FindGenerator(name) : nullptr;
  const bool keepEarlier = ifNotExists && Objs && Objs->FindGenerator(name);
  std::unique_ptr<TDbObj> created;
  if (!seq) {
    auto g = std::make_unique<TGnrData>(Objs);
    g->SetName(name);
    g->SetCache("1000");  // the server's default
    g->SetMaxValue(std::string());
    seq = g.get();
    created = std::move(g);
  }
  // A number, optionally signed, after an optional "="; the token after the
  // option word first.
  auto number = [this](std::string& out) {
    NextToken();
    if (IsKw("WITH") || IsKw("BY") || Token == tkEqual) NextToken();
    std::string sign;
    if (Token == tkMinus || Token == tkPlus) {
      if (Token == tkMinus) sign = "-";
      NextToken();
    }
    if (!Check(tkInteger)) return false;
    out = sign + LiteralText;
    NextToken();
    return true;
  };
  std::string value;
  while (Token != tkTerm && Token != tkEOF && StmtErrors == 0) {
    if (IsKw("START")) {
      if (!number(seq->StartWith)) return;
    } else if (IsKw("INCREMENT")) {
      if (!number(seq->IncrementBy)) return;
    } else if (IsKw("RESTART")) {
      // RESTART [[WITH] n]: the current value is no part of the definition.
      NextToken();
      const bool needsValue = IsKw("WITH") || Token == tkEqual;
      if (needsValue) NextToken();
      if (Token == tkMinus || Token == tkPlus) NextToken();
      if (Token == tkInteger)
        NextToken();
      else if (needsValue && !Check(tkInteger))
        return;
    } else if (IsKw("MINVALUE")) {
      if (!number(value)) return;
      seq->MinValue = value;
    } else if (IsKw("MAXVALUE")) {
      if (!number(value)) return;
      seq->SetMaxValue(value);
    } else if (IsKw("NOMINVALUE")) {
      seq->MinValue.clear();
      NextToken();
    } else if (IsKw("NOMAXVALUE")) {
      seq->SetMaxValue(std::string());
      NextToken();
    } else if (IsKw("CACHE")) {
      if (!number(value)) return;
      seq->SetCache(value);
    } else if (IsKw("NOCACHE")) {
      seq->SetNoCache(true);
      NextToken();
    } else if (IsKw("CYCLE") || IsKw("NOCYCLE")) {
      seq->Cycle = IsKw("CYCLE");
      NextToken();
    } else if (Token == myNOT || IsKw("NO")) {
      NextToken();
      if (IsKw("MINVALUE")) seq->MinValue.clear();
      else if (IsKw("MAXVALUE")) seq->SetMaxValue(std::string());
      else if (IsKw("CYCLE")) seq->Cycle = false;
      else if (IsKw("CACHE")) seq->SetNoCache(true);
      else {
        Error("Must be: MINVALUE / MAXVALUE / CYCLE / CACHE");
        return;
      }
      NextToken();
    } else if (Token == tkComma) {
      NextToken();
    } else if (IsKw("ENGINE") || IsKw("COMMENT")) {
      // The table options a sequence keeps.
      const bool engine = IsKw("ENGINE");
      NextToken();
      if (Token == tkEqual) NextToken();
      if (engine) {
        seq->MySQLEngine = ServerEngineName(Token == tkString ? LiteralText : TokenText);
      } else {
        if (!Check(tkString)) return;
        seq->MySQLComment = LiteralText;
      }
      NextToken();
    } else {
      // Other table options: not part of the sequence.
      NextToken();
    }
  }
  if (LogWanted()) DoLog("Sequence: " + name);
  StatementFound(skStatement, name);
  if (created) {
    if (alter || keepEarlier) return;  // a sequence the script does not have, or the earlier one stays
    RemoveObject(olGnr, name);
    AddObject(created, true);
  }
}

// ---- DROP -------------------------------------------------------------------------

TTblData* TMySQLParser::FindTable(const std::string& name) {
  return Objs ? Objs->FindTable(name) : nullptr;
}

void TMySQLParser::ParseDrop() {
  NextToken();
  if (Token == myTEMPORARY) NextToken();
  // DROP TABLE, VIEW and SEQUENCE take a list of names.
  if (Token == myTABLE || IsKw("VIEW") || IsKw("SEQUENCE")) {
    const TObjListId list = Token == myTABLE ? olTbl : IsKw("VIEW") ? olViw : olGnr;
    NextToken();
    SkipIfExists();
    do {
      if (Token == tkComma) NextToken();
      const std::string name = ReadName();
      if (name.empty()) return;
      if (list == olTbl)
        RemoveTable(name);
      else
        RemoveObject(list, name);
    } while (Token == tkComma);
    if (Token == myRESTRICT || Token == myCASCADE) NextToken();
    StatementFound(skStatement, std::string());
    return;
  }
  if (IsKw("PROCEDURE") || IsKw("FUNCTION") || IsKw("TRIGGER")) {
    const bool trigger = IsKw("TRIGGER");
    NextToken();
    SkipIfExists();
    const std::string name = ReadName();
    if (name.empty()) return;
    if (trigger) {
      RemoveObject(olTrg, name);
    } else if (Objs) {
      // Procedures and functions share one list.
      if (TPrcData* p = Objs->FindProcedure(name)) RemoveObject(olPrc, p->GetListKey());
    }
    StatementFound(skStatement, name);
    return;
  }
  if (Token == myINDEX) {
    NextToken();
    SkipIfExists();
    const std::string name = ReadName();
    if (!Check(myON)) return;
    NextToken();
    const std::string table = ReadName();
    if (name.empty() || table.empty()) return;
    RemoveObject(olIdx, table + "." + name);
    StatementFound(skStatement, name);
    return;
  }
  if (Token == myDATABASE || IsKw("SCHEMA") || IsKw("EVENT") || IsKw("USER") || IsKw("ROLE") ||
      IsKw("SEQUENCE") || IsKw("SERVER") || IsKw("TABLESPACE") || IsKw("PACKAGE")) {
    PassOver(skStatement);
    return;
  }
  Error("Invalid DROP-statement (" + TokenText + ")");
}

void TMySQLParser::ParseCreateDatabase() {
  NextToken();
  SkipIfNotExists();
  if (!Check(tkIdent)) return;
  NextToken();
  while (Token != tkTerm && Token != tkEOF) {
    if (Token == myDEFAULT) {
      NextToken();
      continue;
    }
    if (Token == myCHARACTER || IsKw("CHARSET")) {
      if (Token == myCHARACTER && !NextCheck(mySET)) return;
      NextToken();
      if (Token == tkEqual) NextToken();
      NextToken();
    } else if (Token == myCOLLATE) {
      NextToken();
      if (Token == tkEqual) NextToken();
      NextToken();
    } else if (IsKw("COMMENT")) {
      NextToken();
      if (Token == tkEqual) NextToken();
      NextToken();
    } else {
      Error("Unknown/Invalid symbol in CREATE DATABASE: " + TokenText);
      return;
    }
  }
  StatementFound(skCreateDb);
}

// ---- CREATE TABLE -----------------------------------------------------------------

namespace {

// Columns of a foreign key whose index is looked for after its statement.
struct TPendingForeignKey {
  std::string Table;
  std::string IndexName;  // the name the implied index gets
  std::vector<std::string> Columns;
  // The implied index's place among the keys: the server adds it where the
  // foreign key is declared, not after the keys declared later.
  int32_t Sequence = 0;
};
std::vector<TPendingForeignKey>& PendingForeignKeys() {
  thread_local std::vector<TPendingForeignKey> pending;
  return pending;
}

bool LeadsWith(const TNamedObjList<TFldData>& fields, const std::vector<std::string>& columns) {
  if (fields.Count() < static_cast<int>(columns.size())) return false;
  for (size_t i = 0; i < columns.size(); ++i)
    if (!SameTextAscii(fields.Names(static_cast<int>(i)), columns[i])) return false;
  return true;
}

// Whether `columns` begins with the columns of `fields`: the index over
// `fields` is covered by a key over `columns`.
bool BeginsWithColumnsOf(const std::vector<std::string>& columns, const TNamedObjList<TFldData>& fields) {
  if (fields.Count() > static_cast<int>(columns.size())) return false;
  for (int k = 0; k < fields.Count(); ++k)
    if (!SameTextAscii(fields.Names(k), columns[static_cast<size_t>(k)])) return false;
  return true;
}

// The block size of each key of `table` that has none: the table's. The
// server gives a key the table's KEY_BLOCK_SIZE whenever it makes the table
// or rebuilds it (any ALTER TABLE) and keeps it once given, also when the
// table's size changes later.
void SettleKeyBlockSizes(TObjs* objs, TTblData& table) {
  if (!objs) return;
  const int32_t size = table.MySQLOptions->KeyBlockSize;
  if (size <= 0) return;
  for (TDbObj* o : objs->ObjectsOnTable(olIdx, table.Name))
    if (auto* i = o->As<TIdxData>(); i && i->MySQLOptions->KeyBlockSize <= 0)
      i->MySQLOptions.Mut().KeyBlockSize = size;
  for (TDbObj* o : objs->ObjectsOnTable(olCtr, table.Name))
    if (auto* c = o->As<TCtrData>(); c && c->IsKey() && c->IndexOptions->KeyBlockSize <= 0)
      c->IndexOptions.Mut().KeyBlockSize = size;
}

}  // namespace

std::string TMySQLParser::FreeIndexName(const std::string& tableName, const std::string& base) {
  if (!Objs) return base;
  auto taken = [&](const std::string& name) {
    if (SameTextAscii(name, "PRIMARY")) return true;
    for (TDbObj* o : Objs->ObjectsOnTable(olIdx, tableName))
      if (SameTextAscii(o->Name, name)) return true;
    return false;
  };
  if (!taken(base)) return base;
  for (int n = 2;; ++n) {
    const std::string name = base + "_" + std::to_string(n);
    if (!taken(name)) return name;
  }
}

void TMySQLParser::DropCoveredImpliedIndexes(const std::string& table, const TNamedObjList<TFldData>& fields) {
  if (!Objs) return;
  std::vector<std::string> columns;
  for (int k = 0; k < fields.Count(); ++k) columns.push_back(fields.Names(k));
  std::vector<std::string> covered;
  for (TDbObj* o : Objs->ObjectsOnTable(olIdx, table))
    if (auto* i = o->As<TIdxData>(); i && i->ForForeignKey && BeginsWithColumnsOf(columns, i->Fields))
      covered.push_back(i->GetListKey());
  for (const std::string& key : covered) RemoveObject(olIdx, key);
}

void TMySQLParser::AddIndex(std::unique_ptr<TIdxData> index) {
  if (!index) return;
  // The implied indexes the new one covers go first: an unnamed index may
  // take the name of one of them.
  if (!index->ForForeignKey && !index->Fulltext && !index->Spatial)
    DropCoveredImpliedIndexes(index->TableName, index->Fields);
  if (index->Name.empty() && !index->Fields.Empty())
    index->SetName(FreeIndexName(index->TableName, index->Fields.Names(0)));
  RemoveObject(olIdx, index->TableName + "." + index->Name);
  index->Sequence = ++IndexCount;
  if (LogWanted()) DoLog("Index: " + index->TableName + "." + index->Name);
  AddObject(index, true);
}

void TMySQLParser::EnsureForeignKeyIndex(TCtrData* /*fk*/) {
  std::vector<TPendingForeignKey> pending;
  pending.swap(PendingForeignKeys());
  if (!Objs) return;
  for (const TPendingForeignKey& p : pending) {
    // A key of the table that leads with the columns serves the foreign key;
    // an index implied by an earlier foreign key does so only when it is
    // longer. Otherwise the server makes a new implied index and drops the
    // implied ones it covers (a second foreign key over the same columns
    // leaves the index named after it).
    bool served = false;
    std::vector<std::string> covered;
    for (TDbObj* o : Objs->ObjectsOnTable(olIdx, p.Table)) {
      auto* i = o->As<TIdxData>();
      if (!i || i->Fulltext || i->Spatial) continue;
      if (LeadsWith(i->Fields, p.Columns) &&
          (!i->ForForeignKey || i->Fields.Count() > static_cast<int>(p.Columns.size())))
        served = true;
      else if (i->ForForeignKey && BeginsWithColumnsOf(p.Columns, i->Fields))
        covered.push_back(i->GetListKey());
    }
    for (TDbObj* o : Objs->ObjectsOnTable(olCtr, p.Table))
      if (auto* c = o->As<TCtrData>(); c && c->IsKey() && LeadsWith(c->Fields, p.Columns)) served = true;
    if (served || p.Columns.empty()) continue;
    auto idx = std::make_unique<TIdxData>(Objs);
    idx->TableName = p.Table;
    for (const std::string& c : p.Columns) {
      auto f = std::make_unique<TFldData>(Objs, nullptr);
      f->SetName(c);
      idx->Fields.Add(c, std::move(f));
    }
    idx->SetName(FreeIndexName(p.Table, p.IndexName.empty() ? p.Columns[0] : p.IndexName));
    idx->ForForeignKey = true;
    for (const std::string& key : covered) RemoveObject(olIdx, key);
    TIdxData* added = idx.get();
    AddIndex(std::move(idx));
    if (p.Sequence > 0) added->Sequence = p.Sequence;
  }
}

namespace {


// The smallest TEXT or BLOB type that holds `bytes` bytes.
uint8_t SizedLobType(int64_t bytes, bool text) {
  if (bytes < 256) return text ? dtTinyText : dtTinyBlob;
  if (bytes < 65536) return text ? dtText : dtBlob;
  if (bytes < 16777216) return text ? dtMediumText : dtMediumBlob;
  return text ? dtLongText : dtLongBlob;
}

}  // namespace

// What a character type means once its character set is known: BINARY is
// the binary collation of CHARSET; TEXT(n) is the smallest TEXT type that
// holds n characters of the column's set (else of CHARSET).
void TMySQLParser::ResolveCharsetDependentType(TFldData* f, const std::string& charset) {
  if (f->DataType == dtText && f->Length > 0) {
    const std::string own = !f->CharacterSet.empty() ? f->CharacterSet.str()
                            : !f->Collation.empty()  ? CharsetOfCollation(f->Collation)
                                                     : charset;
    f->DataType = SizedLobType(int64_t{f->Length} * MaxCharBytes(own), true);
    f->Length = 0;
  }
  if (!f->Binary || !f->HasMySQLCharset()) return;
  f->Binary = false;
  if (!f->Collation.empty()) return;
  f->CharacterSet = charset;
  f->Collation = charset + "_bin";
}

void TMySQLParser::NormalizeColumnCharsets(TTblData* table) {
  const TMySQLTableOptions& o = *table->MySQLOptions;
  std::string tableCharset = o.DefaultCharset;
  if (tableCharset.empty() && !o.DefaultCollate.empty()) tableCharset = CharsetOfCollation(o.DefaultCollate);
  for (const auto& e : table->Fields) {
    TFldData* f = e.Obj.get();
    if (!f) continue;
    // A table without a set of its own has the database's, taken as utf8mb4.
    ResolveCharsetDependentType(f, tableCharset.empty() ? std::string("utf8mb4") : tableCharset);
    if (f->CharacterSet.empty() && !f->Collation.empty()) f->CharacterSet = CharsetOfCollation(f->Collation);
    // A character column in the binary set is the server's binary type of
    // the same size: VARCHAR(n) is VARBINARY(n), TEXT is BLOB.
    const std::string own = !f->CharacterSet.empty() ? f->CharacterSet.str() : tableCharset;
    if (SameTextAscii(own, "binary")) {
      static const std::pair<uint8_t, uint8_t> kBinaryOf[] = {
          {dtChar, dtBinary},         {dtVarchar, dtVarBinary},     {dtTinyText, dtTinyBlob},
          {dtText, dtBlob},           {dtMediumText, dtMediumBlob}, {dtLongText, dtLongBlob}};
      for (const auto& [text, binary] : kBinaryOf)
        if (f->DataType == text) {
          f->DataType = binary;
          f->CharacterSet.clear();
          f->Collation.clear();
          break;
        }
    }
  }
  // Which set a table naming none has is known only once it is paired.
  DropTableCharsetFromColumns(*table, std::string());
}

bool TMySQLParser::AtSystemVersioning() {
  // The two words after the current token are read ahead; the scanner goes
  // back to the current token.
  TParseContext at(this);
  const bool quoted = IdentQuoted;
  NextToken();
  bool found = IsKw("SYSTEM");
  if (found) {
    NextToken();
    found = IsKw("VERSIONING");
  }
  at.Restore();
  IdentQuoted = quoted;
  return found;
}

void TMySQLParser::FinishVersioning(TTblData* table) {
  // A column WITH SYSTEM VERSIONING versions its table and only the columns
  // so marked; the server shows that as a versioned table whose other
  // columns are WITHOUT. A table that is not versioned drops the WITHOUT.
  bool& versioned = table->MySQLOptions.Mut().SystemVersioned;
  if (!VersionedColumns.empty() && !versioned) {
    versioned = true;
    std::sort(VersionedColumns.begin(), VersionedColumns.end());
    for (const auto& e : table->Fields)
      if (TFldData* f = e.Obj.get(); f && !f->IsComputed() &&
          !std::binary_search(VersionedColumns.begin(), VersionedColumns.end(), f->Name))
        f->MutExt().WithoutVersioning = true;
  }
  VersionedColumns.clear();
  if (!versioned)
    for (const auto& e : table->Fields)
      if (e.Obj && e.Obj->HasExt()) e.Obj->MutExt().WithoutVersioning = false;
  AddRowEndToKeys(table);
}

void TMySQLParser::AddRowEndToKeys(TTblData* table) {
  // The server adds the ROW END column to the primary and every unique key
  // that lacks it (a row is unique per version), and shows it there.
  std::string rowStart, rowEnd;
  for (const auto& e : table->Fields) {
    if (e.Obj && e.Obj->Ext().RowPeriod == rpStart) rowStart = e.Name;
    if (e.Obj && e.Obj->Ext().RowPeriod == rpEnd) rowEnd = e.Name;
  }
  if (!table->MySQLOptions->SystemVersioned || rowEnd.empty() || !Objs) return;
  // An unnamed primary key is listed under its text: one that changes (in
  // ALTER TABLE; CREATE TABLE makes it whole) is listed again.
  bool rekey = false;
  for (TDbObj* o : Objs->ObjectsOnTable(olCtr, table->Name))
    if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctPrimaryKey) rekey = AppendRowEnd(c->Fields, rowStart, rowEnd);
  for (TDbObj* o : Objs->ObjectsOnTable(olIdx, table->Name))
    if (auto* i = o->As<TIdxData>(); i && i->Unique) AppendRowEnd(i->Fields, rowStart, rowEnd);
  if (rekey) Objs->CtrList.ReKey();
}

bool TMySQLParser::AppendRowEnd(TNamedObjList<TFldData>& fields, const std::string& rowStart,
                                const std::string& rowEnd) {
  if (rowEnd.empty()) return false;
  for (int i = 0; i < fields.Count(); ++i)
    if (SameTextAscii(fields.Names(i), rowEnd) ||
        (!rowStart.empty() && SameTextAscii(fields.Names(i), rowStart)))
      return false;
  auto f = std::make_unique<TFldData>(Objs, nullptr);
  f->SetName(rowEnd);
  fields.Add(rowEnd, std::move(f));
  return true;
}

void TMySQLParser::FindRowColumns() {
  // The column list is read ahead to its end; the scanner goes back.
  TParseContext at(this);
  const bool quoted = IdentQuoted;
  std::string column, start, end;
  int depth = 0;
  bool itemStart = false;
  for (; Token != tkTerm && Token != tkEOF; NextToken()) {
    if (Token == tkLParen) {
      itemStart = ++depth == 1;
      continue;
    }
    if (Token == tkRParen && --depth == 0) break;
    if (depth != 1) continue;
    if (Token == tkComma) {
      itemStart = true;
      continue;
    }
    if (itemStart && Token == tkIdent) column = TokenText;
    itemStart = false;
    if (Token == myAS) {
      NextToken();
      if (IsKw("ROW")) {
        NextToken();
        if (IsKw("START")) start = column;
        if (IsKw("END")) end = column;
      }
    }
  }
  at.Restore();
  IdentQuoted = quoted;
  RowStartColumn = start;
  RowEndColumn = end;
}

namespace {

// The server makes every primary key column NOT NULL, whatever the column
// said.
void MakePrimaryKeyColumnsNotNull(TTblData& table, const TCtrData& pk) {
  for (int i = 0; i < pk.Fields.Count(); ++i)
    if (TFldData* f = table.FindField(pk.Fields.Names(i))) f->Nullable = false;
}

}  // namespace

void TMySQLParser::ParseCreateTable() {
  if (Token == myTEMPORARY) {
    // A temporary table lives for its session only: no part of the schema.
    PassOver(skStatement);
    return;
  }
  if (!CheckNext(myTABLE)) return;
  const bool ifNotExists = Token == myIF;
  SkipIfNotExists();
  const std::string name = ReadName();
  if (name.empty()) return;
  if (FindTable(name)) {
    if (ifNotExists) {
      PassOver(skStatement, name);
      return;
    }
    RemoveTable(name);  // the later definition is the one that holds
  }
  auto table = std::make_unique<TTblData>(Objs);
  table->SetName(name);
  CheckCount = 0;
  VersionedColumns.clear();
  PendingForeignKeys().clear();
  RowStartColumn.clear();
  RowEndColumn.clear();
  if (IsKw("LIKE") || Token == tkLParen) {
    const bool paren = Token == tkLParen;
    if (paren) NextToken();
    if (IsKw("LIKE")) {
      NextToken();
      const std::string from = ReadName();
      if (TTblData* src = FindTable(from)) {
        for (const auto& e : src->Fields) {
          if (!e.Obj) continue;
          auto f = std::make_unique<TFldData>(Objs, table.get());
          f->Assign(*e.Obj);
          table->AddField(std::move(f));
        }
        table->MySQLOptions.Mut() = *src->MySQLOptions;
        CopyKeys(src->Name, name);
      } else {
        Error("Unknown table: " + from);
        return;
      }
      if (paren && !CheckNext(tkRParen)) return;
    } else {
      // The server adds the ROW END column to the primary key: it is known
      // before the key is listed.
      FindRowColumns();
      for (;;) {
        ParseTableElement(table.get());
        if (StmtErrors > 0) return;
        if (Token != tkComma) break;
        NextToken();
      }
      if (!CheckNext(tkRParen)) return;
      // A primary key listed before its columns makes them NOT NULL as well.
      if (Objs)
        for (TDbObj* o : Objs->ObjectsOnTable(olCtr, name))
          if (auto* pk = o->As<TCtrData>(); pk && pk->ConstraintType == ctPrimaryKey)
            MakePrimaryKeyColumnsNotNull(*table, *pk);
    }
  }
  ParseTableOptions(table.get());
  if (StmtErrors > 0) return;
  if (IsKw("IGNORE") || Token == myREPLACE) NextToken();
  if (Token == myAS) NextToken();
  if (Token == mySELECT) {
    ParseSelectedColumns(table.get());
    if (StmtErrors > 0) return;
  }
  if (Token != tkTerm && Token != tkEOF) {
    // PARTITION BY ... is kept.
    const int start = TokenStart;
    const bool partitioning = IsKw("PARTITION");
    const int end = ScanToTerminator(TokenStart);
    if (partitioning) SetPartitioning(table->MySQLOptions.Mut(), SourceCopy(start, end - start));
    MoveTo(end);
    NextToken();
  }
  NormalizeColumnCharsets(table.get());
  RowStartColumn.clear();
  RowEndColumn.clear();
  FinishVersioning(table.get());
  StatementFound(skStatement, name);
  if (LogWanted()) DoLog("Table: " + name);
  AddObject(table, true);
  EnsureForeignKeyIndex(nullptr);
  ForgetForeignKeysOfEngine(name);
  if (TTblData* made = FindTable(name)) SettleKeyBlockSizes(Objs, *made);
}

void TMySQLParser::ForgetForeignKeysOfEngine(const std::string& name) {
  TTblData* table = Objs ? FindTable(name) : nullptr;
  if (!table) return;
  const std::string& engine = table->MySQLOptions->Engine;
  if (engine.empty() || SameTextAscii(engine, "InnoDB")) return;
  std::vector<std::string> keys;
  for (TDbObj* o : Objs->ObjectsOnTable(olCtr, table->Name))
    if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctForeignKey) keys.push_back(c->GetListKey());
  for (const std::string& key : keys) RemoveObject(olCtr, key);
}

void TMySQLParser::ParseSelectedColumns(TTblData* table) {
  NextToken();  // SELECT
  if (IsKw("DISTINCT") || IsKw("ALL") || IsKw("DISTINCTROW")) NextToken();
  struct TItem {
    std::string Column;  // empty for *
    std::string Alias;
  };
  std::vector<TItem> items;
  const std::string unsupported =
      "CREATE TABLE ... SELECT: only plain columns of one table are read, the types of other "
      "select items are not known";
  for (;;) {
    TItem item;
    if (Token == tkStar) {
      NextToken();
    } else {
      if (!IsName()) {
        Error(unsupported);
        return;
      }
      item.Column = TokenText;
      NextToken();
      while (Token == tkDot) {  // table.column, db.table.column, t.*
        NextToken();
        if (Token == tkStar) {
          item.Column.clear();
          NextToken();
          break;
        }
        if (!IsName()) {
          Error(unsupported);
          return;
        }
        item.Column = TokenText;
        NextToken();
      }
      if (!item.Column.empty()) {
        if (Token == myAS) NextToken();
        if (Token == tkString || (IsName() && Token != myFROM)) {
          item.Alias = Token == tkString ? LiteralText : TokenText;
          NextToken();
        }
      }
    }
    items.push_back(std::move(item));
    if (Token != tkComma) break;
    NextToken();
  }
  if (Token != myFROM) {
    Error(unsupported);
    return;
  }
  NextToken();
  std::string source = ReadName();
  while (Token == tkDot) {  // db.table
    NextToken();
    source = IsName() ? TokenText : std::string();
    NextToken();
  }
  TTblData* from = source.empty() ? nullptr : FindTable(source);
  if (!from) {
    Error("CREATE TABLE ... SELECT: unknown table " + source);
    return;
  }
  auto joins = [this] {
    return Token == tkComma || IsKw("JOIN") || IsKw("LEFT") || IsKw("RIGHT") || IsKw("INNER") ||
           IsKw("CROSS") || IsKw("STRAIGHT_JOIN") || IsKw("NATURAL") || IsKw("UNION") ||
           IsKw("EXCEPT") || IsKw("INTERSECT");
  };
  if (Token == myAS) NextToken();
  if (IsName() && !joins() && !IsKw("WHERE") && !IsKw("GROUP") && !IsKw("ORDER") && !IsKw("LIMIT") &&
      !IsKw("HAVING") && !IsKw("WINDOW") && !IsKw("FOR") && !IsKw("LOCK") && !IsKw("INTO"))
    NextToken();  // the table's alias
  if (joins()) {
    Error(unsupported);
    return;
  }
  // The rest (WHERE, ORDER BY ...) picks rows, not columns.
  if (Token != tkTerm && Token != tkEOF) {
    MoveTo(ScanToTerminator(TokenStart));
    NextToken();
  }
  // The columns the select gives: the source's, plain (no AUTO_INCREMENT,
  // which leaves the implicit default 0, no expression, no key, visible); a
  // column the CREATE part declares keeps that definition, in the select's
  // place. * leaves out invisible columns.
  std::vector<std::pair<const TFldData*, std::string>> selected;
  for (const TItem& item : items) {
    if (item.Column.empty()) {
      for (const auto& e : from->Fields)
        if (e.Obj && !e.Obj->Ext().Invisible) selected.emplace_back(e.Obj.get(), e.Obj->Name);
      continue;
    }
    const TFldData* f = from->FindField(item.Column);
    if (!f) {
      Error("Unknown column: " + item.Column);
      return;
    }
    selected.emplace_back(f, item.Alias.empty() ? f->Name : item.Alias);
  }
  for (const auto& [src, name] : selected) {
    std::unique_ptr<TFldData> f;
    if (const int declared = table->Fields.IndexOf(name); declared >= 0) {
      f = std::make_unique<TFldData>(Objs, table);
      f->Assign(*table->Fields[declared]);
      table->Fields.Delete(declared);
    } else {
      f = std::make_unique<TFldData>(Objs, table);
      f->Assign(*src);
      f->SetName(name);
      if (f->AutoIncrement && f->DefaultValue.empty()) f->DefaultValue = "0";
      f->AutoIncrement = false;
      f->SetBody(std::string());
      f->CheckExpression.clear();
      if (f->HasExt()) {
        TFldExt& e = f->MutExt();
        e.Persisted = false;
        e.Invisible = false;
        e.KeyName.clear();
        e.RowPeriod = 0;
        e.WithoutVersioning = false;
      }
      // The column keeps the character set it has in its table.
      if (f->HasMySQLCharset() && f->CharacterSet.empty() && f->Collation.empty()) {
        const TMySQLTableOptions& o = *from->MySQLOptions;
        f->CharacterSet = !o.DefaultCharset.empty()   ? o.DefaultCharset
                          : !o.DefaultCollate.empty() ? CharsetOfCollation(o.DefaultCollate)
                                                      : std::string("utf8mb4");
        f->Collation = o.DefaultCollate;
      }
    }
    table->AddField(std::move(f));
  }
  for (int i = 0; i < table->Fields.Count(); ++i)
    if (TFldData* f = table->Fields[i]) f->Position = i;
}

namespace {

// The number of days from year 0 to the date `y`-`m`-`d`, as TO_DAYS counts
// them (1970-01-01 is day 719528).
int64_t DaysFromYearZero(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719528;
}

// The server keeps a partition bound as the value of its expression: a call
// of to_days or to_seconds on a quoted date (and time) stands for its number
// ("to_days('2024-01-01')" is 739251). `key` is the lower-case canonical text.
void FoldConstantDateCalls(std::string& key) {
  for (const char* call : {"to_days('", "to_seconds('"}) {
    const size_t callLength = std::char_traits<char>::length(call);
    const bool seconds = call[3] == 's';
    for (size_t at = 0; (at = key.find(call, at)) != std::string::npos; ++at) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(key[at - 1])) || key[at - 1] == '_'))
        continue;
      const size_t from = at + callLength;
      const size_t close = key.find("')", from);
      if (close == std::string::npos) break;
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
      const std::string text = key.substr(from, close - from);
      const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &y, &mo, &d, &used, &h,
                                &mi, &sec, &used);
      if ((n != 3 && n != 6) || used != static_cast<int>(text.size()) || mo < 1 || mo > 12 ||
          d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59)
        continue;
      int64_t value = DaysFromYearZero(y, mo, d);
      if (seconds) value = value * 86400 + h * 3600 + mi * 60 + sec;
      key.replace(at, close + 2 - at, std::to_string(value));
    }
  }
}

}  // namespace

void TMySQLParser::SetPartitioning(TMySQLTableOptions& options, const std::string& clause) {
  options.Partitioning = TrimCopy(clause);
  // The server writes the clause in its own spelling and names the engine
  // of every partition; neither makes a difference.
  std::string key = LowerAscii(MySQLCanonicalExpression(options.Partitioning));
  for (const char* engine : {"`storage` `engine` = `", "`engine` = `"})
    for (size_t at; (at = key.find(engine)) != std::string::npos;) {
      const size_t from = at > 0 && key[at - 1] == ' ' ? at - 1 : at;
      const size_t close = key.find('`', at + std::char_traits<char>::length(engine));
      key.erase(from, (close == std::string::npos ? key.size() : close + 1) - from);
    }
  FoldConstantDateCalls(key);
  options.PartitioningKey = key;
}

std::unique_ptr<TIdxData> TMySQLParser::CopyIndex(const TIdxData& index, const std::string& table,
                                                   const std::string& name) {
  auto copy = std::make_unique<TIdxData>(Objs);
  copy->TableName = table;
  copy->Unique = index.Unique;
  copy->Fulltext = index.Fulltext;
  copy->Spatial = index.Spatial;
  copy->MySQLOptions.Mut() = *index.MySQLOptions;
  copy->Description = index.Description;
  for (const auto& e : index.Fields) {
    auto f = std::make_unique<TFldData>(Objs, nullptr);
    if (e.Obj) f->Assign(*e.Obj);
    copy->Fields.Add(e.Name, std::move(f));
  }
  copy->SetName(name);
  return copy;
}

void TMySQLParser::CopyKeys(const std::string& from, const std::string& to) {
  if (!Objs) return;
  // CREATE TABLE ... LIKE takes the indexes, the primary key and the checks,
  // not the foreign keys.
  std::vector<TIdxData*> indexes;
  for (TDbObj* o : Objs->ObjectsOnTable(olIdx, from))
    if (auto* i = o->As<TIdxData>()) indexes.push_back(i);
  // In the order they were made, which the server keeps.
  std::stable_sort(indexes.begin(), indexes.end(),
                   [](const TIdxData* a, const TIdxData* b) { return a->Sequence < b->Sequence; });
  for (TIdxData* i : indexes) AddIndex(CopyIndex(*i, to, i->Name));
  for (TDbObj* o : std::vector<TDbObj*>(Objs->ObjectsOnTable(olCtr, from))) {
    auto* c = o->As<TCtrData>();
    if (!c || (c->ConstraintType != ctPrimaryKey && c->ConstraintType != ctCheck)) continue;
    auto copy = std::make_unique<TCtrData>(Objs);
    copy->SetConstraintType(c->ConstraintType);
    copy->SetTableName(to);
    for (const auto& e : c->Fields) {
      auto f = std::make_unique<TFldData>(Objs, nullptr);
      if (e.Obj) f->Assign(*e.Obj);
      copy->Fields.Add(e.Name, std::move(f));
    }
    if (c->ConstraintType == ctCheck) {
      copy->SetName(c->Name);
      copy->SetBody(c->Body);
    }
    AddObject(copy, true);
  }
}

void TMySQLParser::SkipTableElement() {
  int depth = 0;
  for (; Token != tkTerm && Token != tkEOF; NextToken()) {
    if (Token == tkLParen) {
      ++depth;
    } else if (Token == tkRParen) {
      if (depth == 0) return;
      --depth;
    } else if (Token == tkComma && depth == 0) {
      return;
    }
  }
}

void TMySQLParser::ParseTableElement(TTblData* table) {
  const std::string& tableName = table->Name;
  if (Token == myCONSTRAINT) {
    NextToken();
    const bool ifNotExists = SkipIfNotExists();
    std::string ctrName;
    if (IsName() && Token != myPRIMARY && Token != myUNIQUE && Token != myFOREIGN &&
        !IsKw("CHECK")) {
      ctrName = TokenText;
      NextToken();
    }
    // ADD CONSTRAINT IF NOT EXISTS of a name the table has: the server keeps that one.
    if (ifNotExists && Objs &&
        (Objs->FindConstraint(tableName + "." + ctrName) || Objs->FindIndex(tableName + "." + ctrName))) {
      SkipTableElement();
      return;
    }
    ParseTableKey(table, tableName, ctrName);
    return;
  }
  if (Token == myPRIMARY || Token == myUNIQUE || Token == myKEY || Token == myINDEX ||
      Token == myFULLTEXT || Token == mySPATIAL || Token == myFOREIGN || IsKw("CHECK")) {
    ParseTableKey(table, tableName, std::string());
    return;
  }
  if (IsKw("PERIOD")) {
    ParsePeriod(table);
    return;
  }
  if (!IsName()) {
    Check(tkIdent);
    return;
  }
  std::unique_ptr<TFldData> field = ParseColumnDef(table, table);
  if (!field) return;
  if (table->FindField(field->Name)) {
    Error("Duplicate column name: " + field->Name);
    return;
  }
  table->AddField(std::move(field));
}

void TMySQLParser::ParsePeriod(TTblData* table) {
  // PERIOD FOR SYSTEM_TIME (start, end) names the ROW START and ROW END
  // columns; the columns say as much, so the clause only has to agree.
  NextToken();
  if (!CheckWord("FOR")) return;
  NextToken();
  const bool systemTime = IsKw("SYSTEM_TIME");
  if (!Check(tkIdent)) return;
  NextToken();
  if (!CheckNext(tkLParen)) return;
  std::string ends[2];
  for (int i = 0; i < 2; ++i) {
    if (i && !CheckNext(tkComma)) return;
    if (!Check(tkIdent)) return;
    ends[i] = TokenText;
    NextToken();
  }
  if (!CheckNext(tkRParen)) return;
  if (!systemTime) {
    Error("Application-time periods (PERIOD FOR name) are not supported");
    return;
  }
  const TFldData* start = table->FindField(ends[0]);
  const TFldData* end = table->FindField(ends[1]);
  if (!start || start->Ext().RowPeriod != rpStart || !end || end->Ext().RowPeriod != rpEnd)
    Error("PERIOD FOR SYSTEM_TIME (" + ends[0] + ", " + ends[1] +
          ") must name a ROW START and a ROW END column of the table");
}

std::unique_ptr<TFldData> TMySQLParser::ParseColumnDef(TTblData* table, TDbObj* owner) {
  if (!Check(tkIdent)) return nullptr;
  auto field = std::make_unique<TFldData>(Objs, owner);
  field->SetName(TokenText);
  if (table) field->TableName = table->Name;
  NextToken();
  ParseColumnType(field.get());
  if (StmtErrors > 0) return nullptr;
  ParseColumnAttributes(field.get(), table);
  if (StmtErrors > 0) return nullptr;
  return field;
}

// ---- Column types -----------------------------------------------------------------

namespace {

struct TTypeWord {
  const char* Word;
  uint8_t Type;
};
// Type words that are no keywords of the parser.
constexpr TTypeWord WordTypes[] = {
    {"BOOLEAN", dtTinyInt},  {"CURVE", dtCurve},
    {"FIXED", dtDecimal},    {"GEOMETRY", dtGeometry},
    {"GEOMETRYCOLLECTION", dtGeometryCollection},
    {"INT1", dtTinyInt},     {"INT2", dtSmallInt},
    {"INT3", dtMediumInt},   {"INT4", dtInteger},
    {"INT8", dtBigInt},      {"LINESTRING", dtLineString},
    {"MIDDLEINT", dtMediumInt}, {"MULTICURVE", dtMultiCurve},
    {"MULTILINESTRING", dtMultiLineString}, {"MULTIPOINT", dtMultiPoint},
    {"MULTIPOLYGON", dtMultiPolygon}, {"MULTISURFACE", dtMultiSurface},
    {"NCHAR", dtChar},       {"NVARCHAR", dtVarchar},
    {"FLOAT4", dtFloat},     {"FLOAT8", dtDouble},
    {"POINT", dtPoint},      {"POLYGON", dtPolygon},
    {"SURFACE", dtSurface},  {"TIMESTAMP", dtTimestamp},
};

}  // namespace

void TMySQLParser::ParseColumnType(TFldData* f) {
  const std::string word = UpperAscii(TokenText);
  bool national = false;
  bool past = false;  // the type's words are read already
  switch (Token) {
    case myTINYINT: f->DataType = dtTinyInt; if (SameTextAscii(word, "BOOL")) f->Precision = 1; break;
    case mySMALLINT: f->DataType = dtSmallInt; break;
    case myMEDIUMINT: f->DataType = dtMediumInt; break;
    case myINTEGER: f->DataType = dtInteger; break;
    case myBIGINT: f->DataType = dtBigInt; break;
    case myREAL: f->DataType = dtDouble; break;
    case myFLOAT: f->DataType = dtFloat; break;
    case myDOUBLE: f->DataType = dtDouble; break;
    case myDECIMAL:
    case myNUMERIC: f->DataType = dtDecimal; break;
    case myCHAR: f->DataType = dtChar; break;
    case myNATIONAL: national = true; break;
    case myVARCHAR: f->DataType = dtVarchar; break;
    case myDATE: f->DataType = dtDate; break;
    case myTIME: f->DataType = dtTime; break;
    case myDATETIME: f->DataType = dtDateTime; break;
    case myYEAR: f->DataType = dtYear; break;
    case myTINYBLOB: f->DataType = dtTinyBlob; break;
    case myBLOB: f->DataType = dtBlob; break;
    case myMEDIUMBLOB: f->DataType = dtMediumBlob; break;
    case myLONGBLOB: f->DataType = dtLongBlob; break;
    case myTINYTEXT: f->DataType = dtTinyText; break;
    case myTEXT: f->DataType = dtText; break;
    case myMEDIUMTEXT: f->DataType = dtMediumText; break;
    case myLONGTEXT: f->DataType = dtLongText; break;
    case myBINARY: f->DataType = dtBinary; break;
    case myVARBINARY: f->DataType = dtVarBinary; break;
    case myENUM: f->DataType = dtEnum; break;
    case mySET: f->DataType = dtSet; break;
    case myBIT: f->DataType = dtBit; break;
    default: {
      if (Token == tkIdent && !IdentQuoted) {
        if (word == "BOOLEAN") {
          f->DataType = dtTinyInt;
          f->Precision = 1;
          break;
        }
        if (word == "SERIAL") {
          // BIGINT UNSIGNED NOT NULL AUTO_INCREMENT UNIQUE
          f->DataType = dtBigInt;
          f->Unsigned = true;
          f->Nullable = false;
          f->AutoIncrement = true;
          f->MutExt().KeyName = "UNIQUE";
          break;
        }
        if (word == "UUID" || word == "INET6" || word == "INET4") {
          // MariaDB's types of their own, written in lower case.
          f->DataType = dtDomain;
          f->DomainName = LowerAscii(word);
          break;
        }
        if (word == "JSON") {
          // MariaDB keeps JSON as LONGTEXT with a validity check.
          f->DataType = dtLongText;
          f->CharacterSet = "utf8mb4";
          f->Collation = "utf8mb4_bin";
          f->CheckExpression = "(json_valid(" + QuoteWith(f->Name, '`', '`') + "))";
          break;
        }
        if (word == "LONG") {
          NextToken();
          if (Token == myVARBINARY || Token == myBLOB) {
            f->DataType = dtMediumBlob;
          } else {
            if (Token == myVARCHAR || Token == myCHAR) {
              if (Token == myCHAR) NextToken();  // LONG CHAR VARYING
            } else {
              f->DataType = dtMediumText;  // LONG alone
              past = true;
              break;
            }
            f->DataType = dtMediumText;
          }
          break;
        }
        bool found = false;
        for (const TTypeWord& t : WordTypes)
          if (word == t.Word) {
            f->DataType = t.Type;
            found = true;
          }
        if (found) break;
      }
      Error("Invalid field-type: " + f->GetDisplayName() + " " + word);
      return;
    }
  }
  if (!past) NextToken();
  // NCHAR, NVARCHAR and NATIONAL CHAR are character types in utf8mb3.
  if (national || word == "NCHAR" || word == "NVARCHAR") f->CharacterSet = ServerCharsetName("utf8");
  if (national) {
    if (Token == myVARCHAR)
      f->DataType = dtVarchar;
    else if (Token == myCHAR)
      f->DataType = dtChar;
    else {
      Error("Must be: CHAR");
      return;
    }
    NextToken();
  }
  if (f->DataType == dtDouble && Token == myPRECISION) NextToken();
  if (f->DataType == dtChar && IsKw("VARYING")) {
    f->DataType = dtVarchar;
    NextToken();
  }
  if (f->DataType == dtEnum || f->DataType == dtSet) {
    ParseEnumValues(f);
    if (StmtErrors > 0) return;
  } else if (Token == tkLParen) {
    NextToken();
    if (!CheckSize()) return;
    const int32_t n = IntValue;
    int32_t m = -1;
    NextToken();
    if (Token == tkComma) {
      NextToken();
      if (!CheckSize()) return;
      m = IntValue;
      NextToken();
    }
    if (!CheckNext(tkRParen)) return;
    switch (f->DataType) {
      case dtChar: case dtVarchar: case dtBinary: case dtVarBinary:
      case dtText: case dtBlob:
        f->Length = n;
        break;
      default:
        f->Precision = n;
        if (m >= 0) f->Scale = m;
        break;
    }
    // BLOB(n) is the smallest type that holds n bytes; TEXT(n) keeps n until
    // the column's character set is known.
    if (f->DataType == dtBlob) {
      f->DataType = SizedLobType(n, false);
      f->Length = 0;
    }
  }
  // Attributes of the type, in any order.
  for (;;) {
    if (Token == myUNSIGNED) {
      f->Unsigned = true;
    } else if (IsKw("SIGNED")) {
    } else if (Token == myZEROFILL) {
      f->Zerofill = true;
      f->Unsigned = true;
    } else if (Token == myBINARY) {
      f->Binary = true;
    } else if (IsKw("ASCII")) {
      f->CharacterSet = "latin1";
    } else if (IsKw("UNICODE")) {
      f->CharacterSet = "ucs2";
    } else if (IsKw("BYTE")) {
    } else if (IsKw("COMPRESSED")) {
      // MariaDB: COMPRESSED or COMPRESSED=zlib, the only method.
      f->MutExt().Compressed = true;
      NextToken();
      if (Token != tkEqual) continue;
      NextToken();  // the method, passed by the loop
    } else if (Token == myCHARACTER || IsKw("CHARSET")) {
      if (Token == myCHARACTER && !NextCheck(mySET)) return;
      NextToken();
      f->CharacterSet = ServerCharsetName(Token == tkString ? LiteralText : TokenText);
    } else if (Token == myCOLLATE) {
      NextToken();
      f->Collation = ServerCharsetName(Token == tkString ? LiteralText : TokenText);
    } else {
      break;
    }
    NextToken();
  }
  // What the server fills in for a type written without its size.
  if (IsIntegerType(f->DataType) && f->Precision == 0)
    f->Precision = DefaultDisplayWidth(f->DataType, f->Unsigned);
  if (f->DataType == dtDecimal && f->Precision == 0) f->Precision = 10;
  if (f->DataType == dtYear && f->Precision == 0) f->Precision = 4;
  if (f->DataType == dtBit && f->Precision == 0) f->Precision = 1;
  if ((f->DataType == dtChar || f->DataType == dtBinary) && f->Length == 0) f->Length = 1;
  if (f->DataType == dtFloat && f->Precision > 0 && f->Scale == 0 && f->Precision <= 53) {
    // FLOAT(p) is FLOAT up to 24 and DOUBLE above.
    if (f->Precision > 24) f->DataType = dtDouble;
    f->Precision = 0;
  }
  // CHAR ... BINARY is the binary collation of the column's set; without a set
  // of its own that is the table's, known once its options are read.
  if (!f->CharacterSet.empty()) ResolveCharsetDependentType(f, f->CharacterSet);
  if (Objs && Objs->MySQLServerOptions->SQLServerVersion != st_MariaDB_10x &&
      f->DataType == dtLongText && f->CheckExpression.str().rfind("(json_valid(", 0) == 0) {
    // MySQL knows JSON as a type of its own.
    f->DataType = dtDomain;
    f->DomainName = "json";
    f->CharacterSet.clear();
    f->Collation.clear();
    f->CheckExpression.clear();
  }
}

void TMySQLParser::ParseEnumValues(TFldData* f) {
  if (!CheckNext(tkLParen)) return;
  for (;;) {
    if (Token == myCharsetIntroducer) NextToken();
    if (!Check(tkString)) return;
    // The server drops the trailing blanks of a member.
    std::string member = LiteralText;
    while (!member.empty() && member.back() == ' ') member.pop_back();
    f->MutExt().EnumValues.push_back(QuoteLiteral(member, srvMySQL));
    NextToken();
    if (Token != tkComma) break;
    NextToken();
  }
  CheckNext(tkRParen);
}

// ---- Column attributes ------------------------------------------------------------

namespace {

// The server writes the sequence of nextval(s) with its database, `db`.`s`;
// the model, like every name it reads, keeps the sequence's own name alone.
std::string WithoutSequenceSchemas(std::string value) {
  for (const char* fn : {"nextval(`", "lastval(`", "setval(`"}) {
    const size_t len = std::char_traits<char>::length(fn);
    for (size_t at = 0; (at = value.find(fn, at)) != std::string::npos;) {
      const size_t open = at + len - 1;
      const size_t close = value.find('`', open + 1);
      if (close != std::string::npos && close + 2 < value.size() && value[close + 1] == '.' &&
          value[close + 2] == '`')
        value.erase(open, close + 2 - open);
      at = open + 1;
    }
  }
  return value;
}

}  // namespace

namespace {

// NEXT VALUE FOR s and PREVIOUS VALUE FOR s, as the server writes them:
// nextval(s) and lastval(s).
std::string WithSequenceCalls(std::string_view text) {
  std::vector<std::pair<size_t, size_t>> spans;
  const std::vector<TExprTok> toks = ExpressionTokens(text, &spans);
  auto word = [&](size_t k, const char* w) {
    return k < toks.size() && SameTextAscii(std::string(text.substr(spans[k].first, spans[k].second - spans[k].first)), w);
  };
  std::string out;
  size_t copied = 0;
  for (size_t k = 0; k + 3 < toks.size(); ++k) {
    const bool next = word(k, "NEXT");
    if (!(next || word(k, "PREVIOUS")) || !word(k + 1, "VALUE") || !word(k + 2, "FOR") ||
        toks[k + 3].Kind != 'i')
      continue;
    size_t last = k + 3;
    // A sequence named with its database: db.s
    while (last + 2 < toks.size() && toks[last + 1].Text == "." && toks[last + 2].Kind == 'i') last += 2;
    out.append(text.substr(copied, spans[k].first - copied));
    out += next ? "nextval(" : "lastval(";
    out.append(text.substr(spans[k + 3].first, spans[last].second - spans[k + 3].first));
    out += ")";
    copied = spans[last].second;
    k = last;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

namespace {

// A SET value as the server keeps it, as a literal: the members it names in
// the order the type lists them (`members`, as literals), each once. A
// value that names something else stays as it is.
std::string SetLiteralInMemberOrder(const std::string& value, const TStringList& members) {
  std::vector<bool> named(members.size(), false);
  for (size_t start = 0;;) {
    const size_t end = std::min(value.find(',', start), value.size());
    const std::string part = QuoteLiteral(value.substr(start, end - start), srvMySQL);
    size_t k = 0;
    while (k < members.size() && !SameTextAscii(members[k], part)) ++k;
    if (k == members.size()) return QuoteLiteral(value, srvMySQL);
    named[k] = true;
    if (end == value.size()) break;
    start = end + 1;
  }
  // Each member literal is quoted whole: its inside is the member escaped.
  std::string ordered;
  for (size_t k = 0; k < members.size(); ++k)
    if (named[k]) ordered += (ordered.empty() ? "" : ",") + members[k].substr(1, members[k].size() - 2);
  return "'" + ordered + "'";
}

}  // namespace

std::string TMySQLParser::ParseDefaultValue(TFldData* f) {
  const int start = TokenStart;
  std::string value;
  // A number as the server keeps it for the column's type.
  auto numberDefault = [f](const std::string& num) {
    if (IsNumericType(f->DataType)) return ServerLiteralDefault(NormalizeNumber(num, *f), *f);
    if (f->DataType == dtBit || f->DataType == dtYear) return ServerLiteralDefault(num, *f);
    return ServerLiteralDefault(QuoteLiteral(num, srvMySQL), *f);  // a number for a string or date column
  };
  if (Token == tkLParen) {
    // An expression default: the server writes a name, a literal or a call
    // without the parentheses around it, and any other expression in them
    // (which an ALTER TABLE needs as well). A number, -(-1) too, is a
    // literal default.
    value = MySQLCanonicalExpression(WithSequenceCalls(InnerText(ReadParenthesizedText())));
    const std::vector<TExprTok> toks = ExpressionTokens(value);
    const bool negative = toks.size() == 2 && toks[0].Text == "-" && toks[1].Kind == 'n';
    if ((negative || toks.size() == 1) && IsDecimalNumber(toks.back()))
      value = numberDefault(value);
    else if (!negative && !IsOneTerm(toks, 0, toks.size()))
      value = "(" + value + ")";
  } else if (Token == myNULL) {
    NextToken();
    return std::string();
  } else if (Token == tkString || Token == myCharsetIntroducer) {
    if (Token == myCharsetIntroducer) NextToken();
    if (!Check(tkString)) return std::string();
    std::string lit = LiteralText;
    NextToken();
    // Adjacent literals are one string.
    while (Token == tkString) {
      lit += LiteralText;
      NextToken();
    }
    if (IsNumericType(f->DataType) && !lit.empty()) {
      const std::string num = NormalizeNumber(TrimCopy(lit), *f);
      value = num != TrimCopy(lit) || num.find_first_not_of("-0123456789.") == std::string::npos
                  ? num
                  : QuoteLiteral(lit, srvMySQL);
    } else if (f->DataType == dtSet) {
      value = SetLiteralInMemberOrder(lit, f->Ext().EnumValues);
    } else {
      value = QuoteLiteral(lit, srvMySQL);
    }
    value = ServerLiteralDefault(value, *f);
  } else if (Token == tkInteger || Token == tkFloat || Token == tkMinus || Token == tkPlus) {
    std::string sign;
    if (Token == tkMinus || Token == tkPlus) {
      sign = Token == tkMinus ? "-" : "";
      NextToken();
      if (Token != tkInteger && Token != tkFloat) {
        Error("DEFAUT " + sign + TokenText + " error...");
        return std::string();
      }
    }
    const std::string num = sign + LiteralText;
    NextToken();
    value = numberDefault(num);
  } else if (IsName() || Token == tkIdent) {
    std::string w = TokenText;
    const bool quoted = IdentQuoted;
    NextToken();
    if (!quoted && (SameTextAscii(w, "b") || SameTextAscii(w, "x")) && Token == tkString &&
        TokenStart == start + 1) {
      // b'0101' and x'1F'
      value = ServerLiteralDefault(LowerAscii(w) + QuoteLiteral(LiteralText, srvMySQL), *f);
      NextToken();
    } else if (!quoted && (SameTextAscii(w, "TRUE") || SameTextAscii(w, "FALSE"))) {
      value = SameTextAscii(w, "TRUE") ? "1" : "0";
    } else if (!quoted && (SameTextAscii(w, "NEXT") || SameTextAscii(w, "PREVIOUS")) &&
               IsKw("VALUE")) {
      // NEXT VALUE FOR s is what the server writes as nextval(s).
      NextToken();
      if (!CheckWord("FOR")) return std::string();
      NextToken();
      const std::string seq = ReadName();
      if (seq.empty()) return std::string();
      value = (SameTextAscii(w, "NEXT") ? "nextval(" : "lastval(") + QuoteMySQLName(seq) + ")";
    } else {
      int end = TokenStart;
      if (Token == tkLParen) {
        ReadParenthesizedText();
        end = TokenStart;
      }
      value = MySQLCanonicalExpression(SourceCopy(start, end - start));
    }
  } else {
    Error("DEFAUT " + TokenText + " error...");
    return std::string();
  }
  return WithoutSequenceSchemas(value);
}

void TMySQLParser::ParseColumnAttributes(TFldData* f, TTblData* table) {
  const std::string tableName = table ? table->Name : std::string();
  std::string defaultValue, onUpdate;
  bool hasDefault = false;
  for (;;) {
    if (Token == myNOT) {
      NextToken();
      if (!Check(myNULL)) return;
      f->Nullable = false;
      NextToken();
    } else if (Token == myNULL) {
      NextToken();
    } else if (Token == myDEFAULT) {
      NextToken();
      defaultValue = ParseDefaultValue(f);
      hasDefault = true;
      if (StmtErrors > 0) return;
    } else if (Token == myON) {
      NextToken();
      if (!Check(myUPDATE)) return;
      NextToken();
      onUpdate = ParseDefaultValue(f);
      if (StmtErrors > 0) return;
    } else if (IsKw("AUTO_INCREMENT")) {
      f->AutoIncrement = true;
      NextToken();
    } else if (IsKw("INVISIBLE")) {
      f->MutExt().Invisible = true;
      NextToken();
    } else if (IsKw("VISIBLE")) {
      NextToken();
    } else if (IsKw("COMMENT")) {
      NextToken();
      if (!Check(tkString)) return;
      f->Description = CommentAsStored(LiteralText);
      NextToken();
    } else if (Token == myCOLLATE) {
      NextToken();
      f->Collation = ServerCharsetName(Token == tkString ? LiteralText : TokenText);
      NextToken();
    } else if (Token == myCHARACTER || IsKw("CHARSET")) {
      if (Token == myCHARACTER && !NextCheck(mySET)) return;
      NextToken();
      f->CharacterSet = ServerCharsetName(Token == tkString ? LiteralText : TokenText);
      NextToken();
    } else if (IsKw("REF_SYSTEM_ID")) {
      // REF_SYSTEM_ID = n of a spatial column: neither SHOW CREATE TABLE nor
      // the dump writes it (only information_schema.GEOMETRY_COLUMNS has it),
      // so a script that names it is read as its dump shows it.
      NextToken();
      if (Token == tkEqual) NextToken();
      if (!Check(tkInteger)) return;
      NextToken();
    } else if (IsKw("GENERATED") || Token == myAS) {
      if (Token != myAS) {
        NextToken();
        if (!CheckWord("ALWAYS")) return;
        NextToken();
        if (!Check(myAS)) return;
      }
      NextToken();
      if (IsKw("ROW")) {
        // AS ROW START / ROW END: the server keeps the column itself.
        NextToken();
        if (IsKw("START"))
          f->MutExt().RowPeriod = rpStart;
        else if (IsKw("END"))
          f->MutExt().RowPeriod = rpEnd;
        else {
          Error("ROW START or ROW END expected after AS ROW");
          return;
        }
        NextToken();
        continue;
      }
      const std::string expr = ReadParenthesizedText();
      if (StmtErrors > 0) return;
      f->SetBody("(" + MySQLCanonicalExpression(InnerText(expr)) + ")");
      f->MutExt().Persisted = false;
      if (IsKw("STORED") || IsKw("PERSISTENT")) {
        f->MutExt().Persisted = true;
        NextToken();
      } else if (IsKw("VIRTUAL")) {
        NextToken();
      }
    } else if (Token == myUNIQUE || (Token == myPRIMARY) || Token == myKEY) {
      const bool primary = Token == myPRIMARY || Token == myKEY;
      NextToken();
      if (Token == myKEY) NextToken();
      if (primary) {
        auto pk = std::make_unique<TCtrData>(Objs);
        pk->SetConstraintType(ctPrimaryKey);
        pk->SetTableName(tableName);
        auto col = std::make_unique<TFldData>(Objs, nullptr);
        col->SetName(f->Name);
        pk->Fields.Add(f->Name, std::move(col));
        AppendRowEnd(pk->Fields, RowStartColumn, RowEndColumn);
        f->Nullable = false;
        if (LogWanted()) DoLog("Primary Key: " + tableName + "(" + f->Name + ")");
        AddObject(pk, true);
      } else {
        f->MutExt().KeyName = "UNIQUE";
      }
    } else if (IsKw("CHECK") || Token == myCONSTRAINT) {
      if (Token == myCONSTRAINT) {
        NextToken();
        if (IsName() && !IsKw("CHECK")) NextToken();  // a column check keeps no name
        if (!CheckWord("CHECK")) return;
      }
      NextToken();
      const std::string expr = ReadParenthesizedText();
      if (StmtErrors > 0) return;
      f->CheckExpression = "(" + MySQLCanonicalExpression(InnerText(expr)) + ")";
    } else if (Token == myREFERENCES) {
      auto fk = std::make_unique<TCtrData>(Objs);
      fk->SetConstraintType(ctForeignKey);
      fk->SetTableName(tableName);
      auto col = std::make_unique<TFldData>(Objs, nullptr);
      col->SetName(f->Name);
      fk->Fields.Add(f->Name, std::move(col));
      ParseReferences(fk.get());
      if (StmtErrors > 0) return;
      // A column's REFERENCES clause is taken by MariaDB as a foreign key.
      if (Objs && Objs->MySQLServerOptions->SQLServerVersion == st_MariaDB_10x) {
        fk->SetName(UnnamedForeignKeyName(tableName));
        PendingForeignKeys().push_back({tableName, std::string(), {f->Name}, ++IndexCount});
        AddObject(fk, true);
      }
    } else if (IsKw("COLUMN_FORMAT") || IsKw("STORAGE")) {
      NextToken();
      NextToken();
    } else if (IsKw("SRID")) {
      NextToken();
      NextToken();
    } else if (IsKw("WITH") || IsKw("WITHOUT")) {
      // WITH[OUT] SYSTEM VERSIONING: a column WITH it versions its table,
      // which FinishVersioning settles once the table is read.
      const bool with = IsKw("WITH");
      NextToken();
      if (!CheckWord("SYSTEM")) return;
      NextToken();
      if (!CheckWord("VERSIONING")) return;
      NextToken();
      f->MutExt().WithoutVersioning = !with;
      if (with) VersionedColumns.push_back(f->Name);
    } else {
      break;
    }
  }
  // The servers make an AUTO_INCREMENT column NOT NULL, even one declared NULL.
  if (f->AutoIncrement) f->Nullable = false;
  if (!hasDefault || defaultValue.empty()) defaultValue.clear();
  if (!onUpdate.empty() && defaultValue.empty()) {
    // A column updated ON UPDATE without a DEFAULT: the server gives it NULL,
    // or the zero date and time when it is NOT NULL (with the column's
    // fractional digits), and writes that default in its DDL.
    defaultValue = f->Nullable ? "NULL" : ServerLiteralDefault("'0000-00-00 00:00:00'", *f);
  }
  if (!onUpdate.empty()) {
    defaultValue += (defaultValue.empty() ? "ON UPDATE " : " ON UPDATE ") + onUpdate;
  }
  f->DefaultValue = defaultValue;
  if (f->Ext().KeyName == "UNIQUE") {
    f->MutExt().KeyName.clear();
    if (table) {
      auto idx = std::make_unique<TIdxData>(Objs);
      idx->Unique = true;
      idx->TableName = tableName;
      auto col = std::make_unique<TFldData>(Objs, nullptr);
      col->SetName(f->Name);
      idx->Fields.Add(f->Name, std::move(col));
      AddIndex(std::move(idx));
    }
  }
}

// ---- Keys and constraints ---------------------------------------------------------

void TMySQLParser::ParseKeyColumns(TNamedObjList<TFldData>& list) {
  if (!CheckNext(tkLParen)) return;
  for (;;) {
    if (Token == tkLParen) {
      // A functional key part: kept by its expression text.
      const std::string expr = ReadParenthesizedText();
      auto f = std::make_unique<TFldData>(Objs, nullptr);
      f->SetName(expr);
      list.Add(expr, std::move(f));
    } else {
      if (!Check(tkIdent)) return;
      auto f = std::make_unique<TFldData>(Objs, nullptr);
      f->SetName(TokenText);
      const std::string name = TokenText;
      NextToken();
      if (Token == tkLParen) {
        if (!NextCheck(tkInteger)) return;
        f->Length = IntValue;
        NextToken();
        if (!CheckNext(tkRParen)) return;
      }
      if (IsKw("DESC")) {
        f->SortOrder = 2;
        NextToken();
      } else if (IsKw("ASC")) {
        NextToken();
      }
      list.Add(name, std::move(f));
    }
    if (Token != tkComma) break;
    NextToken();
  }
  CheckNext(tkRParen);
}

void TMySQLParser::ParseIndexOptions(TIdxData* index) {
  for (;;) {
    if (IsKw("USING") || IsKw("TYPE")) {
      NextToken();
      const std::string method = UpperAscii(TokenText);
      if (method != "BTREE" && method != "HASH" && method != "RTREE") {
        Error("Must be: BTREE/HASH");
        return;
      }
      if (index) index->MySQLOptions.Mut().Method = method;
      NextToken();
    } else if (IsKw("COMMENT")) {
      NextToken();
      if (!Check(tkString)) return;
      if (index) index->Description = CommentAsStored(LiteralText);
      NextToken();
    } else if (IsKw("KEY_BLOCK_SIZE")) {
      NextToken();
      if (Token == tkEqual) NextToken();
      if (!Check(tkInteger)) return;
      if (index) index->MySQLOptions.Mut().KeyBlockSize = IntValue;
      NextToken();
    } else if (IsKw("WITH")) {
      NextToken();
      if (!CheckWord("PARSER")) return;
      NextToken();
      if (index) {
        index->FullTextOptions.Mut().Parser = TokenText;
      }
      NextToken();
    } else if (IsKw("VISIBLE") || IsKw("INVISIBLE") || IsKw("IGNORED")) {
      if (index) index->MySQLOptions.Mut().Ignored = IsKw("IGNORED");
      NextToken();
    } else if (Token == myNOT) {
      NextToken();
      if (!CheckWord("IGNORED")) return;
      if (index) index->MySQLOptions.Mut().Ignored = false;
      NextToken();
    } else if (IsKw("CLUSTERING")) {
      NextToken();
      if (Token == tkEqual) NextToken();
      NextToken();
    } else {
      return;
    }
  }
}

void TMySQLParser::ParseTableKey(TTblData* table, const std::string& tableName,
                                 const std::string& ctrName) {
  if (Token == myPRIMARY) {
    NextToken();
    if (!CheckNext(myKEY)) return;
    auto pk = std::make_unique<TCtrData>(Objs);
    pk->SetConstraintType(ctPrimaryKey);
    pk->SetTableName(tableName);
    auto scratch = std::make_unique<TIdxData>(Objs);
    ParseIndexOptions(scratch.get());
    ParseKeyColumns(pk->Fields);
    ParseIndexOptions(scratch.get());
    if (StmtErrors > 0) return;
    pk->IndexOptions.Mut().KeyBlockSize = scratch->MySQLOptions->KeyBlockSize;
    pk->IndexOptions.Mut().Method = scratch->MySQLOptions->Method;
    AppendRowEnd(pk->Fields, RowStartColumn, RowEndColumn);
    if (table) MakePrimaryKeyColumnsNotNull(*table, *pk);
    if (LogWanted()) DoLog("Primary Key: " + pk->GetCreateSQL());
    DropCoveredImpliedIndexes(tableName, pk->Fields);
    AddObject(pk, true);
    return;
  }
  if (Token == myFOREIGN) return ParseForeignKey(tableName, ctrName);
  if (IsKw("CHECK")) return ParseCheck(tableName, ctrName);
  auto idx = std::make_unique<TIdxData>(Objs);
  idx->TableName = tableName;
  if (Token == myUNIQUE) {
    idx->Unique = true;
    NextToken();
  } else if (Token == myFULLTEXT) {
    idx->Fulltext = true;
    NextToken();
  } else if (Token == mySPATIAL) {
    idx->Spatial = true;
    NextToken();
  }
  if (Token == myKEY || Token == myINDEX) NextToken();
  const bool ifNotExists = SkipIfNotExists();
  std::string name = ctrName;
  if (Token != tkLParen && IsName() && !IsKw("USING") && !IsKw("TYPE")) {
    name = TokenText;
    NextToken();
  }
  ParseIndexOptions(idx.get());
  ParseKeyColumns(idx->Fields);
  ParseIndexOptions(idx.get());
  if (StmtErrors > 0) return;
  if (ifNotExists && Objs && Objs->FindIndex(tableName + "." + name)) return;  // the index there stays
  if (!name.empty()) idx->SetName(name);
  AddIndex(std::move(idx));
}

void TMySQLParser::ParseReferences(TCtrData* ctr) {
  if (!CheckNext(myREFERENCES)) return;
  const std::string ref = ReadName();
  if (ref.empty()) return;
  ctr->SetRefTableName(ref);
  if (Token == tkLParen) {
    ParseKeyColumns(ctr->RefFields);
  } else if (Objs) {
    // Without columns the key references the primary key.
    for (TDbObj* o : Objs->ObjectsOnTable(olCtr, ref))
      if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctPrimaryKey)
        for (int i = 0; i < c->Fields.Count(); ++i) {
          auto f = std::make_unique<TFldData>(Objs, nullptr);
          f->SetName(c->Fields.Names(i));
          ctr->RefFields.Add(c->Fields.Names(i), std::move(f));
        }
  }
  if (IsKw("MATCH")) {
    NextToken();
    NextToken();
  }
  while (Token == myON) {
    NextToken();
    uint8_t* rule = Token == myDELETE ? &ctr->OnDelete : Token == myUPDATE ? &ctr->OnUpdate : nullptr;
    if (!rule) {
      Error("Missing: UPDATE/DELETE");
      return;
    }
    NextToken();
    if (IsKw("NO")) {
      NextToken();
      if (!IsKw("ACTION")) {
        Error("Must be: ACTION");
        return;
      }
      // The server acts on NO ACTION as on RESTRICT but keeps and writes it.
      *rule = raNoAction;
    } else if (Token == myCASCADE) {
      *rule = raCascade;
    } else if (Token == myRESTRICT) {
      // RESTRICT is what a key without the clause does; the server writes neither.
      *rule = raNone;
    } else if (Token == mySET) {
      NextToken();
      if (Token == myDEFAULT) {
        *rule = raSetDefault;
      } else if (Token == myNULL) {
        *rule = raSetNull;
      } else {
        Error("Missing: DEFAULT/NULL");
        return;
      }
    } else {
      Error("Unknown action into UPDATE/DELETE rule.");
      return;
    }
    NextToken();
  }
}

void TMySQLParser::ParseForeignKey(const std::string& tableName, const std::string& ctrName) {
  if (!CheckNext(myFOREIGN) || !CheckNext(myKEY)) return;
  // FOREIGN KEY IF NOT EXISTS [name]: the server passes over a key whose name
  // (the one after FOREIGN KEY, else the constraint's) a foreign key of the
  // table has; a key named by neither is always added.
  const bool ifNotExists = SkipIfNotExists();
  std::string indexName;
  if (Token != tkLParen && IsName()) {
    indexName = TokenText;
    NextToken();
  }
  const std::string& checkedName = indexName.empty() ? ctrName : indexName;
  if (ifNotExists && !checkedName.empty() && Objs)
    if (auto* old = Objs->FindConstraint(tableName + "." + checkedName);
        old && old->ConstraintType == ctForeignKey) {
      SkipTableElement();
      return;
    }
  auto fk = std::make_unique<TCtrData>(Objs);
  fk->SetConstraintType(ctForeignKey);
  fk->SetTableName(tableName);
  ParseKeyColumns(fk->Fields);
  if (StmtErrors > 0) return;
  ParseReferences(fk.get());
  if (StmtErrors > 0) return;
  std::string name = ctrName.empty() ? indexName : ctrName;
  if (name.empty() && Objs) name = UnnamedForeignKeyName(tableName);
  fk->SetName(name);
  // The implied index takes the constraint's name before the key's own.
  TPendingForeignKey pending{tableName, ctrName.empty() ? indexName : ctrName, {}, ++IndexCount};
  for (int i = 0; i < fk->Fields.Count(); ++i) pending.Columns.push_back(fk->Fields.Names(i));
  PendingForeignKeys().push_back(std::move(pending));
  if (LogWanted()) DoLog("Foreign Key: " + fk->GetCreateSQL());
  RemoveObject(olCtr, tableName + "." + name);
  AddObject(fk, true);
}

void TMySQLParser::ParseCheck(const std::string& tableName, const std::string& ctrName) {
  NextToken();
  const std::string expr = ReadParenthesizedText();
  if (StmtErrors > 0) return;
  auto ctr = std::make_unique<TCtrData>(Objs);
  ctr->SetConstraintType(ctCheck);
  ctr->SetTableName(tableName);
  std::string name = ctrName;
  if (name.empty() && Objs) {
    int n = 1;
    while (Objs->FindConstraint(tableName + ".CONSTRAINT_" + std::to_string(n))) ++n;
    name = "CONSTRAINT_" + std::to_string(n);
  }
  ctr->SetName(name);
  ctr->SetBody("(" + MySQLCanonicalExpression(InnerText(expr)) + ")");
  RemoveObject(olCtr, tableName + "." + name);
  AddObject(ctr, true);
}

void TMySQLParser::ParseTableOptions(TTblData* table) {
  TMySQLTableOptions& o = table->MySQLOptions.Mut();
  for (;;) {
    if (Token == tkComma) {
      NextToken();
      continue;
    }
    if (Token == myDEFAULT) {
      NextToken();
      continue;
    }
    auto value = [&]() -> std::string {
      NextToken();
      if (Token == tkEqual) NextToken();
      std::string v = Token == tkString ? LiteralText : TokenText;
      if (Token == tkInteger || Token == tkFloat) v = LiteralText;
      NextToken();
      return v;
    };
    auto number = [&](int& target) {
      const std::string v = value();
      target = std::atoi(v.c_str());
    };
    if (IsKw("ENGINE") || IsKw("TYPE")) {
      o.Engine = ServerEngineName(value());
    } else if (Token == myCHARACTER) {
      if (!NextCheck(mySET)) return;
      o.DefaultCharset = ServerCharsetName(value());
    } else if (IsKw("CHARSET")) {
      o.DefaultCharset = ServerCharsetName(value());
    } else if (Token == myCOLLATE) {
      o.DefaultCollate = ServerCharsetName(value());
    } else if (IsKw("COMMENT")) {
      table->Description = CommentAsStored(value());
    } else if (IsKw("AUTO_INCREMENT")) {
      number(o.AutoIncrementStart);
    } else if (IsKw("ROW_FORMAT")) {
      o.RowFormat = UpperAscii(value());
      if (o.RowFormat == "DEFAULT") o.RowFormat.clear();
    } else if (IsKw("PACK_KEYS")) {
      o.PackKeys = UpperAscii(value());
      if (o.PackKeys == "DEFAULT") o.PackKeys.clear();
    } else if (IsKw("AVG_ROW_LENGTH")) {
      number(o.AvgRowLength);
    } else if (IsKw("CHECKSUM") || IsKw("TABLE_CHECKSUM")) {
      number(o.Checksum);
    } else if (IsKw("DELAY_KEY_WRITE")) {
      number(o.DelayKeyWrite);
    } else if (IsKw("KEY_BLOCK_SIZE")) {
      number(o.KeyBlockSize);
    } else if (IsKw("MAX_ROWS")) {
      number(o.MaxRows);
    } else if (IsKw("MIN_ROWS")) {
      number(o.MinRows);
    } else if (IsKw("INSERT_METHOD")) {
      o.InsertMethod = UpperAscii(value());
    } else if (IsKw("CONNECTION")) {
      o.Connection = value();
    } else if (IsKw("PASSWORD")) {
      o.Password = value();
    } else if (IsKw("DATA") || Token == myINDEX) {
      const bool data = Token != myINDEX;
      NextToken();
      if (!CheckWord("DIRECTORY")) return;
      (data ? o.DataDirectory : o.IndexDirectory) = value();
    } else if (std::string* sw = IsKw("PAGE_CHECKSUM")        ? &o.PageChecksum
                                 : IsKw("TRANSACTIONAL")      ? &o.Transactional
                                 : IsKw("STATS_PERSISTENT")   ? &o.StatsPersistent
                                 : IsKw("STATS_AUTO_RECALC")  ? &o.StatsAutoRecalc
                                 : IsKw("STATS_SAMPLE_PAGES") ? &o.StatsSamplePages
                                                              : nullptr) {
      // DEFAULT is the option left out.
      *sw = UpperAscii(value());
      if (*sw == "DEFAULT") sw->clear();
    } else if (std::string* attr = IsName() && SameTextAscii(TokenText, "PAGE_COMPRESSED")
                                       ? &o.PageCompressed
                                   : IsName() && SameTextAscii(TokenText, "PAGE_COMPRESSION_LEVEL")
                                       ? &o.PageCompressionLevel
                                       : nullptr) {
      // An engine attribute, which a dump writes as `name`='value': the
      // server keeps its name and its value as written; DEFAULT leaves it out.
      std::string& spelling =
          attr == &o.PageCompressed ? o.PageCompressedName : o.PageCompressionLevelName;
      spelling = TokenText == UpperAscii(TokenText) ? std::string() : TokenText;
      *attr = value();
      if (SameTextAscii(*attr, "DEFAULT")) {
        attr->clear();
        spelling.clear();
      }
    } else if (IsKw("ENCRYPTED") ||
               IsKw("ENCRYPTION") || IsKw("ENCRYPTION_KEY_ID") || IsKw("COMPRESSION") || IsKw("TABLESPACE") ||
               IsKw("SEQUENCE") || IsKw("IETF_QUOTES") || IsKw("STORAGE")) {
      value();
    } else if (IsKw("UNION")) {
      NextToken();
      if (Token == tkEqual) NextToken();
      ReadParenthesizedText();
    } else if (IsKw("WITH")) {
      NextToken();
      if (!CheckWord("SYSTEM")) return;
      NextToken();
      if (!CheckWord("VERSIONING")) return;
      NextToken();
      o.SystemVersioned = true;
    } else {
      return;
    }
  }
}

void TMySQLParser::ParseCreateIndex(bool unique, bool fulltext, bool spatial) {
  NextToken();  // INDEX
  const bool ifNotExists = SkipIfNotExists();
  if (!Check(tkIdent)) return;
  const std::string name = TokenText;
  NextToken();
  auto idx = std::make_unique<TIdxData>(Objs);
  idx->Unique = unique;
  idx->Fulltext = fulltext;
  idx->Spatial = spatial;
  idx->SetName(name);
  ParseIndexOptions(idx.get());
  if (!CheckNext(myON)) return;
  idx->TableName = ReadName();
  if (idx->TableName.empty()) return;
  ParseIndexOptions(idx.get());
  ParseKeyColumns(idx->Fields);
  ParseIndexOptions(idx.get());
  // ALGORITHM= and LOCK= say how, not what.
  while (IsKw("ALGORITHM") || Token == tkIdent) {
    if (!IsKw("ALGORITHM") && !IsKw("LOCK")) break;
    NextToken();
    if (Token == tkEqual) NextToken();
    NextToken();
  }
  if (StmtErrors > 0) return;
  StatementFound(skStatement, name);
  if (ifNotExists && Objs && Objs->FindIndex(idx->TableName + "." + name)) return;  // the earlier index stays
  if (const TTblData* table = FindTable(idx->TableName);
      table && idx->MySQLOptions->KeyBlockSize <= 0)
    idx->MySQLOptions.Mut().KeyBlockSize = table->MySQLOptions->KeyBlockSize;
  AddIndex(std::move(idx));
}

// ---- ALTER ------------------------------------------------------------------------

void TMySQLParser::ParseAlter() {
  NextToken();
  if (IsKw("ONLINE") || IsKw("IGNORE")) NextToken();
  if (Token == myTABLE) return ParseAlterTable();
  std::string algorithm, security;
  if (!ParseObjectOptions(algorithm, security)) return;
  if (IsKw("VIEW")) return ParseView(algorithm, security);
  if (IsKw("SEQUENCE")) return ParseSequence(true);
  if (Token == myDATABASE || IsKw("SCHEMA") || IsKw("PROCEDURE") || IsKw("FUNCTION") ||
      IsKw("EVENT") || IsKw("USER") || IsKw("SERVER") || IsKw("TABLESPACE")) {
    // Routine characteristics, database defaults and the like are passed over.
    PassOver(skStatement);
    return;
  }
  Error("Unknown/Invalid symbol in ALTER: " + std::string(TokenName.str()));
}

std::string TMySQLParser::UnnamedForeignKeyName(const std::string& tableName) {
  // Numbered from 1 in CREATE TABLE, after the highest number the table
  // has in ALTER TABLE.
  int n = 1;
  const std::string prefix = tableName + "_ibfk_";
  if (AlteringTable)
    for (TDbObj* o : Objs->ObjectsOnTable(olCtr, tableName)) {
      const std::string& own = o->Name;
      if (own.size() <= prefix.size() || own.size() - prefix.size() > 9 ||
          !SameTextAscii(std::string_view(own).substr(0, prefix.size()), prefix) ||
          own.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        continue;
      n = std::max(n, std::atoi(own.c_str() + prefix.size()) + 1);
    }
  while (Objs->FindConstraint(tableName + "." + prefix + std::to_string(n))) ++n;
  return prefix + std::to_string(n);
}

void TMySQLParser::ParseAlterTable() {
  struct TAltering {
    bool& Flag;
    explicit TAltering(bool& flag) : Flag(flag) { Flag = true; }
    ~TAltering() { Flag = false; }
  } altering(AlteringTable);
  NextToken();
  SkipIfExists();
  const std::string name = ReadName();
  if (name.empty()) return;
  TTblData* table = FindTable(name);
  // A table the script did not create: its changes are read into a scratch one.
  std::unique_ptr<TTblData> scratch;
  if (!table) {
    scratch = std::make_unique<TTblData>(Objs);
    scratch->SetName(name);
    table = scratch.get();
  }
  PendingForeignKeys().clear();
  RowStartColumn.clear();
  RowEndColumn.clear();
  auto placeColumn = [&](std::unique_ptr<TFldData> field, int oldIndex) {
    // FIRST or AFTER c place the column; otherwise it stays where it was or goes last.
    int at = oldIndex;
    if (IsKw("FIRST")) {
      at = 0;
      NextToken();
    } else if (IsKw("AFTER")) {
      NextToken();
      if (!Check(tkIdent)) return;
      const int after = table->Fields.IndexOf(TokenText);
      if (after < 0) {
        Error("Unknown column: " + TokenText);
        return;
      }
      at = after + 1;
      NextToken();
    }
    const std::string fname = field->Name;
    if (at < 0 || at >= table->Fields.Count()) {
      table->AddField(std::move(field));
    } else {
      field->Owner = table;
      field->TableName = table->Name;
      table->Fields.Insert(at, fname, std::move(field));
    }
    for (int i = 0; i < table->Fields.Count(); ++i)
      if (TFldData* f = table->Fields[i]) f->Position = i;
  };
  // The server renames a column in the keys and indexes that use it, and
  // takes a dropped column out of them (an index left without columns goes).
  auto followColumn = [&](const std::string& col, const std::string* newName) {
    if (!Objs || scratch) return;
    bool rekey = false;
    for (TObjListId id : {olIdx, olCtr})
      for (TDbObj* o : std::vector<TDbObj*>(Objs->ObjectsOnTable(id, name))) {
        auto* idx = o->As<TIdxData>();
        auto* ctr = o->As<TCtrData>();
        TNamedObjList<TFldData>* fields = idx ? &idx->Fields : ctr ? &ctr->Fields : nullptr;
        const int at = fields ? fields->IndexOf(col) : -1;
        if (at < 0) continue;
        rekey = rekey || ctr;
        if (newName) {
          fields->Rename(at, *newName);
          if (TFldData* f = (*fields)[at]) f->SetName(*newName);
        } else if (fields->Count() > 1 && !(ctr && ctr->ConstraintType == ctForeignKey)) {
          fields->Delete(at);
        } else {
          RemoveObject(id, o->GetListKey());
        }
      }
    if (newName) {
      // What reads the column by name: generated columns, defaults and checks.
      auto rename = [&](TRareString& text) {
        if (!text.empty()) text = RenameInExpression(text.str(), col, *newName);
      };
      for (const auto& e : table->Fields) {
        if (!e.Obj) continue;
        rename(e.Obj->Body);
        rename(e.Obj->DefaultValue);
        rename(e.Obj->CheckExpression);
      }
      for (TDbObj* o : Objs->ObjectsOnTable(olCtr, name))
        if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctCheck) rename(c->Body);
    }
    if (newName)
      for (const auto& e : Objs->CtrList)  // references from other tables
        if (auto* c = e.Obj->As<TCtrData>(); c && SameTextAscii(c->RefTableName, name))
          if (const int at = c->RefFields.IndexOf(col); at >= 0) {
            c->RefFields.Rename(at, *newName);
            if (TFldData* f = c->RefFields[at]) f->SetName(*newName);
            rekey = true;
          }
    if (rekey) Objs->CtrList.ReKey();
  };
  auto takeColumn = [&](const std::string& col) -> int {
    const int i = table->Fields.IndexOf(col);
    if (i < 0) return -1;
    if (Objs) Objs->RemoveFieldDependencies(table->Fields[i]);
    table->Fields.Delete(i);
    return i;
  };
  while (Token != tkTerm && Token != tkEOF && StmtErrors == 0) {
    if (Token == tkComma) {
      NextToken();
      continue;
    }
    if ((Token == myADD || Token == myDROP) && AtSystemVersioning()) {
      // ADD or DROP SYSTEM VERSIONING
      const bool add = Token == myADD;
      NextToken();
      NextToken();
      NextToken();
      table->MySQLOptions.Mut().SystemVersioned = add;
      if (!add)
        for (const auto& e : table->Fields)
          if (e.Obj && e.Obj->HasExt()) e.Obj->MutExt().WithoutVersioning = false;
    } else if (Token == myADD) {
      NextToken();
      if (IsKw("COLUMN")) NextToken();
      const bool ifNotExists = SkipIfNotExists();
      if (Token == myCONSTRAINT || Token == myPRIMARY || Token == myUNIQUE || Token == myKEY ||
          Token == myINDEX || Token == myFULLTEXT || Token == mySPATIAL || Token == myFOREIGN ||
          IsKw("CHECK") || IsKw("PERIOD")) {
        ParseTableElement(table);
      } else if (Token == tkLParen) {
        NextToken();
        for (;;) {
          ParseTableElement(table);
          if (Token != tkComma || StmtErrors > 0) break;
          NextToken();
        }
        CheckNext(tkRParen);
      } else if (IsName()) {
        std::unique_ptr<TFldData> field = ParseColumnDef(table, table);
        if (!field) break;
        if (table->FindField(field->Name)) {
          if (ifNotExists) {  // the column there stays, where it is
            while (Token != tkComma && Token != tkTerm && Token != tkEOF) NextToken();
            continue;
          }
          Error("Duplicate column name: " + field->Name);
          break;
        }
        placeColumn(std::move(field), -1);
      } else {
        Error("Unknown/Invalid symbol in ALTER: " + std::string(TokenName.str()));
      }
    } else if (IsKw("MODIFY") || IsKw("CHANGE")) {
      const bool change = IsKw("CHANGE");
      NextToken();
      if (IsKw("COLUMN")) NextToken();
      const bool ifExists = Token == myIF;
      SkipIfExists();
      if (!Check(tkIdent)) break;
      std::string oldName = TokenText;
      if (change) NextToken();
      // MODIFY / CHANGE IF EXISTS of a column the table lacks changes nothing.
      if (ifExists && !scratch && table->Fields.IndexOf(oldName) < 0) {
        SkipTableElement();
        continue;
      }
      std::unique_ptr<TFldData> field = ParseColumnDef(table, table);
      if (!field) break;
      if (!change) oldName = field->Name;
      const int at = takeColumn(oldName);
      if (at < 0 && !scratch) {
        Error("Unknown column: " + oldName);
        break;
      }
      if (field->Name != oldName) followColumn(oldName, &field->Name);
      placeColumn(std::move(field), at);
    } else if (Token == myDROP) {
      NextToken();
      if (IsKw("PERIOD")) {
        // DROP PERIOD FOR SYSTEM_TIME: the columns it names go on their own.
        NextToken();
        if (!CheckWord("FOR")) break;
        NextToken();
        if (!Check(tkIdent)) break;
        NextToken();
      } else if (Token == myPRIMARY) {
        NextToken();
        CheckNext(myKEY);
        for (TDbObj* o : std::vector<TDbObj*>(Objs ? Objs->ObjectsOnTable(olCtr, name) : std::vector<TDbObj*>()))
          if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctPrimaryKey)
            RemoveObject(olCtr, c->GetListKey());
      } else if (Token == myINDEX || Token == myKEY) {
        NextToken();
        SkipIfExists();
        if (!Check(tkIdent)) break;
        RemoveObject(olIdx, name + "." + TokenText);
        NextToken();
      } else if (Token == myFOREIGN || Token == myCONSTRAINT || IsKw("CHECK")) {
        if (Token == myFOREIGN) {
          NextToken();
          if (!Check(myKEY)) break;
        }
        NextToken();
        SkipIfExists();
        if (!Check(tkIdent)) break;
        RemoveObject(olCtr, name + "." + TokenText);
        NextToken();
      } else {
        if (IsKw("COLUMN")) NextToken();
        SkipIfExists();
        if (!Check(tkIdent)) break;
        if (takeColumn(TokenText) >= 0) followColumn(TokenText, nullptr);
        NextToken();
      }
    } else if (Token == myALTER) {
      NextToken();
      if (Token == myINDEX || Token == myKEY) {
        // ALTER INDEX x [NOT] IGNORED (MariaDB), VISIBLE or INVISIBLE (MySQL)
        NextToken();
        if (!Check(tkIdent)) break;
        TIdxData* idx = Objs ? Objs->FindIndex(name + "." + TokenText) : nullptr;
        NextToken();
        ParseIndexOptions(idx);
        continue;
      }
      if (IsKw("COLUMN")) NextToken();
      if (!Check(tkIdent)) break;
      TFldData* f = table->FindField(TokenText);
      NextToken();
      if (Token == mySET) {
        NextToken();
        if (Token == myDEFAULT) {
          NextToken();
          TFldData tmp(Objs, nullptr);
          if (f) tmp.AssignType(*f);
          const std::string v = ParseDefaultValue(f ? f : &tmp);
          if (f) f->DefaultValue = v;
        } else if (IsKw("VISIBLE") || IsKw("INVISIBLE")) {
          if (f) f->MutExt().Invisible = IsKw("INVISIBLE");
          NextToken();
        }
      } else if (Token == myDROP) {
        NextToken();
        if (!CheckNext(myDEFAULT)) break;
        if (f) f->DefaultValue.clear();
      } else {
        // ALTER INDEX x [NOT] IGNORED / VISIBLE
        while (Token != tkComma && Token != tkTerm && Token != tkEOF) NextToken();
      }
    } else if (IsKw("RENAME")) {
      NextToken();
      if (IsKw("COLUMN")) {
        NextToken();
        if (!Check(tkIdent)) break;
        const int i = table->Fields.IndexOf(TokenText);
        NextToken();
        if (!CheckWord("TO")) break;
        NextToken();
        if (!Check(tkIdent)) break;
        if (i >= 0) {
          const std::string from = table->Fields.Names(i);
          table->Fields.Rename(i, TokenText);
          table->Fields[i]->SetName(TokenText);
          followColumn(from, &TokenText);
        }
        NextToken();
      } else if (Token == myINDEX || Token == myKEY) {
        NextToken();
        if (!Check(tkIdent)) break;
        const std::string from = TokenText;
        NextToken();
        if (!CheckWord("TO")) break;
        NextToken();
        if (!Check(tkIdent)) break;
        if (Objs)
          if (TIdxData* idx = Objs->FindIndex(name + "." + from)) {
            auto copy = CopyIndex(*idx, idx->TableName, TokenText);
            RemoveObject(olIdx, name + "." + from);
            AddIndex(std::move(copy));
          }
        NextToken();
      } else {
        Error("Renaming a table is not supported: " + name);
        break;
      }
    } else if (IsKw("CONVERT")) {
      NextToken();
      if (!CheckWord("TO")) break;
      NextToken();
      if (Token == myCHARACTER) NextToken();
      if (Token == mySET) NextToken();
      // A text column keeps room for as many characters as it had: under a
      // character set of wider characters the server makes it the next
      // larger TEXT type where its own no longer holds them.
      const int newBytes = MaxCharBytes(TokenText);
      for (const auto& e : table->Fields) {
        TFldData* f = e.Obj.get();
        if (!f || !f->HasMySQLCharset() || (f->DataType != dtTinyText && f->DataType != dtText &&
                                            f->DataType != dtMediumText))
          continue;
        const int oldBytes = MaxCharBytes(MySQLColumnCharset(*f, *table));
        if (newBytes <= oldBytes || oldBytes <= 0) continue;
        const int64_t held = f->DataType == dtTinyText ? 255 : f->DataType == dtText ? 65535 : 16777215;
        f->DataType = SizedLobType(held / oldBytes * newBytes, true);
      }
      table->MySQLOptions.Mut().DefaultCharset = TokenText;
      NextToken();
      if (Token == myCOLLATE) {
        NextToken();
        table->MySQLOptions.Mut().DefaultCollate = TokenText;
        NextToken();
      }
      for (const auto& e : table->Fields)
        if (e.Obj && e.Obj->HasMySQLCharset()) {
          e.Obj->CharacterSet.clear();
          e.Obj->Collation.clear();
        }
    } else if (IsKw("PARTITION")) {
      // PARTITION BY ... runs to the end of the statement.
      const int start = TokenStart;
      const int end = ScanToTerminator(TokenStart);
      SetPartitioning(table->MySQLOptions.Mut(), SourceCopy(start, end - start));
      MoveTo(end);
      NextToken();
    } else if (IsKw("REMOVE")) {
      NextToken();
      if (!CheckWord("PARTITIONING")) break;
      NextToken();
      table->MySQLOptions.Mut().Partitioning.clear();
      table->MySQLOptions.Mut().PartitioningKey.clear();
    } else if (IsKw("ALGORITHM") || IsKw("LOCK")) {
      NextToken();
      if (Token == tkEqual) NextToken();
      NextToken();
    } else if (IsKw("DISABLE") || IsKw("ENABLE")) {
      NextToken();
      NextToken();
    } else if (IsKw("FORCE")) {
      NextToken();
    } else if (IsKw("ORDER")) {
      while (Token != tkComma && Token != tkTerm && Token != tkEOF) NextToken();
    } else {
      const int before = TokenStart;
      ParseTableOptions(table);
      if (TokenStart == before) {
        Error("Unknown/Invalid symbol in ALTER: " + std::string(TokenName.str()) +
              (Token == tkIdent ? " " + TokenText : std::string()));
        break;
      }
    }
  }
  if (StmtErrors > 0) return;
  if (!scratch) {
    NormalizeColumnCharsets(table);
    AddRowEndToKeys(table);
  }
  VersionedColumns.clear();
  StatementFound(skStatement, name);
  EnsureForeignKeyIndex(nullptr);
  if (!scratch) SettleKeyBlockSizes(Objs, *table);
}

// ---- Views, triggers, routines ---------------------------------------------------

namespace {

// Whether the server can merge a view of `query` into the statements that
// use it. Otherwise it keeps ALGORITHM=MERGE as UNDEFINED (with a warning):
// the outer query (after a WITH) must read a table and have no DISTINCT,
// GROUP BY, HAVING, LIMIT, set operation, aggregate or window function.
bool MergeableView(std::string_view query) {
  static constexpr const char* kAggregates[] = {
      "avg", "bit_and", "bit_or", "bit_xor", "count", "group_concat", "json_arrayagg",
      "json_objectagg", "max", "min", "std", "stddev", "stddev_pop", "stddev_samp", "sum",
      "var_pop", "var_samp", "variance"};
  const std::vector<TExprTok> toks = ExpressionTokens(query);
  size_t k = 0;
  int depth = 0;
  auto step = [&](const TExprTok& t) {
    if (IsOpen(t)) ++depth;
    else if (IsClose(t)) --depth;
  };
  // The common table expressions go before the outer query.
  if (k < toks.size() && toks[k].Kind == 'k' && toks[k].Text == "with") {
    for (++k; k < toks.size(); ++k) {
      const TExprTok& t = toks[k];
      if (depth == 0 && t.Kind == 'k' && t.Text == "select") break;
      step(t);
    }
  }
  bool from = false;
  for (; k < toks.size(); ++k) {
    const TExprTok& t = toks[k];
    const bool top = depth == 0;
    step(t);
    if (!top) continue;
    // A keyword before a parenthesis reads as a call: "from (" is 'f'.
    const std::string& w = t.Text;
    const bool word = t.Kind == 'k' || t.Kind == 'f';
    if (word && (w == "distinct" || w == "group" || w == "having" || w == "limit" || w == "union" ||
                 w == "over"))
      return false;
    if (t.Kind == 'i' && (SameTextAscii(w, "`distinctrow`") || SameTextAscii(w, "`except`") ||
                          SameTextAscii(w, "`intersect`")))
      return false;
    if (word && w == "from") from = true;
    if (t.Kind == 'f' && std::find_if(std::begin(kAggregates), std::end(kAggregates),
                                      [&w](const char* a) { return w == a; }) != std::end(kAggregates))
      return false;
  }
  return from;
}

}  // namespace

void TMySQLParser::ParseView(const std::string& algorithm, const std::string& security) {
  NextToken();  // VIEW
  const bool ifNotExists = SkipIfNotExists();
  const std::string name = ReadName();
  if (name.empty()) return;
  auto view = std::make_unique<TViwData>(Objs);
  view->SetName(name);
  CurObject = view.get();
  std::string viewAlgorithm = algorithm;
  if (security != "DEFINER") view->SqlSecurity = security;
  if (Token == tkLParen) {
    for (;;) {
      NextToken();
      if (!Check(tkIdent)) return;
      auto col = std::make_unique<TFldData>(Objs, view.get());
      col->SetName(TokenText);
      view->Columns.Add(TokenText, std::move(col));
      NextToken();
      if (Token != tkComma) break;
    }
    if (!CheckNext(tkRParen)) return;
  }
  if (!Check(myAS)) return;
  NextToken();
  const int start = TokenStart;
  const int end = ScanToTerminator(start);
  view->SetBody(WithoutOwnDatabase(NormalizeBlock(SourceCopy(start, end - start))));
  if (viewAlgorithm == "MERGE" && !MergeableView(view->Body.str())) viewAlgorithm = "UNDEFINED";
  if (viewAlgorithm != "UNDEFINED") view->Algorithm = viewAlgorithm;
  MoveTo(end);
  NextToken();
  CurObject = nullptr;
  StatementFound(skStatement, name);
  if (LogWanted()) DoLog("View: " + name);
  if (ifNotExists && Objs && Objs->FindView(name)) return;  // the earlier view stays
  RemoveObject(olViw, name);  // CREATE OR REPLACE, ALTER VIEW
  AddObject(view, true);
}

void TMySQLParser::ParseTrigger() {
  NextToken();  // TRIGGER
  const bool ifNotExists = SkipIfNotExists();
  const int headerStart = TokenStart;
  const std::string name = ReadName();
  if (name.empty()) return;
  auto trg = std::make_unique<TTrgData>(Objs);
  trg->SetName(name);
  trg->SqlMode = SessionSqlMode;
  CurObject = trg.get();
  if (IsKw("BEFORE"))
    trg->TriggerTime = ttBefore;
  else if (IsKw("AFTER"))
    trg->TriggerTime = ttAfter;
  else {
    Error("Must be: BEFORE / AFTER");
    return;
  }
  NextToken();
  if (Token == myINSERT)
    trg->Events = teInsert;
  else if (Token == myUPDATE)
    trg->Events = teUpdate;
  else if (Token == myDELETE)
    trg->Events = teDelete;
  else {
    Error("Missing: INSERT / UPDATE / DELETE");
    return;
  }
  trg->TypeCode = (trg->TriggerTime == ttBefore ? 1 : 2) +
                  2 * (trg->Events == teInsert ? 0 : trg->Events == teUpdate ? 1 : 2);
  NextToken();
  if (!CheckNext(myON)) return;
  const std::string table = ReadName();
  if (table.empty()) return;
  trg->SetTableName(table);
  if (!CheckWord("FOR")) return;
  NextToken();
  if (!CheckWord("EACH")) return;
  NextToken();
  if (!CheckWord("ROW")) return;
  // The server keeps the header and what follows the order clause as
  // written, without the clause itself.
  int separatorStart = CurrentIndex();
  trg->HeaderText = NormalizeText(SourceCopy(headerStart, separatorStart - headerStart));
  NextToken();
  trg->ForEachRow = true;
  if (IsKw("FOLLOWS") || IsKw("PRECEDES")) {
    trg->OrderPrecedes = IsKw("PRECEDES");
    NextToken();
    if (!Check(tkIdent)) return;
    trg->OrderTrigger = TokenText;
    separatorStart = CurrentIndex();
    NextToken();
    if (Token == tkDot) {  // a name qualified with its database
      NextToken();
      if (!Check(tkIdent)) return;
      trg->OrderTrigger = TokenText;
      separatorStart = CurrentIndex();
      NextToken();
    }
  }
  // The server keeps the blanks after FOR EACH ROW (or after the order
  // clause) as they are, those at line ends included.
  trg->BodySeparator = NormalizeLineBreaks(SourceCopy(separatorStart, TokenStart - separatorStart));
  trg->Position = ++TriggerCount;  // the order of the script, until FinishParse
  trg->HeaderText = WithoutOwnDatabase(trg->HeaderText);
  trg->SetBody(WithoutOwnDatabase(ReadRoutineBody()));
  CurObject = nullptr;
  if (LogWanted()) DoLog("Trigger: " + name);
  StatementFound(skTrigger, name);
  if (ifNotExists && Objs && Objs->FindTrigger(name)) {  // the earlier trigger stays
    --TriggerCount;
    return;
  }
  RemoveObject(olTrg, name);
  AddObject(trg, true);
}

void TMySQLParser::ParseRoutineParams(TPrcData* proc) {
  const int start = TokenStart;
  if (!CheckNext(tkLParen)) return;
  while (Token != tkRParen && Token != tkEOF && StmtErrors == 0) {
    uint8_t direction = proc->IsFunction ? pdNone : pdIn;
    if (Token == tkIdent && !IdentQuoted && (IsWord("IN") || IsWord("OUT") || IsWord("INOUT"))) {
      direction = IsWord("IN") ? pdIn : IsWord("OUT") ? pdOut : pdInOut;
      NextToken();
    }
    std::unique_ptr<TFldData> p = ParseColumnDef(nullptr, proc);
    if (!p) return;
    ResolveCharsetDependentType(p.get(), "utf8mb4");
    p->Direction = direction;
    p->Nullable = true;
    const std::string pname = p->Name;
    proc->Params.Add(pname, std::move(p));
    if (Token != tkComma) break;
    NextToken();
  }
  if (Token == tkRParen) proc->ParamsText = NormalizeBlock(SourceCopy(start, CurrentIndex() - start));
  CheckNext(tkRParen);
}

void TMySQLParser::ParseCharacteristics(TPrcData* proc) {
  for (;;) {
    if (Token == myNOT) {
      NextToken();
      if (!CheckWord("DETERMINISTIC")) return;
      NextToken();  // the default: not written
    } else if (IsKw("DETERMINISTIC")) {
      proc->Characteristics.set(pcDeterministic);
      NextToken();
    } else if (IsKw("COMMENT")) {
      NextToken();
      if (!Check(tkString)) return;
      proc->Description = CommentAsStored(LiteralText);
      NextToken();
    } else if (IsKw("LANGUAGE")) {
      NextToken();
      if (!Check(mySQL)) return;
      NextToken();  // the only language: not written
    } else if (IsKw("NO")) {
      NextToken();
      if (!Check(mySQL)) return;
      proc->Characteristics.set(pcNoSql);
      NextToken();
    } else if (IsKw("CONTAINS")) {
      NextToken();
      if (!Check(mySQL)) return;
      NextToken();  // the default
    } else if (IsKw("READS") || IsKw("MODIFIES")) {
      const bool reads = IsKw("READS");
      NextToken();
      if (!CheckNext(mySQL)) return;
      if (!CheckWord("DATA")) return;
      NextToken();
      proc->Characteristics.set(reads ? pcReadsSqlData : pcModifiesSqlData);
    } else if (Token == mySQL) {
      NextToken();
      if (!CheckWord("SECURITY")) return;
      NextToken();
      if (IsKw("INVOKER"))
        proc->Characteristics.set(pcSqlSecurityInvoker);
      else if (!IsKw("DEFINER")) {
        Error("Missing: DEFINER / INVOKER");
        return;
      }
      NextToken();
    } else {
      return;
    }
  }
}

void TMySQLParser::ParseRoutine(bool isProcedure, bool aggregate) {
  NextToken();  // PROCEDURE / FUNCTION
  const bool ifNotExists = SkipIfNotExists();
  const std::string name = ReadName();
  if (name.empty()) return;
  auto proc = std::make_unique<TPrcData>(Objs);
  proc->SetName(name);
  proc->IsFunction = !isProcedure;
  proc->Aggregate = aggregate && !isProcedure;
  proc->SqlMode = SessionSqlMode;
  CurObject = proc.get();
  ParseRoutineParams(proc.get());
  if (StmtErrors > 0) return;
  if (!isProcedure) {
    if (!CheckWord("RETURNS")) return;
    NextToken();
    auto result = std::make_unique<TFldData>(Objs, proc.get());
    result->SetName("RETURNS");
    ParseColumnType(result.get());
    if (StmtErrors > 0) return;
    ResolveCharsetDependentType(result.get(), "utf8mb4");
    proc->Results.Add("RETURNS", std::move(result));
  }
  ParseCharacteristics(proc.get());
  if (StmtErrors > 0) return;
  // The dump names the database's character set on every character
  // parameter and result; a set with its default collation says nothing more
  // than leaving it out does.
  auto plainCharset = [](TFldData* f) {
    if (!f || f->CharacterSet.empty()) return;
    if (f->Collation.empty() || SameTextAscii(f->Collation, f->CharacterSet + "_general_ci")) {
      f->CharacterSet.clear();
      f->Collation.clear();
    }
  };
  for (const auto& e : proc->Params) plainCharset(e.Obj.get());
  for (const auto& e : proc->Results) plainCharset(e.Obj.get());
  proc->SetBody(WithoutOwnDatabase(ReadRoutineBody()));
  CurObject = nullptr;
  if (LogWanted()) DoLog((isProcedure ? "Procedure: " : "Function: ") + name);
  StatementFound(skProcedure, name);
  if (Objs)
    if (TPrcData* old = Objs->FindProcedure(name)) {
      if (ifNotExists) return;  // the earlier routine stays
      RemoveObject(olPrc, old->GetListKey());
    }
  AddObject(proc, true);
}

// ---- Closing pass -----------------------------------------------------------------

namespace {

// Calls `fn` with each name of a body and whether it was backquoted: a
// backquoted one as it stands, a bare word in upper case unless names are
// case-sensitive. Literals and comments are passed over.
void ForEachBodyName(const std::string& s, bool caseSensitive,
                     const std::function<void(const std::string&, bool)>& fn) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      size_t k = i + 1;
      while (k < n && s[k] != c) {
        if (s[k] == '\\') ++k;
        ++k;
      }
      i = k + 1;
    } else if (c == '`') {
      const size_t e = s.find('`', i + 1);
      const size_t end = e == std::string::npos ? n : e;
      fn(s.substr(i + 1, end - i - 1), true);
      i = end + 1;
    } else if (IsWordStart(c)) {
      size_t k = i;
      while (k < n && IsWordChar(s[k])) ++k;
      std::string w = s.substr(i, k - i);
      if (!caseSensitive) w = UpperAscii(w);
      fn(w, false);
      i = k;
    } else if (c == '#' || (c == '-' && i + 1 < n && s[i + 1] == '-')) {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const size_t e = s.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
    } else {
      ++i;
    }
  }
}

}  // namespace

// A sequence is read as a table (SELECT * FROM s) or through NEXT VALUE FOR
// s, nextval(s), PREVIOUS VALUE FOR s and lastval(s): the server refuses a
// view over a missing one, so a body uses each sequence it names as well.
void TMySQLParser::LinkBodyNames(TDbObj* obj) {
  ForEachBodyName(obj->Body, CaseSensitive(), [&](const std::string& word, bool) {
    TDbObj* found = nullptr;
    if (TViwData* v = Objs->FindView(word)) found = v;
    else if (TTblData* t = Objs->FindTable(word)) found = t;
    else if (TPrcData* p = Objs->FindProcedure(word)) found = p;
    else if (TGnrData* g = Objs->FindGenerator(word)) found = g;
    if (found && found != obj) AddDepend(obj, found, std::string());
  });
}

// A generated column that reads another generated column of its table uses
// it: the server drops neither while the other reads it, so the one read
// goes (and comes again) only after its reader. A column whose DEFAULT
// expression reads other columns uses them: a new one is added after them.
// A DEFAULT that takes a value of a sequence (nextval, lastval, setval) uses
// the sequence: the server refuses such a default while the sequence is
// missing, and every later change of the table as well.
void TMySQLParser::LinkColumnExpressions(TTblData* table) {
  for (const auto& e : table->Fields) {
    TFldData* f = e.Obj.get();
    if (!f) continue;
    const bool computed = f->IsComputed();
    const std::string& text = computed ? f->Body.str() : f->DefaultValue.str();
    if (!computed && (text.empty() || text[0] != '(') && text.find('`') == std::string::npos) continue;
    bool sequenceNext = false;  // the name follows a sequence function
    ForEachBodyName(text, true, [&](const std::string& word, bool quoted) {
      TGnrData* seq = sequenceNext && Objs ? Objs->FindGenerator(word) : nullptr;
      if (seq) AddDepend(f, seq, std::string());
      sequenceNext = !quoted && !computed &&
                     (SameTextAscii(word, "nextval") || SameTextAscii(word, "lastval") ||
                      SameTextAscii(word, "setval"));
      TFldData* read = quoted && !seq ? table->FindField(word) : nullptr;
      if (read && read != f && (!computed || read->IsComputed())) AddDepend(f, table, read->Name);
    });
  }
}

void TMySQLParser::OrderTriggers() {
  // Each trigger fires after those created before it for the same table,
  // time and event, unless it FOLLOWS or PRECEDES one of them.
  std::vector<TTrgData*> all;
  TObjList& list = Objs->List(olTrg);
  for (int i = 0; i < list.Count(); ++i)
    if (auto* t = list.Objects(i) ? list.Objects(i)->As<TTrgData>() : nullptr) all.push_back(t);
  std::sort(all.begin(), all.end(), [](TTrgData* a, TTrgData* b) { return a->Position < b->Position; });
  std::map<std::string, std::vector<TTrgData*>> groups;
  for (TTrgData* t : all) {
    std::vector<TTrgData*>& g =
        groups[t->TableName + '\x01' + char('0' + t->TriggerTime) + char('0' + t->Events)];
    auto at = g.end();
    if (!t->OrderTrigger.empty()) {
      auto other = std::find_if(g.begin(), g.end(), [&](TTrgData* o) { return o->Name == t->OrderTrigger; });
      if (other != g.end()) at = t->OrderPrecedes ? other : other + 1;
    }
    g.insert(at, t);
  }
  for (auto& [key, g] : groups)
    for (size_t i = 0; i < g.size(); ++i) {
      g[i]->Position = static_cast<int32_t>(i + 1);
      g[i]->OrderPrev = i > 0 ? g[i - 1] : nullptr;
      g[i]->OrderNext = i + 1 < g.size() ? g[i + 1] : nullptr;
    }
}

namespace {

// The server keeps a UNIQUE key it cannot hold as a B-tree by a hash of the
// key's values and shows it USING HASH: a key over a BLOB or TEXT column
// without a prefix, or one whose text parts take more bytes than the
// engine's longest key (InnoDB 3072, MyISAM 1000; Aria refuses both).
// The longest key the table's engine keeps, in bytes (InnoDB when the table
// names none); 0 for an engine not known here.
int64_t LongestKeyBytes(const TTblData& table) {
  const std::string engine = table.MySQLOptions->Engine;
  if (engine.empty() || SameTextAscii(engine, "InnoDB")) return 3072;
  if (SameTextAscii(engine, "MyISAM")) return 1000;
  if (SameTextAscii(engine, "Aria")) return 2300;
  return 0;
}

void MarkLongUniqueKeys(TObjs& objs) {
  for (const auto& e : objs.IdxList) {
    auto* idx = e.Obj ? e.Obj->As<TIdxData>() : nullptr;
    if (!idx || !idx->Unique || idx->Fulltext || idx->Spatial ||
        !idx->MySQLOptions->Method.empty())
      continue;
    TTblData* table = objs.FindTable(idx->TableName);
    if (!table) continue;
    const bool aria = SameTextAscii(table->MySQLOptions->Engine, "Aria");
    const int64_t limit = aria ? 0 : LongestKeyBytes(*table);
    if (limit == 0) continue;
    bool hashed = false;
    int64_t bytes = 0;
    for (const auto& part : idx->Fields) {
      const TFldData* c = table->FindField(part.Name);
      if (!c) continue;
      const int64_t prefix = part.Obj ? part.Obj->Length : 0;
      switch (c->DataType) {
        case dtTinyBlob: case dtBlob: case dtMediumBlob: case dtLongBlob:
        case dtTinyText: case dtText: case dtMediumText: case dtLongText:
          if (prefix <= 0) hashed = true;
          else bytes += prefix * (c->HasMySQLCharset() ? MaxCharBytes(MySQLColumnCharset(*c, *table)) : 1);
          break;
        case dtChar: case dtVarchar:
          bytes += std::min<int64_t>(prefix > 0 ? prefix : c->Length, c->Length) *
                   MaxCharBytes(MySQLColumnCharset(*c, *table));
          break;
        case dtBinary: case dtVarBinary:
          bytes += std::min<int64_t>(prefix > 0 ? prefix : c->Length, c->Length);
          break;
        default:
          break;
      }
    }
    if (hashed || bytes > limit) idx->MySQLOptions.Mut().Method = "HASH";
  }
}

// Bytes a TINY, plain, MEDIUM or LONG TEXT or BLOB holds; 0 for other types.
int64_t LobTypeBytes(uint8_t type) {
  switch (type) {
    case dtTinyText: case dtTinyBlob: return 255;
    case dtText: case dtBlob: return 65535;
    case dtMediumText: case dtMediumBlob: return 16777215;
    case dtLongText: case dtLongBlob: return 4294967295;
    default: return 0;
  }
}

// A plain key part holds a prefix of its value where the server makes one:
// 25 bytes of a POINT (whatever prefix was asked for), the engine's longest
// key of any other geometry when none was asked for. A plain key of one part
// whose text or binary value (or prefix) takes more bytes than the engine's
// longest key holds as many characters as fit there: the server shortens it
// with a warning (a longer key of several parts it refuses), and keys a text
// or binary object without a prefix over as much of it as fits.
void SetImpliedKeyPrefixes(TObjs& objs) {
  for (const auto& e : objs.IdxList) {
    auto* idx = e.Obj ? e.Obj->As<TIdxData>() : nullptr;
    if (!idx || idx->Spatial || idx->Fulltext) continue;
    TTblData* table = objs.FindTable(idx->TableName);
    if (!table) continue;
    for (const auto& part : idx->Fields) {
      const TFldData* c = part.Obj ? table->FindField(part.Name) : nullptr;
      if (!c) continue;
      bool text = false;  // a character type, else a binary one
      switch (c->DataType) {
        case dtPoint:
          part.Obj->Length = 25;
          continue;
        case dtGeometry: case dtLineString: case dtPolygon: case dtMultiPoint:
        case dtMultiLineString: case dtMultiPolygon: case dtGeometryCollection:
          if (part.Obj->Length <= 0) part.Obj->Length = LongestKeyBytes(*table);
          continue;
        case dtChar: case dtVarchar:
        case dtTinyText: case dtText: case dtMediumText: case dtLongText:
          text = true;
          break;
        case dtBinary: case dtVarBinary:
        case dtTinyBlob: case dtBlob: case dtMediumBlob: case dtLongBlob:
          break;
        default:
          continue;
      }
      if (idx->Unique || idx->Fields.Count() != 1) continue;
      const int64_t limit = LongestKeyBytes(*table);
      if (limit <= 0) continue;
      // Bytes a character of the value takes at most.
      const int64_t charBytes = text ? MaxCharBytes(MySQLColumnCharset(*c, *table)) : 1;
      // A text or binary object without a prefix is keyed over the whole of
      // its type, as far as the engine's longest key reaches.
      const int64_t whole = LobTypeBytes(c->DataType);
      const int64_t chars = part.Obj->Length > 0 ? part.Obj->Length : whole > 0 ? whole : c->Length;
      if (chars * charBytes > limit) part.Obj->Length = static_cast<int32_t>(limit / charBytes);
      else if (part.Obj->Length <= 0 && whole > 0) part.Obj->Length = static_cast<int32_t>(chars);
    }
  }
}

}  // namespace

void TMySQLParser::FinishParse() {
  TCustomSQLParser::FinishParse();
  if (!Objs) return;
  SetImpliedKeyPrefixes(*Objs);
  MarkLongUniqueKeys(*Objs);
  OrderTriggers();
  for (TObjListId id : {olViw, olPrc, olTrg}) {
    TObjList& list = Objs->List(id);
    for (int i = 0; i < list.Count(); ++i)
      if (TDbObj* o = list.Objects(i)) LinkBodyNames(o);
  }
  for (const auto& e : Objs->TblList)
    if (auto* t = e.Obj ? e.Obj->As<TTblData>() : nullptr) LinkColumnExpressions(t);
  LinkCheckColumns();
}

// A table's CHECK constraint uses the columns it reads: the server drops no
// column a check reads ("Unknown column in CHECK"), so a column dropped and
// added again (a generated column remade) takes the check down first, and a
// new check comes after the columns it reads.
void TMySQLParser::LinkCheckColumns() {
  for (const auto& e : Objs->CtrList) {
    auto* ctr = e.Obj ? e.Obj->As<TCtrData>() : nullptr;
    if (!ctr || ctr->ConstraintType != ctCheck) continue;
    TTblData* table = Objs->FindTable(ctr->TableName);
    if (!table) continue;
    ForEachBodyName(ctr->Body.str(), true, [&](const std::string& word, bool quoted) {
      TFldData* read = quoted ? table->FindField(word) : nullptr;
      if (read) AddDependencyOnce(Objs, ctr, table, read->Name, 0, 0);
    });
  }
}

// ---- View comparison --------------------------------------------------------------

namespace {

// `text` without its comments, the blanks around them kept, as the server
// sees a name made from it. Empty when it holds a versioned comment "/*!",
// whose text the server would read.
std::string WithoutComments(std::string_view text, bool& ok) {
  std::string out;
  out.reserve(text.size());
  ok = true;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '\'' || c == '"' || c == '`') {
      const size_t from = i;
      ReadLiteral(text, i);
      out.append(text.substr(from, i - from));
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      if (i + 2 < n && text[i + 2] == '!') {
        ok = false;
        return std::string();
      }
      const size_t e = text.find("*/", i + 2);
      i = e == std::string_view::npos ? n : e + 2;
    } else if (c == '#' || (c == '-' && i + 2 < n && text[i + 1] == '-' && IsBlankChar(text[i + 2]))) {
      while (i < n && text[i] != '\n') ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// How many characters a UTF-8 text has.
size_t Utf8Length(std::string_view s) {
  size_t count = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

using TColumnsOf = std::function<std::vector<std::string>(const std::string&)>;

// The columns a FROM clause gives a SELECT *, in the server's order: those
// of each source in turn; a join with USING (or NATURAL) puts the columns it
// joins on first, in the order of the sources before it, and keeps them once;
// a RIGHT JOIN puts the joined source's columns before the others. Each
// column has an order key: a join prefixes keys below the smallest so far
// and appends keys above the largest, so a join costs what its own columns
// and its USING list cost, never the columns before it.
class TStarColumns {
 public:
  bool Known() const { return Known_; }
  // Whether a source has been joined (known or not).
  bool Any() const { return Any_; }
  // No star asks for the columns: nothing to keep.
  void Forget() {
    Known_ = false;
    Entries.clear();
    At.clear();
    Before.clear();
  }
  // Joins a source with the columns `own` (empty: not known) to those so far;
  // `usingList` names the columns of its USING. False when the columns are
  // not known; else `joinedOn` gets the columns the join is on (of its USING,
  // or those NATURAL finds on both sides), in the order of the sources
  // before it, which is the order the server writes its condition in.
  bool Join(const std::vector<std::string>& own, const std::vector<std::string>& usingList, bool natural,
            bool right, std::vector<std::string>* joinedOn = nullptr) {
    const bool first = !ItemAny_;
    Any_ = ItemAny_ = true;
    if (!Known_) return false;
    if (own.empty()) {
      Forget();
      return false;
    }
    std::vector<std::string> common;  // lowercase
    if (!first && natural) {
      for (const std::string& c : own)
        if (At.count(LowerCopy(c))) common.push_back(LowerCopy(c));
    } else if (!first) {
      for (const std::string& c : usingList) common.push_back(LowerCopy(c));
    }
    if (common.empty() && right) {
      // A RIGHT JOIN on no common column: the source's columns first.
      const long long m = static_cast<long long>(own.size());
      for (long long i = 0; i < m; ++i) Add(own[static_cast<size_t>(i)], Front - m + i);
      Front -= m;
      return true;
    }
    if (common.empty()) {
      for (const std::string& c : own) Add(c, Back++);
      return true;
    }
    const std::set<std::string> shared(common.begin(), common.end());
    size_t ownShared = 0;
    for (const std::string& c : own) ownShared += shared.count(LowerCopy(c));
    for (const std::string& c : shared)
      if (!At.count(c)) ownShared = 0;
    if (ownShared != shared.size()) {  // the server refuses such a join
      Forget();
      return false;
    }
    // The joined columns of the sources before it, in their order.
    std::vector<size_t> left;
    for (const std::string& c : shared) left.push_back(At[c]);
    std::sort(left.begin(), left.end(), [&](size_t a, size_t b) { return Entries[a].Key < Entries[b].Key; });
    if (joinedOn)
      for (size_t e : left) joinedOn->push_back(Entries[e].Name);
    if (!right) {
      const long long m = static_cast<long long>(left.size());
      for (long long i = 0; i < m; ++i) Entries[left[static_cast<size_t>(i)]].Key = Front - m + i;
      Front -= m;
      for (const std::string& c : own)
        if (!shared.count(LowerCopy(c))) Add(c, Back++);
    } else {
      // The source's own columns first, those it joins on leading.
      for (const std::string& c : shared) {
        Entries[At[c]].Live = false;
        At.erase(c);
      }
      std::vector<const std::string*> seq;
      for (const std::string& c : own)
        if (shared.count(LowerCopy(c))) seq.push_back(&c);
      for (const std::string& c : own)
        if (!shared.count(LowerCopy(c))) seq.push_back(&c);
      const long long m = static_cast<long long>(seq.size());
      for (long long i = 0; i < m; ++i) Add(*seq[static_cast<size_t>(i)], Front - m + i);
      Front -= m;
    }
    return true;
  }
  // A comma of the FROM list: it binds looser than any join, so the joins
  // after it join the sources after it alone ("a, b NATURAL JOIN c" is
  // "a JOIN (b NATURAL JOIN c)"); their columns follow those before.
  void EndItem() {
    if (!ItemAny_) return;
    Before = List();
    Entries.clear();
    At.clear();
    Front = Back = 0;
    ItemAny_ = false;
  }
  // The columns in order; empty when one source is not known.
  std::vector<std::string> List() const {
    std::vector<std::string> names;
    if (!Known_) return names;
    names = Before;
    std::vector<const TEntry*> live;
    for (const TEntry& e : Entries)
      if (e.Live) live.push_back(&e);
    std::sort(live.begin(), live.end(), [](const TEntry* a, const TEntry* b) { return a->Key < b->Key; });
    for (const TEntry* e : live) names.push_back(e->Name);
    return names;
  }

 private:
  struct TEntry {
    long long Key;
    std::string Name;
    bool Live;
  };
  void Add(const std::string& name, long long key) {
    At.emplace(LowerCopy(name), Entries.size());
    Entries.push_back({key, name, true});
  }
  std::vector<TEntry> Entries;
  std::unordered_map<std::string, size_t> At;  // lowercase name -> its first entry
  long long Front = 0, Back = 0;
  std::vector<std::string> Before;  // of the items before the last comma
  bool Known_ = true, Any_ = false, ItemAny_ = false;
};

// A view's text as the server writes its select lists, and the view's column
// names.
struct TServerSelectLists {
  std::string Text;
  std::vector<std::string> Names;  // empty when one of them is not known
};

// The view's text with its select lists as the server writes them, in one
// pass over the tokens (hash lookups per name):
// - An item without an alias gets the alias the server gives it (in every
//   SELECT of the outer query, of a derived table and of a CTE, UNION parts
//   too): a column is named after the column as written, a string after its
//   value (without leading blanks), any other expression after its text as
//   written (comments left out); a name that is empty, ends in a blank or is
//   longer than 64 characters is Name_exp_N (N the item's place in its list),
//   and an expression's name that repeats a column's in the first list is
//   My_exp_name (My_exp_1_name, ...). An item whose name it cannot tell stays
//   as it is.
// - A column list (of the view, or of a CTE) names the items of the first
//   select list, over their aliases; the view's list itself is left out.
// - A star, "*" or "q.*", is the list of the columns it stands for: those of
//   the tables (through `columnsOf`), views, CTEs and derived tables of its
//   FROM, in the order the server gives them. A star over a source whose
//   columns are not known stays, as does the star of an EXISTS query (which
//   the server writes as 1).
// Names gives the names of the view's columns: those of the first list of
// its main query.
TServerSelectLists WithServerSelectLists(std::string_view source, const TColumnsOf& columnsOf) {
  std::vector<std::pair<size_t, size_t>> spans;
  const std::vector<TExprTok> toks = ExpressionTokens(source, &spans);
  // A token's bare word as written, lowercase ("" for a quoted name or no
  // word); FROM before a parenthesis reads as a call, so the source decides.
  auto word = [&](size_t k) -> std::string {
    const std::string_view w = source.substr(spans[k].first, spans[k].second - spans[k].first);
    if (w.empty() || !IsWordStart(w[0])) return std::string();
    for (char c : w)
      if (!IsWordChar(c)) return std::string();
    return LowerCopy(w);
  };
  auto unquoted = [&](size_t k) {
    size_t at = 0;
    return ReadLiteral(toks[k].Text, at);
  };
  // The name a token writes: a quoted one without its quotes, a bare word as
  // written ("" for any other token).
  auto nameAt = [&](size_t k) -> std::string {
    const char kind = toks[k].Kind;
    if (kind == 'i' || kind == 's') return unquoted(k);
    if (kind == 'f' || kind == 'k') return std::string(source.substr(spans[k].first, spans[k].second - spans[k].first));
    return std::string();
  };
  struct TItem {
    size_t Begin = 0, End = 0;  // tokens
    std::string Name;           // empty: not known
    bool Generated = false, Aliased = false;
    bool ExpName = false;    // named Name_exp_N after its place
    bool Star = false;       // "*" or "q.*" as written
    std::string Qualifier;   // of "q.*", lowercase
    bool Expanded = false;   // one column of a star: Column, named Name
    bool Listed = false;     // named by a column list
    std::string Column;
  };
  // A source of a FROM read last: its join condition may follow.
  struct TSource {
    std::string Qualifier;             // lowercase alias or name; "" for a parenthesized join
    std::vector<std::string> Columns;  // empty: not known
    std::vector<std::string> Using;
    bool Natural = false, Right = false, Left = false;
    size_t End = 0;                    // offset after the source and its alias
    size_t NaturalAt = 0;              // token of its NATURAL
    bool HasUsing = false;
    size_t UsingAt = 0, UsingEnd = 0;  // offsets of its USING (...)
  };
  // A FROM clause, or a parenthesized join inside one.
  struct TFrom {
    int Depth = 0;            // parenthesis depth of its tokens
    bool Joined = false;      // a parenthesized join after other sources
    bool Expect = true;       // a source comes next
    int AliasState = 0;       // 1 after a source, 2 after its AS
    bool NextNatural = false, NextRight = false, NextLeft = false;  // of the join being read
    size_t NextNaturalAt = 0;
    bool Seen = false;        // a source has been joined
    bool HasPending = false;
    TSource Pending;
    TStarColumns Cols;
  };
  // One query block: the outer query, a derived table, a CTE's query or a
  // subquery of an expression. The server names the items of all but the
  // last, which keeps its items as written; each has its stars expanded.
  struct TLevel {
    int Depth = 0;          // parenthesis depth of its tokens
    bool Named = true;      // its select lists get names
    bool Derived = false;   // a derived table: its columns go to the FROM around it
    bool Exists = false;    // the query of EXISTS
    bool ViewQuery = false; // the view's query: its names are the view's
    bool Part = false;      // a query in parentheses that is one part of the query around it
    bool Later = false;     // a part after the first select list of its query
    size_t Open = 0;        // the token of its parenthesis
    bool InList = false;    // inside a select list
    bool InFrom = false;    // inside a FROM clause
    bool InWith = false;    // inside a WITH clause, before the main SELECT
    bool HasStar = false;   // the current select list holds a star
    size_t ItemStart = 0;
    size_t Selects = 0;     // select lists seen
    std::vector<TItem> Items;
    std::vector<std::string> Columns;  // a column list: the names of its first list
    std::string CteName;               // the CTE whose query it is (lowercase)
    std::string NextCte;               // in a WITH: the name of the CTE being defined
    std::vector<std::string> Defined;  // the CTEs of its WITH, in scope until it ends
    bool FirstKnown = false;
    std::vector<std::string> FirstNames;  // the names of its first select list
    std::vector<TFrom> From;              // the FROM being read, parenthesized joins last
    int JoinedGroups = 0;                 // of From
    std::unordered_map<std::string, std::vector<std::string>> ByQualifier;  // the columns of "q.*"
  };
  // Replacements in the source: offset, length replaced, new text.
  struct TEdit {
    size_t At, Length;
    std::string Text;
  };
  std::vector<TEdit> edits;
  std::vector<TLevel> levels(1);
  levels[0].ViewQuery = true;
  TServerSelectLists result;
  bool viewNamesSet = false;
  // The CTEs in scope, by lowercase name: the innermost last.
  std::unordered_map<std::string, std::vector<std::vector<std::string>>> ctes;
  // A parenthesized join nested deeper than any real view gets no star.
  static constexpr int kMaxJoinedGroups = 64;
  // The columns the sources of a FROM and the stars may take, in all: a text
  // that names one wide table over and over, or nests derived tables that
  // each add columns to those inside, gets its stars left as they are rather
  // than work and a text that grow with the square of its length.
  size_t columnBudget = toks.size() + 65536;
  auto spend = [&columnBudget](size_t n) {
    if (n > columnBudget) {
      columnBudget = 0;
      return false;
    }
    columnBudget -= n;
    return true;
  };

  // The first select list of the query of levels[at] has its names: those
  // of the CTE it defines, or of the view.
  auto firstListDone = [&](size_t at) {
    TLevel& lv = levels[at];
    if (!lv.CteName.empty() && at >= 1) {
      ctes[lv.CteName].push_back(lv.FirstNames);
      levels[at - 1].Defined.push_back(lv.CteName);
    }
    if (lv.ViewQuery && !viewNamesSet) {
      viewNamesSet = true;
      for (const std::string& name : lv.FirstNames) result.Names.push_back(LowerCopy(name));
    }
  };
  auto finishList = [&](TLevel& lv) {
    std::vector<TItem>& items = lv.Items;
    const bool first = lv.Selects == 1 && !lv.Later;
    if (lv.Named && first && !lv.Columns.empty()) {
      // A column list names the items of the first select list, over their
      // aliases.
      for (size_t j = 0; j < items.size() && j < lv.Columns.size(); ++j) {
        items[j].Name = lv.Columns[j];
        items[j].Listed = true;
      }
    } else if (lv.Named) {
      std::unordered_map<std::string, size_t> seen;  // lowercase name -> item
      // Per name renamed, the attempt to try next: names are only ever added
      // to `seen`, so the attempts tried before stay taken and the search
      // goes on from there (a list of one expression repeated stays linear).
      std::unordered_map<std::string, int> nextAttempt;
      for (size_t j = 0; j < items.size(); ++j) {
        TItem& it = items[j];
        if (it.ExpName) it.Name = "Name_exp_" + std::to_string(j + 1);
        if (it.Name.empty()) continue;
        if (it.Generated && (Utf8Length(it.Name) > 64 || IsBlankChar(it.Name.back()) || it.Name.back() == '\v' ||
                             it.Name.back() == '\f'))
          it.Name = "Name_exp_" + std::to_string(j + 1);
        if (!first) continue;
        // The server makes the names of the first list unique.
        auto rename = [&](TItem& x) {
          const std::string orig = x.Name;
          int& attempt = nextAttempt[LowerCopy(orig)];
          for (;; ++attempt) {
            x.Name = attempt ? "My_exp_" + std::to_string(attempt) + "_" + orig : "My_exp_" + orig;
            if (!seen.count(LowerCopy(x.Name))) return;
          }
        };
        const auto earlier = seen.find(LowerCopy(it.Name));
        if (earlier != seen.end()) {
          TItem& other = items[earlier->second];
          if (it.Generated) {
            rename(it);
          } else if (other.Generated) {
            rename(other);
            seen[LowerCopy(other.Name)] = earlier->second;
          }
        }
        seen[LowerCopy(it.Name)] = j;
      }
    }
    for (size_t j = 0; j < items.size();) {
      const TItem& it = items[j];
      if (it.Expanded) {
        // The columns of one star replace it.
        std::string text;
        size_t e = j;
        for (; e < items.size() && items[e].Expanded && items[e].Begin == it.Begin; ++e) {
          if (e > j) text += ',';
          text += QuoteWith(items[e].Column, '`', '`');
          if (lv.Named) text += " AS " + QuoteWith(items[e].Name, '`', '`');
        }
        edits.push_back({spans[it.Begin].first, spans[it.End - 1].second - spans[it.Begin].first, std::move(text)});
        j = e;
        continue;
      }
      if (lv.Named && !it.Name.empty()) {
        const std::string quoted = QuoteWith(it.Name, '`', '`');
        if (it.Listed && it.Aliased)
          edits.push_back({spans[it.End - 1].first, spans[it.End - 1].second - spans[it.End - 1].first, quoted});
        else if (!it.Aliased)
          edits.push_back({spans[it.End - 1].second, 0, " AS " + quoted});
      }
      ++j;
    }
    if (first && lv.Named) {
      lv.FirstKnown = true;
      for (const TItem& it : items) {
        if (it.Name.empty()) lv.FirstKnown = false;
        lv.FirstNames.push_back(it.Name);
      }
      if (!lv.FirstKnown) lv.FirstNames.clear();
      firstListDone(levels.size() - 1);
    }
    items.clear();
  };
  auto addItem = [&](TLevel& lv, size_t a, size_t b) {
    std::vector<TItem>& items = lv.Items;
    if (a >= b) return;
    TItem item;
    item.Begin = a;
    item.End = b;
    const TExprTok& last = toks[b - 1];
    const bool operandBefore =
        b - a >= 2 && (toks[b - 2].Kind == 'i' || toks[b - 2].Kind == 's' || toks[b - 2].Kind == 'n' ||
                       IsClose(toks[b - 2]) || word(b - 2) == "end" || word(b - 2) == "null" ||
                       word(b - 2) == "true" || word(b - 2) == "false" || word(b - 2) == "unknown" ||
                       [&] {  // CURRENT_DATE and the other words that are a call without parentheses
                         const TWordSynonym* bare = FindWordSynonym(word(b - 2));
                         return bare && bare->Bare;
                       }());
    if (b - a >= 3 && word(b - 2) == "as" && !nameAt(b - 1).empty()) {
      // After AS any word is the alias, SECOND or DATE too.
      item.Aliased = true;
      item.Name = nameAt(b - 1);
    } else if ((last.Kind == 'i' || last.Kind == 's') && operandBefore) {
      item.Aliased = true;
      item.Name = unquoted(b - 1);
    } else if (last.Text == "*") {
      // "*" or "q.*" stands for columns, once the FROM is read.
      if (b - a == 1) {
        item.Star = true;
      } else if (b - a == 3 && toks[b - 2].Text == "." && toks[a].Kind == 'i') {
        item.Star = true;
        item.Qualifier = LowerCopy(unquoted(a));
      }
      lv.HasStar = lv.HasStar || item.Star;
    } else if (toks[a].Kind == 'o' && toks[a].Text == "+") {
      // "+x" is named after x.
    } else {
      // A column (in parentheses or not) is named after itself.
      size_t x = a, y = b;
      while (y - x >= 3 && IsOpen(toks[x]) && IsClose(toks[y - 1])) ++x, --y;
      bool column = toks[y - 1].Kind == 'i';
      for (size_t k = x; column && k + 1 < y; k += 2)
        column = toks[k].Kind == 'i' && toks[k + 1].Text == ".";
      if (column && (y - x) % 2 == 1) {
        item.Name = unquoted(y - 1);
      } else if (b - a == 1 && last.Kind == 's') {
        item.Generated = true;
        item.Name = unquoted(b - 1);
        size_t lead = 0;
        while (lead < item.Name.size() && static_cast<unsigned char>(item.Name[lead]) <= ' ') ++lead;
        item.Name.erase(0, lead);
        item.ExpName = item.Name.empty();
      } else {
        // The text as written: from after the comma (or SELECT) before the
        // item, so that an introducer of its first literal is kept.
        size_t from = spans[a - 1].second;
        while (from < spans[a].first && (IsBlankChar(source[from]) || source[from] == '\v' || source[from] == '\f'))
          ++from;
        bool ok = true;
        std::string text = WithoutComments(source.substr(from, spans[b - 1].second - from), ok);
        size_t lead = 0;
        while (lead < text.size() && IsBlankChar(text[lead])) ++lead;
        text.erase(0, lead);
        if (ok) {
          item.Generated = true;
          item.Name = text;
          item.ExpName = text.empty();
        }
      }
    }
    items.push_back(std::move(item));
  };
  // The columns of a source named `name` (lowercase): a CTE in scope, else a
  // table or view, whose name is looked up as written (`spelled`): the
  // server tells table names apart by case.
  auto sourceColumns = [&](const std::string& name, const std::string& spelled) -> std::vector<std::string> {
    std::vector<std::string> columns;
    if (const auto c = ctes.find(name); c != ctes.end())
      columns = c->second.back();
    else if (columnsOf && columnBudget > 0)
      columns = columnsOf(spelled);
    return columns;
  };
  auto commit = [&](TLevel& lv, TFrom& f) {
    if (!f.HasPending) return;
    f.HasPending = false;
    TSource& s = f.Pending;
    if (!s.Qualifier.empty() && lv.HasStar) lv.ByQualifier[s.Qualifier] = s.Columns;
    std::vector<std::string> on;
    const bool first = !f.Cols.Any();
    if (!f.Cols.Join(s.Columns, s.Using, s.Natural, s.Right, &on) || first) {
      f.Seen = true;
      return;
    }
    f.Seen = true;
    // The server writes USING and NATURAL as the condition they stand for:
    // the columns they join on, in the order of the sources before; a
    // NATURAL join of sources without a common column is a plain one (a
    // LEFT or RIGHT one is on 1). The qualifiers of the names do not count.
    std::string cond;
    for (const std::string& c : on) {
      const std::string q = QuoteWith(c, '`', '`');
      cond += (cond.empty() ? "" : " AND ") + q + " = " + q;
    }
    if (cond.empty() && (s.Left || s.Right)) cond = "1";
    if (s.Natural) {
      edits.push_back({spans[s.NaturalAt].first, spans[s.NaturalAt].second - spans[s.NaturalAt].first, ""});
      if (!cond.empty()) edits.push_back({s.End, 0, " ON (" + cond + ")"});
    } else if (s.HasUsing && !on.empty()) {
      edits.push_back({s.UsingAt, s.UsingEnd - s.UsingAt, "ON (" + cond + ")"});
    }
  };
  // A source read next in `f`: its columns come with its join's words.
  auto startSource = [&](TFrom& f, std::string qualifier, std::vector<std::string> columns, size_t end) {
    if (!spend(columns.size())) columns.clear();
    f.Pending = TSource{std::move(qualifier), std::move(columns), {}, f.NextNatural, f.NextRight, f.NextLeft};
    f.Pending.End = end;
    f.Pending.NaturalAt = f.NextNaturalAt;
    f.NextNatural = f.NextRight = f.NextLeft = false;
    f.HasPending = true;
    f.Expect = false;
  };
  // The parenthesized join that ends: one source of the join around it.
  auto closeGroup = [&](TLevel& lv, size_t end) {
    TFrom group = std::move(lv.From.back());
    lv.From.pop_back();
    commit(lv, group);
    TFrom& f = lv.From.back();
    if (group.Joined) {
      --lv.JoinedGroups;
      startSource(f, std::string(), group.Cols.Known() ? group.Cols.List() : std::vector<std::string>(), end);
    } else {
      // The first source of `f`: its columns are those of `f` so far.
      f.Cols = std::move(group.Cols);
      f.Seen = group.Seen;
      f.Expect = false;
    }
    f.AliasState = 0;
  };
  // The end of a select list and of its FROM: the stars get their columns,
  // the items their names.
  auto endSelect = [&](TLevel& lv) {
    if (lv.InFrom && !lv.From.empty()) {
      while (lv.From.size() > 1) closeGroup(lv, source.size());
      commit(lv, lv.From[0]);
    }
    if (lv.HasStar && !lv.Exists) {
      std::vector<std::string> all;
      if (lv.InFrom && !lv.From.empty() && lv.From[0].Cols.Any()) all = lv.From[0].Cols.List();
      std::vector<TItem> out;
      out.reserve(lv.Items.size());
      for (TItem& it : lv.Items) {
        const std::vector<std::string>* names = &all;
        if (it.Star && !it.Qualifier.empty()) {
          const auto q = lv.ByQualifier.find(it.Qualifier);
          names = q == lv.ByQualifier.end() ? nullptr : &q->second;
        }
        if (!it.Star || !names || names->empty() || !spend(names->size())) {
          out.push_back(std::move(it));
          continue;
        }
        for (const std::string& c : *names) {
          TItem col;
          col.Begin = it.Begin;
          col.End = it.End;
          col.Name = c;
          col.Aliased = col.Expanded = true;
          col.Column = c;
          out.push_back(std::move(col));
        }
      }
      lv.Items = std::move(out);
    }
    finishList(lv);
    lv.InFrom = false;
    lv.HasStar = false;
    lv.From.clear();
    lv.JoinedGroups = 0;
    lv.ByQualifier.clear();
  };
  // The innermost level ends (at token k): a derived table's columns go to
  // the FROM around it; its CTEs go out of scope.
  auto closeLevel = [&](size_t k) {
    TLevel& lv = levels.back();
    if (lv.InList) {
      addItem(lv, lv.ItemStart, k);
      lv.InList = false;
      endSelect(lv);
    } else if (lv.InFrom) {
      endSelect(lv);
    }
    TLevel done = std::move(lv);
    levels.pop_back();
    for (const std::string& name : done.Defined) {
      auto c = ctes.find(name);
      if (c == ctes.end()) continue;
      c->second.pop_back();
      if (c->second.empty()) ctes.erase(c);
    }
    if (done.Part && !done.Later && !levels.empty()) {
      // The first part's select list is the first of the query around it.
      TLevel& up = levels.back();
      ++up.Selects;
      up.FirstKnown = done.FirstKnown;
      up.FirstNames = std::move(done.FirstNames);
      if (up.Named) firstListDone(levels.size() - 1);
    }
    if (done.Derived && !levels.empty() && levels.back().InFrom && !levels.back().From.empty()) {
      TFrom& f = levels.back().From.back();
      startSource(f, std::string(), std::move(done.FirstNames), k < toks.size() ? spans[k].second : source.size());
      f.AliasState = 1;
    }
  };
  static constexpr std::string_view kListEnds[] = {"from",  "union", "where", "group", "having", "order",
                                                   "limit", "window", "into", "for",  "with",   "lock",
                                                   "except", "intersect"};
  static constexpr std::string_view kFromEnds[] = {"where", "group",  "having", "order", "limit",
                                                   "window", "union", "except", "intersect", "into",
                                                   "for",   "lock"};
  static constexpr std::string_view kSelectOptions[] = {"distinct", "all", "distinctrow", "straight_join",
                                                        "high_priority", "sql_cache", "sql_no_cache",
                                                        "sql_calc_found_rows", "sql_small_result",
                                                        "sql_big_result", "sql_buffer_result"};
  // Words after a source that are no alias of it.
  static constexpr std::string_view kNoAlias[] = {"use",  "force", "ignore", "except", "intersect", "into",
                                                  "lock", "window", "procedure", "returning", "key", "index"};
  static constexpr std::string_view kJoinWords[] = {"natural", "left", "right", "inner", "cross", "outer"};
  auto isOneOf = [](const std::string& w, const auto& words) {
    return std::find(std::begin(words), std::end(words), w) != std::end(words);
  };
  // Whether the parenthesis at token k opens a query block.
  // (Or a parenthesis around one: "((SELECT ...) UNION (SELECT ...))".)
  std::vector<size_t> afterOpens(toks.size() + 1, toks.size());  // the first token from k on that opens nothing
  for (size_t k = toks.size(); k-- > 0;) afterOpens[k] = IsOpen(toks[k]) ? afterOpens[k + 1] : k;
  auto opensQuery = [&](size_t k) {
    const size_t j = afterOpens[k + 1];
    if (j >= toks.size()) return false;
    const std::string w = word(j);
    return w == "select" || w == "with";
  };
  // Whether a query in parentheses at token k is one part of the query of
  // `lv`: after UNION (ALL, DISTINCT), EXCEPT or INTERSECT, or first in the
  // parentheses of `lv`.
  auto isPart = [&](const TLevel& lv, size_t k, int depth) {
    if (lv.InList || lv.InFrom || depth != lv.Depth + 1 || k == 0) return false;
    if (IsOpen(toks[k - 1])) return levels.size() > 1 && lv.Open == k - 1;
    const auto setWord = [](const std::string& w) { return w == "union" || w == "except" || w == "intersect"; };
    std::string w = word(k - 1);
    if ((w == "all" || w == "distinct") && k >= 2) w = word(k - 2);
    return setWord(w);
  };
  // Whether the parenthesis at token k follows the view's name: it opens the
  // view's column list.
  auto afterViewName = [&](size_t k) {
    if (k < 2 || (toks[k - 1].Kind != 'i' && toks[k - 1].Kind != 'f')) return false;
    if (word(k - 2) == "view") return true;
    return k >= 4 && toks[k - 2].Text == "." && word(k - 4) == "view";
  };
  // A FROM's token at its own depth (not one that ends it).
  auto fromToken = [&](TLevel& lv, size_t k, const std::string& w) {
    TFrom& f = lv.From.back();
    const TExprTok& t = toks[k];
    const bool call = k + 1 < toks.size() && IsOpen(toks[k + 1]);
    if (f.AliasState == 1 && w == "as") {
      f.AliasState = 2;
      return;
    }
    if (f.AliasState && f.HasPending && ((t.Kind == 'i' && !isOneOf(w, kNoAlias)) || t.Kind == 's')) {
      f.Pending.Qualifier = LowerCopy(unquoted(k));
      f.Pending.End = spans[k].second;
      f.AliasState = 0;
      return;
    }
    f.AliasState = 0;
    if (IsComma(t) || w == "join" || w == "straight_join") {
      commit(lv, f);
      if (IsComma(t)) f.Cols.EndItem();
      f.Expect = true;
    } else if (isOneOf(w, kJoinWords) && !call) {
      commit(lv, f);
      if (w == "natural") {
        f.NextNatural = true;
        f.NextNaturalAt = k;
      }
      f.NextRight = f.NextRight || w == "right";
      f.NextLeft = f.NextLeft || w == "left";
    } else if (f.Expect && (t.Kind == 'i' || t.Kind == 'f' || t.Kind == 'k')) {
      // A table, view or CTE; one of another database is not known.
      const std::string spelled = nameAt(k);
      std::string name = LowerCopy(spelled);
      const bool otherDatabase = k + 2 < toks.size() && toks[k + 1].Text == "." && toks[k + 2].Kind == 'i';
      if (otherDatabase) name = LowerCopy(unquoted(k + 2));
      // The columns count for a star and for a USING or NATURAL join.
      std::vector<std::string> columns;
      if (!otherDatabase) columns = sourceColumns(name, spelled);
      startSource(f, std::move(name), std::move(columns), spans[otherDatabase ? k + 2 : k].second);
      f.AliasState = 1;
    }
  };
  // The closing parenthesis of an index hint at token k, "{USE | FORCE |
  // IGNORE} {INDEX | KEY} [FOR {JOIN | ORDER BY | GROUP BY}] (names)"; k when
  // none starts there.
  auto indexHintEnd = [&](size_t k) {
    const std::string w = word(k);
    if (w != "use" && w != "force" && w != "ignore") return k;
    size_t j = k + 1;
    if (j >= toks.size() || (word(j) != "index" && word(j) != "key")) return k;
    if (++j < toks.size() && word(j) == "for") j += word(j + 1 < toks.size() ? j + 1 : j) == "join" ? 2 : 3;
    if (j >= toks.size() || !IsOpen(toks[j])) return k;
    while (++j < toks.size() && !IsClose(toks[j]))
      if (IsOpen(toks[j])) return k;
    return j < toks.size() ? j : k;
  };
  enum class TNameList { None, Cte, View, Using };
  TNameList nameList = TNameList::None;
  int nameListDepth = 0;
  size_t nameListOpen = 0;
  std::vector<std::string> names;  // of the name list being read
  std::vector<std::string> cteColumns;  // the column list of the CTE being defined
  int depth = 0;
  for (size_t k = 0; k <= toks.size(); ++k) {
    if (k == toks.size()) {
      // An unclosed parenthesis leaves its levels open: each ends here.
      while (!levels.empty()) closeLevel(k);
      break;
    }
    TLevel& cur = levels.back();
    if (IsOpen(toks[k])) {
      ++depth;
      if (nameList != TNameList::None) continue;
      const std::string before = k > 0 ? word(k - 1) : std::string();
      const bool atFrom = cur.InFrom && !cur.From.empty() && depth - 1 == cur.From.back().Depth;
      if (opensQuery(k)) {
        // A derived table, a CTE's query or the view's query in parentheses
        // has its items named; any other subquery not.
        // A part of a UNION in parentheses is named as the query it is
        // part of; the first part names that query's columns.
        TLevel inner;
        inner.Depth = depth;
        inner.Open = k;
        inner.Derived = atFrom && cur.From.back().Expect;
        const bool cte = cur.InWith && !cur.InList && depth == cur.Depth + 1 && before == "as";
        const bool viewQuery =
            levels.size() == 1 && cur.Selects == 0 && !cur.InWith && (k == 0 || before == "as");
        inner.Part = !inner.Derived && !cte && (viewQuery || isPart(cur, k, depth));
        inner.Later = inner.Part && cur.Selects > 0;
        inner.Exists = before == "exists" || (inner.Part && cur.Exists);
        inner.Named = inner.Derived || cte || (inner.Part && cur.Named);
        if (cte) {
          inner.Columns = std::move(cteColumns);
          inner.CteName = cur.NextCte;
        }
        if (inner.Part && !inner.Later) inner.Columns = std::move(cur.Columns);
        cteColumns.clear();
        if (inner.Derived) cur.From.back().Expect = false;
        levels.push_back(std::move(inner));
      } else if (atFrom && before == "using") {
        nameList = TNameList::Using;
      } else if (atFrom && cur.From.back().Expect) {
        // Parentheses around a join.
        TFrom group;
        group.Depth = depth;
        group.Joined = cur.From.back().Seen || cur.From.back().HasPending;
        if (!cur.From.back().Cols.Known() || (group.Joined && cur.JoinedGroups >= kMaxJoinedGroups))
          group.Cols.Forget();
        cur.JoinedGroups += group.Joined;
        cur.From.push_back(std::move(group));
      } else if (cur.InWith && !cur.InList && depth == cur.Depth + 1 && k > 0 &&
                 (toks[k - 1].Kind == 'i' || toks[k - 1].Kind == 'f') && before != "as") {
        nameList = TNameList::Cte;  // "name (a, b, ...) AS (...)"
      } else if (levels.size() == 1 && depth == 1 && cur.Selects == 0 && !cur.InWith && afterViewName(k)) {
        nameList = TNameList::View;
      }
      if (nameList != TNameList::None) {
        nameListDepth = depth;
        nameListOpen = k;
        names.clear();
      }
      continue;
    }
    if (IsClose(toks[k])) {
      --depth;
      if (nameList != TNameList::None) {
        if (depth >= nameListDepth) continue;
        if (nameList == TNameList::Cte) {
          cteColumns = std::move(names);
        } else if (nameList == TNameList::View) {
          cur.Columns = std::move(names);
          edits.push_back({spans[nameListOpen].first, spans[k].second - spans[nameListOpen].first, std::string()});
        } else if (cur.InFrom && !cur.From.empty() && cur.From.back().HasPending) {
          TSource& s = cur.From.back().Pending;
          s.Using = std::move(names);
          s.HasUsing = true;
          s.UsingAt = spans[nameListOpen - 1].first;
          s.UsingEnd = spans[k].second;
        }
        names.clear();
        nameList = TNameList::None;
        continue;
      }
      if (depth < cur.Depth && levels.size() > 1) {
        closeLevel(k);
      } else if (cur.InFrom && cur.From.size() > 1 && depth < cur.From.back().Depth) {
        closeGroup(cur, spans[k].second);
      }
      continue;
    }
    if (nameList != TNameList::None) {
      if (depth == nameListDepth && !nameAt(k).empty()) names.push_back(nameAt(k));
      continue;
    }
    const int at = cur.InFrom && !cur.From.empty() ? cur.From.back().Depth : cur.Depth;
    if (depth != at) continue;
    const std::string w = word(k);
    if (cur.InFrom && !cur.From.empty() && !cur.From.back().Expect) {
      // An index hint of the source before: its FOR JOIN (ORDER BY, GROUP
      // BY) and its list of names neither join nor end the FROM, and the
      // condition the server writes for a NATURAL join follows it.
      if (const size_t close = indexHintEnd(k); close > k) {
        TFrom& f = cur.From.back();
        if (f.HasPending) f.Pending.End = spans[close].second;
        f.AliasState = 0;
        k = close;
        continue;
      }
      // FOR SYSTEM_TIME of a versioned table, its bounds and any alias after
      // them: the FROM goes on after it.
      if (w == "for" && k + 2 < toks.size() && word(k + 1) == "system_time") {
        static constexpr std::string_view kStops[] = {"join",   "straight_join", "natural", "left",  "right",
                                                      "inner",  "cross",         "on",      "using", "where",
                                                      "group",  "having",        "order",   "limit", "window",
                                                      "union",  "except",        "intersect", "into", "lock"};
        size_t j = k + 2;
        for (int d = 0; j < toks.size(); ++j) {
          if (IsOpen(toks[j])) ++d;
          else if (IsClose(toks[j]) && d-- == 0) break;
          else if (d == 0 && (IsComma(toks[j]) || toks[j].Text == ";" || isOneOf(word(j), kStops))) break;
        }
        TFrom& f = cur.From.back();
        if (f.HasPending) f.Pending.End = spans[j - 1].second;
        f.AliasState = 0;
        k = j - 1;
        continue;
      }
    }
    if (depth == cur.Depth) {
      if (cur.InWith && !cur.InList && (toks[k].Kind == 'i' || toks[k].Kind == 'f') && w != "as") {
        cur.NextCte = LowerCopy(nameAt(k));  // the last name before AS: the CTE's
        continue;
      }
      if (!cur.InList && w == "with" && cur.Selects == 0) {
        cur.InWith = true;
        continue;
      }
      if (!cur.InList && w == "select") {
        if (cur.InFrom) endSelect(cur);
        cur.InWith = false;
        ++cur.Selects;
        cur.InList = true;
        cur.ItemStart = k + 1;
        while (cur.ItemStart < toks.size() && isOneOf(word(cur.ItemStart), kSelectOptions)) ++cur.ItemStart;
        k = cur.ItemStart - 1;
        continue;
      }
      // The FOR of NEXT VALUE FOR s (PREVIOUS too) ends no list.
      const bool sequenceFor =
          w == "for" && k >= 2 && word(k - 1) == "value" && (word(k - 2) == "next" || word(k - 2) == "previous");
      if (cur.InList && (IsComma(toks[k]) || toks[k].Text == ";" || (isOneOf(w, kListEnds) && !sequenceFor))) {
        addItem(cur, cur.ItemStart, k);
        cur.ItemStart = k + 1;
        if (!IsComma(toks[k])) {
          cur.InList = false;
          if (w == "from") {
            cur.InFrom = true;
            cur.From.assign(1, TFrom{});
            cur.From[0].Depth = cur.Depth;
          } else {
            endSelect(cur);
          }
        }
        continue;
      }
      if (cur.InFrom && (toks[k].Text == ";" || isOneOf(w, kFromEnds))) {
        endSelect(cur);
        continue;
      }
    }
    if (cur.InFrom) fromToken(cur, k, w);
  }
  // Inner levels finish before the outer ones: the edits go in source order.
  std::stable_sort(edits.begin(), edits.end(), [](const TEdit& a, const TEdit& b) { return a.At < b.At; });
  std::string& out = result.Text;
  out.reserve(source.size() + edits.size() * 16);
  size_t copied = 0;
  for (const TEdit& e : edits) {
    if (e.At < copied) continue;
    out.append(source.substr(copied, e.At - copied));
    out += e.Text;
    copied = e.At + e.Length;
  }
  out.append(source.substr(copied));
  return result;
}

// A token of a view's compare form.
struct TTok {
  std::string Text;
  char Kind;  // 'w' word, 'k' keyword, 's' string, 'n' number, 'p' punctuation
};

// The tokens with each "x RIGHT JOIN y ON c" as the server writes it,
// "y LEFT JOIN x ON c" (the joins before it are all of x). A chain of them
// takes one pass: the sources each RIGHT JOIN puts first go to the front of
// a deque, the rest to its back. Parentheses that nest deeper than any real
// view, and a join whose condition holds another ON, stay as written.
std::vector<TTok> WithRightJoinsSwapped(std::vector<TTok> toks) {
  const size_t n = toks.size();
  bool any = false;
  for (const TTok& t : toks) any = any || (t.Kind == 'k' && t.Text == "right");
  if (!any) return toks;
  std::vector<size_t> match(n, n);  // of each "(": its ")", n when unclosed
  {
    std::vector<size_t> open;
    for (size_t k = 0; k < n; ++k)
      if (toks[k].Text == "(") {
        open.push_back(k);
      } else if (toks[k].Text == ")" && !open.empty()) {
        match[open.back()] = k;
        open.pop_back();
      }
  }
  auto isKw = [&](size_t k, std::string_view w) { return k < n && toks[k].Kind == 'k' && toks[k].Text == w; };
  auto fromEnds = [&](size_t k) {
    static constexpr std::string_view kEnds[] = {"where",  "group",  "having", "order",     "limit", "union",
                                                 "window", "except", "intersect", "for", "lock",  "into"};
    if (toks[k].Text == ";") return true;
    if (toks[k].Kind != 'k' && toks[k].Kind != 'w') return false;
    return std::find(std::begin(kEnds), std::end(kEnds), toks[k].Text) != std::end(kEnds);
  };
  // The end of a join operator starting at k (k when there is none).
  auto joinOp = [&](size_t k, size_t hi) {
    static constexpr std::string_view kWords[] = {"natural", "left", "right", "inner", "cross", "outer"};
    size_t e = k;
    while (e < hi && e - k < 3 && toks[e].Kind == 'k' &&
           std::find(std::begin(kWords), std::end(kWords), toks[e].Text) != std::end(kWords) &&
           !(e + 1 < hi && toks[e + 1].Text == "("))
      ++e;
    if (e < hi && (isKw(e, "join") || isKw(e, "straight_join"))) return e + 1;
    return k;
  };
  // The token after the one at k at its own depth, hi at most.
  auto step = [&](size_t k, size_t hi) {
    return std::min(toks[k].Text == "(" ? std::min(match[k], n - 1) + 1 : k + 1, hi);
  };
  std::vector<TTok> out;
  out.reserve(n);
  static constexpr int kMaxDepth = 200;
  // The recursion goes one level per parenthesis, kMaxDepth at most.
  std::function<void(size_t, size_t, int, bool)> emit;
  // A source or a join in parentheses: a query in it, or a join.
  auto emitFactor = [&](size_t lo, size_t hi, int depth) {
    size_t q = lo;
    while (q < hi && toks[q].Text == "(") ++q;
    const bool query = q < hi && (isKw(q, "select") || isKw(q, "with"));
    if (lo < hi && toks[lo].Text == "(" && !query) {
      const size_t close = std::min(match[lo], hi);
      out.push_back(toks[lo]);
      emit(lo + 1, close, depth + 1, true);
      if (close < hi) emit(close, hi, depth, false);
    } else {
      emit(lo, hi, depth, false);
    }
  };
  // The sources and joins of a FROM, from lo to hi.
  auto emitJoins = [&](size_t lo, size_t hi, int depth) {
    struct TPiece {
      size_t Lo, Hi;
      bool Factor;
      const char* Word;  // a word of its own, not a range
    };
    std::deque<TPiece> pieces;
    for (size_t item = lo; item < hi;) {
      // One item of the FROM list: up to its comma.
      size_t end = item;
      while (end < hi && toks[end].Text != ",") end = step(end, hi);
      pieces.clear();
      bool plain = true;
      size_t k = item;
      while (k < end && joinOp(k, end) == k && !isKw(k, "on") && !isKw(k, "using")) k = step(k, end);
      pieces.push_back({item, k, true, nullptr});
      while (k < end) {
        // [op] factor [ON cond | USING (...)]
        const size_t opLo = k, opHi = joinOp(k, end);
        if (opHi == k) {
          // A condition after the first source: leave the item as it is.
          plain = false;
          break;
        }
        bool right = false, natural = false;
        for (size_t j = opLo; j < opHi; ++j) {
          right = right || toks[j].Text == "right";
          natural = natural || toks[j].Text == "natural";
        }
        k = opHi;
        const size_t factorLo = k;
        while (k < end && joinOp(k, end) == k && !isKw(k, "on") && !isKw(k, "using")) k = step(k, end);
        const size_t factorHi = k, condLo = k;
        int ons = 0;
        while (k < end && joinOp(k, end) == k) {
          ons += isKw(k, "on") || isKw(k, "using");
          k = step(k, end);
        }
        if (ons > 1) {
          plain = false;
          break;
        }
        if (right && !natural) {
          pieces.push_front({0, 0, false, "join"});
          pieces.push_front({0, 0, false, "left"});
          pieces.push_front({factorLo, factorHi, true, nullptr});
        } else {
          pieces.push_back({opLo, opHi, false, nullptr});
          pieces.push_back({factorLo, factorHi, true, nullptr});
        }
        pieces.push_back({condLo, k, false, nullptr});
      }
      if (!plain) {
        emit(item, end, depth, false);
      } else {
        for (const TPiece& p : pieces) {
          if (p.Word) out.push_back({p.Word, 'k'});
          else if (p.Factor) emitFactor(p.Lo, p.Hi, depth);
          else emit(p.Lo, p.Hi, depth, false);
        }
      }
      if (end < hi) out.push_back(toks[end]);  // the comma
      item = end + 1;
    }
  };
  emit = [&](size_t lo, size_t hi, int depth, bool joins) {
    if (depth > kMaxDepth) {
      out.insert(out.end(), toks.begin() + static_cast<std::ptrdiff_t>(lo),
                 toks.begin() + static_cast<std::ptrdiff_t>(hi));
      return;
    }
    if (joins) {
      emitJoins(lo, hi, depth);
      return;
    }
    for (size_t k = lo; k < hi;) {
      const TTok& t = toks[k];
      if (t.Text == "(") {
        const size_t close = std::min(match[k], hi);
        out.push_back(t);
        emit(k + 1, close, depth + 1, false);
        if (close < hi) out.push_back(toks[close]);
        k = close < hi ? close + 1 : hi;
        continue;
      }
      out.push_back(t);
      ++k;
      if (t.Kind == 'k' && t.Text == "from") {
        size_t e = k;
        while (e < hi && !fromEnds(e)) e = step(e, hi);
        emitJoins(k, e, depth);
        k = e;
      }
    }
  };
  emit(0, n, 0, false);
  return out;
}

// The view's compare form; with `columnNames` given, instead the names of the
// view's columns (left empty when one of them has no name it can tell).
std::string ViewCompareForm(std::string_view source,
                            const std::function<std::vector<std::string>(const std::string&)>& columnsOf,
                            std::vector<std::string>* columnNames) {
  // The expressions in the server's spelling first: the server writes a
  // view's conditions and calls back as it writes any expression.
  const TServerSelectLists lists = WithServerSelectLists(source, columnsOf);
  if (columnNames) {
    *columnNames = lists.Names;
    return std::string();
  }
  // NEXT VALUE FOR s and PREVIOUS VALUE FOR s in the server's nextval(s)
  // and lastval(s), once the items have their names from the text as
  // written.
  const std::string canonical = MySQLCanonicalExpression(WithSequenceCalls(lists.Text));
  const std::string_view text = canonical;
  std::vector<TTok> toks;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (IsBlankChar(c)) {
      ++i;
    } else if (c == '#' || (c == '-' && i + 1 < n && text[i + 1] == '-' &&
                            (i + 2 == n || IsBlankChar(text[i + 2])))) {
      // "--" starts a comment only before a blank: "--x" is two signs.
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t e = text.find("*/", i + 2);
      i = e == std::string_view::npos ? n : e + 2;
    } else if (c == '\'' || c == '"') {
      toks.push_back({QuoteLiteral(ReadLiteral(text, i), srvMySQL), 's'});
    } else if (c == '`') {
      toks.push_back({LowerCopy(ReadLiteral(text, i)), 'w'});
    } else if (IsDigitChar(c)) {
      size_t k = i;
      while (k < n && (IsWordChar(text[k]) || text[k] == '.')) ++k;
      toks.push_back({std::string(text.substr(i, k - i)), 'n'});
      i = k;
    } else if (IsWordStart(c)) {
      size_t k = i;
      while (k < n && IsWordChar(text[k])) ++k;
      const std::string_view w = text.substr(i, k - i);
      i = k;
      if (w[0] == '_' && i < n && text[i] == '\'') continue;  // an introducer
      toks.push_back({LowerCopy(w), IsExpressionWord(w) ? 'k' : 'w'});
    } else {
      size_t k = i + 1;
      if (std::string_view("<>=!|&:").find(c) != std::string_view::npos)
        while (k < n && std::string_view("<>=!|&").find(text[k]) != std::string_view::npos) ++k;
      toks.push_back({std::string(text.substr(i, k - i)), 'p'});
      i = k;
    }
  }
  // DISTINCTROW is DISTINCT; an alias written as a string is the name it
  // holds ("x AS 'n'", "x 'n'" before a comma or FROM).
  for (size_t k = 0; k < toks.size(); ++k) {
    TTok& t = toks[k];
    if (t.Text == "distinctrow" && t.Kind != 's') t.Text = "distinct";
    if (t.Kind != 's' || k == 0) continue;
    const TTok& before = toks[k - 1];
    const bool itemEnd = k + 1 == toks.size() || toks[k + 1].Text == "," || toks[k + 1].Text == "from";
    if ((before.Kind == 'k' && before.Text == "as") ||
        (itemEnd && (before.Kind == 'w' || before.Kind == 'n' || before.Text == ")"))) {
      size_t at = 0;
      t = {LowerCopy(ReadLiteral(t.Text, at)), 'w'};
    }
  }
  // setval(s, n) is setval(s, n, 1, 0) and setval(s, n, used) is
  // setval(s, n, used, 0): the server writes every argument.
  {
    std::vector<TTok> out;
    out.reserve(toks.size());
    std::vector<std::pair<int, int>> calls;  // the open setval calls: depth, commas
    int depth = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      if (t.Text == "(") {
        ++depth;
        if (k > 0 && toks[k - 1].Text == "setval" && toks[k - 1].Kind != 's') calls.push_back({depth, 0});
      } else if (t.Text == "," && !calls.empty() && calls.back().first == depth) {
        ++calls.back().second;
      } else if (t.Text == ")") {
        if (!calls.empty() && calls.back().first == depth) {
          const int commas = calls.back().second;
          calls.pop_back();
          if (commas == 1) out.insert(out.end(), {{",", 'p'}, {"1", 'n'}});
          if (commas == 1 || commas == 2) out.insert(out.end(), {{",", 'p'}, {"0", 'n'}});
        }
        --depth;
      }
      out.push_back(t);
    }
    toks = std::move(out);
  }
  // A window frame of its start alone runs to the current row, and EXCLUDE
  // NO OTHERS excludes nothing: the server writes "rows 2 preceding" as
  // "rows between 2 preceding and current row" and leaves that EXCLUDE out.
  {
    std::vector<TTok> out;
    out.reserve(toks.size() + 8);
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      if (t.Text == "exclude" && k + 2 < toks.size() && toks[k + 1].Text == "no" && toks[k + 2].Text == "others") {
        k += 2;
        continue;
      }
      out.push_back(t);
      if ((t.Text != "rows" && t.Text != "range") || k + 1 >= toks.size() || toks[k + 1].Text == "between" ||
          out.size() < 2 || (out[out.size() - 2].Text != ")" && out[out.size() - 2].Kind != 'w' &&
                             out[out.size() - 2].Text != "("))
        continue;
      // The start: UNBOUNDED PRECEDING, CURRENT ROW or expr PRECEDING.
      size_t e = k + 1;
      if (toks[e].Text == "unbounded" || toks[e].Text == "current") {
        e += 2;
      } else {
        for (int d = 0; e < toks.size(); ++e) {
          if (toks[e].Text == "(") ++d;
          else if (toks[e].Text == ")" && d-- == 0) break;
          else if (d == 0 && toks[e].Text == "preceding") break;
        }
        if (e >= toks.size() || toks[e].Text != "preceding") continue;
        ++e;
      }
      if (e > toks.size()) continue;
      out.push_back({"between", 'k'});
      out.insert(out.end(), toks.begin() + static_cast<std::ptrdiff_t>(k + 1), toks.begin() + static_cast<std::ptrdiff_t>(e));
      out.push_back({"and", 'k'});
      out.push_back({"current", 'w'});
      out.push_back({"row", 'w'});
      k = e - 1;
    }
    toks = std::move(out);
  }
  // The server writes a named window's definition into each OVER that names
  // it ("over w" is "over (partition by ...)", "over (w rows ...)" is
  // "over (partition by ... rows ...)") and leaves the WINDOW clause out.
  {
    std::vector<size_t> closeOf(toks.size(), toks.size());
    {
      std::vector<size_t> open;
      for (size_t k = 0; k < toks.size(); ++k)
        if (toks[k].Text == "(") {
          open.push_back(k);
        } else if (toks[k].Text == ")" && !open.empty()) {
          closeOf[open.back()] = k;
          open.pop_back();
        }
    }
    std::unordered_map<std::string, std::vector<TTok>> windows;
    std::vector<bool> drop(toks.size(), false);
    // A definition's tokens, with the window it starts from written out.
    auto definition = [&](size_t open) {
      std::vector<TTok> body;
      size_t k = open + 1;
      if (k < closeOf[open] && toks[k].Kind == 'w')
        if (const auto w = windows.find(toks[k].Text); w != windows.end()) {
          body = w->second;
          ++k;
        }
      body.insert(body.end(), toks.begin() + static_cast<std::ptrdiff_t>(k),
                  toks.begin() + static_cast<std::ptrdiff_t>(closeOf[open]));
      return body;
    };
    for (size_t k = 0; k < toks.size(); ++k) {
      if (toks[k].Text != "window") continue;
      // WINDOW name AS (...) [, name AS (...)]...
      size_t j = k + 1, end = k;
      while (j + 2 < toks.size() && toks[j].Kind == 'w' && toks[j + 1].Text == "as" && toks[j + 2].Text == "(" &&
             closeOf[j + 2] < toks.size()) {
        windows[toks[j].Text] = definition(j + 2);
        end = closeOf[j + 2];
        j = end + 1;
        if (j + 1 >= toks.size() || toks[j].Text != ",") break;
        ++j;
      }
      for (size_t q = k; end > k && q <= end; ++q) drop[q] = true;
    }
    if (!windows.empty()) {
      std::vector<TTok> out;
      out.reserve(toks.size());
      for (size_t k = 0; k < toks.size(); ++k) {
        if (drop[k]) continue;
        out.push_back(toks[k]);
        if (toks[k].Text != "over" || k + 1 >= toks.size()) continue;
        if (const auto w = windows.find(toks[k + 1].Text); toks[k + 1].Kind == 'w' && w != windows.end()) {
          out.push_back({"(", 'p'});
          out.insert(out.end(), w->second.begin(), w->second.end());
          out.push_back({")", 'p'});
          ++k;
        } else if (toks[k + 1].Text == "(" && closeOf[k + 1] < toks.size()) {
          out.push_back(toks[k + 1]);
          const std::vector<TTok> body = definition(k + 1);
          out.insert(out.end(), body.begin(), body.end());
          out.push_back(toks[closeOf[k + 1]]);
          k = closeOf[k + 1];
        }
      }
      toks = std::move(out);
    }
  }
  // The server asks the query of EXISTS for one row at most and for no
  // columns: it writes "exists(select * from q)" as
  // "exists(select 1 from q limit 1)", a LIMIT n (n > 0) as LIMIT 1 and
  // LIMIT n OFFSET m as "limit m,1". One pass with a stack of the open
  // parentheses, each marking whether it holds the query of an EXISTS.
  {
    std::vector<TTok> out;
    out.reserve(toks.size() + 4);
    struct TFrame {
      bool Exists = false, Limited = false;
    };
    std::vector<TFrame> open;
    auto innerExists = [&] { return !open.empty() && open.back().Exists; };
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      if (t.Text == "(") {
        open.push_back({!out.empty() && out.back().Kind == 'k' && out.back().Text == "exists", false});
      } else if (t.Text == ")" && !open.empty()) {
        if (open.back().Exists && !open.back().Limited) {
          out.push_back({"limit", 'k'});
          out.push_back({"1", 'n'});
        }
        open.pop_back();
      } else if (innerExists() && t.Text == "*" && !out.empty() &&
                 (out.back().Text == "select" || out.back().Text == "," || out.back().Text == ".")) {
        // A star of the select list ("*" or "q.*") is the constant 1.
        const bool qualified = out.back().Text == ".";
        const size_t itemAt = qualified ? (out.size() >= 3 ? out.size() - 2 : 0) : out.size();
        const bool item = !qualified || (itemAt > 0 && out[itemAt].Kind == 'w' &&
                                         (out[itemAt - 1].Text == "select" || out[itemAt - 1].Text == ","));
        if (item && k + 1 < toks.size() && (toks[k + 1].Text == "," || toks[k + 1].Text == "from")) {
          out.resize(itemAt);
          out.push_back({"1", 'n'});
          continue;
        }
      } else if (innerExists() && t.Text == "limit" && t.Kind != 's' && k + 1 < toks.size() &&
                 toks[k + 1].Kind == 'n') {
        open.back().Limited = true;
        // LIMIT count | LIMIT offset, count | LIMIT count OFFSET offset.
        std::string offset, count = toks[k + 1].Text;
        size_t last = k + 1;
        if (k + 3 < toks.size() && toks[k + 2].Text == "," && toks[k + 3].Kind == 'n') {
          offset = count;
          count = toks[k + 3].Text;
          last = k + 3;
        } else if (k + 3 < toks.size() && toks[k + 2].Text == "offset" && toks[k + 3].Kind == 'n') {
          offset = toks[k + 3].Text;
          last = k + 3;
        }
        out.push_back(t);
        if (!offset.empty()) {
          out.push_back({offset, 'n'});
          out.push_back({",", 'p'});
        }
        out.push_back({count.find_first_not_of('0') == std::string::npos ? "0" : "1", 'n'});
        k = last;
        continue;
      } else if (t.Text == "limit" && t.Kind == 'k' && k + 3 < toks.size() && toks[k + 2].Text == "offset") {
        // LIMIT count OFFSET offset is written "limit offset,count".
        out.push_back(t);
        out.push_back(toks[k + 3]);
        out.push_back({",", 'p'});
        out.push_back(toks[k + 1]);
        k += 3;
        continue;
      }
      out.push_back(t);
    }
    toks = std::move(out);
  }
  // The server writes an ORDER BY that names an alias of the outer select
  // list with the aliased expression.
  {
    std::vector<std::pair<std::string, std::vector<TTok>>> aliases;
    std::vector<TTok> out;
    int depth = 0;
    size_t itemStart = 0;
    bool inSelect = false, inOrder = false;
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      if (t.Text == "(") ++depth;
      if (t.Text == ")") --depth;
      if (depth == 0 && t.Kind == 'k') {
        if (t.Text == "select" && aliases.empty()) {
          inSelect = true;
          itemStart = out.size() + 1;
        } else if (inSelect && t.Text == "from") {
          inSelect = false;
        } else if (t.Text == "order" && k + 1 < toks.size() && toks[k + 1].Text == "by") {
          inOrder = true;
        }
      }
      const bool itemEnd = depth == 0 && (t.Text == "," || (t.Kind == 'k' && t.Text == "from"));
      if (inSelect || (itemEnd && t.Text == "from")) {
        // "expr AS alias" at the end of an item of the select list.
        if (itemEnd && out.size() >= itemStart + 3 && out[out.size() - 2].Text == "as") {
          // DISTINCT belongs to the list, not to its first item.
          const size_t from = itemStart + (out[itemStart].Kind == 'k' && out[itemStart].Text == "distinct");
          aliases.emplace_back(out.back().Text,
                               std::vector<TTok>(out.begin() + static_cast<std::ptrdiff_t>(from), out.end() - 2));
        }
        if (itemEnd) itemStart = out.size() + 1;
      }
      if (inOrder && depth == 0 && t.Kind == 'w' && k > 0 &&
          (toks[k - 1].Text == "by" || toks[k - 1].Text == ",") &&
          (k + 1 == toks.size() || toks[k + 1].Text == "," || toks[k + 1].Kind == 'k' ||
           toks[k + 1].Text == ")")) {
        auto alias = std::find_if(aliases.begin(), aliases.end(),
                                  [&](const auto& e) { return e.first == t.Text; });
        if (alias != aliases.end()) {
          out.insert(out.end(), alias->second.begin(), alias->second.end());
          continue;
        }
      }
      out.push_back(t);
    }
    toks = std::move(out);
  }
  // The server writes an index hint as one hint per index, without its FOR
  // clause and with INDEX for KEY: "USE KEY FOR JOIN (a, b)" is
  // "USE INDEX (a) USE INDEX (b)". Its FOR JOIN must not read as a join.
  {
    std::vector<TTok> out;
    out.reserve(toks.size());
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      size_t j = k + 1;
      const bool hint = (t.Text == "use" || t.Text == "force" || t.Text == "ignore") && j < toks.size() &&
                        (toks[j].Text == "index" || toks[j].Text == "key");
      if (hint && ++j < toks.size() && toks[j].Text == "for")
        j += j + 1 < toks.size() && toks[j + 1].Text == "join" ? 2 : 3;
      size_t close = j;
      if (hint && j < toks.size() && toks[j].Text == "(")
        while (++close < toks.size() && toks[close].Text != ")" && toks[close].Text != "(") {
        }
      if (!hint || j >= toks.size() || toks[j].Text != "(" || close >= toks.size() || toks[close].Text != ")") {
        out.push_back(t);
        continue;
      }
      auto one = [&](const TTok* name) {
        out.push_back(t);
        out.push_back({"index", toks[k + 1].Kind});
        out.push_back(toks[j]);
        if (name) out.push_back(*name);
        out.push_back(toks[close]);
      };
      bool any = false;
      for (size_t n = j + 1; n < close; ++n)
        if (toks[n].Text != ",") {
          one(&toks[n]);
          any = true;
        }
      if (!any) one(nullptr);
      k = close;
    }
    toks = std::move(out);
  }
  // FOR SYSTEM_TIME: the server writes each bound with TIMESTAMP before it
  // (unless it is a TRANSACTION) and a string bound as a TIMESTAMP literal:
  // "as of '2024-01-01'" is "AS OF TIMESTAMP TIMESTAMP'2024-01-01'".
  {
    std::vector<TTok> out;
    out.reserve(toks.size() + 8);
    auto bound = [&](size_t& k) {
      if (k >= toks.size() || toks[k].Text == "transaction") return;
      if (toks[k].Text == "timestamp" && !(k + 1 < toks.size() && toks[k + 1].Kind == 's' &&
                                           !(k + 2 < toks.size() && toks[k + 2].Text == "timestamp")))
        out.push_back(toks[k++]);
      else if (toks[k].Text != "timestamp" || k + 1 >= toks.size() || toks[k + 1].Kind != 's')
        out.push_back({"timestamp", 'k'});
      else
        out.push_back(toks[k++]);
      if (k < toks.size() && toks[k].Kind == 's') out.push_back({"timestamp", 'k'});
    };
    // The next token at the depth of k that is `word`; toks.size() if none.
    auto atDepth = [&](size_t k, const char* word) {
      int depth = 0;
      for (; k < toks.size(); ++k) {
        if (toks[k].Text == "(") ++depth;
        else if (toks[k].Text == ")" && --depth < 0) break;
        else if (depth == 0 && toks[k].Text == word) return k;
      }
      return toks.size();
    };
    for (size_t k = 0; k < toks.size();) {
      if (!(toks[k].Text == "for" && k + 2 < toks.size() && toks[k + 1].Text == "system_time")) {
        out.push_back(toks[k++]);
        continue;
      }
      out.push_back(toks[k++]);
      out.push_back(toks[k++]);
      const std::string kind = toks[k].Text;
      const char* second = kind == "between" ? "and" : kind == "from" ? "to" : nullptr;
      if (kind == "as" && k + 1 < toks.size() && toks[k + 1].Text == "of") {
        out.push_back(toks[k++]);
        out.push_back(toks[k++]);
        bound(k);
      } else if (second) {
        const size_t other = atDepth(k + 1, second);
        out.push_back(toks[k++]);
        bound(k);
        while (k < other && k < toks.size()) out.push_back(toks[k++]);
        if (k < toks.size()) {
          out.push_back(toks[k++]);
          bound(k);
        }
      }
    }
    toks = std::move(out);
  }
  toks = WithRightJoinsSwapped(std::move(toks));
  // The server writes the tables of a FROM list as a join: "from t, u" is
  // "from (t join u)".
  {
    std::vector<bool> inFrom{false};
    for (TTok& t : toks) {
      if (t.Text == "(") inFrom.push_back(false);
      else if (t.Text == ")" && inFrom.size() > 1) inFrom.pop_back();
      else if (t.Kind == 'k' && t.Text == "from") inFrom.back() = true;
      else if (t.Kind == 'k' && (t.Text == "where" || t.Text == "group" || t.Text == "having" ||
                                 t.Text == "order" || t.Text == "limit" || t.Text == "union" ||
                                 t.Text == "window"))
        inFrom.back() = false;
      else if (t.Text == "," && inFrom.back())
        t = {"join", 'k'};
    }
  }
  // The server writes a join's USING (a, b) as its condition,
  // on(t.a = u.a and t.b = u.b); the names' qualifiers go below anyway.
  {
    std::vector<TTok> out;
    out.reserve(toks.size());
    for (size_t k = 0; k < toks.size(); ++k) {
      const TTok& t = toks[k];
      if (!(t.Kind == 'k' && t.Text == "using" && k + 1 < toks.size() && toks[k + 1].Text == "(")) {
        out.push_back(t);
        continue;
      }
      size_t e = k + 2;
      std::vector<std::string> names;
      for (; e < toks.size() && toks[e].Text != ")"; ++e)
        if (toks[e].Kind == 'w') names.push_back(toks[e].Text);
        else if (toks[e].Text != ",") break;
      if (e >= toks.size() || toks[e].Text != ")" || names.empty()) {
        out.push_back(t);
        continue;
      }
      out.push_back({"on", 'k'});
      out.push_back({"(", 'p'});
      for (size_t n = 0; n < names.size(); ++n) {
        if (n > 0) out.push_back({"and", 'k'});
        out.push_back({names[n], 'w'});
        out.push_back({"=", 'p'});
        out.push_back({names[n], 'w'});
      }
      out.push_back({")", 'p'});
      k = e;
    }
    toks = std::move(out);
  }
  // Qualifiers, AS, ASC (the default order), INNER, OUTER, CROSS, CASCADED.
  std::vector<TTok> a;
  for (size_t k = 0; k < toks.size(); ++k) {
    const TTok& t = toks[k];
    if (t.Kind == 'w' && k + 1 < toks.size() && toks[k + 1].Text == ".") {
      ++k;
      continue;
    }
    if (t.Kind == 'k' && (t.Text == "as" || t.Text == "asc" || t.Text == "inner" || t.Text == "outer" ||
                          t.Text == "cross"))
      continue;
    // FROM DUAL goes, unless a WHERE follows it.
    if (t.Text == "from" && k + 1 < toks.size() && toks[k + 1].Text == "dual" &&
        (k + 2 == toks.size() || toks[k + 2].Text != "where")) {
      ++k;
      continue;
    }
    // WITH CHECK OPTION is the CASCADED one, which the dump names.
    if (t.Text == "cascaded" && k > 0 && toks[k - 1].Text == "with" && k + 1 < toks.size() &&
        toks[k + 1].Text == "check")
      continue;
    a.push_back(t);
  }
  // Parentheses that are no function's.
  std::vector<TTok> b;
  std::vector<bool> kept;
  for (size_t k = 0; k < a.size(); ++k) {
    const TTok& t = a[k];
    if (t.Text == "(") {
      // MATCH's column list is written without its parentheses.
      const bool call = !b.empty() && b.back().Kind == 'w' && b.back().Text != "match";
      kept.push_back(call);
      if (!call) continue;
      // COUNT(*) is COUNT(0).
      if (b.back().Text == "count" && k + 2 < a.size() && a[k + 1].Text == "*" && a[k + 2].Text == ")") {
        b.push_back(t);
        b.push_back({"0", 'n'});
        ++k;
        continue;
      }
    } else if (t.Text == ")") {
      const bool call = !kept.empty() && kept.back();
      if (!kept.empty()) kept.pop_back();
      if (!call) continue;
    }
    // An alias that repeats its column.
    if (t.Kind == 'w' && !b.empty() && b.back().Kind == 'w' && b.back().Text == t.Text) continue;
    // The server names a literal of the select list without an alias after
    // its value: "select 'x', 5" is "select 'x' AS `x`, 5 AS `5`".
    if (t.Kind == 'w' && b.size() >= 2 && (b.back().Kind == 's' || b.back().Kind == 'n') &&
        (b[b.size() - 2].Text == "," || b[b.size() - 2].Text == "select" ||
         b[b.size() - 2].Text == "distinct") &&
        (k + 1 == a.size() || a[k + 1].Text == "," || a[k + 1].Text == "from" || a[k + 1].Text == "union")) {
      size_t at = 0;
      const std::string value = b.back().Kind == 's' ? ReadLiteral(b.back().Text, at) : b.back().Text;
      if (LowerCopy(value) == t.Text) continue;
    }
    b.push_back(t);
  }
  std::string out;
  for (const TTok& t : b) {
    if (!out.empty()) out += ' ';
    out += t.Text;
  }
  return out;
}

}  // namespace

std::string MySQLViewCompareForm(
    std::string_view source, const std::function<std::vector<std::string>(const std::string&)>& columnsOf) {
  return ViewCompareForm(source, columnsOf, nullptr);
}

std::vector<std::string> MySQLViewColumnNames(
    std::string_view source, const std::function<std::vector<std::string>(const std::string&)>& columnsOf) {
  std::vector<std::string> names;
  ViewCompareForm(source, columnsOf, &names);
  return names;
}
