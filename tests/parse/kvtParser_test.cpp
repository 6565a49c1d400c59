/*
 * Tests the scanner, reserved-word list, error reporting, reader helpers, text helpers and file
 * and script parsing of TCustomParser, mostly through a small subclass that registers a few
 * keywords and collects the error text it is shown. The table tests feed one input through Scan,
 * which calls SetSource and then NextToken until tkEOF, and compare each token's kind, text and
 * start offset. The other tests drive NextToken, Check, Error and the raw reader calls by hand and
 * inspect Messages, Line, Col and the captured callbacks. Each test builds its own parser; the one
 * test that swaps the global show-error handler puts it back before asserting.
 */
#include "parse/kvtParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/kvtMsgMngr.h"
#include "parse/kvtIBParser.h"

namespace {

// A few keyword kinds, as a dialect would load them.
enum : TTokenKind { kwSELECT = tkFirstKeyword, kwCHAR, kwINT };

// Gives CHAR and INT two spellings that share one kind each, so the tests can see both spellings
// scan to the same kind while GetTokenName reports a single name (INTEGER for kwINT).
class TTestParser : public TCustomParser {
 public:
  TTestParser() {
    ResWords->AddWord("SELECT", kwSELECT);
    ResWords->AddWord("CHAR", kwCHAR);
    ResWords->AddWord("CHARACTER", kwCHAR);
    ResWords->AddWord("INT", kwINT);
    ResWords->AddWord("INTEGER", kwINT);
    // Errors passed to the handler land in Shown; they are also stored in Messages, which the
    // tests check separately, and the error tests show that only the first error reaches this
    // handler.
    OnErrorMessage = [this](void*, const std::string& t) { Shown.push_back(t); };
  }
  std::vector<std::string> Shown;
};

// One scanned token as a plain value, so whole token lists can be compared with EXPECT_EQ; the
// stream operator makes a failing comparison print readable tokens.
struct TTok {
  TTokenKind Kind;
  std::string Text;  // TokenText for words, LiteralText for numbers and strings
  int Start;         // TokenStart

  bool operator==(const TTok&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TTok& t) {
  return os << "{" << int(t.Kind) << ", \"" << t.Text << "\", " << t.Start << "}";
}

// The guard of 100 ends the loop even if the scanner never reaches tkEOF, so a broken scanner
// fails the test instead of hanging it. The tkEOF token itself is kept as the last element.
// Numbers and strings record LiteralText, because their value text lives there; every other kind
// records TokenText.
std::vector<TTok> Scan(TCustomParser& p, const std::string& text) {
  p.SetSource(text);
  std::vector<TTok> out;
  for (int guard = 0; guard < 100; ++guard) {
    p.NextToken();
    const bool literal = p.Token == tkInteger || p.Token == tkFloat || p.Token == tkString;
    out.push_back({p.Token, literal ? p.LiteralText : p.TokenText, p.TokenStart});
    if (p.Token == tkEOF) break;
  }
  return out;
}

// Server defaults to InterBase; only the MySQL escape case and the MSSQL split-operator case set
// it, since those two dialects change how the scanner reads the same bytes.
struct TScanCase {
  const char* Name;
  std::string Input;
  std::vector<TTok> Tokens;
  TServerType Server = srvInterBase;
};

class ScanTable : public ::testing::TestWithParam<TScanCase> {};

// Every case must also scan without a stored error, so a table row cannot pass by ending early on
// an error.
TEST_P(ScanTable, YieldsTokens) {
  const TScanCase& c = GetParam();
  TTestParser p;
  p.ServerType = c.Server;
  EXPECT_EQ(Scan(p, c.Input), c.Tokens);
  EXPECT_FALSE(p.Messages->HasErrors()) << p.Messages->GetErrorText();
}

// Lets a table row build its input with +, since two string literals alone cannot be joined that
// way.
const std::string Nl = "\n";

// Starts are 1-based offsets into the whole text, not columns, and tkEOF starts one past the last
// byte: in "12\n3" the 3 starts at 4 and EOF at 5. Identifiers come back upper-cased while
// keywords keep their spelling. A number with an exponent but no point stays tkInteger ("2E5"),
// and "12." keeps its trailing point as a float. For the MySQL row the input has 15 bytes, so EOF
// starts at 16. Test names come from Name, so each Name must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, ScanTable,
    ::testing::Values(
        TScanCase{"Empty", "", {{tkEOF, "", 1}}},
        TScanCase{"BlanksOnly", " \t\r\n", {{tkEOF, "", 5}}},
        TScanCase{"DottedName", "a.b", {{tkIdent, "A", 1}, {tkDot, "", 2}, {tkIdent, "B", 3}, {tkEOF, "", 4}}},
        TScanCase{"LeadingPointNumber", ".5", {{tkFloat, ".5", 1}, {tkEOF, "", 3}}},
        TScanCase{"Range", "1..3",
                  {{tkInteger, "1", 1}, {tkDot, "", 2}, {tkDot, "", 3}, {tkInteger, "3", 4}, {tkEOF, "", 5}}},
        TScanCase{"Exponent", "1.5E-3 2E5 7e+2x",
                  {{tkFloat, "1.5E-3", 1}, {tkInteger, "2E5", 8}, {tkInteger, "7e+2", 12},
                   {tkIdent, "X", 16}, {tkEOF, "", 17}}},
        // A number that starts on its point takes no second point.
        TScanCase{"PointNumberTakesOnePoint", ".5.3", {{tkFloat, ".5", 1}, {tkFloat, ".3", 3}, {tkEOF, "", 5}}},
        TScanCase{"NumbersAtLineEndAndTextEnd", "12\n3", {{tkInteger, "12", 1}, {tkInteger, "3", 4}, {tkEOF, "", 5}}},
        TScanCase{"NumberThenDotName", "12.a", {{tkFloat, "12.", 1}, {tkIdent, "A", 4}, {tkEOF, "", 5}}},
        TScanCase{"KeywordKeepsSpelling", "select myTable Char",
                  {{kwSELECT, "select", 1}, {tkIdent, "MYTABLE", 8}, {kwCHAR, "Char", 16}, {tkEOF, "", 20}}},
        TScanCase{"IdentChars", "a$1_b x", {{tkIdent, "A$1_B", 1}, {tkIdent, "X", 7}, {tkEOF, "", 8}}},
        TScanCase{"DoubledQuote", "'O''Brien'", {{tkString, "O'Brien", 1}, {tkEOF, "", 11}}},
        TScanCase{"OtherQuotes", "\"a b\" `c`", {{tkString, "a b", 1}, {tkString, "c", 7}, {tkEOF, "", 10}}},
        TScanCase{"BackslashKeptOutsideMySQL", "'a\\nb'", {{tkString, "a\\nb", 1}, {tkEOF, "", 7}}},
        TScanCase{"MySQLEscapes", "'a\\nb\\'c\\\\\\0\\q'",
                  {{tkString, std::string("a\nb'c\\") + '\0' + "q", 1}, {tkEOF, "", 16}},
                  srvMySQL},
        // The other quotes, a NUL byte and Ctrl-Z (read as a blank) inside a literal.
        TScanCase{"LiteralHoldsOtherStops", std::string("'a\"b`c") + '\0' + char(26) + "d' e",
                  {{tkString, std::string("a\"b`c") + '\0' + " d", 1}, {tkIdent, "E", 12}, {tkEOF, "", 13}}},
        TScanCase{"LineBreakInLiteral", "'a" + Nl + "b' c", {{tkString, "a\nb", 1}, {tkIdent, "C", 7}, {tkEOF, "", 8}}},
        TScanCase{"CtrlZIsBlank", std::string("a") + char(26) + "b",
                  {{tkIdent, "A", 1}, {tkIdent, "B", 3}, {tkEOF, "", 4}}},
        TScanCase{"Comparisons", "< <= <> > >= = == !=",
                  {{tkLess, "", 1}, {tkLessEqual, "", 3}, {tkNotEqual, "", 6}, {tkGreater, "", 9},
                   {tkGreaterEqual, "", 11}, {tkEqual, "", 14}, {tkEqualEqual, "", 16},
                   {tkNotEqual, "", 19}, {tkEOF, "", 21}}},
        TScanCase{"OperatorsNoBlanks", "a<=b<c", {{tkIdent, "A", 1}, {tkLessEqual, "", 2}, {tkIdent, "B", 4},
                                                  {tkLess, "", 5}, {tkIdent, "C", 6}, {tkEOF, "", 7}}},
        TScanCase{"SplitOperatorOutsideMSSQL", "< =", {{tkLess, "", 1}, {tkEqual, "", 3}, {tkEOF, "", 4}}},
        TScanCase{"SplitOperatorMSSQL", "< = > = ! = < b",
                  {{tkLessEqual, "", 1}, {tkGreaterEqual, "", 5}, {tkNotEqual, "", 9}, {tkLess, "", 13},
                   {tkIdent, "B", 15}, {tkEOF, "", 16}},
                  srvMSSQL},
        TScanCase{"SingleChars", "(),-+*/;:[]@\\%&",
                  {{tkLParen, "", 1}, {tkRParen, "", 2}, {tkComma, "", 3}, {tkMinus, "", 4}, {tkPlus, "", 5},
                   {tkStar, "", 6}, {tkSlash, "", 7}, {tkSemicolon, "", 8}, {tkColon, "", 9},
                   {tkLBracket, "", 10}, {tkRBracket, "", 11}, {tkAt, "", 12}, {tkBackslash, "", 13},
                   {tkPercent, "", 14}, {tkAmpersand, "", 15}, {tkEOF, "", 16}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Numbers fill IntValue and FloatValue next to LiteralText; 2E5 is an integer kind whose IntValue
// is the expanded 200000.
TEST(Tokenizer, NumberValues) {
  TTestParser p;
  p.SetSource("42 1.25 .5 2E5 99999999999 1E");
  p.NextToken();
  EXPECT_EQ(p.IntValue, 42);
  p.NextToken();
  EXPECT_EQ(p.Token, tkFloat);
  EXPECT_DOUBLE_EQ(p.FloatValue, 1.25);
  p.NextToken();
  EXPECT_DOUBLE_EQ(p.FloatValue, 0.5);
  p.NextToken();
  EXPECT_EQ(p.Token, tkInteger);
  EXPECT_EQ(p.IntValue, 200000);
  // Too large for 32 bits: the literal keeps every digit, the value saturates.
  p.NextToken();
  // IntValue is capped at INT32_MAX while FloatValue keeps the full magnitude.
  EXPECT_EQ(p.Token, tkInteger);
  EXPECT_EQ(p.LiteralText, "99999999999");
  EXPECT_EQ(p.IntValue, INT32_MAX);
  EXPECT_DOUBLE_EQ(p.FloatValue, 99999999999.0);
  p.NextToken();
  // An exponent mark with no digits after it is still taken into the literal, and the value is
  // just the mantissa, 1, with no error stored.
  EXPECT_EQ(p.LiteralText, "1E");
  EXPECT_EQ(p.IntValue, 1);
  EXPECT_FALSE(p.Messages->HasErrors());
}

TEST(Tokenizer, LineAndColumnTracking) {
  TTestParser p;
  // Errors store the line and the 0-based column of the character reached.
  p.SetSource("ab\r\n  cd\n\n x");
  p.NextToken();
  EXPECT_EQ(p.Line, 1);
  p.NextToken();  // CD, reader on the LF after it
  EXPECT_EQ(p.TokenText, "CD");
  EXPECT_EQ(p.TokenStart, 7);
  p.NextToken();  // X, reader at the end
  EXPECT_EQ(p.Line, 4);
  EXPECT_EQ(p.TokenStart, 12);
  p.Error("boom");
  ASSERT_EQ(p.Messages->Count(), 1);
  EXPECT_EQ(p.Messages->Items[0]->Line, 4);
  EXPECT_EQ(p.Messages->Items[0]->Column, 2);

  // The same walk through NextChar alone agrees with the fast scanners.
  TTestParser q;
  // Reads the same text one character at a time until NextChar returns 0 at the end; Line, Col and
  // Pos must match what the token scanner left behind, so both paths count lines the same way.
  q.SetSource("ab\r\n  cd\n\n x");
  while (q.NextChar() != 0) {
  }
  EXPECT_EQ(q.Line, p.Line);
  EXPECT_EQ(q.Col, p.Col);
  EXPECT_EQ(q.Pos, p.Pos);
}

TEST(Tokenizer, InvalidCharacterEndsScript) {
  // Each input puts the bad character at index 2, which the expected message takes from text[2].
  // Scanning stops with tkEOF as the second token, so b is never read.
  for (const char* text : {"a ! b", "a ? b", "a | b"}) {
    TTestParser p;
    auto toks = Scan(p, text);
    ASSERT_EQ(toks.size(), 2u) << text;
    EXPECT_EQ(toks[1].Kind, tkEOF);
    ASSERT_EQ(p.Messages->Count(), 1) << text;
    EXPECT_EQ(p.Messages->Items[0]->Text,
              std::string("Invalid char in source text: \"") + text[2] + "\".");
  }
}

// The literal runs to the end of the text and is still returned as a string token holding "abc";
// tkEOF follows as the third token and the error is stored.
TEST(Tokenizer, UnterminatedLiteralIsReported) {
  TTestParser p;
  auto toks = Scan(p, "x 'abc");
  ASSERT_EQ(toks.size(), 3u);
  EXPECT_EQ(toks[1], (TTok{tkString, "abc", 3}));
  EXPECT_EQ(p.Messages->GetErrorText(), "Unterminated string literal.");
}

// Lookups ignore case, so "char" counts as a second copy of "Char" and is dropped: the count stays
// 4 and the kind stays 40. Unknown words give -1, and unknown kinds give the placeholder name.
TEST(ResWordList, LookupAndNames) {
  TResWordList w;
  w.AddWord("Char", 40);
  w.AddWord("CHARACTER", 40);
  w.AddWord("char", 41);  // already present: ignored
  w.AddWord("INT", 42);
  w.AddWord("INTEGER", 42);
  EXPECT_EQ(w.Count(), 4);
  EXPECT_EQ(w.KindOf("cHaR"), 40);
  EXPECT_EQ(w.KindOf("VARCHAR"), -1);
  EXPECT_EQ(w.WordOf(40), "CHARACTER");
  EXPECT_EQ(w.WordOf(42), "INTEGER");
  // The question marks are escaped so the literal can never be read as a trigraph.
  EXPECT_EQ(w.WordOf(43), "<\?\?\?>");
  // Words lists the entries in sorted order with the spelling they were added in.
  EXPECT_EQ(w.Words(0), "Char");  // sorted, spelling kept
  w.AddWord("BIGINT", 42);
  // BIGINT sorts first, yet adding it under kind 42 leaves that kind's name as INTEGER.
  EXPECT_EQ(w.IndexOf("bigint"), 0);
  EXPECT_EQ(w.WordOf(42), "INTEGER");
  w.Clear();
  EXPECT_EQ(w.KindOf("INT"), -1);
  EXPECT_EQ(w.WordOf(42), "<\?\?\?>");
}

// The scanner's hashed lookup (KindOfWord) answers as the sorted list
// (KindOf) does: for every word in any letter case, and for the near misses
// of each (a byte changed, bit 5 of a byte flipped, a byte added or dropped),
// over words of every length the slot heads treat differently.
TEST(ResWordList, HashedLookupAgreesWithTheList) {
  // The hand-picked words cover short, long and underscore, dollar and digit spellings; the
  // dialect table adds a realistic keyword set.
  TResWordList w;
  std::vector<std::string> words = {"A",          "AS",         "ASC",     "CAST",   "CHAR",
                                    "CHARACTER",  "GEN_ID",     "VARCHAR", "VARCHAR2",
                                    "RDB$DB_KEY", "X1",         "CURRENT_TIMESTAMP",
                                    "CHECK_POINT_LENGTH",       "A_KEYWORD_LONGER_THAN_TWENTY_SIX"};
  size_t count = 0;
  // IbKeywordRows returns the table and writes its length into count.
  const TIbKeywordRow* rows = IbKeywordRows(count);
  for (size_t i = 0; i < count; ++i) words.emplace_back(rows[i].Word);
  for (size_t i = 0; i < words.size(); ++i)
    w.AddWord(words[i], static_cast<TTokenKind>(tkFirstKeyword + i % 200));
  auto agree = [&w](const std::string& word) {
    EXPECT_EQ(w.KindOfWord(word.data(), word.size()), w.KindOf(word)) << "\"" << word << "\"";
  };
  for (const std::string& word : words) {
    std::string lower = word, mixed = word;
    for (size_t i = 0; i < word.size(); ++i) {
      lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
      // Odd positions are lowered and even ones kept, which gives a mixed-case spelling.
      if (i % 2) mixed[i] = lower[i];
    }
    // Guarantees every added word is found in lower case, so the checks below cannot all pass just
    // because both lookups return -1.
    ASSERT_GE(w.KindOfWord(lower.data(), lower.size()), tkFirstKeyword) << lower;
    agree(word);
    agree(lower);
    agree(mixed);
    agree(word + "S");
    agree("S" + word);
    agree(word.substr(1));
    agree(word.substr(0, word.size() - 1));
    for (size_t i = 0; i < word.size(); ++i) {
      std::string changed = word;
      // Replaces the byte with Q, or with R when it already is Q, so the byte always changes.
      changed[i] = word[i] == 'Q' ? 'R' : 'Q';
      agree(changed);
      // For letters this is the other case, which must still match; for digits, '_' or '$' it
      // gives a different byte, which must not match.
      changed[i] = static_cast<char>(word[i] ^ 0x20);  // a letter's other case, or another byte
      agree(changed);
    }
  }
  // An empty word matches nothing, in the same way a missing word does.
  EXPECT_EQ(w.KindOfWord("", 0), -1);
}

// Plain kinds read as names in the scanner's lookup only; switching them
// back restores the keyword.
TEST(ResWordList, PlainKindsReadAsNames) {
  // SetPlainKinds takes a set indexed by kind. Only KindOfWord is affected; KindOf and WordOf
  // still see DOMAIN as kind 40, and an empty set restores the keyword.
  TResWordList w;
  w.AddWord("DOMAIN", 40);
  w.AddWord("KEY", 41);
  std::bitset<256> plain;
  plain.set(40);
  w.SetPlainKinds(plain);
  EXPECT_EQ(w.KindOfWord("domain", 6), tkIdent);
  EXPECT_EQ(w.KindOfWord("KEY", 3), 41);
  EXPECT_EQ(w.KindOf("DOMAIN"), 40);
  EXPECT_EQ(w.WordOf(40), "DOMAIN");
  w.SetPlainKinds({});
  EXPECT_EQ(w.KindOfWord("Domain", 6), 40);
}

// Fixed kinds have set display names, and a keyword kind is named through the word list; TokenName
// shows the same name for the current token.
TEST(ResWordList, FixedKindNames) {
  TTestParser p;
  EXPECT_EQ(p.GetTokenName(tkEOF), "<EOF>");
  EXPECT_EQ(p.GetTokenName(tkLess), "\"<\"");
  EXPECT_EQ(p.GetTokenName(tkNotEqual), "[<>]");
  EXPECT_EQ(p.GetTokenName(tkBackslash), "\\");
  EXPECT_EQ(p.GetTokenName(tkAmpersand), "<&>");
  EXPECT_EQ(p.GetTokenName(kwINT), "INTEGER");
  p.SetSource("int");
  p.NextToken();
  EXPECT_EQ(p.TokenName.str(), "INTEGER");
}

// Check(tkInteger) on a minus sign takes a following number into the literal, giving "-5", while
// IntValue holds only the magnitude 5.
TEST(Check, SignedNumbersAndMessages) {
  TTestParser p;
  p.SetSource("-5");
  p.NextToken();
  EXPECT_TRUE(p.Check(tkInteger));
  EXPECT_EQ(p.LiteralText, "-5");
  EXPECT_EQ(p.IntValue, 5);

  p.SetSource("- x");
  p.NextToken();
  // A failed Check puts the look-ahead back, so the minus sign is still the current token and x
  // comes next.
  EXPECT_FALSE(p.Check(tkInteger));
  EXPECT_EQ(p.Token, tkMinus);  // look-ahead undone
  p.NextToken();
  EXPECT_EQ(p.TokenText, "X");

  p.SetSource("foo ;");
  p.NextToken();
  EXPECT_FALSE(p.Check(tkTerm));
  p.NextToken();
  EXPECT_FALSE(p.Check(tkComma));
  EXPECT_FALSE(p.CheckWord("end"));
  p.NextToken();
  // At the end of input CheckWord also fails, which stores the fifth message; only the first four
  // texts are checked.
  EXPECT_TRUE(p.CheckWord("nothing") == false);
  ASSERT_EQ(p.Messages->Count(), 5);
  // Missing-token messages name the expected kind, then what was found in parentheses, with the
  // token text added for identifiers.
  EXPECT_EQ(p.Messages->Items[0]->Text, "Missing: <Integer value> (<->)");
  EXPECT_EQ(p.Messages->Items[1]->Text, "Missing: <TERM> (<Ident>: FOO)");
  EXPECT_EQ(p.Messages->Items[2]->Text, "Missing: <,> (<;>)");
  EXPECT_EQ(p.Messages->Items[3]->Text, "Must be: END");
}

// IsWord compares the whole identifier without regard to case, and a keyword never matches even
// when its spelling is the word asked for.
TEST(Check, IsWordIgnoresCaseButNotKeywords) {
  TTestParser p;
  p.SetSource("Block select");
  p.NextToken();
  EXPECT_TRUE(p.IsWord("block"));
  EXPECT_FALSE(p.IsWord("bloc"));
  p.NextToken();
  EXPECT_FALSE(p.IsWord("select"));
}

TEST(Errors, OnlyFirstErrorIsShown) {
  TTestParser p;
  p.ScriptName = "a.sql";
  p.SetSource("x\n  y");
  p.NextToken();
  p.Error("first");
  p.NextToken();
  p.Error("second");
  ASSERT_EQ(p.Shown.size(), 1u);
  // The reader stands on the line feed after x, which belongs to line 2.
  EXPECT_EQ(p.Shown[0], "first\r\nScript: a.sql Line:2 Pos:1\r\n");
  ASSERT_EQ(p.Messages->Count(), 2);
  EXPECT_EQ(p.Messages->Items[1]->Text, "second");
  EXPECT_EQ(p.Messages->Items[1]->ScriptName, "a.sql");
  EXPECT_EQ(p.Messages->Items[1]->Line, 2);
  // The second error is stored even though it is not shown; the reader is past y on "  y", so the
  // 0-based column is 3.
  EXPECT_EQ(p.Messages->Items[1]->Column, 3);
  // A warning is stored, not shown, and does not hide the next error.
  p.Messages->Clear();
  p.AddWarning("note");
  // After Messages is cleared the next error is shown again, and the earlier warning does not stop
  // it.
  p.Error("third");
  EXPECT_EQ(p.Shown.size(), 2u);
  EXPECT_EQ(p.Messages->Items[0]->Kind, mkWarning);
}

TEST(Errors, WithoutHandlerGoesToShowErrorText) {
  std::vector<std::string> boxes;
  // SetShowErrorTextHandler returns the previous handler, which is put back before any ASSERT can
  // return early and leave the capture in place for later tests.
  auto old = SetShowErrorTextHandler([&](const std::string& t) { boxes.push_back(t); });
  TCustomParser p;
  p.SetSource("?");
  p.NextToken();
  SetShowErrorTextHandler(old);
  ASSERT_EQ(boxes.size(), 1u);
  // The global handler gets the message with an "Error: " prefix; rfind at position 0 checks only
  // that prefix and message.
  EXPECT_EQ(boxes[0].rfind("Error: Invalid char in source text: \"?\".", 0), 0u);
}

// ScanToken sets a kind without moving the reader, so NextToken sees no progress.
class TStuckParser : public TTestParser {
 public:
  const char* ClassName() const override { return "TStuckParser"; }
  void ScanToken() override { Token = tkIdent; }  // never advances
};

// Three NextToken calls on this parser end on tkEOF, with two texts shown; the first names the
// class through ClassName. The deadlock reaches the handler but is not stored in Messages as an
// error.
TEST(Errors, DeadlockIsReportedAndSkipped) {
  TStuckParser p;
  p.SetSource("ab");
  p.NextToken();
  p.NextToken();
  p.NextToken();
  EXPECT_EQ(p.Token, tkEOF);
  ASSERT_EQ(p.Shown.size(), 2u);
  EXPECT_EQ(p.Shown[0], "Parser TStuckParser deadlock.");
  EXPECT_FALSE(p.Messages->HasErrors());  // raised, not stored
}

TEST(Reader, ContextRestoresPosition) {
  TTestParser p;
  p.SetSource("a\nb c");
  p.NextToken();
  // The context records the reader's place after A; Restore returns there, so the next token is B
  // with its line and start as first scanned.
  TParseContext ctx(&p);
  p.NextToken();
  p.NextToken();
  EXPECT_EQ(p.TokenText, "C");
  ctx.Restore();
  EXPECT_EQ(p.TokenText, "A");
  p.NextToken();
  EXPECT_EQ(p.TokenText, "B");
  EXPECT_EQ(p.Line, 2);
  EXPECT_EQ(p.TokenStart, 3);
}

// On reaching the end of input, the token name, text and start all describe tkEOF; in "int " the
// start is 5, one past the trailing blank.
TEST(Reader, EndOfInputNamesItsToken) {
  TTestParser p;
  p.SetSource("int ");
  p.NextToken();
  EXPECT_EQ(p.TokenName.str(), "INTEGER");
  p.NextToken();
  EXPECT_EQ(p.Token, tkEOF);
  EXPECT_EQ(p.TokenName.str(), "<EOF>");
  EXPECT_EQ(p.TokenText, "");
  EXPECT_EQ(p.TokenStart, 5);
}

TEST(Reader, SkipLineStopsOnTheLineFeedOfItsOwnLine) {
  // Whatever the current character (the last one before the line feed, or the
  // line feed itself), the following line is never swallowed.
  TTestParser p;
  p.SetSource("#\nnext\r\nlast");
  p.SkipLine();
  EXPECT_EQ(p.CurChar, '\n');
  EXPECT_EQ(p.Line, 2);
  p.SkipLine();
  EXPECT_EQ(p.CurChar, '\n');
  p.NextToken();
  EXPECT_EQ(p.TokenText, "NEXT");
  p.SkipLine();  // from the carriage return
  EXPECT_EQ(p.Line, 3);
  p.NextToken();
  EXPECT_EQ(p.TokenText, "LAST");
  p.SkipLine();  // no line feed left: the end of input
  EXPECT_TRUE(p.AtEnd());
}

TEST(Reader, HelpersOnRawText) {
  TTestParser p;
  p.SetSource("( a (b) ) rest\nnext");
  std::string text;
  // Copies the balanced group, nested parentheses included, and leaves the reader on the character
  // after the closing one.
  p.ReadParenthesized(text);
  EXPECT_EQ(text, "( a (b) )");
  EXPECT_EQ(p.CurChar, ' ');
  p.SkipLine();
  EXPECT_EQ(p.CurChar, '\n');
  EXPECT_EQ(p.PeekChar(), 'n');
  EXPECT_EQ(p.PeekChar2(), 'e');
  // SourceCopy takes a 1-based start and a length: offset 3 is "a", a length past the end is cut
  // at the end, and a start past the end gives an empty string.
  EXPECT_EQ(p.SourceCopy(3, 1), "a");
  EXPECT_EQ(p.SourceCopy(15, 100), "\nnext");
  EXPECT_EQ(p.SourceCopy(40, 2), "");
  // With no opening parenthesis at the reader, each call consumes a single character.
  p.ReadParenthesized(text);  // no parenthesis: one character, no overrun
  p.ReadParenthesized(text);
  p.SetSource("(unclosed");
  // An unclosed group is copied up to the end of input.
  p.ReadParenthesized(text);
  EXPECT_EQ(text, "(unclosed");
  EXPECT_TRUE(p.AtEnd());
}

// Lines are trimmed and joined with CRLF, and a lone CR counts as a line break; in the second case
// the two CRs leave one empty line between b and c, while leading and trailing empty lines are
// dropped.
TEST(TextHelpers, NormalizeBlock) {
  EXPECT_EQ(NormalizeBlock(""), "");
  EXPECT_EQ(NormalizeBlock("  a  \nb\t\r\rc \r\n\r\n"), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(NormalizeBlock("\r\n  x"), "x");
}

// Repeated outer parentheses are reduced to one pair, a single pair is kept, parentheses that do
// not wrap the whole text are left alone, and unbalanced text comes back unchanged.
TEST(TextHelpers, StripOuterParens) {
  EXPECT_EQ(StripOuterParens("((0))"), "(0)");
  EXPECT_EQ(StripOuterParens("(((getdate())))"), "(getdate())");
  EXPECT_EQ(StripOuterParens("(0)"), "(0)");
  EXPECT_EQ(StripOuterParens("((a)) + ((b))"), "((a)) + ((b))");
  EXPECT_EQ(StripOuterParens("(("), "((");
}

TEST(TextHelpers, Utf16Conversion) {
  // "aé€" + U+1F600 (surrogate pair) + lone high surrogate + odd byte.
  const char data[] = {'a', 0, '\xE9', 0, '\xAC', ' ', '\x3D', '\xD8', '\x00', '\xDE',
                       '\x3D', '\xD8', 'b', 0, 'z'};
  EXPECT_EQ(Utf16LEToUtf8(data, sizeof data),
            "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

class ParseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test name, so different tests and runs
    // use different folders; TearDown removes the folder and everything in it.
    Dir = std::filesystem::temp_directory_path() /
          ("kvtparser_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = (Dir / name).string();
    // Writes in binary mode so the bytes, byte order marks included, reach the file unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path Dir;
};

// Records the identifiers a parse sees.
class TCollectingParser : public TTestParser {
 public:
  // ParseFile and ParseScript call this hook; it records LineCount here because Source is released
  // once the parse ends.
  void ParseStatements() override {
    Seen.clear();
    for (NextToken(); Token != tkEOF; NextToken())
      Seen.push_back(Token == tkString ? LiteralText : TokenText);
    SeenLineCount = LineCount;
  }
  std::vector<std::string> Seen;
  int SeenLineCount = -1;
};

TEST_F(ParseFileTest, ByteOrderMarks) {
  TCollectingParser p;
  std::vector<std::string> log;
  p.OnLogNextLine = [&](void*, const std::string& t) { log.push_back(t); };

  // The UTF-8 mark is skipped before scanning, and é stays as its two UTF-8 bytes.
  auto utf8 = Write("u8.sql", "\xEF\xBB\xBFselect x\n'\xC3\xA9'\n");
  EXPECT_TRUE(p.ParseFile(utf8, nullptr));
  EXPECT_EQ(p.Seen, (std::vector<std::string>{"select", "X", "\xC3\xA9"}));
  EXPECT_EQ(p.SeenLineCount, 2);
  EXPECT_EQ(log.back(), "Parse file: " + utf8);

  std::string u16 = "\xFF\xFE";
  // Builds UTF-16LE by following each ASCII byte with a zero byte behind the FF FE mark; the text
  // must reach the parser as UTF-8, so é comes out the same as from the UTF-8 file.
  for (char c : std::string("select y\n'")) u16 += std::string{c, '\0'};
  u16 += "\xE9";
  u16 += '\0';
  u16 += '\'';
  u16 += '\0';
  auto utf16 = Write("u16.sql", u16);
  EXPECT_TRUE(p.ParseFile(utf16, nullptr));
  EXPECT_EQ(p.Seen, (std::vector<std::string>{"select", "Y", "\xC3\xA9"}));
  // The UTF-16 text has one line feed and the UTF-8 text two, matching the counts 1 and 2.
  EXPECT_EQ(p.SeenLineCount, 1);
  EXPECT_FALSE(p.Messages->HasErrors());
  EXPECT_TRUE(p.Source.empty());  // released after the parse
}

TEST_F(ParseFileTest, MissingOrUnreadableFile) {
  TCollectingParser p;
  p.ScriptName = "gone.sql";
  // A path that does not exist and a folder each fail with their own stored message, and only the
  // first of the two is shown.
  EXPECT_FALSE(p.ParseFile((Dir / "gone.sql").string(), nullptr));
  EXPECT_FALSE(p.ParseFile(Dir.string(), nullptr));
  ASSERT_EQ(p.Messages->Count(), 2);
  EXPECT_EQ(p.Messages->Items[0]->Text, "File not found: " + (Dir / "gone.sql").string());
  EXPECT_EQ(p.Messages->Items[1]->Text, "Cannot read file: " + Dir.string());
  EXPECT_EQ(p.Shown.size(), 1u);
}

TEST(ParseScript, JoinsLinesAndReportsProgress) {
  TCollectingParser p;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::string> log;
  p.OnProgressUpdate = [&](void*, int v, int m) { progress.push_back({v, m}); };
  p.OnLogNextLine = [&](void*, const std::string& t) { log.push_back(t); };
  p.ScriptName = "inline";
  TStringList lines;
  for (int i = 0; i < 1000; ++i) lines.push_back("a" + std::to_string(i));
  lines[3] = "x\ny";  // a line with its own break
  p.ParseScript(lines, nullptr);
  EXPECT_EQ(p.Seen.size(), 1001u);
  EXPECT_EQ(p.Source.substr(0, 12), "a0\r\na1\r\na2\r\n");
  EXPECT_NE(p.Source.find("x\r\ny\r\n"), std::string::npos);
  EXPECT_EQ(log, (std::vector<std::string>{"Parse Script: inline"}));
  ASSERT_FALSE(progress.empty());
  // Progress starts at 0 of 1000 lines, is reported at most 120 times, always rises, and ends at
  // 990 or above.
  EXPECT_EQ(progress.front(), std::make_pair(0, 1000));
  // Throttled: a few dozen reports for a thousand lines, rising.
  EXPECT_LE(progress.size(), 120u);
  EXPECT_GE(progress.back().first, 990);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);

  // With progress turned off the same parse reports nothing.
  p.ProgressEnabled = false;
  progress.clear();
  p.ParseScript(lines, nullptr);
  EXPECT_TRUE(progress.empty());
}

TEST(DebugFlags, TokenLog) {
  TTestParser p;
  std::vector<std::string> dbg;
  p.OnDebugMessage = [&](void*, const std::string& t) { dbg.push_back(t); };
  // Flag 1 writes one debug message per NextToken, giving the reader position and the token name
  // and text; the string literal is logged with its quotes.
  p.DebugFlags = 1;
  p.SetSource("ab 7 'q'");
  p.NextToken();
  p.NextToken();
  p.NextToken();
  ASSERT_EQ(dbg.size(), 3u);
  EXPECT_EQ(dbg[0], "(1,4) <Ident>: 1 =AB");
  EXPECT_EQ(dbg[1], "(1,6) <Integer value>: 4 =7");
  EXPECT_EQ(dbg[2], "(1,9) <String value>: 3 ='q'");
}

}  // namespace
