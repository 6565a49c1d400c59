#include "kinds/kvtSqlText.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Punctuation next to which white space carries no meaning: "a + b" and
// "a+b" are the same expression.
constexpr TCharTable IsLoosePunct("(),;=+-*/<>|%^&~!:.");

// Characters that open a comment or a literal in some dialect. A run of
// other non-blank characters is copied in one piece.
constexpr TCharTable MayOpenPiece("-#/'\"`[");

// End (one past) of the literal that opens at `i` and closes with `close`;
// a doubled closing character stands for itself, and with `backslash` a
// backslash escapes the next character (MySQL strings). An unterminated
// literal runs to the end of the text.
size_t LiteralEnd(std::string_view t, size_t i, char close, bool backslash) {
  size_t j = i + 1;
  while (j < t.size()) {
    if (backslash && t[j] == '\\') {
      j += 2;
      continue;
    }
    if (t[j] == close) {
      if (j + 1 < t.size() && t[j + 1] == close) {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  return t.size();
}

// End (one past) of the block comment that opens at `i`; with `nested`, inner
// "/*" open further levels (MS SQL, ASE, PostgreSQL).
size_t BlockCommentEnd(std::string_view t, size_t i, bool nested) {
  int depth = 1;
  size_t j = i + 2;
  while (j < t.size()) {
    if (t[j] == '*' && j + 1 < t.size() && t[j + 1] == '/') {
      j += 2;
      if (--depth == 0) return j;
    } else if (nested && t[j] == '/' && j + 1 < t.size() && t[j + 1] == '*') {
      j += 2;
      ++depth;
    } else {
      ++j;
    }
  }
  return t.size();
}

size_t LineEnd(std::string_view t, size_t i) {
  while (i < t.size() && t[i] != '\r' && t[i] != '\n') ++i;
  return i;
}

}  // namespace

std::string SqlCompareForm(std::string_view t, TServerType st) {
  const bool mysql = st == srvMySQL;
  const bool brackets = st == srvMSSQL || st == srvASE;
  const bool nested = st == srvMSSQL || st == srvASE || st == srvPostgreSQL;
  std::string out;
  out.reserve(t.size());
  bool gap = false;  // white space or a comment since the last piece
  auto emit = [&](size_t from, size_t to) {
    if (gap && !out.empty() && !IsLoosePunct(out.back()) && !IsLoosePunct(t[from])) out += ' ';
    gap = false;
    out.append(t.substr(from, to - from));
  };
  const size_t n = t.size();
  size_t i = 0;
  while (i < n) {
    const char c = t[i];
    const char next = i + 1 < n ? t[i + 1] : '\0';
    if (IsBlank(c)) {
      gap = true;
      ++i;
      continue;
    }
    // Line comments: "--" (MySQL only before white space), MySQL "#",
    // SQL Anywhere "//".
    if ((c == '-' && next == '-' && (!mysql || i + 2 >= n || IsBlank(t[i + 2]))) ||
        (mysql && c == '#') || (st == srvASA && c == '/' && next == '/')) {
      i = LineEnd(t, i);
      gap = true;
      continue;
    }
    if (c == '/' && next == '*') {
      const char third = i + 2 < n ? t[i + 2] : '\0';
      const size_t end = BlockCommentEnd(t, i, nested);
      // Executable comments and optimizer hints are part of the statement.
      if ((mysql && third == '!') || (st == srvOracle && third == '+'))
        emit(i, end);
      else
        gap = true;
      i = end;
      continue;
    }
    char close = 0;
    if (c == '\'' || c == '"')
      close = c;
    else if (mysql && c == '`')
      close = '`';
    else if (brackets && c == '[')
      close = ']';
    if (close) {
      const size_t end = LiteralEnd(t, i, close, mysql && c != '`');
      emit(i, end);
      i = end;
      continue;
    }
    size_t j = i + 1;
    while (j < n && !IsBlank(t[j]) && !MayOpenPiece(t[j])) ++j;
    emit(i, j);
    i = j;
  }
  return out;
}

bool SameSqlText(std::string_view a, std::string_view b, TServerType st) {
  if (a == b) return true;
  return SqlCompareForm(a, st) == SqlCompareForm(b, st);
}

bool IsSqlWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

std::string WithoutCharsetClauses(std::string_view form) {
  const auto wordChar = IsSqlWordChar;
  auto startsWord = [&](size_t i, std::string_view word) {
    if (i > 0 && wordChar(form[i - 1])) return false;
    if (form.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(form[i + k])) != word[k]) return false;
    return i + word.size() == form.size() || !wordChar(form[i + word.size()]);
  };
  std::string out;
  out.reserve(form.size());
  size_t i = 0;
  while (i < form.size()) {
    const char c = form[i];
    if (c == '\'' || c == '"') {
      const size_t end = LiteralEnd(form, i, c, false);
      out.append(form.substr(i, end - i));
      i = end;
      continue;
    }
    size_t skip = 0;
    if ((c | 0x20) != 'c') {
      // Both clauses start with a C: every other character is kept as it is.
    } else if (startsWord(i, "CHARACTER") && i + 10 < form.size() && startsWord(i + 10, "SET"))
      skip = 13;
    else if (startsWord(i, "COLLATE"))
      skip = 7;
    if (skip) {
      // The clause and the name after it go, with the blank before it.
      size_t e = i + skip;
      if (e < form.size() && form[e] == ' ') ++e;
      if (e < form.size() && form[e] == '"') {
        e = LiteralEnd(form, e, '"', false);
      } else {
        while (e < form.size() && wordChar(form[e])) ++e;
      }
      if (!out.empty() && out.back() == ' ') out.pop_back();
      i = e;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}
