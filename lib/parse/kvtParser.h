// Script tokenizer and SQL parser base.
//
// TCustomParser holds the whole text of one script, cuts it into tokens,
// looks words up in a reserved-word list, tracks line and column for
// messages and collects errors in a message manager of its own.
// TCustomSQLParser adds what every SQL dialect shares: comments, the "||"
// operator, the statement terminator as a token, connection options, the
// hand-over of parsed objects to the container and the recording of
// dependencies between objects. Each dialect parser derives from it and adds
// its keyword list and its statements.
//
// Positions follow one convention throughout: Pos, TokenStart and StmtStart
// are 1-based indexes into Source; Pos is the index of the character after
// CurChar, so CurChar is Source[Pos - 2] in 0-based terms. Col is one more
// than the 1-based column of CurChar (messages store Col - 1).
#pragma once

#include <bitset>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/kvtTypes.h"
#include "parse/kvtTokens.h"

class TCustomExtract;
class TObjs;
class TDbObj;
class TDependObj;
enum TObjListId : uint8_t;
class TFldData;
class TTblData;
template <class T>
class TNamedObjList;
class TMsgManager;
class TConnectionOptions;
class TCustomParser;

// Raised for statements a parser passes over (connection, data manipulation).
// The trailing values are whatever the dialect parser hands to StatementFound;
// by convention the object kind, the statement action and a parent name.
using TStatementEvent =
    std::function<void(void* Sender, const std::string& StmtText, TStatementKind Kind,
                       const std::string& ObjName, int ObjKind, int Action,
                       const std::string& Parent)>;

// ASCII upper case of every byte; other bytes map to themselves.
struct TUpperTable {
  unsigned char Map[256];
  constexpr TUpperTable() : Map() {
    for (int c = 0; c < 256; ++c)
      Map[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  unsigned char operator[](char c) const { return Map[static_cast<unsigned char>(c)]; }
};
inline constexpr TUpperTable AsciiUpper;

// ---------------------------------------------------------------------------
// Display name of the current token: it reads like a const std::string and
// refers to the reserved-word list's name of the kind, so that stepping to the
// next token copies no text.
class TTokenNameRef {
 public:
  TTokenNameRef() = default;
  explicit TTokenNameRef(const std::string& name) : Name(&name) {}

  operator const std::string&() const { return *Name; }  // NOLINT: implicit on purpose
  const std::string& str() const { return *Name; }
  const char* c_str() const { return Name->c_str(); }
  bool empty() const { return Name->empty(); }
  size_t size() const { return Name->size(); }

  friend bool operator==(const TTokenNameRef& a, const std::string& b) { return *a.Name == b; }
  friend bool operator==(const TTokenNameRef& a, const char* b) { return *a.Name == b; }
  friend std::string operator+(const std::string& a, const TTokenNameRef& b) { return a + *b.Name; }
  friend std::string operator+(const TTokenNameRef& a, const std::string& b) { return *a.Name + b; }
  friend std::string operator+(const char* a, const TTokenNameRef& b) { return a + *b.Name; }
  friend std::string operator+(const TTokenNameRef& a, const char* b) { return *a.Name + b; }

 private:
  static const std::string Empty;
  const std::string* Name = &Empty;
};

// ---------------------------------------------------------------------------
// Reserved words of a dialect: (word, kind) rows, sorted and compared without
// regard to ASCII case; adding a word that is present already is ignored.
// Words are found through a hash index, kinds are named through a per-kind
// table; both are rebuilt lazily after the list changed.
class TResWordList {
 public:
  TResWordList();
  TResWordList(const TResWordList&) = delete;
  TResWordList& operator=(const TResWordList&) = delete;

  void AddWord(std::string_view word, TTokenKind kind);
  // Kind of the word, -1 when the list does not hold it.
  int KindOf(std::string_view word) const;
  // The same lookup on the scanner's hot path: no copy, no allocation.
  int KindOfWord(const char* word, size_t len) const;
  // Word of the last entry, in list order, that carries the kind (so for
  // synonyms the alphabetically last one); "<???>" when none does. The
  // reference stays valid as long as the list lives.
  const std::string& WordOf(TTokenKind kind) const;
  void Clear();

  int Count() const { return static_cast<int>(Items.size()); }
  const std::string& Words(int i) const { return Items[static_cast<size_t>(i)].Word; }
  TTokenKind Kinds(int i) const { return Items[static_cast<size_t>(i)].Kind; }
  // Position of the word in list order, -1 when absent.
  int IndexOf(std::string_view word) const;
  // Length of the longest word; longer words cannot be in the list.
  size_t MaxWordLength() const { return MaxLen; }
  // Keyword kinds that KindOfWord answers as tkIdent: words the dialect's
  // server version does not reserve read as names. KindOf and WordOf still
  // know them; the list's words stay as they are.
  void SetPlainKinds(const std::bitset<256>& kinds);

  // The first four and the last four bytes of a word (overlapping when it
  // is shorter than eight), or for a shorter word its first, middle and
  // last byte; together with the length, it tells words of up to eight
  // bytes apart.
  static uint64_t WordHead(const char* word, size_t len) {
    if (len >= 4) {
      uint32_t first, last;
      std::memcpy(&first, word, 4);
      std::memcpy(&last, word + len - 4, 4);
      return first | (uint64_t{last} << 32);
    }
    return uint64_t{static_cast<unsigned char>(word[0])} |
           (uint64_t{static_cast<unsigned char>(word[len / 2])} << 8) |
           (uint64_t{static_cast<unsigned char>(word[len - 1])} << 16);
  }
  // Hash of a word's head, ignoring ASCII case: clearing bit 5 folds a
  // lower-case letter onto its upper case. The multiplier is chosen when
  // the index is built so that few keywords share a slot; the top bits pick
  // the slot.
  static uint64_t HeadHash(uint64_t head, size_t len, uint64_t multiplier) {
    return ((head & 0xDFDFDFDFDFDFDFDFull) + len) * multiplier;
  }

 private:
  struct Entry {
    std::string Word;  // as added
    std::string Key;   // upper-cased; the sort key
    TTokenKind Kind;
  };
  void Rebuild() const;
  // Whether the word (any case) spells the upper-case key of the same
  // length. Reads the first len bytes of each, eight at a time.
  static bool SameKey(const char* word, size_t len, const char* key);

  std::vector<Entry> Items;
  size_t MaxLen = 0;
  mutable bool Dirty = false;
  // A slot holds the head of its key, so that a lookup mostly reads one
  // slot and nothing else (the scanner asks for every identifier, and the
  // model being built pushes the table out of the caches between two asks).
  struct TSlot {
    int32_t Index = -1;  // into Items; -1 = empty
    uint16_t Len = 0;    // length of the key
    TTokenKind Kind = 0; // tkIdent for a word of a plain kind (SetPlainKinds)
    uint64_t Head = 0;   // WordHead of the upper-case key
    // 0x20 in every byte of Head that holds a letter: where a word's head
    // may differ from Head by letter case alone.
    uint64_t CaseBits = 0;
  };
  static_assert(sizeof(TSlot) == 24);
  mutable std::vector<TSlot> Slots;  // open addressing
  mutable size_t SlotMask = 0;       // Slots.size() - 1
  mutable uint64_t HashMultiplier = 0x9E3779B97F4A7C15ull;
  mutable int HashShift = 60;  // 64 - log2(Slots.size())
  // Name of every kind; the 256 strings keep their addresses for good.
  std::unique_ptr<std::string[]> KindNames;
  std::bitset<256> PlainKinds;  // see SetPlainKinds
};

// ---------------------------------------------------------------------------
// A saved scanner position, so that a parser can look ahead and go back, and
// the name scope of one query block (its tables and their aliases, kept in
// parallel) used to resolve column references.
class TParseContext {
 public:
  TParseContext() = default;
  // Snapshots the parser's position.
  explicit TParseContext(TCustomParser* parser);

  // Copies the scanner position of the parser into this context.
  void Save(const TCustomParser& parser);
  // Writes Line, Col, Pos, CurChar, Token, TokenStart and TokenText back into
  // the parser it was created for (LiteralText, IntValue and TokenName stay).
  void Restore();
  void RestoreTo(TCustomParser& parser) const;

  TCustomParser* Parser = nullptr;
  int Line = 0;
  int Col = 0;
  char CurChar = 0;
  int Pos = 0;
  TTokenKind Token = tkEOF;
  int TokenStart = 0;
  std::string TokenText;

  TStringList Tables;   // FROM part of the query block
  TStringList Aliases;  // alias of Tables[i], empty when none
  bool IsQueryScope = false;
};

// ---------------------------------------------------------------------------
class TCustomParser {
 public:
  // Takes the container the parsed objects go to; without one, the container
  // of the extractor's structure. Derived parsers call their own InitReservedWords
  // in their constructor (the base constructor only loads the fixed kinds).
  explicit TCustomParser(TCustomExtract* aExtract = nullptr, TObjs* aObjs = nullptr);
  virtual ~TCustomParser();
  TCustomParser(const TCustomParser&) = delete;
  TCustomParser& operator=(const TCustomParser&) = delete;

  virtual const char* ClassName() const { return "TCustomParser"; }

  // ---- State ----
  TCustomExtract* Extract = nullptr;  // owning extractor; not owned
  std::string Term;                   // statement terminator, ";" initially
  int TermLen = 0;
  TServerType ServerType = srvNone;
  std::vector<std::unique_ptr<TParseContext>> Contexts;  // look-ahead and name scopes
  bool ProgressEnabled = true;
  std::string Source;  // the script text
  char CurChar = 0;    // current character; 0 at the end
  int LineCount = 0;   // line feeds in Source; the progress maximum
  int Line = 1;
  int Col = 1;
  int Pos = 1;
  TTokenKind Token = tkEOF;
  TTokenNameRef TokenName;  // display name of Token
  int TokenStart = 1;
  int StmtStart = 1;
  std::string ScriptName;  // file name, for messages
  std::string TokenText;   // word of an identifier or keyword
  int32_t IntValue = 0;
  std::string LiteralText;  // text of a string literal or of a number
  char QuoteChar = 0;       // quote of the last string literal, 0 otherwise
  double FloatValue = 0.0;
  std::unique_ptr<TMsgManager> Messages;
  std::unique_ptr<TResWordList> ResWords;
  TCharSet IdentChars;        // characters that continue a word
  uint8_t DebugFlags = 0;     // bit 0 tokens, bit 1 comments, bit 2 raw expressions
  TErrorMessageEvent OnErrorMessage;
  TLogNextLineEvent OnLogNextLine;
  TLogNextLineEvent OnDebugMessage;
  TProgressUpdateEvent OnProgressUpdate;
  TStatementEvent OnStatement;
  TObjs* Objs = nullptr;  // container receiving the parsed objects; not owned

  // ---- Virtual operations ----
  // Stores the dialect and gives it to the container (which sets the case
  // rule of its name lists).
  virtual void SetServerType(TServerType kind);
  // At the terminator: Token := tkTerm, steps past it, true.
  virtual bool CheckTerminator();
  virtual void DoProgress(int position, int maximum);
  virtual void DoLog(const std::string& text);
  // Whether DoLog reaches anybody: log lines nobody reads are not composed.
  bool LogWanted() const;
  // OnErrorMessage, or a message box with "Error: " + text.
  virtual void DoError(const std::string& text);
  virtual void DoDebug(const std::string& text);
  virtual void DoStatement(const std::string& stmtText, TStatementKind kind,
                           const std::string& objName, int objKind, int action,
                           const std::string& parent);
  // Reports the statement from StmtStart up to the current token.
  virtual void StatementFound(TStatementKind kind, const std::string& objName = std::string(),
                              int objKind = 0, int action = 0,
                              const std::string& parent = std::string());
  // Display name of a kind (ResWords.WordOf).
  virtual std::string GetTokenName(TTokenKind kind);
  // Hands a parsed object over (see TCustomSQLParser). Returns true when the
  // container took it (`obj` is then empty); an object that was not taken is
  // freed when it was rejected by name and freeIfRejected is set, and
  // otherwise stays with the caller.
  virtual bool AddObject(std::unique_ptr<TDbObj>& obj, bool freeIfRejected);
  // Reports "Missing: ..." unless Token is kind; a sign before a number is
  // folded into it when a number is expected. True when Token is kind.
  virtual bool Check(TTokenKind kind);
  virtual bool CheckNext(TTokenKind kind);
  virtual bool NextCheck(TTokenKind kind);
  // "(precision[,scale])" of a data type; see TCustomSQLParser.
  virtual void ParsePrecision(TFldData* field);
  virtual int ReadNumber();
  virtual void ReadQuoted(std::string& text);
  virtual void NextToken();
  virtual void ReadIdentifier();
  // The parenthesised text starting at CurChar, parentheses included.
  virtual void ReadParenthesized(std::string& text);
  // Steps onto the next line feed (or the end of input).
  virtual void SkipLine();
  virtual void ScanToken();
  virtual void SkipBlanks();
  virtual void AfterScan() {}
  // Skips white space; true when it skipped anything.
  virtual bool SkipSeparators();
  // Loads the display names of the 30 fixed kinds.
  virtual void InitReservedWords();
  // Token is an identifier spelled text (ASCII case ignored).
  virtual bool IsWord(const std::string& text);
  // The same test for a word given as a literal, as the grammar rules ask it
  // at nearly every token: no string is made for it, and a token that is no
  // identifier is answered without a call.
  bool IsWord(const char* text) { return Token == tkIdent && IsWordText(text); }
  virtual bool CheckWord(const std::string& text);
  // Parses the lines of a script (joined with CR LF).
  virtual void ParseScript(const TStringList& lines, TObjs* objs);
  // Reads the file as bytes and parses it. False when the file could not be
  // read (the error is reported).
  virtual bool ParseFile(const std::string& fileName, TObjs* objs);
  // Here: reads tokens up to the end; dialects run their statement loop.
  virtual void ParseStatements();
  // Records an error at the current position; only the first error since
  // Messages was cleared is also raised through DoError.
  virtual void Error(const std::string& text);
  virtual std::string GetPositionText();
  // Kind of TokenText in ResWords, tkIdent when it is no keyword (or one
  // of the list's plain kinds).
  TTokenKind LookupWord();
  virtual std::string GetDefaultTerm() { return ";"; }
  virtual std::string MakeComment(const std::string& text) { return "/* " + text + " */"; }
  virtual void FinishParse() {}

  // ---- Character reader ----
  // Steps to the next character (Ctrl-Z reads as a blank); 0 at the end.
  char NextChar() {
    if (Pos > static_cast<int>(Source.size())) {
      CurChar = 0;
      return 0;
    }
    char c = Source[static_cast<size_t>(Pos - 1)];
    if (c == '\n') {
      Col = 0;
      LineFeedSeen();
    } else if (c == 26) {
      c = ' ';
    }
    ++Pos;
    ++Col;
    CurChar = c;
    return c;
  }
  // Character after CurChar, and the one after that; 0 beyond the end.
  char PeekChar() const { return CharAt(Pos); }
  char PeekChar2() const { return CharAt(Pos + 1); }
  // True when the reader has passed the last character.
  bool AtEnd() const { return CurChar == 0 && Pos > static_cast<int>(Source.size()); }
  // Index (1-based) of the current character in Source; past the end at the end.
  int CurrentIndex() const { return AtEnd() ? SourceLength() + 1 : Pos - 1; }

  // ---- Non-virtual helpers ----
  // Whether CurChar may start the terminator: the cheap test every token
  // passes before CheckTerminator compares the whole terminator.
  bool MayBeTerminator() const { return TermLen > 0 && CurChar == Term[0]; }
  // Takes text as the source and reads its first character.
  void SetSource(const std::string& text);
  void SetSource(std::string&& text);
  // 1-based slice of the source, clipped to it.
  std::string SourceCopy(int from, int count) const;
  int SourceLength() const { return static_cast<int>(Source.size()); }
  // Stores a warning at the current position; shown to nobody.
  void AddWarning(const std::string& text);
  // Name-scope stack used while parsing query blocks.
  TParseContext* PushContext();
  void PopContext();
  TParseContext* TopContext() const { return Contexts.empty() ? nullptr : Contexts.back().get(); }

 protected:
  // 1-based character of the source, 0 outside it.
  char CharAt(int pos1) const {
    return pos1 >= 1 && pos1 <= static_cast<int>(Source.size()) ? Source[static_cast<size_t>(pos1 - 1)]
                                                                 : 0;
  }
  // Index (0-based) of the first character of the current line, derived
  // from Col so that a restored context needs nothing else.
  long LineStartIndex() const;
  // Puts the scanner on the 1-based source index as if it had read there;
  // never backwards.
  void MoveTo(int index);
  // Puts the reader on 0-based index i (the end of input when i is past the
  // source) as if NextChar had walked there, given that every line feed
  // between the current character and i has been counted already.
  void LandAt(long i, long lineStart) {
    const long n = static_cast<long>(Source.size());
    if (i < n) {
      char c = Source[static_cast<size_t>(i)];
      if (c == '\n') {
        lineStart = i + 1;
        LineFeedSeen();
      } else if (c == 26) {
        c = ' ';
      }
      CurChar = c;
      Pos = static_cast<int>(i + 2);
      Col = static_cast<int>(i - lineStart + 2);
    } else {
      CurChar = 0;
      Pos = static_cast<int>(n + 1);
      Col = static_cast<int>((n - 1) - lineStart + 2);
    }
  }
  // Skips blanks, line feeds and Ctrl-Z; true when it moved. (CurChar never
  // holds Ctrl-Z: the reader turns it into a blank.)
  bool SkipWhiteSpace() {
    const char c = CurChar;
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
    if (c == ' ' && Pos <= static_cast<int>(Source.size())) {
      // One blank between two tokens, the commonest separator: a single step
      // onto the next character, which is no line feed.
      const char next = Source[static_cast<size_t>(Pos - 1)];
      if (next != ' ' && next != '\n' && next != '\r' && next != '\t' && next != 26) {
        CurChar = next;
        ++Pos;
        ++Col;
        return true;
      }
    }
    SkipWhiteSpaceRun();
    return true;
  }
  void SkipWhiteSpaceRun();
  // Tokens the dialect reads as this base does, with no literal prefix,
  // introducer, longer operator or AfterScan step of its own: words starting
  // with one of wordChars (read as ReadIdentifier and LookupWord do), the
  // one-character tokens of punctChars, numbers starting with one of
  // numberChars (read as ReadNumber does) and string literals opened by one
  // of quoteChars (read as ReadQuoted does), and the comparison operators
  // and the dot (read as TCustomParser::ScanToken reads them) starting with
  // one of operatorChars, a subset of "<>=.". NextToken reads those itself,
  // without the virtual scanner chain, unless the terminator starts there;
  // every other token goes through ScanToken. None here: a dialect opts in. A
  // dialect that does must skip white space as SkipWhiteSpace does, and may
  // start a comment (or any other separator) with none of these characters
  // but "-" and "/": NextToken then asks SkipSeparators only before those
  // and before characters that start no plain token.
  void SetPlainTokenStarts(std::string_view wordChars, std::string_view punctChars,
                           std::string_view numberChars = {}, std::string_view quoteChars = {},
                           std::string_view operatorChars = {});
  // A quote that encloses names (MySQL's back quote) read on the same short
  // path: the literal becomes a tkIdent whose TokenText is the name,
  // upper-cased when PlainWordsUpper, and PlainNameQuoted is set. Only for a
  // dialect whose scanner reads such a name so.
  void SetPlainNameQuote(char quote);
  // Set when NextToken read a name in the plain name quote; the dialect that
  // has one clears it before each token (NextToken itself never does, so
  // that the others pay nothing for it).
  bool PlainNameQuoted = false;
  // Whether TokenText is the word, ASCII case ignored.
  bool IsWordText(const char* text) const;
  // Whether a plain word that is no keyword is upper-cased (as names are,
  // unless the dialect keeps their case).
  bool PlainWordsUpper = true;
  // The word at CurChar into TokenText, with IdentChars continuing it.
  void ReadWord();
  // A line feed became the current character.
  void LineFeedSeen() {
    ++Line;
    if (Line >= NextProgressLine) LineProgress();
  }
  // Prepares line tracking and progress steps for a new source.
  void ResetReader();
  // Operator character pairs ("<=", ...): steps past the first character;
  // MS SQL Server and ASE allow blanks between the two.
  void StepOperator();
  void LogToken();
  // The extractor attached to the container's structure, if any.
  TCustomExtract* AttachedExtractor() const;

 private:
  void LineProgress();
  // Byte table of IdentChars for the identifier scanner, rebuilt whenever
  // IdentChars no longer matches the set it was built from.
  void SyncIdentTable();
  TCharSet IdentTableSet;
  // Per byte: IdentChar when it continues a word, with IdentLower for a
  // lower-case ASCII letter.
  static constexpr uint8_t IdentChar = 1, IdentLower = 2;
  uint8_t IdentTable[256] = {};
  bool WordHasLower = false;  // the last word ReadWord read has a lower-case letter
  // tkIdent: a word; tkInteger: a number; tkString: a string literal;
  // PlainOperator: an operator or the dot; PlainQuotedName: a name in
  // quotes; tkEOF: ScanToken decides; any other kind: that one-character
  // token. The two marks are kinds no one-character token has.
  TTokenKind PlainStart[256] = {};
  static constexpr TTokenKind PlainOperator = tkEqual;
  static constexpr TTokenKind PlainQuotedName = tkNotEqual;
  bool HasPlainStarts = false;      // the dialect gave plain token starts
  int NextProgressLine = 1 << 30;
  int ProgressStep = 1 << 30;
};

// ---------------------------------------------------------------------------
// Common base of the SQL dialect parsers.
class TCustomSQLParser : public TCustomParser {
 public:
  explicit TCustomSQLParser(TCustomExtract* aExtract = nullptr, TObjs* aObjs = nullptr);
  ~TCustomSQLParser() override;
  const char* ClassName() const override { return "TCustomSQLParser"; }

  // ---- State ----
  std::unique_ptr<TConnectionOptions> Options;  // filled by CONNECT-like statements
  std::string LastComment;                      // text of the last comment skipped
  std::unique_ptr<TFldData> ScratchField;       // work record of the dialect parsers
  TStringList TempList;  // parameters and variables of the body being parsed

  // ---- Virtual operations ----
  // At "/*" or "--": skips the comment into LastComment, true.
  virtual bool ReadComment();
  // NextToken until Token is one of kinds.
  virtual void SkipTo(std::initializer_list<TTokenKind> kinds);
  // Source from fromPos up to TokenStart, trimmed.
  virtual std::string GetSourceText(int fromPos);
  // Records the use of a column (qualifier may be empty) through the name
  // scopes of Contexts.
  virtual void LinkColumnDepend(TDbObj* obj, const std::string& qualifier,
                                const std::string& column);
  virtual std::string FormatName(const std::string& name) { return name; }
  // Passes over stored expression or body text of an object; empty here.
  virtual void ParseObjectBody(TDbObj* /*obj*/) {}
  virtual void ParseBody(TDbObj* /*obj*/) {}

  // ---- Overrides ----
  void ScanToken() override;
  bool SkipSeparators() override;
  void ParseScript(const TStringList& lines, TObjs* objs) override;
  // The final linking pass over the container after all scripts.
  void FinishParse() override;
  void ParsePrecision(TFldData* field) override;
  bool AddObject(std::unique_ptr<TDbObj>& obj, bool freeIfRejected) override;
  using TCustomParser::AddObject;
  template <class T>
  bool AddObject(std::unique_ptr<T>& obj, bool freeIfRejected) {
    std::unique_ptr<TDbObj> base(obj.release());
    bool added = AddObject(base, freeIfRejected);
    obj.reset(static_cast<T*>(base.release()));
    return added;
  }
  // The generic statement loop: SET TERM changes the terminator, every other
  // statement is passed over up to its terminator. Dialects replace it.
  void ParseStatements() override;

  // ---- Helpers ----
  // An empty terminator turns CheckTerminator off.
  void SetTerm(const std::string& text);
  void SaveContext(TParseContext& ctx) const { ctx.Save(*this); }
  void RestoreContext(const TParseContext& ctx) { ctx.RestoreTo(*this); }
  // owner.name, with the dialect's default owner when asked for.
  std::string QualifiedName(const std::string& name, const std::string& owner,
                            bool useDefaultOwner);
  // An optionally signed integer; text is the sign and digits, empty when
  // no integer follows.
  bool ReadSignedInteger(std::string& text);
  // Check(tkInteger) for a length, precision or scale, which has no sign:
  // "VARCHAR(-5)" is an error, not VARCHAR(5).
  bool CheckSize();
  // Records that obj uses target (or its column); each (target, column) once.
  // found, when given, is target's column named column, as target's
  // FindColumn gives it: the caller looked it up already.
  void AddDepend(TDbObj* obj, TDbObj* target, const std::string& column, TDbObj* found = nullptr);
  // Makes obj depend on the first object of the given kinds named name.
  void LinkDepend(TDbObj* obj, const std::string& name, std::initializer_list<TDbObject> kinds);
  // Passes over the rest of a statement: to the terminator and past it.
  void SkipStatement();

 protected:
  // Table, view or procedure named by a qualifier of the query scopes.
  TDbObj* ResolveQualifier(const std::string& qualifier);
  // Table, view or procedure of that name.
  TDbObj* FindRowSource(const std::string& tableName);
  // "SET TERM new old": the new terminator is read as raw text, since it is
  // usually a character the tokenizer does not know.
  void ParseSetTerm();
  // ScanToken once the terminator has been ruled out: "||", then the base
  // scanner. Dialect scanners that test the terminator themselves go on here.
  void ScanTokenPastTerminator();
  // NextToken for a dialect's statement loop: after an error in a statement
  // its terminator reads as the end of input, and invalid characters are
  // stepped over.
  void NextTokenInStatement() {
    if (InStatement && StmtErrors > 0 && (HeldAtTerm || Token == tkTerm)) {
      HoldAtTerm();
      return;
    }
    TCustomSQLParser::NextToken();
    // An invalid character is reported and stepped over; the scan goes on.
    while (Token == tkEOF && !AtEnd()) TCustomSQLParser::NextToken();
  }
  void HoldAtTerm();
  int StmtErrors = 0;         // errors recorded in the current statement
  bool InStatement = false;   // the statement loop is inside a statement
  bool HeldAtTerm = false;    // after an error: the terminator is held as the end of input
  // The object of `kind` named `name` in the container being filled, or null.
  TDbObj* FindObjectOfKind(TDbObject kind, const std::string& name) const;
  // Takes an object out of the container being filled, with every
  // dependency record that points at it or at one of its parts (a DROP, or
  // a definition that replaces an earlier one).
  void RemoveObject(TObjListId list, const std::string& key);
  void RemoveObject(TDbObj* obj);
  // Removes a table with its keys, indexes and triggers.
  void RemoveTable(const std::string& name);
  // Steps of the final linking pass.
  void LinkIndexes();
  void LinkConstraints();
  void LinkForeignKeysToKeys();
  void LinkGrants();
  void LinkUsers();
  // Table key of an index or constraint: the table name, qualified by the
  // schema (or, for SQL Anywhere, the owner) the dialect keys tables with.
  std::string TableKeyFor(const std::string& tableName, const std::string& schema,
                          const std::string& owner) const;
  // The table an index or constraint names, found under TableKeyFor.
  TTblData* FindTableFor(const std::string& tableName, const std::string& schema,
                         const std::string& owner) const;
  // obj depends on the table and on each listed column the table has.
  void LinkTableAndColumns(TDbObj* obj, TTblData* table, const TNamedObjList<TFldData>& columns);
};

// ---------------------------------------------------------------------------
// The keyword lookup of the scanner, inline: it runs once per word.
inline int TResWordList::KindOfWord(const char* word, size_t len) const {
  if (Dirty) Rebuild();
  if (len - 1 >= MaxLen) return -1;  // empty, or longer than every word
  const uint64_t head = WordHead(word, len);
  const TSlot* slots = Slots.data();
  for (size_t slot = HeadHash(head, len, HashMultiplier) >> HashShift;; slot = (slot + 1) & SlotMask) {
    const TSlot& entry = slots[slot];
    if (entry.Index < 0) return -1;
    // The head holds the whole of a word of up to eight bytes.
    if (entry.Len == len && ((entry.Head ^ head) & ~entry.CaseBits) == 0 &&
        (len <= 8 || SameKey(word, len, Items[static_cast<size_t>(entry.Index)].Key.data())))
      return entry.Kind;
  }
}

inline TTokenKind TCustomParser::LookupWord() {
  const int kind = ResWords->KindOfWord(TokenText.data(), TokenText.size());
  return static_cast<TTokenKind>(kind < 0 ? int(tkIdent) : kind);
}

// Every object whose dependency records belong to obj: obj, its columns,
// parameters and arguments.
void CollectParts(TDbObj* obj, std::vector<TDbObj*>& parts);
// Drops the records of `list` that point at obj.
void EraseRecordsTo(std::vector<std::unique_ptr<TDependObj>>& list, const TDbObj* obj);

// Line breaks to CR LF, every line right-trimmed, the whole trimmed.
std::string NormalizeBlock(const std::string& text);
// Removes redundant outer parentheses: "((0))" becomes "(0)".
std::string StripOuterParens(const std::string& text);
// Every CR LF, lone CR and lone LF becomes CR LF.
std::string NormalizeLineBreaks(const std::string& text);
// Text of a file that starts with the UTF-16LE byte-order mark, as UTF-8.
std::string Utf16LEToUtf8(const char* data, size_t size);
