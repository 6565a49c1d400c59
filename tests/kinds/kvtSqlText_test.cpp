// The compare form of DDL texts: what the server reads, without layout and
// comments, literals kept exactly.
#include "kinds/kvtSqlText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One comparison: Label is printed when the check fails, Server picks the dialect whose lexical
// rules apply, and Same is the result SameSqlText(A, B, Server) must give.
struct TSameCase {
  const char* Label;
  TServerType Server;
  const char* A;
  const char* B;
  bool Same;
};

TEST(SqlText, SameUnlessTheServerReadsItDifferently) {
  const std::vector<TSameCase> cases = {
      {"line breaks and indentation", srvInterBase, "BEGIN\r\n  X = 1;\r\nEND", "BEGIN X = 1; END", true},
      {"blanks around punctuation", srvInterBase, "X = A+B*(C-1);", "X=A + B * ( C - 1 ) ;", true},
      {"words stay apart", srvInterBase, "SELECT A FROM T", "SELECTA FROM T", false},
      {"line and block comments", srvInterBase, "X = 1; -- one\r\n/* two */ Y = 2;", "X = 1; Y = 2;", true},
      {"a comment separates words", srvInterBase, "SELECT/**/A", "SELECT A", true},
      {"blanks inside a literal", srvInterBase, "X = 'a  b';", "X = 'a b';", false},
      {"comment marker inside a literal", srvInterBase, "X = '--';", "X = '';", false},
      {"doubled quote inside a literal", srvInterBase, "X = 'it''s -- x';", "X = 'it''s';", false},
      {"quoted identifier", srvInterBase, "SELECT \"a  b\" FROM T", "SELECT \"a b\" FROM T", false},
      {"letter case", srvInterBase, "begin end", "BEGIN END", false},
      {"mysql hash comment", srvMySQL, "SET a = 1; # note", "SET a = 1;", true},
      {"mysql double dash without blank is an operator", srvMySQL, "SET a = 1--1;", "SET a = 1;", false},
      {"mysql executable comment counts", srvMySQL, "/*!50001 SELECT 1 */", "", false},
      {"mysql backslash escape in a literal", srvMySQL, "SET a = 'x\\' -- y';", "SET a = 'x\\'';", false},
      {"ms sql nested comment", srvMSSQL, "SELECT 1 /* a /* b */ c */", "SELECT 1", true},
      {"ms sql bracketed name", srvMSSQL, "SELECT [a  b]", "SELECT [a b]", false},
      {"oracle hint counts", srvOracle, "SELECT /*+ FULL(t) */ 1 FROM T", "SELECT 1 FROM T", false},
  };
  // Only the order A, B is checked; the label names the failing case.
  for (const TSameCase& c : cases)
    EXPECT_EQ(SameSqlText(c.A, c.B, c.Server), c.Same) << c.Label;
}

// For comparisons that leave character sets out: the clauses and their
// names go, literals and words that merely contain the keywords stay.
TEST(SqlText, WithoutCharsetClauses) {
  // Text is raw SQL. Expected is its compare form with the charset clauses cut, so blanks around
  // punctuation are already gone, as "P(A VARCHAR(10),B INTEGER)" shows.
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"P(A VARCHAR(10) CHARACTER SET WIN1252 COLLATE PXW_INTL, B INTEGER)", "P(A VARCHAR(10),B INTEGER)"},
      {"RETURNS(R VARCHAR(5) character set \"UTF8\")", "RETURNS(R VARCHAR(5))"},
      {"X = 'CHARACTER SET UTF8'", "X='CHARACTER SET UTF8'"},
      {"MY_COLLATE = COLLATED", "MY_COLLATE=COLLATED"},
      {"CAST(A AS CHAR(2) CHARACTER SET", "CAST(A AS CHAR(2)"},
  };
  // SqlCompareForm runs first, so WithoutCharsetClauses always sees the normalised text. The last
  // case shows that a trailing CHARACTER SET with no name after it is dropped as well.
  for (const auto& c : cases)
    EXPECT_EQ(WithoutCharsetClauses(SqlCompareForm(c.Text, srvInterBase)), c.Expected) << c.Text;
}

// Unclosed pieces must end the scan at the end of the text, neither lost nor read past.
TEST(SqlText, UnterminatedPartsRunToTheEnd) {
  // An open string literal keeps its text up to the end; the blanks before it are still removed,
  // which gives "X='open".
  EXPECT_EQ(SqlCompareForm("X = 'open", srvInterBase), "X='open");
  // An open block comment swallows everything after it, so only "X" is left.
  EXPECT_EQ(SqlCompareForm("X /* open", srvInterBase), "X");
  EXPECT_EQ(SqlCompareForm("", srvInterBase), "");
}

}  // namespace
