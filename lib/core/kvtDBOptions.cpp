/*
 * Holds the option objects for each supported database server, the lookup of server version names,
 * and the script text built from some of these options. An options object is copied by AssignFrom,
 * which checks the source's runtime class through the virtual AssignCompatible before calling the
 * typed Assign. A server options object owns its compare options and, for some servers, its
 * database options, each through a unique_ptr, and passes Clear and Assign on to them. The
 * Firebird/InterBase options build script header statements and an info comment. The MySQL table
 * options are written from one table of member pointers, both as a full options clause and as an
 * ALTER list of changes. The ASE database options keep flags as bits of one mask.
 */
#include "core/kvtDBOptions.h"

#include <cctype>
#include <cstdio>
#include <iterator>

// ---------------------------------------------------------------------------
// Server version names

namespace {

// Each server's names are listed in version-number order, because GetServerVersionName uses the
// version number directly as the index into its table.
const char* const IBVersionNames[] = {
    "InterBase 4.x", "InterBase 5.x", "InterBase 6.x", "FireBird 1.x",   "Yaffil 1.x",
    "FireBird 1.5",  "InterBase 7.x", "InterBase 7.5", "FireBird 2.0",   "FireBird 2.1",
    "FireBird 2.5",  "FireBird 3.0",  "FireBird 4.0",  "InterBase 2020"};
const char* const ASAVersionNames[] = {"ASA 5", "ASA 6", "ASA 7", "ASA 8", "ASA 9"};
const char* const MySQLVersionNames[] = {"My SQL 3.x", "My SQL 4.x", "My SQL 5.x", "My SQL 8.x",
                                         "MariaDB 10.x"};
const char* const OracleVersionNames[] = {"Oracle 7.x",  "Oracle 8.x",  "Oracle 9.x",
                                          "Oracle 10.x", "Oracle 11.x", "Oracle 12.x",
                                          "Oracle 18.x", "Oracle 19.x", "Oracle 21.x"};
const char* const MSSQLVersionNames[] = {"MS SQL 2000", "MS SQL 2005", "MS SQL 2008",
                                         "MS SQL 2012", "MS SQL 2014", "MS SQL 2016",
                                         "MS SQL 2017", "MS SQL 2019"};
const char* const PGSQLVersionNames[] = {"PostgreSQL 7.x",  "PostgreSQL 8.x",  "PostgreSQL 9.x",
                                         "PostgreSQL 10.x", "PostgreSQL 11.x", "PostgreSQL 12.x",
                                         "PostgreSQL 13.x", "PostgreSQL 14.x"};
const char* const DB2VersionNames[] = {"DB2 8.x", "DB2 9.x", "DB2 10.x", "DB2 11.x"};
const char* const ASEVersionNames[] = {"ASE 12"};

// Each table's length must equal that server's last version constant plus one. A version added to
// the enum without a name, or a name added without a version, then stops the build instead of
// shifting the indexes.
static_assert(std::size(IBVersionNames) == st_InterBase_2020 + 1);
static_assert(std::size(ASAVersionNames) == st_ASA9 + 1);
static_assert(std::size(MySQLVersionNames) == st_MariaDB_10x + 1);
static_assert(std::size(OracleVersionNames) == st_Oracle_21x + 1);
static_assert(std::size(MSSQLVersionNames) == st_MSSQL2019 + 1);
static_assert(std::size(PGSQLVersionNames) == st_PostgreSQL_14x + 1);
static_assert(std::size(DB2VersionNames) == st_DB2_11x + 1);
static_assert(std::size(ASEVersionNames) == st_ASE12 + 1);

// A server's name table together with its length, so that callers can bound-check a version number
// without knowing which table it came from.
struct TNameList {
  const char* const* Names;
  int Count;
};

// A server type that is not in the switch gets a null table with Count 0. GetServerVersionCount
// then returns 0, and GetServerVersionName returns an empty string for every version.
TNameList VersionNames(TServerType serverType) {
  switch (serverType) {
    case srvInterBase: return {IBVersionNames, static_cast<int>(std::size(IBVersionNames))};
    case srvASA: return {ASAVersionNames, static_cast<int>(std::size(ASAVersionNames))};
    case srvMySQL: return {MySQLVersionNames, static_cast<int>(std::size(MySQLVersionNames))};
    case srvOracle: return {OracleVersionNames, static_cast<int>(std::size(OracleVersionNames))};
    case srvMSSQL: return {MSSQLVersionNames, static_cast<int>(std::size(MSSQLVersionNames))};
    case srvPostgreSQL: return {PGSQLVersionNames, static_cast<int>(std::size(PGSQLVersionNames))};
    case srvDB2: return {DB2VersionNames, static_cast<int>(std::size(DB2VersionNames))};
    case srvASE: return {ASEVersionNames, static_cast<int>(std::size(ASEVersionNames))};
    default: return {nullptr, 0};
  }
}

// Single quotes around text, inner single quotes doubled.
std::string QuoteSingle(const std::string& text) {
  // The reserve covers the text plus its two quotes. Each doubled quote adds one more character,
  // so text with quotes may still grow the string once.
  std::string r;
  r.reserve(text.size() + 2);
  r += '\'';
  for (char c : text) {
    // Doubling is how SQL escapes a quote inside a literal: it's becomes 'it''s'.
    if (c == '\'') r += '\'';
    r += c;
  }
  r += '\'';
  return r;
}

}  // namespace

const char* GetServerVersionName(TServerType serverType, int version) {
  const TNameList list = VersionNames(serverType);
  // Negative versions and versions at or past the table's end give an empty string, never a null
  // pointer, so callers can print the result directly.
  if (version < 0 || version >= list.Count) return "";
  return list.Names[version];
}

int GetServerVersionCount(TServerType serverType) { return VersionNames(serverType).Count; }

// ---------------------------------------------------------------------------
// Checked assignment

bool TOptionsBase::AssignFrom(const TOptionsBase& src, std::string* error) {
  // Assigning an object to itself counts as success and copies nothing.
  if (&src == this) return true;
  // AssignCompatible is virtual. Each class listed below accepts its own class or a class derived
  // from it, and the base version refuses everything.
  if (AssignCompatible(src)) return true;
  // The message names both runtime classes, e.g. "Cannot assign a TMySQLServerOptions to a
  // TIBServerOptions". When error is null, the failure is reported only by the false return.
  if (error) *error = std::string("Cannot assign a ") + src.ClassName() + " to a " + ClassName();
  return false;
}

bool TOptionsBase::AssignFrom(const TOptionsBase* src, std::string* error) {
  // A null source fails the same way as an incompatible one, with its own message, so callers
  // never have to test for null first.
  if (src) return AssignFrom(*src, error);
  if (error) *error = std::string("Cannot assign a nil to a ") + ClassName();
  return false;
}

// The base refuses every source, so AssignFrom fails unless the target's class has its own
// override.
bool TOptionsBase::AssignCompatible(const TOptionsBase&) { return false; }

// Accepts a source of class T (or derived from it) and copies it by T::Assign.
#define KVT_ASSIGN_COMPATIBLE(T)                                   \
  bool T::AssignCompatible(const TOptionsBase& src) {              \
    if (const T* s = dynamic_cast<const T*>(&src)) {               \
      Assign(*s);                                                  \
      return true;                                                 \
    }                                                              \
    return false;                                                  \
  }

// Each listed class gets an override that takes a source of that class or a class derived from it.
// Any other source, such as another server's options, makes AssignFrom return false with its
// message.
KVT_ASSIGN_COMPATIBLE(TConnectionOptions)
KVT_ASSIGN_COMPATIBLE(TIBCompareOptions)
KVT_ASSIGN_COMPATIBLE(TIBDatabaseOptions)
KVT_ASSIGN_COMPATIBLE(TIBServerOptions)
KVT_ASSIGN_COMPATIBLE(TMSSQLCompareOptions)
KVT_ASSIGN_COMPATIBLE(TMSSQLDatabaseOptions)
KVT_ASSIGN_COMPATIBLE(TMSSQLServerOptions)
KVT_ASSIGN_COMPATIBLE(TMySQLCompareOptions)
KVT_ASSIGN_COMPATIBLE(TMySQLServerOptions)
KVT_ASSIGN_COMPATIBLE(TASACompareOptions)
KVT_ASSIGN_COMPATIBLE(TASADatabaseOptions)
KVT_ASSIGN_COMPATIBLE(TASAServerOptions)
KVT_ASSIGN_COMPATIBLE(TOracleCompareOptions)
KVT_ASSIGN_COMPATIBLE(TOracleServerOptions)
KVT_ASSIGN_COMPATIBLE(TPgSQLCompareOptions)
KVT_ASSIGN_COMPATIBLE(TPGSQLServerOptions)
KVT_ASSIGN_COMPATIBLE(TDB2CompareOptions)
KVT_ASSIGN_COMPATIBLE(TDB2ServerOptions)
KVT_ASSIGN_COMPATIBLE(TASECompareOptions)
KVT_ASSIGN_COMPATIBLE(TASEDatabaseOptions)
KVT_ASSIGN_COMPATIBLE(TASEServerOptions)

#undef KVT_ASSIGN_COMPATIBLE

void TUpperString::Set(const std::string& s) {
  Value = s;
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
  // which toupper does not accept.
  for (char& c : Value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// ---------------------------------------------------------------------------
// Connection options

void TConnectionOptions::Clear() {
  DatabaseName.clear();
  UserName.clear();
  Password.clear();
  RoleName.clear();
  Extra1.clear();
  Extra2.clear();
  Extra3.clear();
  // Zero port and the local protocol are the empty state. GetConnectText does not use either
  // value; it reads only the name, user, password and role.
  Port = 0;
  HostName.clear();
  Protocol = ptLocal;
  UseWindowsAuthentication = false;
  ConnectionString.clear();
  ClientLibrary.clear();
}

void TConnectionOptions::Assign(const TConnectionOptions& src) {
  // The self check keeps the object from being copied onto itself field by field.
  if (&src == this) return;
  DatabaseName = src.DatabaseName;
  UserName = src.UserName;
  Password = src.Password;
  RoleName = src.RoleName;
  Extra1 = src.Extra1;
  Extra2 = src.Extra2;
  Extra3 = src.Extra3;
  Port = src.Port;
  HostName = src.HostName;
  Protocol = src.Protocol;
  UseWindowsAuthentication = src.UseWindowsAuthentication;
  ConnectionString = src.ConnectionString;
  ClientLibrary = src.ClientLibrary;
}

// ---------------------------------------------------------------------------
// InterBase / Firebird

void TIBCompareOptions::Clear() {
  UseRECONNECT = true;
  DbCharsetCompare = false;
  FldCharsetCompare = false;
  UpdateDescriptionMode = udSysTables;
  UpdateFieldPosition = true;
  ExtractOnlyComparedObjects = true;
  IgnoreIBEObjects = true;
}

void TIBCompareOptions::Assign(const TIBCompareOptions& src) {
  DbCharsetCompare = src.DbCharsetCompare;
  FldCharsetCompare = src.FldCharsetCompare;
  UpdateDescriptionMode = src.UpdateDescriptionMode;
  ModifySystemTables = src.ModifySystemTables;
  GenerateCOMMIT = src.GenerateCOMMIT;
  AllowDataTypeConversion = src.AllowDataTypeConversion;
  UpdateFieldPosition = src.UpdateFieldPosition;
  ExtractOnlyComparedObjects = src.ExtractOnlyComparedObjects;
  IgnoreIBEObjects = src.IgnoreIBEObjects;
}

void TIBDatabaseOptions::Clear() {
  ServerVersionText.clear();
  ExtraText.clear();
  ODSMajor = 0;
  ODSMinor = 0;
  PageSize = 0;
  ForcedWrites = 0;
  SweepInterval = 0;
  ReadOnly = 0;
  CachePages = 0;
  ExtraInt1 = 0;
  ExtraInt2 = 0;
  DatabaseDialect = 0;
}

void TIBDatabaseOptions::Assign(const TIBDatabaseOptions& src) {
  // The self check keeps the object from being copied onto itself field by field.
  if (&src == this) return;
  ServerVersionText = src.ServerVersionText;
  ExtraText = src.ExtraText;
  ODSMajor = src.ODSMajor;
  ODSMinor = src.ODSMinor;
  PageSize = src.PageSize;
  ForcedWrites = src.ForcedWrites;
  SweepInterval = src.SweepInterval;
  ReadOnly = src.ReadOnly;
  CachePages = src.CachePages;
  ExtraInt1 = src.ExtraInt1;
  ExtraInt2 = src.ExtraInt2;
  DatabaseDialect = src.DatabaseDialect;
}

TIBServerOptions::TIBServerOptions()
    : IBCompareOptions(std::make_unique<TIBCompareOptions>()),
      IBDatabaseOptions(std::make_unique<TIBDatabaseOptions>()) {}

TIBServerOptions::~TIBServerOptions() = default;

void TIBServerOptions::Clear() {
  // Clear sets dialect 3, so GetDialectText emits SET SQL DIALECT 3 until another dialect is
  // assigned.
  SQLDialect = 3;
  DBCharSet = "";
  IBDatabaseOptions->Clear();
  IBCompareOptions->Clear();
}

void TIBServerOptions::Assign(const TIBServerOptions& src) {
  // The owned compare and database objects are copied through their own Assign, not replaced. Any
  // references held to them stay valid.
  if (&src == this) return;
  SQLServerVersion = src.SQLServerVersion;
  SQLDialect = src.SQLDialect;
  DBCharSet = src.DBCharSet.str();
  IBCompareOptions->Assign(*src.IBCompareOptions);
  IBDatabaseOptions->Assign(*src.IBDatabaseOptions);
}

std::string TIBServerOptions::GetSetNamesText() const {
  // An empty charset or NONE writes no SET NAMES statement at all.
  if (DBCharSet.empty() || DBCharSet == "NONE") return std::string();
  return "SET NAMES " + DBCharSet;
}

std::string TIBServerOptions::GetDialectText() const {
  // Any dialect other than 3 gives an empty string, so no dialect line is written.
  return SQLDialect == 3 ? std::string("SET SQL DIALECT 3") : std::string();
}

std::string TIBServerOptions::GetConnectText(const TConnectionOptions& conn) const {
  // With no database name, nothing is written, even if a user or password is set.
  if (conn.DatabaseName.empty()) return std::string();
  std::string r = "CONNECT " + QuoteSingle(conn.DatabaseName);
  // Each clause is added only when its value is non-empty, and every value is quoted by
  // QuoteSingle. For example, name db.fdb with user u gives CONNECT 'db.fdb' USER 'u'.
  if (!conn.UserName.empty()) r += " USER " + QuoteSingle(conn.UserName);
  if (!conn.Password.empty()) r += " PASSWORD " + QuoteSingle(conn.Password);
  if (!conn.RoleName.empty()) r += " ROLE " + QuoteSingle(conn.RoleName);
  return r;
}

std::string TIBServerOptions::GetDatabaseInfoText() const {
  const TIBDatabaseOptions& d = *IBDatabaseOptions;
  std::string r;
  // Every line starts with three spaces. The wrapping below removes two of them from the first
  // line only.
  if (!d.ServerVersionText.empty()) r += "   Server version: " + d.ServerVersionText + " \r\n";
  // The statistics block is written only when an ODS major version has been read. The server
  // version line can appear on its own.
  if (d.ODSMajor > 0) {
    // 64-bit product: cache pages times page size can exceed 32 bits.
    const long long cacheKb = static_cast<long long>(d.CachePages) * d.PageSize / 1024;
    // snprintf truncates instead of overflowing when the values make the text longer than the
    // buffer. As a worked number, 2048 cache pages of 8192 bytes give 16777216 bytes, which is
    // 16384 Kb.
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "   SQLDialect: %d. ODS: %d.%d. Forced writes: %s. Sweep inteval: %d.\r\n"
                  "   Page size: %d. Cache pages: %d (%lld Kb). Read-only: %s. ",
                  d.DatabaseDialect, d.ODSMajor, d.ODSMinor, d.ForcedWrites != 0 ? "On" : "Off",
                  d.SweepInterval, d.PageSize, d.CachePages, cacheKb,
                  d.ReadOnly != 0 ? "True" : "False");
    r += buf;
  }
  if (r.empty()) return r;
  return "/*" + r.substr(2) + "*/";
}

bool TIBServerOptions::SupportsInt64() const {
  // Either test is enough: ODS above 9 gives true at any version, and a version later than
  // st_InterBase_5x in enum order gives true at any ODS.
  return IBDatabaseOptions->ODSMajor > 9 || SQLServerVersion > st_InterBase_5x;
}

// ---------------------------------------------------------------------------
// MS SQL Server

void TMSSQLCompareOptions::Clear() {
  IgnoreFileGroup = false;
  IgnoreSysName = true;
  CaseSensitiveIdentifiers = false;
}

void TMSSQLCompareOptions::Assign(const TMSSQLCompareOptions& src) {
  IgnoreFileGroup = src.IgnoreFileGroup;
  IgnoreSysName = src.IgnoreSysName;
  CaseSensitiveIdentifiers = src.CaseSensitiveIdentifiers;
  UpdateColumnPosition = src.UpdateColumnPosition;
}

void TMSSQLDatabaseOptions::Clear() {
  Collation.clear();
  Flag1 = false;
  Flag2 = false;
  Flag3 = false;
  RecursiveTriggers = false;
  ExtraInt = 0;
}

void TMSSQLDatabaseOptions::Assign(const TMSSQLDatabaseOptions& src) {
  if (&src == this) return;
  Collation = src.Collation;
  Flag1 = src.Flag1;
  Flag2 = src.Flag2;
  Flag3 = src.Flag3;
  RecursiveTriggers = src.RecursiveTriggers;
  ExtraInt = src.ExtraInt;
  CompatibilityLevel = src.CompatibilityLevel;
}

TMSSQLServerOptions::TMSSQLServerOptions()
    : MSSQLCompareOptions(std::make_unique<TMSSQLCompareOptions>()),
      MSSQLDatabaseOptions(std::make_unique<TMSSQLDatabaseOptions>()) {
  // Calling Clear here sets version st_MSSQL2000 and the owned objects' defaults. Clear needs both
  // owned objects, so they must be made first, as the initializer list does.
  Clear();
}

TMSSQLServerOptions::~TMSSQLServerOptions() = default;

void TMSSQLServerOptions::Clear() {
  SQLServerVersion = st_MSSQL2000;
  DBCharSet.clear();
  Collation.clear();
  MSSQLCompareOptions->Clear();
  // Clear resets only the owned objects' fields. It keeps the same objects alive.
  MSSQLDatabaseOptions->Clear();
}

void TMSSQLServerOptions::Assign(const TMSSQLServerOptions& src) {
  // The self check keeps the object from being copied onto itself field by field.
  if (&src == this) return;
  DBCharSet = src.DBCharSet;
  Collation = src.Collation;
  SQLServerVersion = src.SQLServerVersion;
  MSSQLCompareOptions->Assign(*src.MSSQLCompareOptions);
  MSSQLDatabaseOptions->Assign(*src.MSSQLDatabaseOptions);
}

// ---------------------------------------------------------------------------
// MySQL

void TMySQLCompareOptions::Clear() { CaseSensitiveIdentifiers = true; }

void TMySQLCompareOptions::Assign(const TMySQLCompareOptions& src) {
  CaseSensitiveIdentifiers = src.CaseSensitiveIdentifiers;
}

TMySQLServerOptions::TMySQLServerOptions()
    : MySQLCompareOptions(std::make_unique<TMySQLCompareOptions>()) {
  // Calling Clear here sets version st_MySQL_5x and case-sensitive identifiers, once the compare
  // object is made.
  Clear();
}

TMySQLServerOptions::~TMySQLServerOptions() = default;

void TMySQLServerOptions::Clear() {
  SQLServerVersion = st_MySQL_5x;
  CharSet.clear();
  Names.clear();
  MySQLCompareOptions->Clear();
}

void TMySQLServerOptions::Assign(const TMySQLServerOptions& src) {
  // The self check keeps the object from being copied onto itself field by field.
  if (&src == this) return;
  SQLServerVersion = src.SQLServerVersion;
  CharSet = src.CharSet;
  Names = src.Names;
  MySQLCompareOptions->Assign(*src.MySQLCompareOptions);
}

namespace {

// One MySQL table option: its key, how its value is written, where it lives
// and how an ALTER TABLE sets it back to the server's default (nullptr: the
// comparer does not alter it here).
struct TMySQLTableOption {
  // fText is written as stored, fQuoted is written through QuoteSingle, and fNumber is written as
  // a decimal.
  enum TForm : uint8_t { fText, fQuoted, fNumber };
  const char* Key;
  TForm Form;
  // Text is set for the fText and fQuoted forms and Number for fNumber. OptionValue reads only the
  // member that matches Form.
  std::string TMySQLTableOptions::*Text;
  int TMySQLTableOptions::*Number;
  // GetChangedOptionsText skips every entry whose Reset is null. ENGINE, the charset and
  // collation, COMMENT, both directories and PAGE_CHECKSUM are therefore written only by
  // GetOptionsText.
  const char* Reset;
  // An engine attribute's name as written; its clause begins with it.
  std::string TMySQLTableOptions::*Name = nullptr;
};

using TMO = TMySQLTableOptions;
using TOpt = TMySQLTableOption;
// In the order of the options clause.
const TOpt kMySQLTableOptions[] = {
    {"ENGINE=", TOpt::fText, &TMO::Engine, nullptr, nullptr},
    {"AVG_ROW_LENGTH=", TOpt::fNumber, nullptr, &TMO::AvgRowLength, "0"},
    {"DEFAULT CHARSET=", TOpt::fText, &TMO::DefaultCharset, nullptr, nullptr},
    {"CHECKSUM=", TOpt::fNumber, nullptr, &TMO::Checksum, "0"},
    {"DEFAULT COLLATE=", TOpt::fText, &TMO::DefaultCollate, nullptr, nullptr},
    {"COMMENT=", TOpt::fQuoted, &TMO::Comment, nullptr, nullptr},
    {"CONNECTION=", TOpt::fQuoted, &TMO::Connection, nullptr, "''"},
    {"DATA DIRECTORY=", TOpt::fQuoted, &TMO::DataDirectory, nullptr, nullptr},
    {"DELAY_KEY_WRITE=", TOpt::fNumber, nullptr, &TMO::DelayKeyWrite, "0"},
    {"INDEX DIRECTORY=", TOpt::fQuoted, &TMO::IndexDirectory, nullptr, nullptr},
    {"INSERT_METHOD=", TOpt::fText, &TMO::InsertMethod, nullptr, "NO"},
    {"KEY_BLOCK_SIZE=", TOpt::fNumber, nullptr, &TMO::KeyBlockSize, "0"},
    {"MAX_ROWS=", TOpt::fNumber, nullptr, &TMO::MaxRows, "0"},
    {"MIN_ROWS=", TOpt::fNumber, nullptr, &TMO::MinRows, "0"},
    {"PACK_KEYS=", TOpt::fText, &TMO::PackKeys, nullptr, "DEFAULT"},
    {"PASSWORD=", TOpt::fQuoted, &TMO::Password, nullptr, "''"},
    {"ROW_FORMAT=", TOpt::fText, &TMO::RowFormat, nullptr, "DEFAULT"},
    {"PAGE_CHECKSUM=", TOpt::fText, &TMO::PageChecksum, nullptr, nullptr},
    {"TRANSACTIONAL=", TOpt::fText, &TMO::Transactional, nullptr, "DEFAULT"},
    {"STATS_PERSISTENT=", TOpt::fText, &TMO::StatsPersistent, nullptr, "DEFAULT"},
    {"STATS_AUTO_RECALC=", TOpt::fText, &TMO::StatsAutoRecalc, nullptr, "DEFAULT"},
    {"STATS_SAMPLE_PAGES=", TOpt::fText, &TMO::StatsSamplePages, nullptr, "DEFAULT"},
    {"PAGE_COMPRESSED=", TOpt::fQuoted, &TMO::PageCompressed, nullptr, "DEFAULT",
     &TMO::PageCompressedName},
    {"PAGE_COMPRESSION_LEVEL=", TOpt::fQuoted, &TMO::PageCompressionLevel, nullptr, "DEFAULT",
     &TMO::PageCompressionLevelName},
};

// The option's value as written, empty when the option is not set. A number
// is set when positive (AVG_ROW_LENGTH when not zero).
std::string OptionValue(const TOpt& opt, const TMO& o) {
  // An empty string means the option is not set, for all three forms.
  switch (opt.Form) {
    case TOpt::fText:
      return o.*opt.Text;
    case TOpt::fQuoted:
      // An empty text counts as not set, so it never becomes the literal ''.
      return (o.*opt.Text).empty() ? std::string() : QuoteSingle(o.*opt.Text);
    case TOpt::fNumber: {
      const int v = o.*opt.Number;
      // AVG_ROW_LENGTH is set at any non-zero value, including negative ones. The other numbers
      // are set only above zero, so MAX_ROWS 0 or -5 both write nothing.
      const bool set = opt.Number == &TMO::AvgRowLength ? v != 0 : v > 0;
      return set ? std::to_string(v) : std::string();
    }
  }
  return std::string();
}

// The option's clause, empty when the option is not set: an engine attribute
// begins with its name as written, the others with their key.
std::string OptionClause(const TOpt& opt, const TMO& o) {
  // Not set stays empty, so the callers can simply skip the option.
  std::string v = OptionValue(opt, o);
  if (v.empty()) return v;
  // An engine attribute with a stored name is written under that name, e.g. name X and level 3
  // give X='3'. Without a stored name, the key itself is used.
  if (opt.Name && !(o.*opt.Name).empty()) return o.*opt.Name + "=" + v;
  // Key already ends with '=', so COMMENT with text it's gives COMMENT='it''s'.
  return opt.Key + v;
}

}  // namespace

std::string TMySQLTableOptions::GetOptionsText() const {
  std::string r;
  // Clauses come out in table order. Each one starts on a new line, so any non-empty result begins
  // with a line break and an empty one means nothing is set.
  for (const TOpt& opt : kMySQLTableOptions) {
    const std::string c = OptionClause(opt, *this);
    if (!c.empty()) r += "\r\n" + c;
  }
  // System versioning is always written last, after every option clause.
  if (SystemVersioned) r += "\r\nWITH SYSTEM VERSIONING";
  return r;
}

std::string TMySQLTableOptions::GetChangedOptionsText(const TMySQLTableOptions& target,
                                                      bool leftOut) const {
  std::string r;
  for (const TOpt& opt : kMySQLTableOptions) {
    // Entries without a reset text are never reported as changed.
    if (!opt.Reset) continue;
    const std::string m = OptionClause(opt, *this);
    // When leftOut is false, only options set here pass; when it is true, only options not set
    // here pass. In both cases an option whose clause matches the target's is skipped.
    if (m.empty() != leftOut || m == OptionClause(opt, target)) continue;
    // When leftOut is false, this object's clause is written. When it is true, the option's reset
    // value is written. For example, AvgRowLength 0 here and 100 in the target, with leftOut true,
    // gives " AVG_ROW_LENGTH=0"; with leftOut false, nothing is written.
    r += " " + (leftOut ? opt.Key + std::string(opt.Reset) : m);
  }
  return r;
}

// ---------------------------------------------------------------------------
// SQL Anywhere

void TASACompareOptions::Clear() { CaseSensitiveIdentifiers = false; }

void TASACompareOptions::Assign(const TASACompareOptions& src) {
  CaseSensitiveIdentifiers = src.CaseSensitiveIdentifiers;
}

void TASADatabaseOptions::Clear() {
  Flag1 = true;
  Flag2 = true;
  ExtraText.clear();
  Statistics = 0;
  DateOrder.clear();
}

void TASADatabaseOptions::Assign(const TASADatabaseOptions& src) {
  if (&src == this) return;
  Flag1 = src.Flag1;
  Flag2 = src.Flag2;
  ExtraText = src.ExtraText;
  Statistics = src.Statistics;
  DateOrder = src.DateOrder;
}

TASAServerOptions::TASAServerOptions()
    : ASACompareOptions(std::make_unique<TASACompareOptions>()),
      ASADatabaseOptions(std::make_unique<TASADatabaseOptions>()) {}

TASAServerOptions::~TASAServerOptions() = default;

void TASAServerOptions::Clear() {
  // Clear makes ASA 9 the default version. The constructor does not call Clear itself.
  SQLServerVersion = st_ASA9;
  ASACompareOptions->Clear();
  ASADatabaseOptions->Clear();
}

void TASAServerOptions::Assign(const TASAServerOptions& src) {
  if (&src == this) return;
  SQLServerVersion = src.SQLServerVersion;
  ASACompareOptions->Assign(*src.ASACompareOptions);
  ASADatabaseOptions->Assign(*src.ASADatabaseOptions);
}

// ---------------------------------------------------------------------------
// Oracle, PostgreSQL, DB2

TOracleServerOptions::TOracleServerOptions()
    : OracleCompareOptions(std::make_unique<TOracleCompareOptions>()) {}

TOracleServerOptions::~TOracleServerOptions() = default;

void TOracleServerOptions::Clear() {
  // Clear makes Oracle 10.x the default version. The constructor does not call Clear itself.
  SQLServerVersion = st_Oracle_10x;
  OracleCompareOptions->Clear();
}

void TOracleServerOptions::Assign(const TOracleServerOptions& src) {
  SQLServerVersion = src.SQLServerVersion;
  OracleCompareOptions->Assign(*src.OracleCompareOptions);
}

TPGSQLServerOptions::TPGSQLServerOptions()
    : PGSQLCompareOptions(std::make_unique<TPgSQLCompareOptions>()) {}

TPGSQLServerOptions::~TPGSQLServerOptions() = default;

void TPGSQLServerOptions::Clear() {
  // Clear makes PostgreSQL 8.x the default version. The constructor does not call Clear itself.
  SQLServerVersion = st_PostgreSQL_8x;
  PGSQLCompareOptions->Clear();
}

void TPGSQLServerOptions::Assign(const TPGSQLServerOptions& src) {
  SQLServerVersion = src.SQLServerVersion;
  PGSQLCompareOptions->Assign(*src.PGSQLCompareOptions);
}

TDB2ServerOptions::TDB2ServerOptions()
    : DB2CompareOptions(std::make_unique<TDB2CompareOptions>()) {}

TDB2ServerOptions::~TDB2ServerOptions() = default;

void TDB2ServerOptions::Clear() {
  // Clear makes DB2 8.x the default version. The constructor does not call Clear itself.
  SQLServerVersion = st_DB2_8x;
  DB2CompareOptions->Clear();
}

void TDB2ServerOptions::Assign(const TDB2ServerOptions& src) {
  SQLServerVersion = src.SQLServerVersion;
  DB2CompareOptions->Assign(*src.DB2CompareOptions);
}

// ---------------------------------------------------------------------------
// Sybase ASE

void TASECompareOptions::Clear() {
  IgnoreFileGroup = false;
  IgnoreSysName = true;
  CaseSensitiveIdentifiers = false;
  CompareDBOptions = true;
}

void TASECompareOptions::Assign(const TASECompareOptions& src) {
  IgnoreFileGroup = src.IgnoreFileGroup;
  IgnoreSysName = src.IgnoreSysName;
  CaseSensitiveIdentifiers = src.CaseSensitiveIdentifiers;
}

const char* GetASEDBOptionName(int bit) {
  // The position of each name is its bit number in DBOptions, as used by HasDBOption and
  // SetDBOption.
  static const char* const names[ASEDBOptionCount] = {
      "abort tran on log full",      "allow nulls by default",
      "async log service",           "auto identity",
      "dbo use only",                "ddl in tran",
      "disable alias access",        "identity in nonunique index",
      "no chkpt on recovery",        "no free space acctg",
      "read only",                   "select into/bulkcopy/pllsort",
      "single user",                 "trunc log on chkpt",
      "unique auto_identity index"};
  // Negative bit numbers and numbers at or past ASEDBOptionCount give an empty string.
  return bit >= 0 && bit < ASEDBOptionCount ? names[bit] : "";
}

bool TASEDatabaseOptions::HasDBOption(int bit) const {
  // An out-of-range bit reads as off, and the shift is never done with it.
  return bit >= 0 && bit < ASEDBOptionCount && ((DBOptions >> bit) & 1u) != 0;
}

void TASEDatabaseOptions::SetDBOption(int bit, bool on) {
  // An out-of-range bit is ignored, so an oversized shift cannot corrupt the mask.
  if (bit < 0 || bit >= ASEDBOptionCount) return;
  const uint16_t mask = static_cast<uint16_t>(1u << bit);
  // Only the chosen bit changes. For example, DBOptions 0x0005 with SetDBOption(2, false) becomes
  // 0x0001, and SetDBOption(3, true) then gives 0x0009.
  DBOptions = static_cast<uint16_t>(on ? (DBOptions | mask) : (DBOptions & ~mask));
}

void TASEDatabaseOptions::Clear() {
  DeviceText.clear();
  ExtraInt1 = 0;
  ExtraInt2 = 0;
  OptionsText.clear();
  SizeText.clear();
  OwnerText.clear();
  CreatedText.clear();
  ExtraText.clear();
  Flag1 = 0;
  Flag2 = 0;
  Flag3 = 0;
  Flag4 = 0;
  ExtraInt3 = 0;
}

void TASEDatabaseOptions::Assign(const TASEDatabaseOptions& src) {
  if (&src == this) return;
  DeviceText = src.DeviceText;
  ExtraInt1 = src.ExtraInt1;
  ExtraInt2 = src.ExtraInt2;
  OptionsText = src.OptionsText;
  SizeText = src.SizeText;
  OwnerText = src.OwnerText;
  CreatedText = src.CreatedText;
  ExtraText = src.ExtraText;
  Flag1 = src.Flag1;
  Flag2 = src.Flag2;
  Flag3 = src.Flag3;
  Flag4 = src.Flag4;
  ExtraInt3 = src.ExtraInt3;
}

TASEServerOptions::TASEServerOptions()
    : ASECompareOptions(std::make_unique<TASECompareOptions>()),
      ASEDatabaseOptions(std::make_unique<TASEDatabaseOptions>()) {}

TASEServerOptions::~TASEServerOptions() = default;

void TASEServerOptions::Clear() {
  // Clear makes ASE 12 the default version. The constructor does not call Clear itself.
  SQLServerVersion = st_ASE12;
  ASECompareOptions->Clear();
  ASEDatabaseOptions->Clear();
}

void TASEServerOptions::Assign(const TASEServerOptions& src) {
  // The owned compare and database objects are copied through their own Assign, not replaced. Any
  // references held to them stay valid.
  if (&src == this) return;
  SQLServerVersion = src.SQLServerVersion;
  ASECompareOptions->Assign(*src.ASECompareOptions);
  ASEDatabaseOptions->Assign(*src.ASEDatabaseOptions);
}
