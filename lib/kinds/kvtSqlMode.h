// The sql_mode a MySQL/MariaDB routine or trigger was created under. The
// server stores it with the object and runs the body under it (strictness,
// how || and "..." read, zero dates, ...); its dump sets it before each
// CREATE. The update script creates such objects under the master's mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/kvtTypes.h"

class TCustomSQLExec;
class TDbObj;
class TStatement;

// A mode, or "unknown" for a script that never set one. Flags are kept in one
// spelling: upper case, blanks around them and empty ones left out, each once,
// sorted, joined by commas; the empty mode is known and holds no flag.
class TSqlMode {
 public:
  TSqlMode() = default;  // unknown
  // The mode a SET sql_mode = '...' gives: `text` split on commas.
  static TSqlMode FromText(std::string_view text);

  bool Known() const { return IsKnown; }
  // The flags joined by commas; empty for the empty mode and for an unknown one.
  const std::string& Text() const { return Flags; }

  // Whether objects created under this mode and `other` may run differently:
  // both modes are known and their sets of flags differ. A combination mode
  // (TRADITIONAL, ANSI, ORACLE, ...) stands for itself and the flags the
  // servers set with it: a server keeps the combination's name among the
  // flags it stores, so the dump of a routine created under 'TRADITIONAL'
  // lists TRADITIONAL and its flags, and reads as the script that set it.
  // An unknown mode differs from no mode.
  bool Differs(const TSqlMode& other) const;

  bool operator==(const TSqlMode& other) const = default;

 private:
  bool IsKnown = false;
  std::string Flags;
};

// Appends `sql`, the CREATE statement of the routine or trigger `obj`, to its
// statement list (under the object name `name`). For MySQL with a known `mode`, the statement runs under it:
//
//   SET @saved_sql_mode = @@sql_mode;
//   SET sql_mode = '<mode>';
//   <sql>;
//   SET sql_mode = @saved_sql_mode;
//
// so that the session's own mode is back for what follows. When `created` is
// given (the target's object of a master one), it holds `mode` afterwards:
// the target has the object as created here. Returns the CREATE statement
// (null when nothing was appended).
TStatement* AddCreateUnderSqlMode(TDbObj& obj, const TSqlMode& mode, TSqlMode* created,
                                  const std::string& sql, TStatementKind kind,
                                  const std::string& name, uint8_t action);

// MySQL: calls `add`, which appends an ALTER TABLE that gives a column of a
// table with rows AUTO_INCREMENT, under NO_AUTO_VALUE_ON_ZERO: otherwise the
// server numbers a row holding 0 anew (it collides with a key, or its
// references lose it). The session's own mode is back afterwards.
void UnderNoAutoValueOnZero(TCustomSQLExec& exec, const std::string& name, const std::function<void()>& add);
