#include "DialectDetect.h"

#include <string>

namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$';
}

// Words only MySQL takes: AUTO_INCREMENT and the type names no other
// dialect has, which are reserved there and so hardly column names elsewhere.
bool IsMySQLWord(const std::string& w) {
  static const char* const words[] = {"AUTO_INCREMENT", "DATETIME",   "LONGBLOB", "LONGTEXT",
                                      "MEDIUMBLOB",     "MEDIUMINT",  "MEDIUMTEXT", "TINYBLOB",
                                      "TINYINT",        "TINYTEXT",   "UNSIGNED", "ZEROFILL"};
  for (const char* x : words)
    if (w == x) return true;
  return false;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

TServerType DetectScriptDialect(std::string_view text) {
  int mysql = 0, firebird = 0;
  std::string word, prev;   // the word just read and the one before it, upper case
  bool lineStart = true;    // no word yet on this line
  const size_t n = text.size();
  size_t i = 0;
  auto wordEnded = [&](bool atLineStart) {
    if (word.empty()) return;
    if (word == "DELIMITER" && atLineStart) ++mysql;
    if (IsMySQLWord(word)) ++mysql;
    if ((prev == "SET" && (word == "TERM" || word == "SQL")) || word == "GENERATOR" || word == "SUB_TYPE" ||
        (prev == "COMPUTED" && word == "BY") || word.rfind("RDB$", 0) == 0)
      ++firebird;
    prev = std::move(word);
    word.clear();
  };
  bool wordAtLineStart = false;
  while (i < n && (mysql == 0 || firebird == 0)) {
    const char c = text[i];
    if (IsWordChar(c)) {
      if (word.empty()) wordAtLineStart = lineStart;
      word += Upper(c);
      lineStart = false;
      ++i;
      continue;
    }
    wordEnded(wordAtLineStart);
    if (c == '\n') {
      lineStart = true;
      ++i;
    } else if (c == '\'' || c == '"') {
      // A literal or a quoted name, doubled quotes and backslash escapes inside.
      for (++i; i < n && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else if (c == '`') {
      ++mysql;
      ++i;
    } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      if (i + 2 < n && text[i + 2] == '!') {
        ++mysql;  // a version comment: its text is read as SQL
        i += 3;
        continue;
      }
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '=' && prev == "ENGINE") {
      ++mysql;
      ++i;
    } else {
      ++i;
    }
  }
  wordEnded(wordAtLineStart);
  if (mysql > 0 && firebird == 0) return srvMySQL;
  if (firebird > 0 && mysql == 0) return srvInterBase;
  return srvNone;
}

TServerType DetectRunDialect(std::string_view master, std::string_view target) {
  const TServerType m = DetectScriptDialect(master);
  const TServerType t = DetectScriptDialect(target);
  if (m == srvInterBase || t == srvInterBase) return srvInterBase;
  return m == srvMySQL || t == srvMySQL ? srvMySQL : srvInterBase;
}
