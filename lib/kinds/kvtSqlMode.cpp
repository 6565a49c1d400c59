/*
 * Puts sql_mode text into one spelling: sorted, unique, upper-case flags. It compares two modes
 * with combination names widened to their flags, and surrounds CREATE statements with SET
 * statements that save, set and restore the session's sql_mode. FromText and Differs share
 * AddFlags and SortUnique. Expanded adds each combination's flags from kCombinations before two
 * modes are compared. The two writers append their statements in the order the server must run
 * them: save, set, the statement itself, restore.
 */
#include "kinds/kvtSqlMode.h"

#include <algorithm>
#include <vector>

#include "core/kvtClasses.h"
#include "script/kvtSQL_Exec.h"

namespace {

// The flags a server sets together with each combination mode, as MariaDB
// 10.11 reports them after SET sql_mode = '<name>', and the ones MySQL adds
// (ONLY_FULL_GROUP_BY with ANSI). Objects created under the combination
// carry its name as well.
struct TCombination {
  // Upper case, since it is matched against flags that AddFlags has already upper-cased.
  std::string_view Name;
  std::string_view Flags;
};
constexpr TCombination kCombinations[] = {
    {"ANSI", "REAL_AS_FLOAT,PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,ONLY_FULL_GROUP_BY"},
    {"DB2", "PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,NO_KEY_OPTIONS,NO_TABLE_OPTIONS,NO_FIELD_OPTIONS"},
    {"MAXDB",
     "PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,NO_KEY_OPTIONS,NO_TABLE_OPTIONS,NO_FIELD_OPTIONS,"
     "NO_AUTO_CREATE_USER"},
    {"MSSQL", "PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,NO_KEY_OPTIONS,NO_TABLE_OPTIONS,NO_FIELD_OPTIONS"},
    {"MYSQL323", "HIGH_NOT_PRECEDENCE"},
    {"MYSQL40", "HIGH_NOT_PRECEDENCE"},
    {"ORACLE",
     "PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,NO_KEY_OPTIONS,NO_TABLE_OPTIONS,NO_FIELD_OPTIONS,"
     "NO_AUTO_CREATE_USER,SIMULTANEOUS_ASSIGNMENT"},
    {"POSTGRESQL", "PIPES_AS_CONCAT,ANSI_QUOTES,IGNORE_SPACE,NO_KEY_OPTIONS,NO_TABLE_OPTIONS,NO_FIELD_OPTIONS"},
    {"TRADITIONAL",
     "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
     "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"},
};

bool IsModeBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Appends the flags of a comma-separated list, trimmed and upper case, empty
// ones left out.
void AddFlags(std::string_view text, std::vector<std::string>& flags) {
  size_t from = 0;
  // `<=` also visits the segment after the last comma. For " ansi , ,traditional" the loop yields
  // ANSI and TRADITIONAL, and the blank middle segment is dropped.
  while (from <= text.size()) {
    size_t end = text.find(',', from);
    if (end == std::string_view::npos) end = text.size();
    size_t a = from, b = end;
    while (a < b && IsModeBlank(text[a])) ++a;
    while (b > a && IsModeBlank(text[b - 1])) --b;
    if (b > a) flags.push_back(UpperAscii(std::string(text.substr(a, b - a))));
    // After the last segment `end` equals the size, so `from` passes it and the loop ends.
    from = end + 1;
  }
}

void SortUnique(std::vector<std::string>& flags) {
  std::sort(flags.begin(), flags.end());
  flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
}

// The flags of a mode with those of its combination modes added.
std::vector<std::string> Expanded(const std::string& text) {
  std::vector<std::string> flags;
  AddFlags(text, flags);
  // Only the mode's own flags are checked for combination names. Flags appended by the loop are
  // not scanned again, and the combination lists hold no combination name.
  const size_t own = flags.size();
  // Example: "ANSI" widens to ANSI plus its five flags. This is the same set as a stored
  // "ANSI,ANSI_QUOTES,IGNORE_SPACE,ONLY_FULL_GROUP_BY,PIPES_AS_CONCAT,REAL_AS_FLOAT", so the two
  // do not differ.
  for (size_t i = 0; i < own; ++i)
    for (const TCombination& c : kCombinations)
      if (flags[i] == c.Name) AddFlags(c.Flags, flags);
  SortUnique(flags);
  return flags;
}

}  // namespace

TSqlMode TSqlMode::FromText(std::string_view text) {
  std::vector<std::string> flags;
  AddFlags(text, flags);
  SortUnique(flags);
  TSqlMode mode;
  mode.IsKnown = true;
  // Example: "strict_trans_tables, ansi" is stored as "ANSI,STRICT_TRANS_TABLES".
  for (const std::string& f : flags) mode.Flags += (mode.Flags.empty() ? "" : ",") + f;
  return mode;
}

bool TSqlMode::Differs(const TSqlMode& other) const {
  // Equal spellings return at once, without widening either mode.
  if (!IsKnown || !other.IsKnown || Flags == other.Flags) return false;
  return Expanded(Flags) != Expanded(other.Flags);
}

TStatement* AddCreateUnderSqlMode(TDbObj& obj, const TSqlMode& mode, TSqlMode* created,
                                  const std::string& sql, TStatementKind kind,
                                  const std::string& name, uint8_t action) {
  TCustomSQLExec* exec = obj.GetSQLExec();
  // When nothing is appended, `created` is left unchanged as well.
  if (!exec || sql.empty()) return nullptr;
  // Only MySQL gets the SET statements; other servers receive the bare CREATE.
  const bool wrap = mode.Known() && obj.GetServerType() == srvMySQL;
  auto set = [&](const std::string& text) { exec->AddStatement(text, skSet, name, obj.ObjType); };
  if (wrap) {
    set("SET @saved_sql_mode = @@sql_mode");
    set("SET sql_mode = " + QuoteLiteral(mode.Text(), srvMySQL));
  }
  TStatement* st = exec->AddStatement(sql, kind, name, obj.ObjType, action);
  if (wrap) set("SET sql_mode = @saved_sql_mode");
  // This is set for any known mode on any server once the CREATE has been appended.
  if (created && mode.Known()) *created = mode;
  return st;
}

void UnderNoAutoValueOnZero(TCustomSQLExec& exec, const std::string& name, const std::function<void()>& add) {
  // This runs with no server check and no mode, and it tags each SET with dboField.
  exec.AddStatement("SET @saved_sql_mode = @@sql_mode", skSet, name, dboField);
  // CONCAT adds the flag to the session's current mode instead of replacing it, so the other flags
  // stay in force while `add` runs.
  exec.AddStatement("SET sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO')", skSet, name, dboField);
  add();
  exec.AddStatement("SET sql_mode = @saved_sql_mode", skSet, name, dboField);
}
