/*
 * Scans SQL script text into tokens and walks it statement by statement, then links the database
 * objects in Objs by their dependencies. ParseScript joins a string list and ParseFile reads a
 * file (UTF-16LE is converted, a UTF-8 BOM is dropped). Each passes the text to SetSource, which
 * resets the reader before ParseStatements pulls tokens through NextToken. NextToken takes a fast
 * path through the PlainStart table and otherwise falls back to SkipBlanks, ScanToken and
 * AfterScan, which subclasses override per dialect. Words are looked up in the TResWordList hash,
 * and TParseContext snapshots of the reader serve both backtracking and the query scopes used for
 * column links. TCustomSQLParser adds terminators, comments and SET TERM, and FinishParse runs the
 * linking passes once the whole script has been read.
 */
#include "parse/kvtParser.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <unordered_map>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtCustomScriptExtract.h"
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
#include "kinds/kvtComp_Rul.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"

namespace {

// Character classes of the scanner, one table lookup per character.
enum : uint8_t { ccOther = 0, ccBlank = 1, ccLetter = 2, ccDigit = 3 };

// Built at compile time. Every byte not set here stays ccOther, including NUL and all bytes from
// 0x80 up, so the scans that stop at the text's terminating NUL depend on NUL not being a blank.
struct TCharClassTable {
  uint8_t Class[256] = {};
  constexpr TCharClassTable() {
    Class[static_cast<unsigned char>(' ')] = ccBlank;
    Class[static_cast<unsigned char>('\t')] = ccBlank;
    Class[static_cast<unsigned char>('\r')] = ccBlank;
    Class[static_cast<unsigned char>('\n')] = ccBlank;
    Class[26] = ccBlank;  // Ctrl-Z reads as a blank
    for (int c = 'A'; c <= 'Z'; ++c) Class[c] = ccLetter;
    for (int c = 'a'; c <= 'z'; ++c) Class[c] = ccLetter;
    for (int c = '0'; c <= '9'; ++c) Class[c] = ccDigit;
  }
};
constexpr TCharClassTable CharClasses;

// The cast to unsigned char sends bytes from 0x80 up to entries 128..255 rather than to negative
// indexes.
inline uint8_t ClassOf(char c) { return CharClasses.Class[static_cast<unsigned char>(c)]; }
// Only the ten ASCII digits count; no locale is involved.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char UpCase(char c) { return static_cast<char>(AsciiUpper[c]); }

// Kinds of the tokens that are one character and nothing else; tkEOF for
// every other character.
struct TSingleCharTokens {
  TTokenKind Kind[256] = {};
  constexpr TSingleCharTokens() {
    // Each character pairs with the kind at the same position in kinds: '(' gives tkLParen, '\\'
    // gives tkBackslash, '&' gives tkAmpersand.
    const char chars[] = "(),-+*/;:[]@\\%&";
    const TTokenKind kinds[] = {tkLParen, tkRParen,  tkComma,     tkMinus,     tkPlus,
                                tkStar,   tkSlash,   tkSemicolon, tkColon,     tkLBracket,
                                tkRBracket, tkAt,    tkBackslash, tkPercent,   tkAmpersand};
    for (size_t i = 0; i < sizeof kinds; ++i) Kind[static_cast<unsigned char>(chars[i])] = kinds[i];
  }
};
constexpr TSingleCharTokens SingleCharTokens;

// Bytes at which the scan of a quoted literal stops to look: the quotes, the
// MySQL escape, line feeds (counted), Ctrl-Z and NUL (the end of the text).
struct TQuoteStops {
  bool Stop[256] = {};
  constexpr TQuoteStops() {
    // NUL is a stop so that the unbounded run in ReadQuoted halts at the string's terminator; the
    // loop there then tells a NUL inside the text from the end by comparing the index with the
    // size.
    for (unsigned char c : {'\0', '\n', '\x1A', '\\', '\'', '"', '`'}) Stop[c] = true;
  }
};
constexpr TQuoteStops QuoteStops;

// Line feeds of a script, for the progress maximum: memchr walks the text
// many bytes at a time.
int CountLineFeeds(const std::string& text) {
  // memchr returns null once no line feed is left, which ends the loop, and each hit moves p one
  // past it. "a\nb\n" gives 2 and "a\nb" gives 1, so a last line without a line feed is not
  // counted.
  int count = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
    ++count;
    ++p;
  }
  return count;
}

void UpperInPlace(std::string& s) {
  // Arithmetic rather than the table, so that the loop vectorises.
  for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Upper-cases only 'a'..'z'; other bytes, including those from 0x80 up, are copied unchanged.
std::string UpperCopy(std::string_view s) {
  std::string r(s);
  UpperInPlace(r);
  return r;
}

// Delphi-style trimming: every character up to the blank counts as white space.
inline bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Cuts every byte up to and including the blank from both ends: "  ab\t\r\n" gives "ab", and a
// text of blanks only gives an empty string.
std::string TrimText(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsTrimmed(s[b])) ++b;
  while (e > b && IsTrimmed(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

const std::string UnknownWord = "<\?\?\?>";

// Display names of the fixed token kinds, indexed by kind.
const char* const FixedKindNames[FixedTokenKindCount] = {
    "<EOF>", "<Ident>", "<Float value>", "<String value>", "<Integer value>",
    "<(>", "<)>", "<,>", "<->", "<+>",
    "<*>", "</>", "<Terminator>", "<;>", "<=>",
    "<.>", "<:>", "<||>", "\"<\"", "\">\"",
    "\"<=\"", "\">=\"", "[<>]", "<==>", "<[>",
    "<]>", "<@>", "\\", "%", "<&>"};

// Picks one to four bytes by the code point's range. For example 0xE9 is below 0x800, so it
// becomes 0xC0|0x03 = 0xC3 followed by 0x80|0x29 = 0xA9. No range check is made; the callers here
// pass at most 0x10FFFF, the largest value a surrogate pair yields.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr uint32_t ReplacementChar = 0xFFFD;

// ASCII upper case of eight bytes at once (other bytes stay): a byte gets
// 0x20 taken off when it lies in 'a'..'z'. The sums stay below 0x100 per
// byte, so no carry crosses into the next one.
uint64_t AsciiUpper8(uint64_t x) {
  // Worked for 'a' (0x61): 0x61 + 0x1F = 0x80 sets bit 7, while 0x61 + 0x05 = 0x66 leaves it
  // clear, so the byte loses 0x20 and becomes 'A'. For '{' (0x7B), 0x7B + 0x05 = 0x80 marks it as
  // above 'z', so it stays unchanged.
  constexpr uint64_t ones = 0x0101010101010101ull;
  const uint64_t low7 = x & (0x7F * ones);
  const uint64_t atLeastA = low7 + (0x80 - 'a') * ones;     // bit 7: low7 >= 'a'
  const uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ones;   // bit 7: low7 > 'z'
  // The ~x term drops bytes whose own bit 7 is set, so bytes from 0x80 up are never changed.
  // Shifting each surviving 0x80 right by two gives the 0x20 to subtract.
  const uint64_t lower = atLeastA & ~aboveZ & ~x & (0x80 * ones);
  return x - (lower >> 2);
}

}  // namespace

// ===========================================================================
// Text helpers

std::string NormalizeLineBreaks(const std::string& text) {
  // Leaves room for about one added CR per 32 bytes, so a text with short LF-only lines seldom has
  // to grow.
  std::string r;
  r.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A lone CR, a lone LF and a CR LF pair each become exactly one CR LF: "a\rb\nc\r\n" gives
    // "a\r\nb\r\nc\r\n". The pair is consumed as one break so that it does not turn into two.
    if (c == '\r') {
      r += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      r += "\r\n";
    } else {
      r += c;
    }
  }
  return r;
}

// Each line loses its trailing blanks and control bytes, and then the whole block is trimmed. For
// example "x  \ny\t\n" becomes "x  \r\ny\t\r\n", then the lines "x", "y" and "", and the result is
// "x\r\ny".
std::string NormalizeBlock(const std::string& text) {
  const std::string normalized = NormalizeLineBreaks(text);
  std::string r;
  r.reserve(normalized.size());
  size_t start = 0;
  // The <= lets the empty piece after a final CR LF go through the loop, so the joined text keeps
  // that break until TrimText removes it.
  while (start <= normalized.size()) {
    size_t eol = normalized.find("\r\n", start);
    const bool last = eol == std::string::npos;
    if (last) eol = normalized.size();
    size_t e = eol;
    while (e > start && IsTrimmed(normalized[e - 1])) --e;
    r.append(normalized, start, e - start);
    if (last) break;
    r += "\r\n";
    start = eol + 2;
  }
  return TrimText(r);
}

// Peels one pair at a time and always leaves one pair in place: "(((a)))" becomes "((a))" and then
// "(a)", where the loop stops because "(a)" does not start with "((". An unbalanced text never
// returns to depth 0, so the lambda gives false and the text is kept as it is.
std::string StripOuterParens(const std::string& text) {
  // The first "(" must close at the last ")": "((a)) + ((b))" keeps its
  // parentheses, since removing the outer characters would unbalance it.
  auto outerPairMatches = [](std::string_view s) {
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '(') {
        ++depth;
      } else if (s[i] == ')') {
        if (--depth == 0) return i == s.size() - 1;
      }
    }
    return false;
  };
  std::string_view s(text);
  while (s.size() >= 4 && s.substr(0, 2) == "((" && s.substr(s.size() - 2) == "))" &&
         outerPairMatches(s))
    s = s.substr(1, s.size() - 2);
  return std::string(s);
}

// Unpaired surrogates and a trailing odd byte become U+FFFD, so the text keeps
// its length in characters and stays valid UTF-8.
std::string Utf16LEToUtf8(const char* data, size_t size) {
  // Reserves about half a byte per input byte plus some room for multi-byte output.
  std::string out;
  out.reserve(size / 2 + size / 8);
  // Little-endian: the first byte is the low half of the unit.
  auto unit = [data](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(data[i])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(data[i + 1])) << 8);
  };
  size_t i = 0;
  // At least two bytes must remain to form a unit; a single byte left over is handled after the
  // loop.
  while (i + 1 < size) {
    const uint32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      // If the next unit is not a low surrogate, it is not consumed here; the next round reads it
      // as a unit of its own.
      if (i + 1 < size) {
        const uint32_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          // For example D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
          // which is written as four bytes.
          AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      AppendUtf8(out, ReplacementChar);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, ReplacementChar);
    } else {
      AppendUtf8(out, u);
    }
  }
  if (i < size) AppendUtf8(out, ReplacementChar);
  return out;
}

// ===========================================================================
// TResWordList

const std::string TTokenNameRef::Empty;

// KindNames has one entry for each of the 256 kinds a byte can name. Rebuild runs right away, so
// that WordOf and the slot table work even before any word is added.
TResWordList::TResWordList() : KindNames(std::make_unique<std::string[]>(256)) { Rebuild(); }

// Items stays sorted by the upper-case Key. A word already present in any case is ignored, so the
// first spelling and kind added win. Dirty makes the next WordOf rebuild the slots.
void TResWordList::AddWord(std::string_view word, TTokenKind kind) {
  std::string key = UpperCopy(word);
  auto it = std::lower_bound(Items.begin(), Items.end(), key,
                             [](const Entry& e, const std::string& k) { return e.Key < k; });
  if (it != Items.end() && it->Key == key) return;
  Items.insert(it, Entry{std::string(word), std::move(key), kind});
  MaxLen = std::max(MaxLen, word.size());
  Dirty = true;
}

// Kinds set here enter the slot table as tkIdent (see Rebuild), while KindOf still reports their
// own kind. An unchanged set does not mark the table dirty.
void TResWordList::SetPlainKinds(const std::bitset<256>& kinds) {
  if (kinds == PlainKinds) return;
  PlainKinds = kinds;
  Dirty = true;
}

// Removing all words also resets MaxLen; the slots are rebuilt lazily, like after AddWord.
void TResWordList::Clear() {
  Items.clear();
  MaxLen = 0;
  Dirty = true;
}

// Called from the constructor and lazily from WordOf. Only the slots, the hash parameters and
// KindNames are rebuilt; Items stays as it is.
void TResWordList::Rebuild() const {
  size_t cap = 16;
  int bits = 4;
  while (cap < Items.size() * 4) {
    cap <<= 1;
    ++bits;
  }
  // Of a few odd multipliers the one under which the keywords share the
  // fewest home slots, so that a lookup mostly reads one slot.
  static constexpr uint64_t Multipliers[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                             0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull,
                                             0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull,
                                             0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull};
  // The slot count is a power of two with at least four slots per word and a minimum of 16. For
  // example 100 words need at least 400 slots, which gives 512 slots and bits = 9, so a hash is
  // reduced to its top nine bits.
  std::vector<uint8_t> used(cap);
  size_t fewest = SIZE_MAX;
  for (uint64_t m : Multipliers) {
    std::fill(used.begin(), used.end(), uint8_t{0});
    size_t shared = 0;
    for (const Entry& e : Items) {
      if (e.Key.empty()) continue;
      // Only collisions of home slots are counted, not the length of probe chains; empty keys have
      // no slot.
      uint8_t& u = used[HeadHash(WordHead(e.Key.data(), e.Key.size()), e.Key.size(), m) >> (64 - bits)];
      if (u) ++shared;
      u = 1;
    }
    if (shared < fewest) {
      fewest = shared;
      HashMultiplier = m;
    }
  }
  // Taking the top bits of the 64-bit product makes use of the multiplier's best-mixed bits.
  HashShift = 64 - bits;
  SlotMask = cap - 1;
  Slots.assign(cap, TSlot{});
  for (size_t i = 0; i < Items.size(); ++i) {
    const std::string& k = Items[i].Key;
    if (k.empty() || k.size() > UINT16_MAX) continue;  // no word read is empty or that long
    const uint64_t head = WordHead(k.data(), k.size());
    size_t slot = HeadHash(head, k.size(), HashMultiplier) >> HashShift;
    while (Slots[slot].Index >= 0) slot = (slot + 1) & (cap - 1);
    TSlot& entry = Slots[slot];
    entry.Index = static_cast<int32_t>(i);
    entry.Len = static_cast<uint16_t>(k.size());
    // A kind in PlainKinds is stored as tkIdent, so a lookup through the slots reads that keyword
    // as a plain name.
    entry.Kind = PlainKinds.test(Items[i].Kind) ? TTokenKind(tkIdent) : Items[i].Kind;
    entry.Head = head;
    // For each of the eight bytes of Head that holds 'A'..'Z', a 0x20 bit is set at the same byte
    // position. Keys are upper case, so these are the letter positions of the word's head.
    for (int b = 0; b < 8; ++b) {
      const unsigned char c = static_cast<unsigned char>(head >> (8 * b));
      if (c >= 'A' && c <= 'Z') entry.CaseBits |= uint64_t{0x20} << (8 * b);
    }
  }
  for (int k = 0; k < 256; ++k) KindNames[static_cast<size_t>(k)] = UnknownWord;
  for (const Entry& e : Items) KindNames[e.Kind] = e.Word;  // the last entry of a kind wins
  Dirty = false;
}

// word is compared without regard to case against key, which is already upper case. Below eight
// bytes the comparison goes byte by byte through the AsciiUpper table.
bool TResWordList::SameKey(const char* word, size_t len, const char* key) {
  if (len < 8) {
    for (size_t j = 0; j < len; ++j)
      if (AsciiUpper[word[j]] != static_cast<unsigned char>(key[j])) return false;
    return true;
  }
  // memcpy makes the eight-byte loads independent of alignment.
  auto load8 = [](const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  };
  // Whole chunks, then the last eight bytes (overlapping the chunk before).
  for (size_t j = 0; j + 8 < len; j += 8)
    if (AsciiUpper8(load8(word + j)) != load8(key + j)) return false;
  // For len 11 the loop compares bytes 0..7 and this final step compares bytes 3..10; for len 8
  // the loop does not run at all. No load reads past len.
  return AsciiUpper8(load8(word + len - 8)) == load8(key + len - 8);
}

// A binary search on Items, so this reports a word's own kind even where the slot table stores it
// as tkIdent; -1 means that no word matches.
int TResWordList::KindOf(std::string_view word) const {
  const int i = IndexOf(word);
  return i < 0 ? -1 : Items[static_cast<size_t>(i)].Kind;
}

// The word is upper-cased into a copy, so "select" and "SELECT" find the same entry; the result
// indexes Items.
int TResWordList::IndexOf(std::string_view word) const {
  const std::string key = UpperCopy(word);
  auto it = std::lower_bound(Items.begin(), Items.end(), key,
                             [](const Entry& e, const std::string& k) { return e.Key < k; });
  return (it != Items.end() && it->Key == key) ? static_cast<int>(it - Items.begin()) : -1;
}

// The lazy rebuild makes the name reflect every word added since the last build.
const std::string& TResWordList::WordOf(TTokenKind kind) const {
  if (Dirty) Rebuild();
  return KindNames[kind];
}

// ===========================================================================
// TParseContext

TParseContext::TParseContext(TCustomParser* parser) : Parser(parser) {
  // A null parser leaves the fields at their defaults, and Restore then does nothing.
  if (parser) Save(*parser);
}

// Only the reader position and the current token are kept. LiteralText, IntValue, FloatValue and
// QuoteChar are not, so a Restore leaves them as the last scan set them.
void TParseContext::Save(const TCustomParser& parser) {
  Line = parser.Line;
  Col = parser.Col;
  CurChar = parser.CurChar;
  Pos = parser.Pos;
  Token = parser.Token;
  TokenStart = parser.TokenStart;
  TokenText = parser.TokenText;
}

void TParseContext::Restore() {
  if (Parser) RestoreTo(*Parser);
}

// Writes all seven fields back, so the next NextToken goes on exactly from the saved character.
void TParseContext::RestoreTo(TCustomParser& parser) const {
  parser.Line = Line;
  parser.Col = Col;
  parser.Pos = Pos;
  parser.CurChar = CurChar;
  parser.Token = Token;
  parser.TokenStart = TokenStart;
  parser.TokenText = TokenText;
}

// ===========================================================================
// TCustomParser

TCustomParser::TCustomParser(TCustomExtract* aExtract, TObjs* aObjs)
    : Extract(aExtract),
      Messages(std::make_unique<TMsgManager>()),
      ResWords(std::make_unique<TResWordList>()),
      Objs(aObjs) {
  // Without a container of its own, the parser uses the one of its extractor's structure, if there
  // is one.
  if (!Objs && Extract && Extract->GetDBStructure()) Objs = Extract->GetDBStructure()->Objs;
  // Letters, digits, '_' and '$' continue a word; SyncIdentTable turns this set into the table
  // that ReadWord uses.
  IdentChars = MakeCharSet("$0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
  // The qualified call names this class's word list, so only the fixed kind names are entered
  // here.
  TCustomParser::InitReservedWords();
  DebugFlags = 0;
  // ";" is the terminator until SetTerm or SET TERM changes it.
  Term = ";";
  TermLen = 1;
}

TCustomParser::~TCustomParser() = default;

// After this, WordOf for a fixed kind gives display names such as "<Ident>" or "<,>", which Check
// uses in its messages.
void TCustomParser::InitReservedWords() {
  ResWords->Clear();
  for (int k = 0; k < FixedTokenKindCount; ++k)
    ResWords->AddWord(FixedKindNames[k], static_cast<TTokenKind>(k));
}

// The container gets the same server type, so that it matches the dialect being read.
void TCustomParser::SetServerType(TServerType kind) {
  ServerType = kind;
  if (Objs) Objs->SetServerType(kind);
}

// CurChar sits at the 0-based index Pos - 2, and Term must appear in Source from there. On a match
// the reader steps TermLen characters: with Term "!!" and "x!!y", the reader ends on 'y' with
// Token tkTerm.
bool TCustomParser::CheckTerminator() {
  if (TermLen <= 0 || CurChar != Term[0] || AtEnd()) return false;
  const long i = Pos - 2;
  if (i < 0 || static_cast<size_t>(i) + static_cast<size_t>(TermLen) > Source.size()) return false;
  if (Source.compare(static_cast<size_t>(i), static_cast<size_t>(TermLen), Term) != 0) return false;
  Token = tkTerm;
  for (int k = 0; k < TermLen; ++k) NextChar();
  return true;
}

// Reaches the extractor only through Objs, so a parser without a container has none.
TCustomExtract* TCustomParser::AttachedExtractor() const {
  if (!Objs) return nullptr;
  TObjAcceptor* acceptor = Objs->GetExtractor();
  return acceptor ? acceptor->AsExtract() : nullptr;
}

// Without a handler of its own the parser reports through the extractor
// attached to its container's structure.
void TCustomParser::DoProgress(int position, int maximum) {
  // With progress disabled, neither the handler nor the extractor hears anything.
  if (!ProgressEnabled) return;
  if (OnProgressUpdate)
    OnProgressUpdate(this, position, maximum);
  else if (TCustomExtract* extract = AttachedExtractor())
    extract->DoProgress(position, maximum);
}

// The parser's own handler comes first, then the extractor's; without either, the line is dropped.
void TCustomParser::DoLog(const std::string& text) {
  if (OnLogNextLine)
    OnLogNextLine(this, text);
  else if (TCustomExtract* extract = AttachedExtractor())
    extract->DoLogLine(text);
}

// Lets a caller skip building a log line when neither a handler nor the attached extractor would
// take it.
bool TCustomParser::LogWanted() const {
  if (OnLogNextLine) return true;
  const TCustomExtract* extract = AttachedExtractor();
  return extract && extract->OnLogNextLine;
}

// Without a handler the text goes to ShowErrorText with an "Error: " prefix.
void TCustomParser::DoError(const std::string& text) {
  if (OnErrorMessage)
    OnErrorMessage(this, text);
  else
    ShowErrorText("Error: " + text);
}

// Debug output has no fallback: without a handler it is dropped.
void TCustomParser::DoDebug(const std::string& text) {
  if (OnDebugMessage) OnDebugMessage(this, text);
}

void TCustomParser::DoStatement(const std::string& stmtText, TStatementKind kind,
                                const std::string& objName, int objKind, int action,
                                const std::string& parent) {
  if (OnStatement) OnStatement(this, stmtText, kind, objName, objKind, action, parent);
}

// The statement text runs from StmtStart up to the current token, which is left out, and is
// trimmed. With the terminator as the current token, "CREATE TABLE T (A INT);" yields "CREATE
// TABLE T (A INT)".
void TCustomParser::StatementFound(TStatementKind kind, const std::string& objName, int objKind,
                                   int action, const std::string& parent) {
  if (!OnStatement) return;  // nobody listens: spare the copy
  DoStatement(TrimText(SourceCopy(StmtStart, TokenStart - StmtStart)), kind, objName, objKind,
              action, parent);
}

std::string TCustomParser::GetTokenName(TTokenKind kind) { return ResWords->WordOf(kind); }

// The base parser keeps no objects, so this always reports a rejection and frees the object only
// when asked to.
bool TCustomParser::AddObject(std::unique_ptr<TDbObj>& obj, bool freeIfRejected) {
  if (freeIfRejected) obj.reset();
  return false;
}

// When a number is expected, a leading "+" or "-" token is folded in with one token of lookahead.
// Only LiteralText gets the sign: "-5" leaves LiteralText "-5" but IntValue 5.
bool TCustomParser::Check(TTokenKind kind) {
  if (Token == kind) return true;
  if ((kind == tkFloat || kind == tkInteger) && (Token == tkMinus || Token == tkPlus)) {
    const char* sign = Token == tkMinus ? "-" : "+";
    // Restored if no number follows, so the sign stays the current token for the error report
    // below.
    TParseContext saved(this);
    NextToken();
    if (Token == kind)
      LiteralText.insert(0, sign);
    else
      saved.Restore();
  }
  // The message names the expected and the found kind, for example "Missing: <Integer value>
  // (<Ident>: FOO)".
  if (Token == kind) return true;
  std::string text = "Missing: ";
  text += kind == tkTerm ? std::string("<TERM>") : GetTokenName(kind);
  text += " (";
  text += GetTokenName(Token);
  if (Token == tkIdent) text += ": " + TokenText;
  text += ")";
  Error(text);
  return false;
}

// Moves on whether or not the check held, so a missing token does not stall the caller.
bool TCustomParser::CheckNext(TTokenKind kind) {
  const bool ok = Check(kind);
  NextToken();
  return ok;
}

// The opposite order: first the next token, then its check; the reader stays on the checked token.
bool TCustomParser::NextCheck(TTokenKind kind) {
  NextToken();
  return Check(kind);
}

// The base dialect reads no precision; TCustomSQLParser overrides this.
void TCustomParser::ParsePrecision(TFldData* /*field*/) {}

// ---- Reader state -----------------------------------------------------------

long TCustomParser::LineStartIndex() const {
  // Col runs one past CurChar's 1-based column (messages report Col - 1), so this is the 0-based
  // index of the line's first character. In "ab\r\ncd" with CurChar 'd' at index 5 and Col 3, this
  // gives 5 - 3 + 2 = 4, the index of 'c'.
  const long n = static_cast<long>(Source.size());
  const long i = AtEnd() ? n - 1 : Pos - 2;
  return i - Col + 2;
}

// Schedules the next report ProgressStep lines ahead.
void TCustomParser::LineProgress() {
  NextProgressLine = Line + ProgressStep;
  DoProgress(Line, LineCount);
}

// Must run before the first token of a text is read. SetSource calls it, and it leaves CurChar on
// the first character of Source.
void TCustomParser::ResetReader() {
  // The word scan of NextToken reads the table as it stands; IdentChars is
  // set up before a script is read.
  if (IdentTableSet != IdentChars) SyncIdentTable();
  // Progress at most about a hundred times per script, not per line.
  ProgressStep = LineCount > 0 ? std::max(1, LineCount / 100) : 1024;
  // Pos = 1 followed by the NextChar at the end loads Source[0] as CurChar and makes TokenStart
  // 1-based.
  Pos = 1;
  Line = 1;
  Col = 1;
  CurChar = 0;
  NextProgressLine = ProgressStep;
  Token = tkEOF;
  TokenStart = 1;
  StmtStart = 1;
  TokenText.clear();
  TokenName = TTokenNameRef(ResWords->WordOf(tkEOF));
  NextChar();
}

// Copies the text; the overload below takes it over without a copy. Both restart the reader at the
// first character.
void TCustomParser::SetSource(const std::string& text) {
  Source = text;
  ResetReader();
}

void TCustomParser::SetSource(std::string&& text) {
  Source = std::move(text);
  ResetReader();
}

// from is 1-based and clipped at the start, and substr clips at the end. For example from -1 with
// count 5 becomes from 1 with count 3, the first three characters; a start past the end gives an
// empty string.
std::string TCustomParser::SourceCopy(int from, int count) const {
  if (from < 1) {
    count += from - 1;
    from = 1;
  }
  if (count <= 0 || from > static_cast<int>(Source.size())) return std::string();
  return Source.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// Col - 1 is the 1-based column of the current character.
void TCustomParser::AddWarning(const std::string& text) {
  Messages->AddAt(text, ScriptName, Col - 1, Line, mkWarning);
}

// Each context snapshots the reader when pushed. The stack is walked innermost first by
// ResolveQualifier and LinkColumnDepend, and the parser owns the contexts.
TParseContext* TCustomParser::PushContext() {
  Contexts.push_back(std::make_unique<TParseContext>(this));
  return Contexts.back().get();
}

// Popping an empty stack does nothing.
void TCustomParser::PopContext() {
  if (!Contexts.empty()) Contexts.pop_back();
}

// ---- Scanner ----------------------------------------------------------------

void TCustomParser::MoveTo(int index) {
  // Only moves forward: a target at or behind the current character is ignored, and a target past
  // the text lands at its end.
  const long n = static_cast<long>(Source.size());
  const long target = std::min<long>(index - 1, n);
  const long cur = AtEnd() ? n : Pos - 2;
  if (target <= cur) return;
  // The line start is updated at each line feed passed, so Col comes out right after landing.
  long lineStart = LineStartIndex();
  // Line feeds strictly between the current character and the target; one
  // the reader lands on is counted by LandAt.
  for (long k = cur + 1; k < target; ++k) {
    if (Source[static_cast<size_t>(k)] == '\n') {
      lineStart = k + 1;
      LineFeedSeen();
    }
  }
  // LandAt counts a line feed that lies on the target itself.
  LandAt(target, lineStart);
}

// Used where CurChar is known to be a blank.
void TCustomParser::SkipWhiteSpaceRun() {
  // The terminating NUL of the text is no blank: the scan stops there
  // without a length check.
  const char* s = Source.c_str();
  long lineStart = LineStartIndex();
  // CurChar itself is passed over without a test. A line feed there was counted when the reader
  // landed on it, so it is not counted again.
  long k = Pos - 1;  // the character after CurChar
  for (char c; ClassOf(c = s[k]) == ccBlank; ++k) {
    if (c == '\n') {
      lineStart = k + 1;
      LineFeedSeen();
    }
  }
  LandAt(k, lineStart);
}

bool TCustomParser::SkipSeparators() { return SkipWhiteSpace(); }

// TokenText is cleared first so that no text of the previous token is left once ScanToken starts.
void TCustomParser::SkipBlanks() {
  TokenText.clear();
  SkipWhiteSpace();
}

// The table is synced again here in case IdentChars changed since ResetReader.
void TCustomParser::ReadIdentifier() {
  if (AtEnd()) {
    TokenText.clear();
    return;
  }
  if (IdentTableSet != IdentChars) SyncIdentTable();
  ReadWord();
}

// If CurChar is no word character, k stays at i, TokenText comes out empty and the reader does not
// move.
void TCustomParser::ReadWord() {
  // The text ends in the string's terminating NUL, which continues no word
  // (IdentTable[0] is 0): the scan stops there without a length check.
  const char* s = Source.c_str();
  const long i = Pos - 2;
  const uint8_t* ident = IdentTable;
  long k = i;
  uint8_t seen = 0;
  // seen collects the flags of every character, so one pass tells whether any lower-case letter
  // was read.
  for (uint8_t t; (t = ident[static_cast<unsigned char>(s[k])]) != 0; ++k) seen |= t;
  // NextToken uses this to skip upper-casing a word that is already upper case.
  WordHasLower = (seen & IdentLower) != 0;
  TokenText.clear();
  TokenText.append(s + i, static_cast<size_t>(k - i));
  // CurChar was a word character, so the reader is not at the end and its
  // line starts at Pos - Col (see LineStartIndex); a word holds no line feed.
  if (k > i) LandAt(k, static_cast<long>(Pos) - Col);
}

// Later loops override earlier ones: a character listed both as a digit and as a word character
// starts a word, and punctuation overrides everything. A punctuation character with no
// single-character kind maps to tkEOF, so it is not plain at all.
void TCustomParser::SetPlainTokenStarts(std::string_view wordChars, std::string_view punctChars,
                                        std::string_view numberChars, std::string_view quoteChars,
                                        std::string_view operatorChars) {
  // Entries left at tkEOF send NextToken down the general path.
  std::fill(std::begin(PlainStart), std::end(PlainStart), tkEOF);
  HasPlainStarts = !wordChars.empty() || !punctChars.empty() || !numberChars.empty() || !quoteChars.empty() ||
                   !operatorChars.empty();
  // Of the operator characters, only '<', '>', '=' and '.' are taken; these are scanned by
  // ScanToken's two-character operator cases.
  for (char c : operatorChars)
    if (c == '<' || c == '>' || c == '=' || c == '.') PlainStart[static_cast<unsigned char>(c)] = PlainOperator;
  for (char c : numberChars) PlainStart[static_cast<unsigned char>(c)] = tkInteger;
  for (char c : quoteChars) PlainStart[static_cast<unsigned char>(c)] = tkString;
  for (char c : wordChars) PlainStart[static_cast<unsigned char>(c)] = tkIdent;
  for (char c : punctChars) PlainStart[static_cast<unsigned char>(c)] = SingleCharTokens.Kind[static_cast<unsigned char>(c)];
}

// Makes a quoted name read as an identifier on the fast path; HasPlainStarts is set so that
// NextToken consults the table.
void TCustomParser::SetPlainNameQuote(char quote) {
  PlainStart[static_cast<unsigned char>(quote)] = PlainQuotedName;
  HasPlainStarts = true;
}

// IdentTableSet remembers the set the table was built from, so that readers can tell when
// IdentChars has changed since.
void TCustomParser::SyncIdentTable() {
  IdentTableSet = IdentChars;
  // IdentLower marks 'a'..'z' so that ReadWord can report lower case without a second pass.
  for (int c = 0; c < 256; ++c)
    IdentTable[c] = !IdentChars[static_cast<size_t>(c)] ? 0
                    : c >= 'a' && c <= 'z'              ? IdentChar | IdentLower
                                                        : IdentChar;
  IdentTable[0] = 0;  // the end of the text (see ReadWord)
}


int TCustomParser::ReadNumber() {
  LiteralText.clear();
  if (AtEnd()) {
    Error("Missing: Integer(Float) value...");
    return 0;
  }
  // Source.c_str() guarantees a NUL after the last character, which both number scans rely on to
  // stop.
  const char* s = Source.c_str();
  const long n = static_cast<long>(Source.size());
  const long i = Pos - 2;
  if (IsDigit(s[i])) {
    // Digits that no point or exponent follows, the common case: one walk
    // reads the literal and its value. (The text's terminating NUL ends it.)
    long j = i;
    // whole stops growing once it passes INT32_MAX, so it peaks at most at INT32_MAX * 10 + 9 and
    // the 64-bit value cannot overflow.
    int64_t whole = 0;
    for (; IsDigit(s[j]); ++j)
      if (whole <= INT32_MAX) whole = whole * 10 + (s[j] - '0');
    // Any digit run not followed by '.', 'E' or 'e' is a plain integer and is finished on this
    // path.
    if (s[j] != '.' && s[j] != 'E' && s[j] != 'e') {
      LiteralText.append(s + i, static_cast<size_t>(j - i));  // cleared above
      // CurChar is a digit, so the line starts at Pos - Col (see LineStartIndex).
      LandAt(j, static_cast<long>(Pos) - Col);
      Token = tkInteger;
      // For example "2147483648" exceeds INT32_MAX: FloatValue gets the exact value from
      // from_chars, while the returned integer saturates at INT32_MAX.
      if (whole <= INT32_MAX) {
        FloatValue = static_cast<double>(whole);
        return static_cast<int>(whole);
      }
      double value = 0.0;
      std::from_chars(LiteralText.data(), LiteralText.data() + LiteralText.size(), value);
      FloatValue = value;
      return INT32_MAX;
    }
  }
  // at() yields NUL past the end, so the lookahead below never reads outside the text.
  auto at = [s, n](long j) { return j < n ? s[j] : '\0'; };
  // Characters allowed next: digits always; one decimal point before the
  // exponent; "E" once; a sign once after the exponent. "1..10" stops at the
  // range dots.
  bool allowDot = s[i] != '.';
  // A literal that starts with '.', such as ".5", already holds its point, so it comes out as a
  // float.
  bool sawDot = !allowDot;
  bool allowE = true;
  bool allowSign = false;
  long k = i;
  for (;;) {
    // The next character is upper-cased so that 'e' counts as the exponent just like 'E'.
    const char next = UpCase(at(k + 1));
    const bool allowed = IsDigit(next) || (next == '.' && allowDot) || (next == 'E' && allowE) ||
                         ((next == '+' || next == '-') && allowSign);
    // "1..10" stops before the first dot, so the literal is "1" and the two dots are scanned as
    // tkDot tokens.
    if (!allowed || (next == '.' && at(k + 2) == '.')) break;
    if (next == '.') {
      allowDot = false;
      sawDot = true;
    } else if (next == 'E') {
      allowSign = true;
      allowDot = false;
      allowE = false;
    } else if (next == '+' || next == '-') {
      allowSign = false;
    }
    ++k;
  }
  // k is the literal's last character, so the length is k - i + 1 and the reader lands on the
  // character after it.
  LiteralText.append(s + i, static_cast<size_t>(k - i + 1));  // cleared above
  LandAt(k + 1, LineStartIndex());

  // The value. Plain digits are the common case; anything with a point or
  // an exponent goes through the floating-point reader. Integers that do not
  // fit 32 bits saturate in IntValue; LiteralText keeps the exact digits.
  const char* b = LiteralText.data();
  const char* e = b + LiteralText.size();
  const bool isFloat = sawDot;  // the literal holds a decimal point
  // Only a point makes a float token. "1E5" has no point, so it is not plain, goes through
  // from_chars and returns 100000 as a tkInteger.
  bool plain = !isFloat;
  int64_t whole = 0;
  if (plain) {
    for (const char* p = b; p < e; ++p) {
      if (!IsDigit(*p)) {
        plain = false;
        break;
      }
      if (whole <= INT32_MAX) whole = whole * 10 + (*p - '0');
    }
  }
  double value = 0.0;
  // Exact integers up to INT32_MAX are converted directly; from_chars is used only for literals
  // with a point or an exponent and for larger integers.
  if (plain && whole <= INT32_MAX) {
    value = static_cast<double>(whole);
  } else {
    std::from_chars(b, e, value);
  }
  FloatValue = value;
  if (isFloat) {
    Token = tkFloat;
    return 0;
  }
  Token = tkInteger;
  if (plain) return whole > INT32_MAX ? INT32_MAX : static_cast<int>(whole);
  // Values at or above 2147483647 saturate; a literal here never starts with a sign, so no
  // negative case arises.
  if (!(value < 2147483647.0)) return INT32_MAX;
  return static_cast<int>(value);
}

// q is the opening quote, and only that quote closes the literal; a doubled quote stands for one,
// so 'it''s' reads as it's. Ctrl-Z becomes a blank. Line feeds inside the literal are kept and
// counted.
void TCustomParser::ReadQuoted(std::string& text) {
  text.clear();
  if (AtEnd()) return;
  const char* s = Source.c_str();
  const long n = static_cast<long>(Source.size());
  const long i = Pos - 2;
  const char q = s[i];
  // Backslash escapes are read only for MySQL; in every other dialect a backslash is an ordinary
  // byte.
  const bool escapes = ServerType == srvMySQL;
  long lineStart = LineStartIndex();
  long k = i + 1;
  auto countLineFeed = [&](long at) {
    lineStart = at + 1;
    LineFeedSeen();
  };
  // Stays false if the text ends first; the reader then lands at the end and reports the literal
  // as unterminated.
  bool closed = false;
  for (;;) {
    const long start = k;
    for (;;) {
      // One table test per ordinary byte; the text's terminating NUL stops
      // the run at the end.
      while (!QuoteStops.Stop[static_cast<unsigned char>(s[k])]) ++k;
      // Reaching n means the terminating NUL was hit; a NUL inside the text lies below n and is
      // copied like any other byte.
      if (k >= n) break;
      const char c = s[k];
      // The other two quote characters stop the run but do not end the literal; they fall through
      // and are copied.
      if (c == q || c == 26 || (escapes && c == '\\')) break;
      if (c == '\n') countLineFeed(k);
      ++k;
    }
    text.append(s + start, static_cast<size_t>(k - start));
    if (k >= n) break;
    const char c = s[k];
    if (c == 26) {
      text += ' ';
      ++k;
    } else if (c == q) {
      // Two quotes in a row are one quote in the text; a single quote ends the literal, with k on
      // it.
      if (k + 1 < n && s[k + 1] == q) {
        text += q;
        k += 2;
      } else {
        closed = true;
        break;
      }
    } else {  // MySQL escape
      // A backslash as the text's last byte ends the scan, and the literal is then reported as
      // unterminated.
      if (k + 1 >= n) {
        ++k;
        break;
      }
      char e = s[k + 1];
      switch (e) {
        case 'r': e = '\r'; break;
        case 'n': e = '\n'; break;
        case 't': e = '\t'; break;
        case 'b': e = '\b'; break;
        case 'z': e = 26; break;
        case '0': e = '\0'; break;
        // An escaped line feed is kept and is counted like any other.
        case '\n': countLineFeed(k + 1); break;
        case 26: e = ' '; break;
        default: break;
      }
      text += e;
      k += 2;
    }
  }
  // A closed literal leaves the reader on the character after its closing quote.
  LandAt(closed ? k + 1 : n, lineStart);
  if (!closed) Error("Unterminated string literal.");
}

// Leading blanks and NULs are skipped, and then characters are collected until the parenthesis
// depth falls back to zero: "(a (b)) c" gives "(a (b))". If the first character is not '(', only
// that one character is read.
void TCustomParser::ReadParenthesized(std::string& text) {
  text.clear();
  while (!AtEnd() && (ClassOf(CurChar) == ccBlank || CurChar == 0)) NextChar();
  int depth = 0;
  while (!AtEnd()) {
    const char c = CurChar;
    // NUL bytes are dropped from the collected text.
    if (c != 0) text += c;
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
    NextChar();
    if (depth <= 0) break;
  }
  // Flag value 4 of DebugFlags logs each collected expression.
  if (DebugFlags & 4) DoDebug("Expression: " + text);
}

// Stops on the line feed and leaves it as CurChar, so the next skip counts it.
void TCustomParser::SkipLine() {
  while (!AtEnd() && CurChar != '\n') NextChar();
}

// For MSSQL and ASE, blanks between the two characters of an operator are skipped, so "< =" reads
// as tkLessEqual there.
void TCustomParser::StepOperator() {
  NextChar();
  if (ServerType == srvMSSQL || ServerType == srvASE) SkipWhiteSpace();
}

// TokenStart is the 1-based position of CurChar. Letters and digits are dispatched by class first;
// everything else goes by the character itself.
void TCustomParser::ScanToken() {
  TokenStart = Pos - 1;
  QuoteChar = 0;
  const char c = CurChar;
  switch (ClassOf(c)) {
    case ccLetter:
      ReadIdentifier();
      Token = LookupWord();
      // Only names are upper-cased; a keyword keeps the spelling of the text.
      if (Token == tkIdent) UpperInPlace(TokenText);
      return;
    case ccDigit:
      Token = tkInteger;
      IntValue = ReadNumber();
      return;
    default:
      break;
  }
  switch (c) {
    case '.':
      // A number, unless the dot ends a range: "1..3" is 1, dot, dot, 3.
      if (IsDigit(PeekChar()) && CharAt(Pos - 2) != '.') {
        // ReadNumber takes the leading point as part of the literal, so ".5" becomes a float.
        Token = tkInteger;
        IntValue = ReadNumber();
        return;
      }
      Token = tkDot;
      break;
    case '\'':
    case '"':
    case '`':
      Token = tkString;
      QuoteChar = c;
      ReadQuoted(LiteralText);
      return;
    // The operator cases rely on StepOperator having consumed the first character. Returning
    // without the final NextChar leaves the reader on the character that did not continue the
    // operator, while break consumes that second character.
    case '<':
      StepOperator();
      if (CurChar == '=') {
        Token = tkLessEqual;
      } else if (CurChar == '>') {
        Token = tkNotEqual;
      } else {
        Token = tkLess;
        return;
      }
      break;
    case '>':
      StepOperator();
      if (CurChar != '=') {
        Token = tkGreater;
        return;
      }
      Token = tkGreaterEqual;
      break;
    case '=':
      StepOperator();
      if (CurChar != '=') {
        Token = tkEqual;
        return;
      }
      Token = tkEqualEqual;
      break;
    case '!':
      StepOperator();
      if (CurChar != '=') {
        // A lone "!" is no operator of any dialect.
        Token = tkEOF;
        Error("Invalid char in source text: \"!\".");
        return;
      }
      Token = tkNotEqual;
      break;
    default:
      // An unknown character is reported, but the final NextChar still consumes it, so the scan
      // makes progress.
      Token = SingleCharTokens.Kind[static_cast<unsigned char>(c)];
      if (Token == tkEOF) Error(std::string("Invalid char in source text: \"") + c + "\".");
      break;
  }
  NextChar();
}

void TCustomParser::NextToken() {
  // The token stays tkEOF unless something is read below.
  Token = tkEOF;
  TokenStart = Pos - 1;
  if (!AtEnd()) {
    if (HasPlainStarts) {
      // White space reads the same in every dialect, and a character that
      // starts a plain token starts no comment unless it is "-" or "/": the
      // dialect's SkipSeparators is only asked where it may find something.
      for (;;) {
        // The loop goes on while white space or a comment was removed, and stops at a character
        // that starts a plain token other than "-" or "/".
        if (SkipWhiteSpace()) continue;
        const char c = CurChar;
        if (PlainStart[static_cast<unsigned char>(c)] != tkEOF && c != '-' && c != '/') break;
        if (!SkipSeparators()) break;
      }
    } else {
      while (SkipSeparators()) {
      }
    }
  }
  // At the end of the text TokenStart points past it, so that a statement's text runs up to the
  // end.
  if (AtEnd()) {
    TokenStart = Pos;
    TokenText.clear();
    TokenName = TTokenNameRef(ResWords->WordOf(Token));
    return;
  }
  const TTokenKind plain = PlainStart[static_cast<unsigned char>(CurChar)];
  // Where MayBeTerminator holds, the general path below scans the character instead, so a
  // dialect's ScanToken sees it.
  if (plain != tkEOF && !MayBeTerminator()) {
    // The bulk of a script's tokens: names, keywords, parentheses and commas.
    TokenStart = Pos - 1;
    QuoteChar = 0;
    if (plain == tkIdent) {
      ReadWord();
      Token = LookupWord();
      // WordHasLower lets a word that is already upper case skip the copy loop.
      if (Token == tkIdent && PlainWordsUpper && WordHasLower) {
        // A word is short: a plain loop beats the vectorised one here.
        for (char& c : TokenText) c = static_cast<char>(AsciiUpper[c]);
      }
    } else if (plain == tkInteger) {
      TokenText.clear();
      Token = tkInteger;
      IntValue = ReadNumber();
    } else if (plain == tkString) {
      TokenText.clear();
      Token = tkString;
      QuoteChar = CurChar;
      ReadQuoted(LiteralText);
    } else if (plain == PlainOperator) {
      TokenText.clear();
      // The qualified call scans the operator with the base ScanToken, not a dialect's override.
      TCustomParser::ScanToken();
    } else if (plain == PlainQuotedName) {
      // The literal's text becomes the name, so a quoted name keeps its case unless
      // PlainWordsUpper is set.
      QuoteChar = CurChar;
      ReadQuoted(LiteralText);
      TokenText = LiteralText;
      if (PlainWordsUpper)
        for (char& c : TokenText) c = static_cast<char>(AsciiUpper[c]);
      Token = tkIdent;
      PlainNameQuoted = true;
    } else {
      TokenText.clear();
      Token = plain;
      LandAt(Pos - 1, static_cast<long>(Pos) - Col);  // NextChar, inline: CurChar is no line feed
    }
    if (DebugFlags & 1) LogToken();
    TokenName = TTokenNameRef(ResWords->WordOf(Token));
    return;
  }
  // If the general scan consumed nothing, the error goes out through DoError only, without being
  // recorded in Messages. One character is skipped so that ParseStatements cannot spin on the same
  // place.
  const int before = Pos;
  SkipBlanks();
  ScanToken();
  AfterScan();
  if (Pos == before && !AtEnd()) {
    DoError(std::string("Parser ") + ClassName() + " deadlock.");
    NextChar();
  }
  if (DebugFlags & 1) LogToken();
  TokenName = TTokenNameRef(ResWords->WordOf(Token));
}

// The debug line holds the token's line and column, its name and kind number, and for names,
// numbers and strings also the value, for example "(3,5) <Ident>: ... =ORDERS".
void TCustomParser::LogToken() {
  std::string text = "(" + std::to_string(Line) + "," + std::to_string(Col) + ") " +
                     GetTokenName(Token) + ": " + std::to_string(Token);
  if (Token == tkIdent) {
    text += " =" + TokenText;
  } else if (Token == tkInteger) {
    text += " =" + std::to_string(IntValue);
  } else if (Token == tkString) {
    text += " =";
    text += QuoteChar;
    text += LiteralText;
    text += QuoteChar;
  }
  DoDebug(text);
}

// The comparison ignores case, but only identifier tokens match, so a word the list gives a kind
// of its own never satisfies IsWord.
bool TCustomParser::IsWord(const std::string& text) { return Token == tkIdent && SameTextAscii(TokenText, text); }

// text must end in NUL, and the loop stops at the first difference. Lengths must agree: TokenText
// "SET" against "SETS" passes the loop but fails on text[3].
bool TCustomParser::IsWordText(const char* text) const {
  // Compared as it is walked: most words differ in their first character.
  const size_t n = TokenText.size();
  const char* word = TokenText.data();
  for (size_t i = 0; i < n; ++i)
    if (text[i] == '\0' || AsciiUpper[word[i]] != AsciiUpper[text[i]]) return false;
  return text[n] == '\0';
}

// The message shows the expected word in upper case.
bool TCustomParser::CheckWord(const std::string& text) {
  if (IsWord(text)) return true;
  Error("Must be: " + UpperCopy(text));
  return false;
}

// ---- Whole scripts ------------------------------------------------------------

void TCustomParser::ParseScript(const TStringList& lines, TObjs* objs) {
  // The container given here replaces the one the parser was built with, even when it is null.
  Objs = objs;
  try {
    std::string text;
    size_t total = 0;
    // Breaks inside single lines are found while the size is summed, so the text is normalized
    // only when something needs it.
    bool innerBreaks = false;
    for (const std::string& l : lines) {
      total += l.size() + 2;
      if (l.find_first_of("\r\n") != std::string::npos) innerBreaks = true;
    }
    text.reserve(total);
    for (const std::string& l : lines) {
      text += l;
      text += "\r\n";
    }
    // A line may itself hold line breaks; make them all CR LF.
    if (innerBreaks) text = NormalizeLineBreaks(text);
    // Progress is reported against the number of entries in the list, not against physical lines.
    LineCount = static_cast<int>(lines.size());
    SetSource(std::move(text));
    DoProgress(0, LineCount);
    DoLog("Parse Script: " + ScriptName);
    ParseStatements();
  } catch (const std::exception& e) {
    Error(std::string("Script could not be parsed: ") + e.what());
  }
}

// Returns false only when the file is missing or cannot be read. Parse errors and exceptions are
// recorded as errors and still return true.
bool TCustomParser::ParseFile(const std::string& fileName, TObjs* objs) {
  Objs = objs;
  Source.clear();
  LineCount = 0;
  Pos = Line = Col = 1;
  CurChar = 0;
  try {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) {
      Error("File not found: " + fileName);
      return false;
    }
    if (std::filesystem::is_directory(fileName, ec)) {
      Error("Cannot read file: " + fileName);
      return false;
    }
    std::string data;
    {
      std::FILE* f = std::fopen(fileName.c_str(), "rb");
      if (!f) {
        Error("Cannot read file: " + fileName);
        return false;
      }
      // One read into a buffer of the file's size; the loop below takes
      // whatever else there is (a file that grew, or one of no known size).
      const auto size = std::filesystem::file_size(fileName, ec);
      bool failed = false;
      // The one-shot read is used only for a known, non-empty size that fits the limit; otherwise
      // the loop reads everything.
      if (!ec && size > 0 && size < static_cast<uintmax_t>(INT_MAX) - 16) {
        data.resize(static_cast<size_t>(size));
        data.resize(std::fread(data.data(), 1, data.size(), f));
      }
      char buf[65536];
      size_t got;
      while (!std::ferror(f) && (got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.append(buf, got);
        // The text is kept within what the int positions (Pos, TokenStart and the arguments of
        // SourceCopy) can address.
        if (data.size() > static_cast<size_t>(INT_MAX) - 16) {
          failed = true;
          break;
        }
      }
      failed = failed || std::ferror(f);
      std::fclose(f);
      if (failed) {
        Error("Cannot read file: " + fileName);
        return false;
      }
    }
    // An FF FE start is read as UTF-16LE and converted, an EF BB BF start is dropped, and any
    // other bytes are taken as they are.
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
        static_cast<unsigned char>(data[1]) == 0xFE) {
      data = Utf16LEToUtf8(data.data() + 2, data.size() - 2);
    } else if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
               static_cast<unsigned char>(data[1]) == 0xBB &&
               static_cast<unsigned char>(data[2]) == 0xBF) {
      data.erase(0, 3);
    }
    // Counted after decoding, so the line count matches the text actually read.
    LineCount = CountLineFeeds(data);
    SetSource(std::move(data));
    DoProgress(0, LineCount);
    DoLog("Parse file: " + fileName);
    ParseStatements();
  } catch (const std::exception& e) {
    Error("Cannot parse file " + fileName + ": " + e.what());
  }
  // The text is freed once parsing is done; SourceCopy and GetSourceText give empty strings
  // afterwards.
  Source.clear();
  Source.shrink_to_fit();
  return true;
}

// The base loop only consumes tokens; TCustomSQLParser's override also splits statements.
void TCustomParser::ParseStatements() {
  NextToken();
  while (Token != tkEOF) NextToken();
}

// Only the first error reaches DoError, with the position appended, while Messages holds no error
// yet. Every error is recorded.
void TCustomParser::Error(const std::string& text) {
  if (!Messages->HasErrors()) DoError(text + GetPositionText());
  Messages->AddAt(text, ScriptName, Col - 1, Line, mkError);
}

// Uses Col as it stands, unlike the message lists, which are given Col - 1.
std::string TCustomParser::GetPositionText() {
  return "\r\nScript: " + ScriptName + " Line:" + std::to_string(Line) +
         " Pos:" + std::to_string(Col) + "\r\n";
}

// ===========================================================================
// TCustomSQLParser

namespace {

// Compares without regard to case and stops at the first match.
bool ListHasText(const TStringList& list, const std::string& text) {
  for (const std::string& s : list)
    if (SameTextAscii(s, text)) return true;
  return false;
}

// The first case-insensitive match wins; -1 if there is none.
int IndexOfText(const TStringList& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameTextAscii(list[i], text)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The base part is built first, so Objs already holds its fallback from the extractor when
// ScratchField gets it.
TCustomSQLParser::TCustomSQLParser(TCustomExtract* aExtract, TObjs* aObjs)
    : TCustomParser(aExtract, aObjs),
      Options(std::make_unique<TConnectionOptions>()),
      ScratchField(std::make_unique<TFldData>(Objs, nullptr)) {}

TCustomSQLParser::~TCustomSQLParser() = default;

// An empty text makes TermLen 0, and CheckTerminator then never reports a terminator.
void TCustomSQLParser::SetTerm(const std::string& text) {
  Term = text;
  TermLen = static_cast<int>(text.size());
}

void TCustomSQLParser::HoldAtTerm() {
  // After an error the statement's terminator reads as the end of input, so
  // that the statement parser stops there and the loop goes on after it.
  HeldAtTerm = true;
  Token = tkEOF;
  TokenText.clear();
  TokenName = TTokenNameRef(ResWords->WordOf(tkEOF));
}

// The terminator is tested before anything else, so after "SET TERM !!" the text "!!" reads as
// tkTerm instead of an invalid character.
void TCustomSQLParser::ScanToken() {
  TokenStart = Pos - 1;
  QuoteChar = 0;
  if (MayBeTerminator() && CheckTerminator()) return;
  ScanTokenPastTerminator();
}

void TCustomSQLParser::ScanTokenPastTerminator() {
  // "||" becomes one concatenation token; a single '|' goes on to the base scanner.
  if (CurChar == '|' && PeekChar() == '|') {
    Token = tkConcat;
    NextChar();
    NextChar();
    return;
  }
  TCustomParser::ScanToken();
}

// A comment counts as a separator, and returning true makes NextToken look for more.
bool TCustomSQLParser::SkipSeparators() {
  if ((CurChar == '-' && PeekChar() == '-') || (CurChar == '/' && PeekChar() == '*'))
    return ReadComment();
  return TCustomParser::SkipSeparators();
}

// LastComment is cleared first, so it holds only the comment just read, or nothing.
bool TCustomSQLParser::ReadComment() {
  LastComment.clear();
  const bool block = CurChar == '/' && PeekChar() == '*';
  const bool line = CurChar == '-' && PeekChar() == '-';
  if (!block && !line) return false;
  const size_t n = Source.size();
  // CurChar is at Pos - 2 and the marker's second character at Pos - 1, so the body starts at
  // index Pos.
  const size_t bodyStart = static_cast<size_t>(Pos);  // 0-based index after the two markers
  size_t bodyEnd;
  size_t landing;
  if (block) {
    // Comments do not nest; an unterminated one runs to the end of the input.
    // When that swallows a statement's end, a stray "/*" would hide the rest
    // of the script from the comparison (and a master's objects would read
    // as dropped): that is reported.
    const size_t close = Source.find("*/", bodyStart);
    bodyEnd = close == std::string::npos ? n : close;
    landing = close == std::string::npos ? n : close + 2;
    if (close == std::string::npos && TermLen > 0 && Source.find(Term, bodyStart) != std::string::npos)
      Error("Unterminated comment: the rest of the script, statements included, would be read as a comment.");
  } else {
    // "-- hi\r\n" gives the body " hi\r": a CR before the line feed stays in LastComment.
    const size_t lf = Source.find('\n', bodyStart);
    bodyEnd = lf == std::string::npos ? n : lf;
    // The reader lands on the line feed itself, which LandAt counts, so the loop below must not
    // count it too.
    landing = bodyEnd;  // onto the line feed
  }
  if (bodyStart < bodyEnd) LastComment.assign(Source, bodyStart, bodyEnd - bodyStart);
  long lineStart = LineStartIndex();
  // Line feeds up to the landing character; LandAt counts a line feed it lands on.
  const size_t countEnd = std::min(landing, n);
  for (size_t k = bodyStart; k < countEnd; ++k) {
    if (Source[k] == '\n') {
      lineStart = static_cast<long>(k) + 1;
      LineFeedSeen();
    }
  }
  LandAt(static_cast<long>(landing), lineStart);
  if (DebugFlags & 2) DoDebug("Comment: " + LastComment);
  return true;
}

// The kinds are checked by a linear scan of the list for every token.
void TCustomSQLParser::SkipTo(std::initializer_list<TTokenKind> kinds) {
  auto wanted = [&] {
    for (TTokenKind k : kinds)
      if (Token == k) return true;
    return false;
  };
  // The end of input stops every skip, asked for or not.
  while (!wanted() && Token != tkEOF) NextToken();
}

// The terminator is consumed as well, so the reader is left on the next statement's first token.
void TCustomSQLParser::SkipStatement() {
  SkipTo({tkEOF, tkTerm});
  if (Token == tkTerm) NextToken();
}

// The text runs from the 1-based position fromPos up to the current token's start, trimmed.
std::string TCustomSQLParser::GetSourceText(int fromPos) {
  return TrimText(SourceCopy(fromPos, TokenStart - fromPos));
}

// After parsing, the connection options read from the script are copied into the container, if it
// has a place for them.
void TCustomSQLParser::ParseScript(const TStringList& lines, TObjs* objs) {
  TCustomParser::ParseScript(lines, objs);
  if (Objs && Objs->ConnectionOptions) Objs->ConnectionOptions->Assign(*Options);
}

// An empty owner gets the dialect's default only when useDefaultOwner is set: for MSSQL "T"
// becomes "dbo.T", while Oracle gets no default and stays "T".
std::string TCustomSQLParser::QualifiedName(const std::string& name, const std::string& owner,
                                            bool useDefaultOwner) {
  std::string o = owner;
  if (o.empty() && useDefaultOwner) {
    switch (ServerType) {
      case srvASA: o = "DBA"; break;
      case srvMSSQL:
      case srvASE: o = "dbo"; break;
      case srvPostgreSQL: o = "public"; break;
      default: break;
    }
  }
  return o.empty() ? name : o + "." + name;
}

// Reads an optional sign token and then an integer. text joins the sign and the digits, and a "-"
// also negates IntValue, so "-12" gives "-12" and -12.
bool TCustomSQLParser::ReadSignedInteger(std::string& text) {
  text.clear();
  std::string sign;
  if (Token == tkPlus || Token == tkMinus) {
    sign = Token == tkMinus ? "-" : "+";
    NextToken();
  }
  if (!Check(tkInteger)) return false;
  text = sign + LiteralText;
  if (sign == "-") IntValue = -IntValue;
  return true;
}

// Check may fold a sign into LiteralText; such a literal is refused here, so "VARCHAR(-5)" is
// reported, although IntValue still holds 5.
bool TCustomSQLParser::CheckSize() {
  if (!Check(tkInteger)) return false;
  if (LiteralText.empty() || (LiteralText[0] != '-' && LiteralText[0] != '+')) return true;
  Error("Invalid size: " + LiteralText + " (a length, precision or scale takes no sign)");
  return false;
}

void TCustomSQLParser::ParsePrecision(TFldData* field) {
  // Without a parenthesis the field gets precision 9 and scale 0.
  if (Token != tkLParen) {
    if (field) {
      field->Precision = 9;
      field->Scale = 0;
    }
    return;
  }
  NextToken();
  CheckSize();
  if (field) field->Precision = IntValue;
  NextToken();
  // "(10,2)" sets precision 10 and scale 2, while "(10)" sets the precision only and leaves the
  // scale as it was. A failed check does not stop the walk; IntValue is stored anyway.
  if (Token == tkComma) {
    NextToken();
    CheckSize();
    if (field) field->Scale = IntValue;
    NextToken();
  }
  CheckNext(tkRParen);
}

// A null object is never added.
bool TCustomSQLParser::AddObject(std::unique_ptr<TDbObj>& obj, bool freeIfRejected) {
  if (!obj) return false;
  // With an extractor it decides whether the object is wanted and frees
  // what it does not want.
  if (Extract) return Extract->AddParsedObject(obj);
  if (Objs) return Objs->AddObj(obj, freeIfRejected);
  if (freeIfRejected) obj.reset();
  return false;
}

// A null object or target does nothing, so callers may pass the result of a lookup directly.
void TCustomSQLParser::AddDepend(TDbObj* obj, TDbObj* target, const std::string& column, TDbObj* found) {
  if (!obj || !target) return;
  TObjs* owner = obj->Objs ? obj->Objs : Objs;
  // AddDependencyOnce records each (target, column) pair once; the record
  // goes to the column, which it looks up unless the caller found it.
  if (found)
    AddDependencyOnce(owner, obj, found, std::string(), Col - 1, Line);
  else
    AddDependencyOnce(owner, obj, target, column, Col - 1, Line);
  // The domain links apply only to a view reading a named column of a table.
  if (obj->ObjType == dboView && target->ObjType == dboTable && !column.empty() && Objs) {
    // A view over a table also depends on the domains of that table's columns.
    auto* table = static_cast<TTblData*>(target);
    for (const auto& entry : table->Fields) {
      const TFldData* field = entry.Obj.get();
      if (!field || field->DomainName.empty()) continue;
      if (TDmnData* domain = Objs->FindDomain(field->DomainName))
        AddDependencyOnce(owner, obj, domain, std::string(), Col - 1, Line);
    }
  }
}

void TCustomSQLParser::LinkDepend(TDbObj* obj, const std::string& name,
                                  std::initializer_list<TDbObject> kinds) {
  if (!Objs || !obj) return;
  // Names starting with "RDB$" in any case are skipped on InterBase; they link to nothing.
  if (ServerType == srvInterBase && UpperAscii(name.substr(0, 4)) == "RDB$") return;
  std::bitset<TDbObjectCount> set;
  for (TDbObject k : kinds) set.set(k);
  // An object naming itself with its own kind links nothing; with other kinds, the name can still
  // match.
  if (set.test(obj->ObjType) && obj->Name == name) set.reset(obj->ObjType);  // never itself

  TDbObj* found = nullptr;
  // The kinds are tried in the order below, and the first hit is kept: a name that is both a table
  // and a view links to the table.
  auto tryKind = [&](TDbObject kind, auto find) {
    if (!found && set.test(kind)) found = find();
  };
  tryKind(dboTable, [&]() -> TDbObj* { return Objs->FindTable(name); });
  tryKind(dboView, [&]() -> TDbObj* { return Objs->FindView(name); });
  tryKind(dboProcedure, [&]() -> TDbObj* { return Objs->FindProcedure(name); });
  tryKind(dboTrigger, [&]() -> TDbObj* { return Objs->FindTrigger(name); });
  tryKind(dboGenerator, [&]() -> TDbObj* { return Objs->FindGenerator(name); });
  tryKind(dboIndex, [&]() -> TDbObj* { return Objs->FindIndex(name); });
  tryKind(dboException, [&]() -> TDbObj* { return Objs->FindException(name); });
  tryKind(dboDomain, [&]() -> TDbObj* { return Objs->FindDomain(name); });
  tryKind(dboFunction, [&]() -> TDbObj* { return Objs->FindFunction(name); });
  tryKind(dboCollation, [&]() -> TDbObj* { return Objs->CltList.Find(name); });
  // Rules and defaults win over whatever was found before.
  if (set.test(dboRule))
    if (TDbObj* rule = Objs->RulList.Find(name)) found = rule;
  if (set.test(dboDefault))
    if (TDbObj* def = Objs->DefList.Find(name)) found = def;
  // Nothing is linked when no kind matches.
  if (found) AddDepend(obj, found, std::string());
}

// A table is preferred over a view, and a view over a procedure; null without a container or a
// match.
TDbObj* TCustomSQLParser::FindRowSource(const std::string& tableName) {
  if (!Objs) return nullptr;
  if (TDbObj* t = Objs->FindTable(tableName)) return t;
  if (TDbObj* v = Objs->FindView(tableName)) return v;
  return Objs->FindProcedure(tableName);
}

// Aliases and Tables are read as parallel lists: with "FROM ORDERS O", the qualifier "o" finds "O"
// at index 0 and so resolves to ORDERS. A table name works as its own qualifier too.
TDbObj* TCustomSQLParser::ResolveQualifier(const std::string& qualifier) {
  for (auto it = Contexts.rbegin(); it != Contexts.rend(); ++it) {
    const TParseContext& ctx = **it;
    int i = IndexOfText(ctx.Aliases, qualifier);
    if (i < 0) i = IndexOfText(ctx.Tables, qualifier);
    // The bound check skips an alias that has no table at its index.
    if (i >= 0 && static_cast<size_t>(i) < ctx.Tables.size())
      return FindRowSource(ctx.Tables[static_cast<size_t>(i)]);
  }
  return nullptr;
}

void TCustomSQLParser::LinkColumnDepend(TDbObj* obj, const std::string& qualifier,
                                        const std::string& column) {
  if (!Objs) return;
  const TParseContext* ctx = TopContext();
  // No scope at all, or a query scope that lists no tables yet, reads the name as a generator
  // unless TempList holds it.
  if (!ctx || (ctx->IsQueryScope && ctx->Tables.empty())) {
    // A bare name outside any query is taken for a generator.
    if (!ListHasText(TempList, column)) LinkDepend(obj, column, {dboGenerator});
    return;
  }
  // A scope that is not a query links no columns.
  if (!ctx->IsQueryScope || column.empty()) return;
  // A qualified "*" depends on that one source; an unqualified "*" depends on every table of the
  // innermost scope. Names that find nothing are ignored by AddDepend.
  if (column == "*") {
    if (!qualifier.empty()) {
      AddDepend(obj, ResolveQualifier(qualifier), std::string());
    } else {
      for (const std::string& t : ctx->Tables) AddDepend(obj, FindRowSource(t), std::string());
    }
    return;
  }
  if (!qualifier.empty()) {
    if (TDbObj* source = ResolveQualifier(qualifier)) AddDepend(obj, source, column);
    return;
  }
  // Unqualified: the innermost scope whose tables know the column wins.
  for (auto it = Contexts.rbegin(); it != Contexts.rend(); ++it) {
    // Within a scope, tables are tried in their listed order, and each name is tried as a table,
    // then as a view, then as a procedure. A column no scope knows links nothing.
    for (const std::string& name : (*it)->Tables) {
      TDbObj* hit = nullptr;
      if (TTblData* t = Objs->FindTable(name); t && t->FindField(column)) {
        hit = t;
      } else if (TViwData* v = Objs->FindView(name); v && v->Columns.Find(column)) {
        hit = v;
      } else if (TPrcData* p = Objs->FindProcedure(name); p && p->Results.Find(column)) {
        hit = p;
      }
      if (hit) {
        AddDepend(obj, hit, column);
        return;
      }
    }
  }
}

// ---- Final linking pass ---------------------------------------------------------

std::string TCustomSQLParser::TableKeyFor(const std::string& tableName, const std::string& schema,
                                          const std::string& owner) const {
  // For example Oracle with schema "HR" looks up "HR.EMP", ASA puts the owner in front instead,
  // and any other dialect uses the bare name.
  switch (ServerType) {
    case srvOracle:
    case srvMSSQL:
    case srvPostgreSQL: return schema.empty() ? tableName : schema + "." + tableName;
    case srvASA: return owner.empty() ? tableName : owner + "." + tableName;
    default: return tableName;
  }
}

TTblData* TCustomSQLParser::FindTableFor(const std::string& tableName, const std::string& schema,
                                         const std::string& owner) const {
  // Without a schema or owner the key is the bare name: none to build.
  if (schema.empty() && owner.empty()) return Objs->FindTable(tableName);
  // Callers run from FinishParse, which has already checked that Objs is set.
  return Objs->FindTable(TableKeyFor(tableName, schema, owner));
}

// The table dependency comes first, and then one per listed column that the table has. Columns it
// lacks are skipped, and the column found is passed on so AddDepend does not look it up again.
void TCustomSQLParser::LinkTableAndColumns(TDbObj* obj, TTblData* table, const TNamedObjList<TFldData>& columns) {
  if (!table) return;
  AddDepend(obj, table, std::string());
  for (int i = 0; i < columns.Count(); ++i)
    if (TFldData* column = table->FindField(columns.Names(i))) AddDepend(obj, table, columns.Names(i), column);
}

// Each index depends on its table and on the columns it covers.
void TCustomSQLParser::LinkIndexes() {
  for (const auto& e : Objs->IdxList) {
    auto* idx = static_cast<TIdxData*>(e.Obj.get());
    LinkTableAndColumns(idx, FindTableFor(idx->TableName, idx->Schema, idx->Owner), idx->Fields);
  }
}

// Every constraint depends on its table and its columns; foreign keys and references also depend
// on the referenced table and columns.
void TCustomSQLParser::LinkConstraints() {
  for (const auto& e : Objs->CtrList) {
    auto* ctr = static_cast<TCtrData*>(e.Obj.get());
    LinkTableAndColumns(ctr, FindTableFor(ctr->TableName, ctr->Schema, ctr->Owner), ctr->Fields);
    if (ctr->ConstraintType != ctForeignKey && ctr->ConstraintType != ctReferences) continue;
    // A reference without a schema of its own is looked up in the constraint's schema.
    const std::string& refSchema = ctr->RefSchema.empty() ? ctr->Schema.str() : ctr->RefSchema.str();
    LinkTableAndColumns(ctr, FindTableFor(ctr->RefTableName, refSchema, ctr->Owner), ctr->RefFields);
  }
}

// Only ctForeignKey constraints are matched here; ctReferences ones get their table links from
// LinkConstraints alone.
void TCustomSQLParser::LinkForeignKeysToKeys() {
  // Primary and unique keys by a hash of their table and column names, so
  // that each foreign key finds the keys it references (same table, same
  // columns in the same order) without a walk over all constraints. Keys of
  // one hash stay in list order.
  const auto hashOf = [](const std::string& table, const TNamedObjList<TFldData>& fields) {
    // Each step multiplies, so the column order changes the hash, which matches the same-order
    // rule for keys.
    size_t h = std::hash<std::string_view>{}(table);
    for (int i = 0; i < fields.Count(); ++i)
      h = (h ^ std::hash<std::string_view>{}(fields.Names(i))) * 0x9E3779B97F4A7C15ull;
    return h;
  };
  const auto sameColumns = [](const TNamedObjList<TFldData>& a, const TNamedObjList<TFldData>& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i)
      if (a.Names(i) != b.Names(i)) return false;
    return true;
  };
  // Pairs of hash and key; stable sorting keeps keys of equal hash in list order.
  std::vector<std::pair<size_t, TCtrData*>> keys;
  for (const auto& e : Objs->CtrList) {
    auto* ctr = static_cast<TCtrData*>(e.Obj.get());
    if (ctr->ConstraintType == ctPrimaryKey || ctr->ConstraintType == ctUnique)
      keys.emplace_back(hashOf(ctr->TableName, ctr->Fields), ctr);
  }
  if (keys.empty()) return;
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& e : Objs->CtrList) {
    auto* fk = static_cast<TCtrData*>(e.Obj.get());
    if (fk->ConstraintType != ctForeignKey) continue;
    const size_t h = hashOf(fk->RefTableName, fk->RefFields);
    // The range of equal hashes is walked, and table and columns are compared exactly, so a hash
    // collision does not produce a link.
    auto it = std::lower_bound(keys.begin(), keys.end(), h, [](const auto& k, size_t v) { return k.first < v; });
    for (; it != keys.end() && it->first == h; ++it) {
      TCtrData* key = it->second;
      if (key->TableName == fk->RefTableName && sameColumns(key->Fields, fk->RefFields))
        AddDepend(fk, key, std::string());
    }
  }
}

// The object comes first, then its columns, then its other parts.
void CollectParts(TDbObj* obj, std::vector<TDbObj*>& parts) {
  if (!obj) return;
  parts.push_back(obj);
  const auto add = [&parts](TDbObj& part) { parts.push_back(&part); };
  obj->ForEachColumn(add);
  obj->ForEachOwnPart(add);
}

// Every record that points at obj is removed, duplicates included.
void EraseRecordsTo(TDependList& list, const TDbObj* obj) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [obj](const std::unique_ptr<TDependObj>& r) { return r->Obj == obj; }),
             list.end());
}

// Removes the object under the key from its list and the records that other objects hold of it or
// of its parts. The records are cleaned while the object still lives; it is freed when obj goes
// out of scope on return.
void TCustomSQLParser::RemoveObject(TObjListId list, const std::string& key) {
  if (!Objs || list >= olCount) return;
  TObjList& l = Objs->List(list);
  const int i = l.IndexOf(key);
  if (i < 0) return;
  // An unknown key or list leaves everything as it was.
  std::unique_ptr<TDbObj> obj = l.Extract(i);
  // Nothing may keep a record of the object or of its parts once it is gone.
  std::vector<TDbObj*> parts;
  CollectParts(obj.get(), parts);
  for (TDbObj* part : parts) {
    for (const auto& r : part->UseInList)
      if (r && r->Obj) EraseRecordsTo(r->Obj->UseOfList, part);
    for (const auto& r : part->UseOfList)
      if (r && r->Obj) EraseRecordsTo(r->Obj->UseInList, part);
  }
}

// The object's own list and key decide what is removed.
void TCustomSQLParser::RemoveObject(TDbObj* obj) {
  if (obj) RemoveObject(obj->GetListId(), obj->GetListKey());
}

// Nothing happens unless the table exists.
void TCustomSQLParser::RemoveTable(const std::string& name) {
  if (!Objs || !Objs->FindTable(name)) return;
  // Its keys, indexes and triggers go with it.
  for (TObjListId id : {olIdx, olCtr, olTrg}) {
    // Keys are collected before any removal, since RemoveObject frees the objects the returned
    // pointers reach.
    std::vector<std::string> keys;
    for (TDbObj* o : Objs->ObjectsOnTable(id, name)) keys.push_back(o->GetListKey());
    for (const std::string& k : keys) RemoveObject(id, k);
  }
  // The table goes last, after the indexes, constraints and triggers on it.
  RemoveObject(olTbl, name);
}

// Kinds not listed give null, which AddDepend ignores.
TDbObj* TCustomSQLParser::FindObjectOfKind(TDbObject kind, const std::string& name) const {
  if (!Objs) return nullptr;
  switch (kind) {
    case dboDomain: return Objs->FindDomain(name);
    case dboException: return Objs->FindException(name);
    case dboGenerator: return Objs->FindGenerator(name);
    case dboRole: return Objs->FindRole(name);
    case dboUser: return Objs->FindUser(name);
    case dboPackage: return Objs->FindPackage(name);
    case dboIndex: return Objs->FindIndex(name);
    case dboProcedure: return Objs->FindProcedure(name);
    case dboTable: return Objs->FindTable(name);
    case dboTrigger: return Objs->FindTrigger(name);
    case dboView: return Objs->FindView(name);
    // A procedure is preferred over an external function of the same name.
    case dboFunction: {
      // A stored function (Firebird 3) or an external function: one name space.
      if (TDbObj* f = Objs->FindProcedure(name)) return f;
      return Objs->FindFunction(name);
    }
    default: return nullptr;
  }
}

// Each grant depends on its object and, unless the grantee kind is a table, on its grantee.
void TCustomSQLParser::LinkGrants() {
  for (const auto& e : Objs->GntList) {
    auto* grant = static_cast<TGntData*>(e.Obj.get());
    AddDepend(grant, FindObjectOfKind(grant->ObjectKind, grant->ObjectName), std::string());
    // A grantee is a user or role, or a routine, trigger or view holding the
    // privilege; a table never receives one.
    if (grant->GranteeKind != dboTable)
      AddDepend(grant, FindObjectOfKind(grant->GranteeKind, grant->Grantee), std::string());
  }
}

// Only roles of kind rkUser are linked to their login.
void TCustomSQLParser::LinkUsers() {
  for (const auto& e : Objs->RolList) {
    auto* role = static_cast<TRolData*>(e.Obj.get());
    if (role->RoleKind == rkUser) AddDepend(role, Objs->FindLogin(role->LoginName), std::string());
  }
}

// Runs once the whole script has been read, so every object a link may point at is already in the
// container; without a container there is nothing to link.
void TCustomSQLParser::FinishParse() {
  if (!Objs) return;
  // Grants are re-keyed before the linking passes run.
  Objs->ReKeyGrants();
  LinkIndexes();
  LinkConstraints();
  LinkForeignKeysToKeys();
  LinkGrants();
  LinkUsers();
}

// ---- Generic statement loop -----------------------------------------------------

void TCustomSQLParser::ParseSetTerm() {
  // Reads the new terminator as the characters up to the next blank, starting just after the word
  // TERM.
  const std::string oldTerm = Term;
  SkipWhiteSpace();
  std::string newTerm;
  // "SET TERM ^ ;" gives "^" here, and the old ";" is consumed below; "SET TERM ^;" gives "^;",
  // which the check below shortens to "^".
  while (!AtEnd() && ClassOf(CurChar) != ccBlank) {
    newTerm += CurChar;
    NextChar();
  }
  // "SET TERM ^;" writes the old terminator right after the new one.
  if (newTerm.size() > oldTerm.size() && !oldTerm.empty() &&
      newTerm.compare(newTerm.size() - oldTerm.size(), oldTerm.size(), oldTerm) == 0) {
    newTerm.resize(newTerm.size() - oldTerm.size());
  } else {
    // The old terminator is consumed only if it stands right at the reader after the blanks.
    SkipWhiteSpace();
    if (!oldTerm.empty() && Source.compare(static_cast<size_t>(Pos - 2), oldTerm.size(), oldTerm) == 0)
      for (size_t i = 0; i < oldTerm.size(); ++i) NextChar();
  }
  // Nothing read means no terminator; the old one stays in force.
  if (newTerm.empty()) {
    Error("Missing: <TERM>");
    return;
  }
  SetTerm(newTerm);
  // TokenStart moves here so that the statement text reported as skSet ends after the old
  // terminator.
  TokenStart = Pos - 1;
  StatementFound(skSet);
}

// Each statement runs from its first token to the next terminator and is reported as skStatement.
// Lone terminators are skipped, and SET TERM changes the terminator.
void TCustomSQLParser::ParseStatements() {
  NextToken();
  while (Token != tkEOF) {
    StmtStart = TokenStart;
    // An empty statement, such as ";;", is passed over without being reported.
    if (Token == tkTerm) {
      NextToken();
      continue;
    }
    // IsWord matches only identifier tokens, so this works only while SET and TERM are not given
    // kinds of their own.
    if (IsWord("SET")) {
      TParseContext afterSet(this);
      NextToken();
      if (IsWord("TERM")) {
        ParseSetTerm();
        NextToken();
        continue;
      }
      // Any other SET statement goes back to its first token and is skipped like any other
      // statement, so its text starts at SET.
      afterSet.Restore();
    }
    // A statement without a terminator runs to the end of the text.
    SkipTo({tkEOF, tkTerm});
    StatementFound(skStatement);
    if (Token == tkTerm) NextToken();
  }
}
