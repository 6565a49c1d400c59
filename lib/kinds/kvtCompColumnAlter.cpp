#include "kinds/kvtCompColumnAlter.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"
#include "kinds/kvtPhaseHeader.h"
#include "kinds/kvtScoped.h"
#include "kinds/kvtSqlMode.h"
#include "script/kvtSQL_Exec.h"

namespace {

// ---------------------------------------------------------------------------
// Type families: what a value of one type needs from another to fit.

enum class TFamily { Integer, Exact, Approx, String, Blob, Date, Time, Timestamp, Boolean, Other };

struct TTypeInfo {
  TFamily Family = TFamily::Other;
  int Digits = 0;  // Integer/Exact: digits before the point the type always holds
  int Scale = 0;   // Exact: digits after the point
  int Size = 0;    // Approx: bytes; String: characters (-1 = unbounded)
  int SubType = 0; // Blob sub-type
  uint8_t Code = 0;
};

// Digits of the largest value of an integer type (what it needs to be held)
// and digits it always holds (what it can hold).
int IntegerDigitsNeeded(uint8_t code) {
  switch (code) {
    case dtTinyInt: return 3;
    case dtSmallInt: case dtInt2: return 5;
    case dtMediumInt: return 8;
    case dtInteger: case dtInt4: return 10;
    default: return 19;  // BIGINT, INT8
  }
}
int IntegerDigitsHeld(uint8_t code) { return IntegerDigitsNeeded(code) - 1; }

// Characters the text of any value of the type needs.
int TextLengthNeeded(const TTypeInfo& t) {
  switch (t.Family) {
    case TFamily::Integer: return t.Digits + 1;
    case TFamily::Exact: return t.Digits + t.Scale + 2;
    case TFamily::Approx: return t.Size == 4 ? 15 : 23;
    case TFamily::Date: return 11;
    case TFamily::Time: return 13;
    case TFamily::Timestamp: return 24;
    case TFamily::Boolean: return 5;
    case TFamily::String: return t.Size;
    default: return -1;  // unbounded
  }
}

TTypeInfo InfoOf(const TFldData& f) {
  TTypeInfo i;
  i.Code = f.DataType;
  switch (f.DataType) {
    case dtSmallInt: case dtInteger: case dtBigInt: case dtTinyInt: case dtMediumInt:
    case dtInt2: case dtInt4: case dtInt8:
      i.Family = TFamily::Integer;
      i.Digits = IntegerDigitsNeeded(f.DataType);
      break;
    case dtNumeric: case dtDecimal: case dtNumber: {
      i.Family = TFamily::Exact;
      // Without a precision the server's widest exact type is meant.
      const int p = f.Precision > 0 ? f.Precision : (f.DataType == dtNumber ? 38 : 18);
      i.Scale = std::max(0, f.Scale);
      i.Digits = std::max(0, p - i.Scale);
      break;
    }
    case dtFloat: case dtReal: case dtFloat4:
      i.Family = TFamily::Approx;
      i.Size = 4;
      break;
    case dtDoublePrecision: case dtDouble: case dtFloat8:
      i.Family = TFamily::Approx;
      i.Size = 8;
      break;
    case dtVarchar: case dtChar: case dtCString: case dtNChar: case dtNVarchar: case dtVarchar2:
    case dtNVarchar2: case dtNationalChar:
      i.Family = TFamily::String;
      i.Size = f.Length < 0 ? -1 : std::max(1, f.Length);
      break;
    case dtText: case dtNText: case dtClob: case dtNClob: case dtLongVarchar: case dtTinyText:
    case dtMediumText: case dtLongText: case dtLong:
      i.Family = TFamily::String;
      i.Size = -1;
      break;
    case dtBlob: case dtImage: case dtTinyBlob: case dtMediumBlob: case dtLongBlob:
      i.Family = TFamily::Blob;
      i.SubType = f.SubType;
      break;
    case dtDate: i.Family = TFamily::Date; break;
    case dtTime: case dtTimeTZ: i.Family = TFamily::Time; break;
    case dtTimestamp: case dtTimestampTZ: case dtDateTime: case dtDateTime2: case dtSmallDateTime:
    case dtDateTimeOffset:
      i.Family = TFamily::Timestamp;
      break;
    case dtBoolean: i.Family = TFamily::Boolean; break;
    default: break;
  }
  return i;
}

// Whether every value of type `from` fits into type `to`.
bool Holds(const TTypeInfo& to, const TTypeInfo& from) {
  switch (to.Family) {
    case TFamily::Integer:
      if (from.Family == TFamily::Integer) return IntegerDigitsHeld(to.Code) >= from.Digits - 1;
      if (from.Family == TFamily::Exact) return from.Scale == 0 && IntegerDigitsHeld(to.Code) >= from.Digits;
      return false;
    case TFamily::Exact:
      if (from.Family == TFamily::Integer) return to.Digits >= from.Digits;
      if (from.Family == TFamily::Exact) return to.Digits >= from.Digits && to.Scale >= from.Scale;
      return false;
    case TFamily::Approx:
      if (from.Family == TFamily::Approx) return to.Size >= from.Size;
      // A double keeps 15 significant digits, a float 6.
      if (from.Family == TFamily::Integer || from.Family == TFamily::Exact)
        return from.Digits + from.Scale <= (to.Size == 8 ? 15 : 6);
      return false;
    case TFamily::String: {
      if (to.Size < 0) return from.Family != TFamily::Blob && from.Family != TFamily::Other;
      const int need = TextLengthNeeded(from);
      return need >= 0 && need <= to.Size;
    }
    case TFamily::Blob:
      if (from.Family == TFamily::Blob) return to.SubType == from.SubType;
      // Text goes into a text blob.
      return from.Family == TFamily::String && to.SubType == 1;
    case TFamily::Date:
      return from.Family == TFamily::Date;
    case TFamily::Time:
      return from.Family == TFamily::Time;
    case TFamily::Timestamp:
      return from.Family == TFamily::Timestamp || from.Family == TFamily::Date;
    case TFamily::Boolean:
      return from.Family == TFamily::Boolean;
    case TFamily::Other:
      return to.Code == from.Code;
  }
  return false;
}

// A target column that went and whose master counterpart was added again is
// no longer the user of what it read: later drops of those objects must not
// take the new column with them.
void ForgetUses(TDbObj& gone) {
  for (auto& r : gone.UseOfList) {
    r->Pending = false;
    if (!r->Obj) continue;
    for (auto& back : r->Obj->UseInList)
      if (back->Obj == &gone) back->Pending = false;
  }
}

bool IsOneOf(uint8_t code, std::initializer_list<uint8_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The column whose type counts: a domain-typed column's base column when the
// domain is known, else the column itself.
TFldData& TypeBase(TFldData& f) {
  if (f.IsDomainTyped())
    if (TFldData* base = f.GetDomainField()) return *base;
  return f;
}

bool IsNumberFamily(TFamily f) {
  return f == TFamily::Integer || f == TFamily::Exact || f == TFamily::Approx;
}

// The value a row's old column gives the new column when a cast cannot:
// Firebird converts neither a number to BOOLEAN nor a BOOLEAN to a number
// (both go through their text and fail). A number other than zero is true,
// and true and false become 1 and 0; NULL stays NULL. Empty: a cast does.
std::string CopiedValue(const std::string& column, const TFldData& from, const TFldData& to) {
  const TFamily f = InfoOf(from).Family;
  const TFamily t = InfoOf(to).Family;
  if (t == TFamily::Boolean && IsNumberFamily(f)) return "(" + column + " <> 0)";
  if (f == TFamily::Boolean && IsNumberFamily(t))
    return "CASE WHEN " + column + " THEN 1 WHEN NOT " + column + " THEN 0 END";
  return std::string();
}

// Why converting table.column from one type to another can go wrong.
std::string ConversionRiskText(const std::string& table, const std::string& column,
                               const std::string& from, const std::string& to) {
  return "it converts " + table + "." + column + " from " + from + " to " + to +
         ", which can fail or lose data on existing rows";
}

// A name inside a string literal of a system-table statement.
std::string Lit(const std::string& name) { return QuoteLiteral(name, srvInterBase); }

bool IsFirebird3OrLater(TIBSQLServerVersionType v) {
  return v == st_Firebird_30 || v == st_Firebird_40;
}
bool IsOldInterBase(TIBSQLServerVersionType v) {
  return v == st_InterBase_4x || v == st_InterBase_5x;
}
// ALTER COLUMN ... SET DEFAULT / DROP DEFAULT exist from Firebird 2.0 on.
bool HasAlterDefault(TIBSQLServerVersionType v) {
  return v == st_Firebird_20 || v == st_Firebird_21 || v == st_Firebird_25 ||
         IsFirebird3OrLater(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Type comparisons

int CompareTypes(TFldData& master, TFldData& target) {
  TFldData* m = &master;
  TFldData* t = &target;
  if (m->IsDomainTyped() && !(m = m->GetDomainField())) return 1;
  if (t->IsDomainTyped() && !(t = t->GetDomainField())) return 1;
  if (!m->SameDimensions(*t)) return -1;
  // An ENUM or SET keeps a row's member by its text: one the master's list
  // lacks (dropped or renamed) fails the row, or empties it.
  if ((m->DataType == dtEnum || m->DataType == dtSet) && m->DataType == t->DataType) {
    const std::unordered_set<std::string> members(m->Ext().EnumValues.begin(), m->Ext().EnumValues.end());
    for (const std::string& v : t->Ext().EnumValues)
      if (!members.count(v)) return -1;
  }
  // A MySQL ENUM or SET into text: a row holds a member (a SET the members
  // joined by commas), which a text type of that many characters keeps.
  if ((t->DataType == dtEnum || t->DataType == dtSet) && InfoOf(*m).Family == TFamily::String) {
    // A member's literal is quoted; escapes only make it look longer.
    auto chars = [](const std::string& literal) {
      int n = 0;
      for (char c : literal)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
      return std::max(0, n - 2);
    };
    int need = 0;
    for (const std::string& v : t->Ext().EnumValues)
      need = t->DataType == dtEnum ? std::max(need, chars(v)) : need + chars(v) + (need > 0 ? 1 : 0);
    const int size = InfoOf(*m).Size;
    return size < 0 || size >= need ? 1 : -1;
  }
  const TTypeInfo mi = InfoOf(*m);
  const TTypeInfo ti = InfoOf(*t);
  const bool up = Holds(mi, ti);
  const bool down = Holds(ti, mi);
  if (up && down) return mi.Code == ti.Code || mi.Family == ti.Family ? 0 : 1;
  return up ? 1 : -1;
}

namespace {

// Bytes Firebird stores an integer or exact numeric in (dialect 3): NUMERIC
// up to 4 digits in a SMALLINT, DECIMAL and NUMERIC up to 9 in an INTEGER,
// wider ones in a BIGINT. 0 for other types.
int IBExactStorageBytes(const TFldData& f) {
  switch (f.DataType) {
    case dtSmallInt: return 2;
    case dtInteger: return 4;
    case dtBigInt: return 8;
    case dtNumeric: case dtDecimal: {
      const int p = f.Precision > 0 ? f.Precision : 18;
      if (p <= 4 && f.DataType == dtNumeric) return 2;
      return p <= 9 ? 4 : 8;
    }
    default: return 0;
  }
}

}  // namespace

bool IsTypeAlterableInPlace(TFldData& to, TFldData& from) {
  if (!to.Ext().Dimensions.empty() || !from.Ext().Dimensions.empty()) return false;
  const TTypeInfo mi = InfoOf(to);
  const TTypeInfo ti = InfoOf(from);
  // The server changes no type of a blob, not even for a domain of the same
  // one; only the rows' copy does.
  if (mi.Family == TFamily::Blob || ti.Family == TFamily::Blob) return false;
  if (!Holds(mi, ti)) return false;
  // Between integers and exact numerics the server converts whatever fits
  // (an integer into NUMERIC(18, 0) or NUMERIC(18, 2), a NUMERIC(9, 0) into
  // an INTEGER), identity columns too, but never into a narrower stored
  // type: DECIMAL(4, 2), held in an INTEGER, does not become NUMERIC(4, 2),
  // held in a SMALLINT.
  if (const int bytes = IBExactStorageBytes(to); bytes > 0 && bytes < IBExactStorageBytes(from)) return false;
  switch (mi.Family) {
    case TFamily::Integer:
      return ti.Family == TFamily::Integer || ti.Family == TFamily::Exact;
    case TFamily::Exact:
      return (ti.Family == TFamily::Exact && mi.Scale == ti.Scale) ||
             ti.Family == TFamily::Integer;
    case TFamily::String:
      return ti.Family == TFamily::String && to.DataType != dtCString &&
             from.DataType != dtCString;
    default:
      // Same base type (a domain swapped for another of the same type).
      return to.GetTypeText() == from.GetTypeText();
  }
}

bool ArrayCopyKeepsValues(TFldData& to, TFldData& from) {
  TFldData& m = TypeBase(to);
  TFldData& t = TypeBase(from);
  if (m.Ext().Dimensions.empty() || !m.SameDimensions(t) || !Holds(InfoOf(m), InfoOf(t))) return false;
  return !m.IsCharacterType() || SameTextAscii(m.GetCharacterSet(), t.GetCharacterSet());
}

namespace {

// The active triggers of the column's table on the target that fire on
// UPDATE (Firebird and MySQL). An update the script runs over the rows keeps
// their values, but such a trigger would change them (a time stamp, a
// version) or write elsewhere (an audit row).
std::vector<TTrgData*> UpdateTriggersOf(TFldData& column) {
  std::vector<TTrgData*> out;
  const TServerType st = column.GetServerType();
  TObjs* target = st == srvInterBase || st == srvMySQL ? column.TargetObjs() : nullptr;
  if (!target) return out;
  for (TDbObj* o : target->ObjectsOnTable(olTrg, column.TableName))
    if (auto* t = o->As<TTrgData>(); t && t->GetExists() && t->Active && (t->Events & teUpdate))
      out.push_back(t);
  return out;
}

// Firebird switches the triggers off while the update runs and on again
// after it. MySQL can switch no trigger off: they are dropped before the
// update, and the trigger phases create the master's again. Either records
// the column whose rows are rewritten as the cause.
void SwitchTriggers(TCustomSQLExec& exec, const TFldData& column,
                    const std::vector<TTrgData*>& triggers, bool active) {
  TCauseScope cause(&exec, column);
  for (TTrgData* t : triggers) {
    if (t->GetServerType() == srvMySQL) {
      // Triggers left out of the compare would not come back: they stay,
      // and the script says that they fire.
      if (active) continue;
      if (t->GetCompareObjects().Contains(coTrigger))
        t->DropDependDef();
      else
        exec.AddComment(t->MakeComment("WARNING:\r\nThe update below fires trigger " + t->Name + " on " +
                                       t->TableName + ", which the compare leaves out."));
      continue;
    }
    exec.AddStatement("ALTER TRIGGER " + t->QuoteName(t->Name) + (active ? " ACTIVE" : " INACTIVE"),
                      skStatement, t->Name, dboTrigger, saAlter, t->TableName);
  }
}

// Firebird checks every CHECK of a table on each row an update writes, also
// rows that broke a check added after them, and a half-filled row may break
// one that holds only once the update is done. The table's checks go before
// the script updates its rows; the constraint phases add them again after
// the columns (the server does not look at the rows then).
void ReleaseChecksForRowUpdate(const TFldData& column) {
  TObjs* target = column.GetServerType() == srvInterBase ? column.TargetObjs() : nullptr;
  if (!target) return;
  for (TDbObj* o : std::vector<TDbObj*>(target->ObjectsOnTable(olCtr, column.TableName)))
    if (auto* c = o->As<TCtrData>(); c && c->ConstraintType == ctCheck && c->GetExists()) {
      if (!c->GetCompareObjects().Contains(coCheck)) continue;  // a left-out check would not come back
      c->DropDependDef();
    }
}

}  // namespace

namespace {

// Where the ON UPDATE clause a MySQL default text may end in begins (npos
// without one).
size_t OnUpdateAt(const std::string& defaultText) {
  const std::string upper = UpperAscii(defaultText);
  if (upper.rfind("ON UPDATE ", 0) == 0) return 0;
  const size_t at = upper.rfind(" ON UPDATE ");
  return at != std::string::npos && upper.find_first_of("'\"", at) == std::string::npos ? at
                                                                                         : std::string::npos;
}

// MySQL: ", c = c" for each other column of the table that the server may
// stamp ON UPDATE; a column set to its own value keeps it, so the rows an
// update fills keep their time stamps. A column stamps as the target has it
// or, once the script changed or added it, as the master has it: either
// counts, and a column set to itself that stamps nothing loses nothing.
std::string KeptOnUpdateColumns(TFldData& column) {
  if (column.GetServerType() != srvMySQL) return std::string();
  std::string kept;
  std::unordered_set<std::string> seen;
  for (TObjs* side : {column.TargetObjs(), column.MasterObjs()}) {
    TTblData* table = side ? side->FindTable(column.TableName) : nullptr;
    if (!table) continue;
    for (int i = 0; i < table->Fields.Count(); ++i) {
      TFldData* f = table->Fields[i];
      if (!f || !f->GetExists() || SameTextAscii(f->Name, column.Name) || f->DefaultValue.empty() ||
          OnUpdateAt(f->DefaultValue) == std::string::npos || !seen.insert(UpperAscii(f->Name)).second)
        continue;
      const std::string name = f->QuoteName(f->Name);
      kept += ", " + name + " = " + name;
    }
  }
  return kept;
}

}  // namespace

bool FillNullsWithDefault(TCustomSQLExec& exec, TFldData& column, const std::string& defaultClause) {
  // A MySQL default may end in the column's ON UPDATE clause, which is no value.
  std::string defaultText = defaultClause;
  if (const size_t at = OnUpdateAt(defaultText); at != std::string::npos) defaultText.erase(at);
  if (defaultText.empty() || SameTextAscii(defaultText, "NULL")) return false;
  const std::string name = column.QuoteName(column.Name);
  ReleaseChecksForRowUpdate(column);
  const std::vector<TTrgData*> triggers = UpdateTriggersOf(column);
  SwitchTriggers(exec, column, triggers, false);
  exec.AddStatement("UPDATE " + column.GetAlterTableName() + " SET " + name + " = " + defaultText +
                        KeptOnUpdateColumns(column) + " WHERE " + name + " IS NULL",
                    skUpdate, column.Name, dboField, saUpdate, column.TableName);
  switch (column.GetServerType()) {
    case srvInterBase:
      // The table stays in use by the update until it is committed, and
      // Firebird refuses to alter it before.
      exec.AddStatement("COMMIT WORK;", skCommit, std::string(), dboUnknown, saCommit);
      break;
    default:
      break;  // the others commit with the ALTER itself
  }
  SwitchTriggers(exec, column, triggers, true);
  return true;
}

std::string UniqueKeyOver(const TTblData& table, const TFldData& column) {
  if (!column.Objs) return std::string();
  auto holds = [&column](const auto& fields) {
    for (int i = 0; i < fields.Count(); ++i)
      if (SameTextAscii(fields.Names(i), column.Name)) return true;
    return false;
  };
  for (TDbObj* o : column.Objs->ObjectsOnTable(olCtr, table.Name))
    if (auto* c = o->As<TCtrData>(); c && c->IsKey() && holds(c->Fields))
      return c->ConstraintType == ctPrimaryKey ? std::string("the primary key") : "the unique key " + c->Name;
  for (TDbObj* o : column.Objs->ObjectsOnTable(olIdx, table.Name))
    if (auto* i = o->As<TIdxData>(); i && i->Unique && holds(i->Fields)) return "the unique key " + i->Name;
  return std::string();
}

std::string MySQLImplicitValue(const TFldData& f) {
  switch (f.DataType) {
    case dtTinyInt: case dtSmallInt: case dtMediumInt: case dtInteger: case dtBigInt:
    case dtDecimal: case dtNumeric: case dtFloat: case dtDouble: case dtReal: case dtBit:
    case dtYear:
      return "0";
    case dtChar: case dtVarchar: case dtBinary: case dtVarBinary: case dtTinyText: case dtText:
    case dtMediumText: case dtLongText: case dtTinyBlob: case dtBlob: case dtMediumBlob:
    case dtLongBlob: case dtSet:
      return "''";
    case dtEnum:
      return f.Ext().EnumValues.empty() ? std::string() : f.Ext().EnumValues.front();
    case dtDate: return "'0000-00-00'";
    case dtTime: return "'00:00:00'";
    case dtDateTime: case dtTimestamp: return "'0000-00-00 00:00:00'";
    case dtGeometry: case dtPoint: return "POINT(0, 0)";
    default: return std::string();
  }
}

bool CanRewriteSystemTables(const TObjs& target) {
  const TIBServerOptions* opts = target.IBServerOptions.get();
  if (!opts || IsFirebird3OrLater(opts->SQLServerVersion)) return false;
  return opts->IBCompareOptions->AllowDataTypeConversion ||
         opts->IBCompareOptions->ModifySystemTables;
}

bool IsImplicitlyConvertible(const TFldData& master, const TFldData& target) {
  const uint8_t m = master.DataType;
  if (m == target.DataType) return true;
  static const std::initializer_list<uint8_t> kToBinary = {
      dtInteger, dtBigInt, dtTinyInt, dtVarchar, dtChar, dtTimestamp, dtDateTime, dtSmallDateTime,
      dtBinary, dtNumeric, dtDecimal, dtNChar, dtNVarchar, dtSmallInt, dtBit, dtMoney,
      dtSmallMoney, dtVarBinary, dtImage, dtUniqueIdentifier, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToChar = {
      dtInteger, dtBigInt, dtFloat, dtTinyInt, dtReal, dtVarchar, dtChar, dtDateTime,
      dtSmallDateTime, dtNumeric, dtDecimal, dtText, dtNChar, dtNVarchar, dtNText, dtSmallInt,
      dtBit, dtImage, dtUniqueIdentifier, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToNChar = {
      dtInteger, dtBigInt, dtFloat, dtTinyInt, dtReal, dtVarchar, dtChar, dtDateTime,
      dtSmallDateTime, dtNumeric, dtDecimal, dtText, dtNChar, dtNVarchar, dtNText, dtSmallInt,
      dtBit, dtUniqueIdentifier, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToInteger = {
      dtInteger, dtBigInt, dtFloat, dtTinyInt, dtReal, dtVarchar, dtChar, dtTimestamp, dtDateTime,
      dtSmallDateTime, dtBinary, dtNumeric, dtDecimal, dtNChar, dtNVarchar, dtSmallInt, dtBit,
      dtMoney, dtSmallMoney, dtVarBinary, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToFloat = {
      dtInteger, dtBigInt, dtFloat, dtTinyInt, dtReal, dtVarchar, dtChar, dtDateTime,
      dtSmallDateTime, dtBinary, dtNumeric, dtDecimal, dtNChar, dtNVarchar, dtSmallInt, dtBit,
      dtMoney, dtSmallMoney, dtVarBinary, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToMoney = {
      dtInteger, dtBigInt, dtFloat, dtTinyInt, dtReal, dtTimestamp, dtDateTime, dtSmallDateTime,
      dtBinary, dtNumeric, dtDecimal, dtSmallInt, dtBit, dtMoney, dtSmallMoney, dtVarBinary,
      dtSqlVariant};
  static const std::initializer_list<uint8_t> kToTimestamp = {
      dtInteger, dtBigInt, dtTinyInt, dtVarchar, dtChar, dtTimestamp, dtDateTime, dtSmallDateTime,
      dtBinary, dtNumeric, dtDecimal, dtSmallInt, dtBit, dtMoney, dtSmallMoney, dtVarBinary,
      dtImage};
  static const std::initializer_list<uint8_t> kToDateTime = {
      dtVarchar, dtChar, dtDateTime, dtSmallDateTime, dtNChar, dtNVarchar, dtSqlVariant};
  static const std::initializer_list<uint8_t> kToUniqueIdentifier = {
      dtVarchar, dtChar, dtBinary, dtNChar, dtNVarchar, dtVarBinary, dtSqlVariant};
  switch (target.DataType) {
    case dtBinary: case dtVarBinary: return IsOneOf(m, kToBinary);
    case dtVarchar: case dtChar: return IsOneOf(m, kToChar);
    case dtNChar: case dtNVarchar: return IsOneOf(m, kToNChar);
    case dtInteger: case dtBigInt: case dtTinyInt: case dtNumeric: case dtDecimal: case dtSmallInt:
    case dtBit:
      return IsOneOf(m, kToInteger);
    case dtFloat: case dtReal: return IsOneOf(m, kToFloat);
    case dtMoney: case dtSmallMoney: return IsOneOf(m, kToMoney);
    case dtTimestamp: return IsOneOf(m, kToTimestamp);
    case dtDateTime: case dtSmallDateTime: return IsOneOf(m, kToDateTime);
    case dtText: return IsOneOf(m, {dtVarchar, dtChar, dtNText});
    case dtNText: return IsOneOf(m, {dtText, dtNChar, dtNVarchar});
    case dtImage: return IsOneOf(m, {dtTimestamp, dtBinary, dtVarBinary});
    case dtUniqueIdentifier: return IsOneOf(m, kToUniqueIdentifier);
    default: return false;
  }
}

namespace {

// ---------------------------------------------------------------------------
// One column pair being altered: the statements, notes and comments it
// writes, and the dialect routines.

bool TableCharsetMovesColumn(const TTblData& m, const TTblData& t, const TFldData& f);

// Whether the target column `t` went with its table's versioning and the
// master's `m` came with the new one (AlterTables): one of them is a ROW
// START or ROW END column.
bool RemadeWithVersioning(const TFldData& m, TFldData& t) {
  return (m.Ext().RowPeriod != rpNone || t.Ext().RowPeriod != rpNone) && (t.MasterDefinitionWritten || !t.GetExists());
}

// MySQL: what refuses a change of the target column `t` of table `tt` to
// the master's `m` goes first; the later phases make it again once the
// columns changed. InnoDB refuses to change the type, character set or
// collation of a column a foreign key uses or references (errors 1832,
// 1833), also one the column takes from its table's new default; a FULLTEXT
// index holds columns of one character set and collation, and the server
// refuses to change one of several (error 1283).
void DropWhatBlocksRetype(TTblData& mt, TTblData& tt, TFldData& m, TFldData& t) {
  const bool tableCharset = TableCharsetMovesColumn(mt, tt, m);
  const bool retyped = m.GetTypeText() != t.GetTypeText() || tableCharset;
  const bool charset = m.HasMySQLCharset() && (!SameTextAscii(m.CharacterSet, t.CharacterSet) ||
                                               !SameTextAscii(m.Collation, t.Collation) || tableCharset);
  if (!retyped && !charset) return;
  TCauseScope cause(t.GetSQLExec(), t);
  for (size_t i = 0; i < t.UseInList.size(); ++i) {
    TDbObj* u = t.UseInList[i]->Obj;
    if (auto* fk = u ? u->As<TCtrData>() : nullptr; fk && fk->ConstraintType == ctForeignKey && retyped)
      fk->DropDependDef();
    else if (auto* idx = u ? u->As<TIdxData>() : nullptr;
             idx && idx->Fulltext && idx->Fields.Count() > 1 && idx->GetExists() && charset)
      idx->DropDependDef();
  }
}

class TColumnAlter;

// InterBase/Firebird: the type changes of one table's columns, written
// together. Each committed statement that changes a table's layout (a
// column added, dropped or retyped) gives the table a new record format, of
// which Firebird keeps 255; one transaction makes one, whatever it changes.
// So the columns retyped in place and the temporary columns of the columns
// copied are altered and added in one transaction, the rows of all copies
// are copied and committed, and every old column goes and leaves its name
// to its copy in another: a table gets two formats however many columns
// change their type.
class TLayoutBatch {
 public:
  explicit TLayoutBatch(TCustomSQLExec& exec) : Exec(exec) {}
  // The number from which the temporary names "ZELTEMP<n>" ("ZELTEMP" for
  // 0) may be free: those before it are the batch's own or the table's
  // columns. A name search goes on from there, and not from the first name
  // for every column of a wide table.
  int FirstFreeTemporary = 0;
  // Takes a column whose type change is prepared; a copy that cannot share
  // the transactions of others is written at once.
  void Keep(std::unique_ptr<TColumnAlter> alter);
  // Writes the changes kept so far; returns whether a comment was written.
  bool Flush();

 private:
  TCustomSQLExec& Exec;
  std::vector<std::unique_ptr<TColumnAlter>> Pending;
};

class TColumnAlter {
 public:
  // `batch` takes the type changes that give the table a new format: the
  // caller hands a column whose change is pending over to it.
  TColumnAlter(TCompareContext& ctx, TTblData& mt, TTblData& tt, TFldData& m, TFldData& t,
               TLayoutBatch* batch)
      : Ctx(ctx), Exec(ctx.Exec), MT(mt), TT(tt), M(m), T(t),
        Table(m.GetAlterTableName()), Column(m.QuoteName(m.Name)), Batch(batch) {}

  void Run();
  // InterBase/Firebird: the target column takes the master's definition,
  // its character set and collation included, through a temporary column.
  void RetypeKeepingRows() {
    DefinitionCharset = true;
    CopyThroughTemporaryColumn(CompareTypes(M, T) < 0);
  }
  bool WroteComment() const { return CommentWritten; }
  // The column's type changes by statements still to be written: its
  // ALTER COLUMN ... TYPE, or its copy through a temporary column, and what
  // follows. ChangeLayout, CopyRows, SwapColumns and FinishLayout write them
  // in this order, each in turn for every column of a batch.
  bool LayoutPending() const { return PendingLayout; }
  // The copy takes the NOT NULL of its domain off and back on, and cannot
  // share its transactions with other copies.
  bool CopiesAlone() const { return DomainRelaxed; }
  TFldData& TargetColumn() { return T; }
  // The pending change goes through a temporary column.
  bool Copies() const { return PendingLayout && InPlaceType.empty(); }
  void ChangeLayout();
  void CopyRows();
  void SwapColumns();
  void FinishLayout();
  // The target's column was replaced by the master's (which then carries its
  // own description).
  bool Replaced() const { return ColumnReplaced; }

 private:
  // Statements of the column: action alter, kind dboField, parent the table.
  TStatement* Emit(const std::string& sql, uint8_t action = saAlter,
                   TStatementKind kind = skStatement) {
    TStatement* s = Exec.AddStatement(sql, kind, M.Name, dboField, action, MT.Name);
    if (s && !Risk.empty()) s->DataRisk = Risk;
    RestOnDomain(s, M.DomainName);
    return s;
  }
  // A column moved onto a domain needs the domain as the master has it: a
  // kept-back re-creation of the domain keeps the column's change back too.
  void RestOnDomain(TStatement* s, const std::string& domain) {
    if (s && M.IsDomainTyped()) s->RestsOn.push_back(TObjRef{domain, std::string(), dboDomain});
  }
  // A statement on a domain the column is moved onto, with the column's risk.
  void EmitDomainStatement(const std::string& domain, const std::string& sql) {
    TStatement* s = Exec.AddStatement(sql, skStatement, domain, dboDomain, saAlter, std::string());
    if (s && !Risk.empty()) s->DataRisk = Risk;
    RestOnDomain(s, M.DomainName);
  }
  void Comment(const std::string& text) {
    Exec.AddComment(M.MakeComment(text));
    CommentWritten = true;
  }
  void Note(const std::string& label, const std::string& sql) {
    if (Ctx.ChangeNotes)
      Ctx.ChangeNotes->push_back(label + MT.Name + "(" + M.Name + ")/\r\n" + sql);
  }
  // What uses the target column goes first; the later phases create it again.
  void DropDependents() {
    TCauseScope cause(&Exec, T);
    T.DropDependents();
  }
  std::string OldType() { return T.GetTypeText(); }
  std::string NewType() { return M.GetTypeText(); }
  std::string ConversionRisk() {
    return ConversionRiskText(MT.Name, M.Name, OldType(), NewType());
  }
  // The default the master column has: its own, else its domain's.
  std::string MasterDefaultText() {
    return !M.DefaultValue.empty() ? M.GetDefaultText() : TypeBase(M).GetDefaultText();
  }
  std::string NotNullRisk() {
    return "it makes " + MT.Name + "." + M.Name + " NOT NULL, which fails while rows hold NULL";
  }
  // MySQL: another column of the target table has AUTO_INCREMENT, which the
  // master takes from it.
  bool OtherAutoIncrementLeaves() {
    for (int i = 0; i < TT.Fields.Count(); ++i) {
      TFldData* other = TT.Fields[i];
      if (other && other != &T && other->AutoIncrement) return true;
    }
    return false;
  }

  // InterBase/Firebird
  TIBServerOptions& IBOptions() { return *Ctx.Target.IBServerOptions; }
  TIBSQLServerVersionType Version() { return IBOptions().SQLServerVersion; }
  bool AllowConversion() { return IBOptions().IBCompareOptions->AllowDataTypeConversion; }
  bool CharsetsCompared() { return IBOptions().IBCompareOptions->FldCharsetCompare; }
  void RunInterBase();
  // What changes of a column after its type: identity, nullability, default.
  void AlterAfterType();
  void RecreateComputed();
  bool ChangeTypeInterBase();
  bool AlterableInPlace();
  // Whether the column must be built anew for its identity: it becomes or
  // stops being one, or (Firebird 3) its START WITH changes, which the server
  // keeps in the identity's generator and RESTART WITH does not change.
  bool IdentityNeedsRebuild();
  void CopyThroughTemporaryColumn(bool risky);
  void RewriteTypeInSystemTables();
  void RewriteCharsetInSystemTables();
  void RewriteCollationInSystemTables();
  void AlterNullabilityInterBase();
  // SET NOT NULL, after the rows holding NULL took the master's default;
  // returns the ALTER statement.
  std::string SetNotNullInterBase();
  void AlterIdentityOptions();
  void AlterDefaultInterBase();
  std::string FieldSourceWhere();
  std::string TemporaryColumnName();

  // Other dialects
  void RunOracle();
  void RunMSSQL();
  void RunMySQL();
  void RunPostgreSQL();
  void RunASA();
  void RunASE();

  TCompareContext& Ctx;
  TCustomSQLExec& Exec;
  TTblData& MT;
  TTblData& TT;
  TFldData& M;
  TFldData& T;
  const std::string Table;
  const std::string Column;
  std::string Risk;  // DataRisk of the statements being written
  bool CommentWritten = false;
  bool ColumnReplaced = false;
  // The temporary column takes the master's character set and collation even
  // where they are not compared: the column goes over to a domain of them.
  bool DefinitionCharset = false;
  TLayoutBatch* Batch;
  // A type change prepared and not yet written: the ALTER COLUMN ... TYPE
  // of a change in place; or the temporary column's definition and quoted
  // name, the value its rows take, and what follows the swap of names.
  bool PendingLayout = false;
  std::string InPlaceType;
  std::string TemporaryDefinition;
  std::string TemporaryQuoted;
  std::string CopySource;
  bool NotNullAfter = false;
  bool DomainAfter = false;
  bool DomainRelaxed = false;
};

void TColumnAlter::Run() {
  switch (Ctx.Target.ServerType) {
    case srvInterBase: RunInterBase(); break;
    case srvOracle: RunOracle(); break;
    case srvMSSQL: RunMSSQL(); break;
    case srvMySQL: RunMySQL(); break;
    case srvPostgreSQL: RunPostgreSQL(); break;
    case srvASA: RunASA(); break;
    case srvASE: RunASE(); break;
    default: break;  // DB2 columns are not altered
  }
}

// ---- InterBase/Firebird ---------------------------------------------------

void TColumnAlter::RunInterBase() {
  if (M.IsComputed() || T.IsComputed()) {
    if (M.IsComputed() != T.IsComputed() || M.Body != T.Body || NewType() != OldType())
      RecreateComputed();
    return;
  }
  const bool rebuilt = ChangeTypeInterBase();
  if (rebuilt) return;  // the new column carries the whole master definition
  // The rest of the column follows its type change (FinishLayout).
  if (!PendingLayout) AlterAfterType();
}

void TColumnAlter::AlterAfterType() {
  AlterIdentityOptions();
  AlterNullabilityInterBase();
  AlterDefaultInterBase();
}

// A computed column cannot be retyped and its expression may now read other
// columns: the target's column goes (with what uses it) and the master's is
// added again. It holds no data of its own.
void TColumnAlter::RecreateComputed() {
  Comment("Alter Field (Computed)...");
  // A computed column of the master that this run has added already and
  // that reads this one goes first and comes back after it: the server drops
  // no column another one reads.
  std::vector<TFldData*> readers;
  for (const auto& r : M.UseInList)
    if (auto* col = r->Obj ? r->Obj->As<TFldData>() : nullptr;
        col && col != &M && col->IsComputed() && col->GetExists() && !col->Pair)
      readers.push_back(col);
  for (TFldData* col : readers) col->DropDependDef();
  // A stored column that becomes computed loses its rows: its drop and the
  // new column carry that risk together, so that --safe keeps both back.
  const std::string risk = T.IsComputed() ? std::string()
                                          : "it drops column " + MT.Name + "." + M.Name +
                                                " and its data to add it again as a computed column";
  const size_t first = Exec.Statements.size();
  T.DropDependDef();
  ForgetUses(T);
  M.SetExists(false);
  M.CreateDependDef();
  if (!risk.empty())
    for (size_t i = first; i < Exec.Statements.size(); ++i) {
      TStatement& st = *Exec.Statements[i];
      const bool own = st.ObjType == dboField && st.ObjName == M.Name && st.ParentName == MT.Name;
      if (own && st.Kind != skComment) st.DataRisk = risk;
    }
  for (TFldData* col : readers) col->CreateDependDef();
  MT.SetChanged(true);
  ColumnReplaced = true;
}

// Whether Firebird's ALTER COLUMN ... TYPE takes the change: a type change
// it takes, of strings only within the same character set and collation.
bool TColumnAlter::IdentityNeedsRebuild() {
  if (M.Ext().Identity != T.Ext().Identity) return true;
  return M.Ext().Identity && M.Ext().IdentitySeed != T.Ext().IdentitySeed && Version() == st_Firebird_30;
}

bool TColumnAlter::AlterableInPlace() {
  TFldData& mb = TypeBase(M);
  TFldData& tb = TypeBase(T);
  if (IdentityNeedsRebuild() || !IsTypeAlterableInPlace(mb, tb)) return false;
  return InfoOf(mb).Family != TFamily::String ||
         (mb.GetCharacterSet() == tb.GetCharacterSet() && mb.Collation == tb.Collation);
}

// Returns true when the column was rebuilt with the whole master definition.
bool TColumnAlter::ChangeTypeInterBase() {
  const bool typeDiffers = NewType() != OldType();
  const bool charsetDiffers = CharsetsCompared() && M.IsCharacterType() &&
                              M.GetCharacterSet() != T.GetCharacterSet();
  const bool collationDiffers =
      CharsetsCompared() && M.IsCharacterType() && M.Collation != T.Collation;
  const bool identityDiffers = IdentityNeedsRebuild();
  if (!typeDiffers && !charsetDiffers && !collationDiffers && !identityDiffers) return false;
  // A domain the column moves to is created first when it is new.
  if (M.IsDomainTyped()) M.CreateDependencies();

  const bool systemTables = CanRewriteSystemTables(Ctx.Target);
  const std::string alterType =
      "ALTER TABLE " + Table + " ALTER COLUMN " + Column + " TYPE " + NewType();
  const int cmp = CompareTypes(M, T);

  if (!typeDiffers && !identityDiffers && systemTables) {
    // Only the character set or collation: the system tables take them.
    if (charsetDiffers) {
      DropDependents();
      RewriteCharsetInSystemTables();
    }
    if (collationDiffers) RewriteCollationInSystemTables();
    return false;
  }

  TFldData& mb = TypeBase(M);
  TFldData& tb = TypeBase(T);
  const bool arrays = !mb.Ext().Dimensions.empty() || !tb.Ext().Dimensions.empty();
  if (arrays) {
    if (systemTables && AllowConversion() && mb.Ext().Dimensions.size() == tb.Ext().Dimensions.size()) {
      RewriteTypeInSystemTables();
    } else if (!IsOldInterBase(Version()) && ArrayCopyKeepsValues(M, T)) {
      CopyThroughTemporaryColumn(false);
      return true;
    } else {
      // No statement converts an array's values: the column stays as it is.
      Comment("WARNING:\r\nArray column " + MT.Name + "." + M.Name + " is not changed from " +
              OldType() + " to " + NewType() +
              ": the server converts no array (a copied array keeps its old bounds and element "
              "type), and re-creating the column would lose its values:\r\n" + alterType);
    }
    return false;
  }

  if (IsOldInterBase(Version())) {
    // Neither ALTER COLUMN TYPE nor renaming a column exist here.
    if (systemTables) {
      if (cmp < 0) Risk = ConversionRisk();
      RewriteTypeInSystemTables();
      Risk.clear();
    } else {
      Comment("WARNING:\r\nCannot perform safe conversion of " + MT.Name + "." + M.Name +
              " datatype from " + OldType() + " to " + NewType());
    }
    return false;
  }

  if (systemTables && AllowConversion() && cmp < 0) {
    // The user asked for the system tables to take conversions the server
    // refuses.
    Risk = ConversionRisk();
    RewriteTypeInSystemTables();
    Risk.clear();
    return false;
  }

  if (AlterableInPlace()) {
    if (mb.DataType == tb.DataType && IsOneOf(mb.DataType, {dtChar, dtVarchar, dtCString}) &&
        mb.Length != tb.Length)
      Comment("Alter Field (Length): from " + std::to_string(tb.Length) + " to " +
              std::to_string(mb.Length) + "...");
    DropDependents();
    InPlaceType = alterType;
    if (!M.IsDomainTyped() && !M.CharacterSet.empty()) InPlaceType += " CHARACTER SET " + M.CharacterSet;
    PendingLayout = true;
    Note("DataType conversion: " + OldType() + " -> " + NewType() + " /", InPlaceType);
    return false;
  }

  CopyThroughTemporaryColumn(cmp < 0);
  return true;
}

std::string TColumnAlter::TemporaryColumnName() {
  auto named = [](int n) { return n == 0 ? std::string("ZELTEMP") : "ZELTEMP" + std::to_string(n); };
  int n = Batch ? Batch->FirstFreeTemporary : 0;
  while (MT.FindField(named(n)) || TT.FindField(named(n))) ++n;
  if (Batch) Batch->FirstFreeTemporary = n + 1;
  return named(n);
}

// The server cannot change the type in place: the master's column is added
// under a temporary name, the rows are copied over with a cast, the old
// column goes and the new one takes its name. The column order is restored
// with the table's other moved columns. This writes what comes before the
// copy (the comment, the drops of what uses the column); the copy itself is
// written with the table's other copies (TLayoutBatch).
void TColumnAlter::CopyThroughTemporaryColumn(bool risky) {
  const std::string tmpName = TemporaryColumnName();
  TFldData tmp(M.Objs, M.Owner);
  tmp.Assign(M);
  tmp.SetName(tmpName);
  tmp.TableName = M.TableName;
  // On Firebird 3 the new column gets its NOT NULL once it holds the rows.
  NotNullAfter = !M.Nullable && !M.Ext().Identity && IsFirebird3OrLater(Version());
  if (NotNullAfter) tmp.Nullable = true;
  // A column of a NOT NULL domain cannot be added either while the table
  // holds rows: the new column takes the domain's type alone, and the domain
  // once it holds the rows. Not a blob or array column, which the server
  // retypes in no way: the domain itself drops its NOT NULL while such a
  // column is copied onto it, and gets it back once the rows holding NULL
  // took the default (a NOT NULL domain the domain phases re-create is
  // nullable until its columns came back, and reads so here).
  TFldData& domainBase = TypeBase(M);
  const bool notNullDomain = M.IsDomainTyped() && &domainBase != &M && !domainBase.Nullable &&
                             IsFirebird3OrLater(Version());
  const bool copiedOntoDomain = domainBase.DataType == dtBlob || !domainBase.Ext().Dimensions.empty();
  DomainAfter = notNullDomain && !copiedOntoDomain;
  DomainRelaxed = notNullDomain && copiedOntoDomain;
  if (DomainAfter) {
    const TRareString collation = M.Collation;
    tmp.AssignType(domainBase);
    tmp.DomainName.clear();
    if (!collation.empty()) tmp.Collation = collation;
  }
  // The new column keeps the character set and collation it is to have:
  // the master's when they are compared, the target's own otherwise.
  if (!DefinitionCharset && !CharsetsCompared() && T.IsCharacterType() && M.IsCharacterType() &&
      !M.IsDomainTyped()) {
    tmp.CharacterSet = T.CharacterSet;
    tmp.Collation = T.Collation;
  }
  {
    TFlagScope withCharsets(IBOptions().IBCompareOptions->FldCharsetCompare);
    TemporaryDefinition = tmp.GetCreateSQL();
  }
  TemporaryQuoted = M.QuoteName(tmpName);

  // Text in another character set may hold characters the new one lacks;
  // only Unicode takes them all.
  const std::string oldCharset = T.GetCharacterSet();
  const std::string newCharset = tmp.GetCharacterSet();
  if (oldCharset != newCharset && newCharset != "UTF8" && newCharset != "UNICODE_FSS" &&
      !oldCharset.empty() && oldCharset != "NONE" && oldCharset != "OCTETS")
    risky = true;
  auto described = [](TFldData& f, const std::string& charset) {
    std::string s = f.GetTypeText();
    if (!charset.empty() && !f.IsDomainTyped()) s += " CHARACTER SET " + charset;
    if (!f.Collation.empty() && !f.IsDomainTyped()) s += " COLLATE " + f.Collation;
    if (f.Ext().Identity) s += " IDENTITY";
    if (f.Ext().Identity && f.Ext().IdentitySeed != 0) s += " (START WITH " + std::to_string(f.Ext().IdentitySeed) + ")";
    return s;
  };
  const std::string from = described(T, oldCharset);
  const std::string to = described(tmp, newCharset);
  if (M.Ext().Identity) {
    // Every row needs a value the moment the identity column is added.
    Comment("WARNING:\r\nFirebird adds the identity column " + MT.Name + "." + M.Name +
            " only to a table without rows");
    Risk = "it makes " + MT.Name + "." + M.Name +
           " an identity column, which fails while the table holds rows";
  } else if (risky) {
    Comment("WARNING:\r\nCannot perform safe conversion of " + MT.Name + "." + M.Name +
            " datatype from " + from + " to " + to +
            "\r\nThe rows are copied through a cast: values that do not fit stop the update, and "
            "fractions, times of day or digits the new type keeps fewer of are rounded or cut.");
    Risk = ConversionRiskText(MT.Name, M.Name, from, to);
  } else {
    Comment("Alter Field (Type): " + MT.Name + "." + M.Name + " from " + from + " to " + to +
            " through a temporary column...");
  }
  DropDependents();

  if (DomainRelaxed) {
    // Without a default for its rows holding NULL the domain may not get its
    // NOT NULL back: --safe holds back the whole move, which leaves the
    // column and the domain as they are.
    const std::string def = MasterDefaultText();
    if (Risk.empty() && (def.empty() || SameTextAscii(def, "NULL"))) Risk = NotNullRisk();
    EmitDomainStatement(M.DomainName, "ALTER DOMAIN " + M.QuoteName(M.DomainName) + " DROP NOT NULL");
  }
  CopySource = CopiedValue(Column, TypeBase(T), TypeBase(M));
  if (CopySource.empty()) {
    CopySource = Column;
    // An array is copied as it is: there is no cast of an array.
    if (!M.IsDomainTyped() && M.Ext().Dimensions.empty()) {
      std::string type = NewType();
      if (!tmp.CharacterSet.empty()) type += " CHARACTER SET " + tmp.CharacterSet;
      CopySource = "CAST(" + Column + " AS " + type + ")";
    }
  }
  PendingLayout = true;
  ColumnReplaced = true;
}

void TColumnAlter::ChangeLayout() {
  if (!InPlaceType.empty())
    Emit(InPlaceType);
  else
    Emit("ALTER TABLE " + Table + " ADD " + TemporaryDefinition);
}

void TColumnAlter::CopyRows() {
  if (!InPlaceType.empty()) return;
  Emit("UPDATE " + Table + " SET " + TemporaryQuoted + " = " + CopySource, saUpdate, skUpdate);
}

void TColumnAlter::SwapColumns() {
  if (!InPlaceType.empty()) return;
  // The rows are kept in the new column, so dropping the old one loses nothing.
  Emit("ALTER TABLE " + Table + " DROP " + Column);
  T.ForgetColumnGrants();
  Emit("ALTER TABLE " + Table + " ALTER COLUMN " + TemporaryQuoted + " TO " + Column);
}

void TColumnAlter::FinishLayout() {
  PendingLayout = false;
  if (!InPlaceType.empty()) {
    AlterAfterType();
    return;
  }
  if (DomainAfter) {
    // Rows holding NULL take the master's default, or the domain refuses them.
    if (!FillNullsWithDefault(Exec, M, MasterDefaultText()) && Risk.empty()) Risk = NotNullRisk();
    Emit("ALTER TABLE " + Table + " ALTER COLUMN " + Column + " TYPE " + M.QuoteName(M.DomainName));
  }
  if (DomainRelaxed) {
    // The server checks every column of the domain for NULL: this one's rows
    // holding NULL take the master's default first.
    if (!FillNullsWithDefault(Exec, M, MasterDefaultText()) && Risk.empty()) Risk = NotNullRisk();
    EmitDomainStatement(M.DomainName, "ALTER DOMAIN " + M.QuoteName(M.DomainName) + " SET NOT NULL");
  }
  if (NotNullAfter) SetNotNullInterBase();
  Note("DataType conversion: " + OldType() + " -> " + NewType() + " /",
       "UPDATE " + Table + " SET " + TemporaryQuoted + " = " + CopySource);
  Risk.clear();
  MT.SetChanged(true);
  // The description went with the old column.
  if (MT.Objs && MT.Objs->CompareObjects.Contains(coDescription) && !M.Description.empty())
    Exec.AddDescription(&M);
}

void TLayoutBatch::Keep(std::unique_ptr<TColumnAlter> alter) {
  // A copy onto a NOT NULL domain takes the domain's NOT NULL off and puts
  // it back around its own rows, which the other copies of the domain would
  // not yet hold: it is written alone.
  if (alter->CopiesAlone()) {
    TLayoutBatch alone(Exec);
    alone.Pending.push_back(std::move(alter));
    alone.Flush();
    return;
  }
  Pending.push_back(std::move(alter));
}

bool TLayoutBatch::Flush() {
  if (Pending.empty()) return false;
  std::vector<TColumnAlter*> copies;
  for (auto& a : Pending)
    if (a->Copies()) copies.push_back(a.get());
  auto commit = [&] {
    Exec.AddStatement("COMMIT WORK;", skCommit, std::string(), dboUnknown, saCommit);
  };
  // A transaction is opened only for several changes: a single one makes a
  // single new format anyway. It starts after a commit: the DDL committed
  // on its own since the running transaction began changed the rows of the
  // system tables that this one is to change, and the server would see a
  // conflicting update.
  auto begin = [&](size_t changes) {
    if (changes <= 1) return;
    if (Exec.Count() == 0 || Exec.GetStatement(Exec.Count() - 1)->Kind != skCommit) commit();
    Exec.AddStatement("SET AUTODDL OFF", skSet);
  };
  auto end = [&](size_t changes) {
    if (changes <= 1) return;
    commit();
    Exec.AddStatement("SET AUTODDL ON", skSet);
  };
  begin(Pending.size());
  for (auto& a : Pending) a->ChangeLayout();
  end(Pending.size());
  if (!copies.empty()) {
    TFldData& column = copies.front()->TargetColumn();
    ReleaseChecksForRowUpdate(column);
    const std::vector<TTrgData*> triggers = UpdateTriggersOf(column);
    SwitchTriggers(Exec, column, triggers, false);
    for (TColumnAlter* a : copies) a->CopyRows();
    // The copied rows are committed: the table is in use until then, and the
    // server refuses to drop the old columns.
    commit();
    SwitchTriggers(Exec, column, triggers, true);
    begin(copies.size());
    for (TColumnAlter* a : copies) a->SwapColumns();
    end(copies.size());
  }
  bool comments = false;
  for (auto& a : Pending) {
    a->FinishLayout();
    comments = comments || a->WroteComment();
  }
  Pending.clear();
  FirstFreeTemporary = 0;
  return comments;
}

std::string TColumnAlter::FieldSourceWhere() {
  return "  WHERE RDB$FIELD_NAME=(SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS\r\n"
         "  WHERE RDB$RELATION_NAME=" + Lit(MT.Name) + " AND  RDB$FIELD_NAME=" + Lit(M.Name) + ")";
}

void TColumnAlter::RewriteTypeInSystemTables() {
  const std::string where = "\r\nWHERE RDB$FIELD_NAME = " + Lit(M.Name) +
                            " AND RDB$RELATION_NAME = " + Lit(MT.Name);
  if (!M.IsDomainTyped() && T.IsDomainTyped()) {
    // The column leaves its domain: it takes the field of a temporary column
    // of the new type.
    TFldData tmp(M.Objs, M.Owner);
    tmp.Assign(M);
    tmp.SetName("ZELTEMP");
    tmp.TableName = M.TableName;
    tmp.Nullable = true;
    DropDependents();
    Emit("Alter Table " + Table + " ADD " + tmp.GetCreateSQL());
    const std::string sql =
        "Update Rdb$Relation_Fields Set Rdb$Field_Source=\r\n"
        "(Select R.Rdb$Field_Source from Rdb$Relation_Fields R\r\n"
        "where R.Rdb$Relation_Name = " + Lit(MT.Name) + " and R.Rdb$Field_Name = 'ZELTEMP')" +
        where;
    Emit(sql);
    Emit("Alter Table " + Table + " DROP ZELTEMP");
    Note("Domain > SimpleType conversion /", sql);
    return;
  }
  if (M.IsDomainTyped()) {
    DropDependents();
    const std::string sql =
        "Update rdb$Relation_Fields set Rdb$Field_Source = " + Lit(M.DomainName) + where;
    Emit(sql);
    Note(T.IsDomainTyped() ? "DataType conversion: replace DOMAIN /" : "SimpleType > Domain conversion /",
         sql);
    return;
  }

  DropDependents();
  Comment("Alter Field: " + MT.Name + "." + M.Name + ": (" + OldType() + " -> " + NewType() + ")");
  const std::string fw = "\r\n" + FieldSourceWhere();
  const std::string label = "DataType conversion: " + OldType() + " -> " + NewType() + " /";
  auto update = [&](const std::string& set) {
    const std::string sql = "UPDATE RDB$FIELDS SET " + set + fw;
    Emit(sql);
    Note(label, sql);
  };
  const TIBServerOptions& opts = IBOptions();
  switch (M.DataType) {
    case dtDoublePrecision: update("RDB$FIELD_LENGTH=8, RDB$FIELD_TYPE=27"); break;
    case dtFloat: update("RDB$FIELD_LENGTH=4, RDB$FIELD_TYPE=10"); break;
    case dtBigInt: update("RDB$FIELD_LENGTH=8, RDB$FIELD_TYPE=16"); break;
    case dtInteger: update("RDB$FIELD_LENGTH=4, RDB$FIELD_TYPE=8"); break;
    case dtSmallInt: update("RDB$FIELD_LENGTH=2, RDB$FIELD_TYPE=7"); break;
    case dtVarchar:
    case dtChar: {
      const std::string n = std::to_string(M.Length);
      update("RDB$FIELD_LENGTH=" + std::to_string(M.ByteLength > 0 ? M.ByteLength : M.Length) +
             ", RDB$CHARACTER_LENGTH=" + n +
             ", RDB$FIELD_TYPE=" + (M.DataType == dtVarchar ? "37" : "14"));
      break;
    }
    case dtBlob:
      update("RDB$FIELD_LENGTH=8, RDB$FIELD_TYPE=261, RDB$FIELD_SUB_TYPE = " +
             std::to_string(M.SubType));
      break;
    case dtDate: update(opts.SQLDialect == 1 ? "RDB$FIELD_TYPE=35" : "RDB$FIELD_TYPE=12"); break;
    case dtTime: update("RDB$FIELD_TYPE=13"); break;
    case dtTimestamp: update("RDB$FIELD_TYPE=35"); break;
    case dtNumeric:
    case dtDecimal: {
      const int p = M.Precision;
      std::string set;
      if (p <= 4)
        set = "RDB$FIELD_TYPE=7, RDB$FIELD_LENGTH=2";
      else if (p <= 9)
        set = "RDB$FIELD_TYPE=8, RDB$FIELD_LENGTH=4";
      else if (opts.SupportsInt64())
        set = "RDB$FIELD_TYPE=16, RDB$FIELD_LENGTH=8";
      else
        set = "RDB$FIELD_TYPE=27, RDB$FIELD_LENGTH=8";
      set += std::string(", RDB$FIELD_SUB_TYPE=") + (M.DataType == dtNumeric ? "1" : "2");
      update(set);
      if (M.Scale != T.Scale || T.DataType != M.DataType)
        update("RDB$FIELD_SCALE = " + std::to_string(-M.Scale));
      if (M.Precision != T.Precision || T.DataType != M.DataType)
        update("RDB$FIELD_PRECISION = " + std::to_string(M.Precision));
      break;
    }
    default:
      Comment("DataType conversion not supported: \r\n" + std::string("ALTER TABLE ") + Table +
              " ALTER COLUMN " + Column + " TYPE " + NewType());
      return;
  }
  if (M.Ext().Dimensions.size() == T.Ext().Dimensions.size()) {
    for (size_t i = 0; i < M.Ext().Dimensions.size(); ++i) {
      if (M.Ext().Dimensions[i] == T.Ext().Dimensions[i]) continue;
      const std::string sql =
          "update rdb$field_dimensions set rdb$lower_bound = " +
          std::to_string(M.Ext().Dimensions[i].Lower) + ", rdb$upper_bound = " +
          std::to_string(M.Ext().Dimensions[i].Upper) + fw + "\r\nand rdb$dimension = " +
          std::to_string(i);
      Emit(sql);
      Note(label, sql);
    }
  } else {
    Comment("Array conversion - not supported: " + MT.Name + "(" + M.Name + ")");
  }
}

void TColumnAlter::RewriteCharsetInSystemTables() {
  const std::string cs = M.GetCharacterSet();
  std::string set;
  if (cs.empty() || cs == "NONE")
    set = "NULL";
  else
    set = "(SELECT RDB$CHARACTER_SET_ID FROM RDB$CHARACTER_SETS WHERE RDB$CHARACTER_SET_NAME = " +
          Lit(cs) + ")";
  const std::string sql = "UPDATE RDB$FIELDS SET RDB$CHARACTER_SET_ID = " + set + "\r\n" +
                          FieldSourceWhere();
  Emit(sql);
  Note("DataType conversion: Charset difference /", sql);
}

void TColumnAlter::RewriteCollationInSystemTables() {
  std::string sql;
  if (!M.Collation.empty()) {
    sql = "UPDATE RDB$RELATION_FIELDS SET RDB$Collation_ID =\r\n"
          "(Select C.Rdb$Collation_ID from Rdb$Collations C\r\n"
          "where C.Rdb$Collation_Name=" + Lit(M.Collation) +
          "\r\n and C.Rdb$Character_Set_ID = (select Rdb$Character_Set_ID from Rdb$character_Sets "
          "where Rdb$character_set_name = " + Lit(M.GetCharacterSet()) + "))\r\n"
          "  WHERE RDB$FIELD_NAME=" + Lit(M.Name) + " AND RDB$RELATION_NAME=" + Lit(MT.Name);
    Emit(sql);
    Note("DataType conversion: Collation difference (replace) /", sql);
  } else {
    sql = "UPDATE RDB$RELATION_FIELDS SET RDB$Collation_ID = Null\r\n"
          "  WHERE RDB$FIELD_NAME=" + Lit(M.Name) + " AND RDB$RELATION_NAME=" + Lit(MT.Name);
    Emit(sql);
    Note("DataType conversion: Collation difference (clear) /", sql);
  }
}

// The options of an identity column are fixed at its creation; a new start
// value is set by restarting it, which keeps the rows.
void TColumnAlter::AlterIdentityOptions() {
  if (!M.Ext().Identity || !T.Ext().Identity || !IsFirebird3OrLater(Version())) return;
  // Firebird 3 rebuilds the column for a new start (IdentityNeedsRebuild).
  if (M.Ext().IdentitySeed != T.Ext().IdentitySeed && Version() != st_Firebird_30)
    Emit("ALTER TABLE " + Table + " ALTER COLUMN " + Column + " RESTART WITH " +
         std::to_string(M.Ext().IdentitySeed));
  if (Version() == st_Firebird_40 && M.Ext().IdentityIncrement != T.Ext().IdentityIncrement)
    Emit("ALTER TABLE " + Table + " ALTER COLUMN " + Column + " SET INCREMENT BY " +
         std::to_string(M.Ext().IdentityIncrement == 0 ? 1 : M.Ext().IdentityIncrement));
}

void TColumnAlter::AlterNullabilityInterBase() {
  // An identity column is NOT NULL by its nature.
  if (M.Nullable == T.Nullable || M.Ext().Identity || T.Ext().Identity) return;
  Comment("Alter Field (Null / Not Null)...");
  if (IsFirebird3OrLater(Version())) {
    const std::string sql = M.Nullable ? "ALTER TABLE " + Table + " ALTER " + Column + " DROP NOT NULL"
                                       : SetNotNullInterBase();
    if (M.Nullable) Emit(sql);
    Note("DataType conversion: Nullable difference /", sql);
  } else if (CanRewriteSystemTables(Ctx.Target)) {
    // The server does not look at the rows: those holding NULL take the
    // master's default, or they would break the flag.
    if (!M.Nullable && T.Nullable)
      FillNullsWithDefault(Exec, M, MasterDefaultText());
    const std::string sql = std::string("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = ") +
                            (M.Nullable ? "NULL" : "1") + " WHERE RDB$FIELD_NAME=" + Lit(M.Name) +
                            " AND RDB$RELATION_NAME=" + Lit(MT.Name);
    Emit(sql);
    Note("DataType conversion: Nullable difference /", sql);
  } else {
    Comment("WARNING:\r\nThis server cannot change the nullability of " + MT.Name + "." + M.Name +
            " without writing its system tables");
  }
}

std::string TColumnAlter::SetNotNullInterBase() {
  // Rows of a column that allowed NULL take the master's default first, its
  // own or its domain's; without one the statement fails on those that hold
  // NULL.
  if (T.Nullable && !FillNullsWithDefault(Exec, M, MasterDefaultText())) {
    Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " becomes NOT NULL without a default: the server refuses "
            "that while a row holds NULL in it, which the script has no value for. Give those rows a value "
            "before running it.");
    if (Risk.empty()) Risk = NotNullRisk();
  }
  const std::string sql = "ALTER TABLE " + Table + " ALTER " + Column + " SET NOT NULL";
  Emit(sql);
  Risk.clear();
  return sql;
}

void TColumnAlter::AlterDefaultInterBase() {
  const std::string def = M.GetDefaultText();
  if (def == T.GetDefaultText()) return;
  if (HasAlterDefault(Version())) {
    DropDependents();
    const std::string sql = "ALTER TABLE " + Table + " ALTER COLUMN " + Column + " " +
                            (def.empty() ? std::string("DROP DEFAULT") : "SET " + M.GetDefaultClause());
    Emit(sql);
    Note("DataType conversion: DEFAULT difference /", sql);
    return;
  }
  if (!CanRewriteSystemTables(Ctx.Target)) {
    Comment("WARNING:\r\nThis server cannot change the default of " + MT.Name + "." + M.Name +
            " without writing its system tables");
    return;
  }
  const std::string label = "DataType conversion: DEFAULT difference /";
  const std::string where =
      "WHERE RDB$FIELD_NAME=" + Lit(M.Name) + " AND RDB$RELATION_NAME=" + Lit(MT.Name);
  if (!def.empty()) {
    // A temporary domain of the column's type holds the new default, whose
    // compiled form the column's field takes over.
    TFldData& base = TypeBase(M);
    TFldData dom(M.Objs, nullptr);
    dom.AssignType(base);
    dom.DefaultValue = def;
    dom.SetName("ZELXXX");
    Emit("CREATE DOMAIN ZELXXX AS " + dom.GetTypeText() + " DEFAULT " + def);
    const std::string sql =
        "UPDATE RDB$RELATION_FIELDS SET RDB$DEFAULT_SOURCE=\r\n"
        "(SELECT RDB$DEFAULT_SOURCE FROM RDB$FIELDS where RDB$FIELD_NAME='ZELXXX'),\r\n"
        "RDB$DEFAULT_VALUE=\r\n"
        "(SELECT RDB$DEFAULT_VALUE FROM RDB$FIELDS where RDB$FIELD_NAME='ZELXXX')\r\n" + where;
    Emit(sql);
    Emit("DROP DOMAIN ZELXXX");
    Note(label, sql);
  } else {
    const std::string sql =
        "UPDATE RDB$RELATION_FIELDS SET RDB$DEFAULT_SOURCE = NULL, RDB$DEFAULT_VALUE = NULL\r\n" +
        where;
    Emit(sql);
    Note(label, sql);
  }
  if (!M.IsDomainTyped()) {
    const std::string sql =
        "UPDATE RDB$FIELDS SET RDB$DEFAULT_VALUE = NULL,\r\n"
        "RDB$DEFAULT_SOURCE = '' WHERE RDB$FIELD_NAME =\r\n"
        "(SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS\r\n"
        "WHERE RDB$FIELD_NAME = " + Lit(M.Name) + " AND RDB$RELATION_NAME = " + Lit(MT.Name) + ")";
    Emit(sql);
  }
}

// ---- Other dialects -------------------------------------------------------

void TColumnAlter::RunOracle() {
  const std::string head = "ALTER TABLE " + Table + " MODIFY(" + Column + " ";
  if (NewType() != OldType() || M.Body != T.Body) {
    TFldData typeOnly(M.Objs, M.Owner);
    typeOnly.AssignType(M);
    typeOnly.MutExt().Ref = M.Ext().Ref;
    typeOnly.MutExt().WithTimeZone = M.Ext().WithTimeZone;
    typeOnly.MutExt().WithLocalTimeZone = M.Ext().WithLocalTimeZone;
    // Unnamed, nullable and without a default: the definition is the type alone.
    const std::string type = typeOnly.GetCreateSQL();
    DropDependents();
    if (CompareTypes(M, T) < 0) Risk = ConversionRisk();
    Emit(head + type + ")");
    Risk.clear();
    MT.MarkDependentViewsForRecreate();
  }
  if (M.GetDefaultText() != T.GetDefaultText())
    Emit(head + "DEFAULT " + (M.DefaultValue.empty() ? std::string("NULL") : M.GetDefaultText()) +
         ")");
  if (M.Nullable != T.Nullable) {
    if (!M.Nullable)
      Risk = NotNullRisk();
    Emit(head + (M.Nullable ? "NULL" : "NOT NULL") + ")");
    Risk.clear();
  }
}

void TColumnAlter::RunMSSQL() {
  const std::string def = M.GetDefaultText();
  if (!M.Nullable) {
    // The master's defaults come before the column refuses NULL.
    for (auto& r : M.UseInList) {
      auto* ctr = r->Obj ? r->Obj->As<TCtrData>() : nullptr;
      if (ctr && ctr->ConstraintType == ctDefault && !ctr->GetExists()) ctr->CreateDependDef();
    }
  }
  if (def != T.GetDefaultText()) {
    DropDependents();
    if (!def.empty()) Emit("ALTER TABLE " + Table + " ADD DEFAULT " + def + " FOR " + Column);
  }
  const bool typeDiffers = NewType() != OldType() || M.Collation != T.Collation;
  if (typeDiffers || M.Nullable != T.Nullable || M.IsComputed() != T.IsComputed()) {
    DropDependents();
    if (M.IsComputed() || T.IsComputed()) {
      T.DropDependDef();
      ForgetUses(T);
      M.SetExists(false);
      M.CreateDependDef();
      MT.SetChanged(true);
      ColumnReplaced = true;
    } else {
      std::string sql = "ALTER TABLE " + MT.GetQualifiedName() + " ALTER COLUMN " + Column + " " +
                        NewType();
      if (!M.Collation.empty()) sql += " COLLATE " + M.Collation;
      sql += M.Nullable ? " NULL" : " NOT NULL";
      if (!typeDiffers || IsImplicitlyConvertible(M, T)) {
        if (CompareTypes(M, T) < 0)
          Risk = ConversionRisk();
        else if (!M.Nullable && T.Nullable)
          Risk = NotNullRisk();
        Emit(sql);
        Risk.clear();
      } else {
        Exec.AddComment("/* Datatype conversion is not allowed: " + OldType() + " -> " +
                        NewType() + "\r\n" + sql + " */");
      }
    }
  }
  if (M.Ext().RowGuidCol != T.Ext().RowGuidCol) {
    Emit("ALTER TABLE " + Table + " ALTER COLUMN " + Column +
         (M.Ext().RowGuidCol ? " ADD ROWGUIDCOL" : " DROP ROWGUIDCOL"));
    MT.MarkDependentViewsForRecreate();
  }
}

namespace {

// The bytes of a MySQL integer type (0 for another type).
int MySQLIntegerBytes(uint8_t code) {
  switch (code) {
    case dtTinyInt: return 1;
    case dtSmallInt: return 2;
    case dtMediumInt: return 3;
    case dtInteger: return 4;
    case dtBigInt: return 8;
    default: return 0;
  }
}

// MySQL conversions the type families alone do not show to lose values: a
// signed number made unsigned (a negative one), an unsigned integer into a
// signed one of no more bytes (one above the signed range), fewer
// fractional digits of seconds (rounded off) and DATETIME or DATE into
// TIMESTAMP (which holds 1970 to 2038 only).
bool MySQLConversionLoses(const TFldData& to, const TFldData& from) {
  const TFamily t = InfoOf(to).Family;
  const TFamily f = InfoOf(from).Family;
  if (IsNumberFamily(t) && IsNumberFamily(f)) {
    if (to.Unsigned && !from.Unsigned) return true;
    const int toBytes = MySQLIntegerBytes(to.DataType);
    const int fromBytes = MySQLIntegerBytes(from.DataType);
    return from.Unsigned && !to.Unsigned && toBytes > 0 && fromBytes > 0 && toBytes <= fromBytes;
  }
  const bool fractional = IsOneOf(to.DataType, {dtTime, dtDateTime, dtTimestamp}) &&
                          IsOneOf(from.DataType, {dtTime, dtDateTime, dtTimestamp});
  if (fractional && std::max(0, to.Precision) < std::max(0, from.Precision)) return true;
  return to.DataType == dtTimestamp && IsOneOf(from.DataType, {dtDateTime, dtDate});
}

}  // namespace

void TColumnAlter::RunMySQL() {
  // A sequence the new DEFAULT takes values of comes first.
  M.CreateDependencies();
  // MariaDB refuses to MODIFY a generated column between VIRTUAL and STORED
  // and cannot change every expression in place; such a column holds no data
  // of its own, so it is dropped and added again. A STORED column that
  // becomes a plain one keeps its values through MODIFY, a VIRTUAL one has
  // none to keep.
  const bool storedTurnsPlain = T.IsComputed() && T.Ext().Persisted && !M.IsComputed();
  if ((M.IsComputed() || T.IsComputed()) && !storedTurnsPlain) {
    if (!M.IsComputed())
      Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " stops being a virtual column: it is added again as a "
              "plain column, and the values it showed are not kept.");
    RecreateComputed();
    return;
  }
  DropWhatBlocksRetype(MT, TT, M, T);
  // MySQL outside strict mode truncates what does not fit without an error.
  if (CompareTypes(M, T) < 0 || MySQLConversionLoses(TypeBase(M), TypeBase(T))) {
    Risk = ConversionRisk();
    Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " changes from " + OldType() + " to " + NewType() +
            ", which holds less: values it cannot hold stop the update (outside strict mode they are cut), "
            "and digits, fractions or characters it keeps fewer of are rounded or cut.");
  } else if (!M.Nullable && T.Nullable) {
    Risk = "it makes " + MT.Name + "." + M.Name +
           " NOT NULL, which fails or replaces NULLs on existing rows";
  }
  // Text moved to a character set that lacks some of the old one's
  // characters fails on a row holding one (strict mode) or loses it.
  // An ENUM or SET holds its members only, which plain ASCII members fit in
  // any set.
  auto asciiMembers = [](const TFldData& f) {
    if (f.DataType != dtEnum && f.DataType != dtSet) return false;
    for (const std::string& v : f.Ext().EnumValues)
      for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  };
  if (M.HasMySQLCharset() && T.HasMySQLCharset() && !asciiMembers(T)) {
    const std::string from = MySQLColumnCharset(T, TT);
    const std::string to = MySQLColumnCharset(M, MT);
    if (!MySQLCharsetHolds(to, from)) {
      Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " moves from character set " + from +
              " to " + to + ": a row holding a character " + to +
              " lacks stops the update (outside strict mode the character becomes \"?\")." +
              " Change such rows before running it.");
      if (Risk.empty())
        Risk = "it converts " + MT.Name + "." + M.Name + " from character set " + from + " to " +
               to + ", which fails on or changes rows holding characters " + to + " lacks";
    }
  }
  // Under a unique key, a collation that may tell fewer values apart makes
  // rows it takes for equal duplicates. Only a binary collation tells apart
  // every value another one did, and trailing blanks too only when it pads
  // none or the other padded them as well; any other change may join values
  // (letter case, accents, "ss" and "ß", a trailing blank).
  if (M.HasMySQLCharset() && T.HasMySQLCharset()) {
    auto endsWith = [](const std::string& s, const char* tail) {
      const size_t n = std::char_traits<char>::length(tail);
      return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
    };
    const std::string from = MySQLColumnCollation(T, TT);
    const std::string to = MySQLColumnCollation(M, MT);
    const auto pads = [](const std::string& c) { return c.find("_nopad_") == std::string::npos; };
    const bool finer = endsWith(to, "_bin") && (!pads(to) || pads(from));
    const bool coarser = !SameTextAscii(from, to) && !finer;
    const std::string key = coarser ? UniqueKeyOver(MT, M) : std::string();
    if (!key.empty()) {
      Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " moves from collation " + from + " to " + to +
              ", which may tell fewer values apart: rows it takes for equal (differing only in letter case, "
              "accents or trailing blanks) break " + key + " and stop the update.");
      if (Risk.empty())
        Risk = "it changes the collation of " + MT.Name + "." + M.Name + " from " + from + " to " + to +
               ", which " + key + " refuses for values it no longer tells apart";
    }
  }
  // A column that becomes AUTO_INCREMENT before a key has it first, or while
  // another column of the table still has it (the server allows one), would
  // be refused; it takes AUTO_INCREMENT once the keys are made and the other
  // column lost it or was dropped.
  if (M.AutoIncrement && !T.AutoIncrement && (!LeadsExistingKey(T) || OtherAutoIncrementLeaves())) {
    M.AutoIncrementHeld = T.AutoIncrementHeld = true;
    if (M.GetCreateSQL() == T.GetCreateSQL()) return;  // AUTO_INCREMENT was the only change
  }
  // A name that differs only in case is the same column, renamed with CHANGE.
  std::string modify =
      M.Name == T.Name ? " MODIFY COLUMN " : " CHANGE COLUMN " + T.QuoteName(T.Name) + " ";
  // Rows holding NULL take the master's default before the column refuses
  // NULL (strict mode stops at the first). The rows are filled under the
  // column's new type, which the default fits: a type change comes first
  // with the column still nullable.
  if (!M.Nullable && T.Nullable && !M.AutoIncrement) {
    std::string def = MasterDefaultText();
    // Without a default of its own the rows take the value the server gives
    // a NOT NULL column where an insert names none: that replaces what the
    // rows held, a risk the fill and the ALTER carry.
    const bool implicit = def.empty() || SameTextAscii(def, "NULL");
    if (implicit) def = MySQLImplicitValue(M);
    // So does a CHECK of the column's own that the master changes or drops:
    // the fill runs under the master's.
    const bool checkChanges = !T.CheckExpression.empty() && T.CheckExpression.str() != M.CheckExpression.str();
    if (!def.empty() && !SameTextAscii(def, "NULL") && (NewType() != OldType() || checkChanges)) {
      if (CompareTypes(M, T) >= 0 && !implicit) Risk.clear();  // the NOT NULL risk: the rows get filled
      M.Nullable = true;
      const std::string nullable = "ALTER TABLE " + Table + modify + M.GetCreateSQL();
      M.Nullable = false;
      Emit(nullable);
      modify = " MODIFY COLUMN ";
    }
    // Every row holding NULL takes the one value: under a key that wants the
    // column's values unique, two such rows make a duplicate and the key (or
    // the fill, while the key is there) fails. The script cannot tell how
    // many rows hold NULL; it says so and the fill carries the risk.
    const std::string key = UniqueKeyOver(MT, M);
    if (!key.empty() && !def.empty() && !SameTextAscii(def, "NULL"))
      Comment("WARNING:\r\n" + MT.Name + "." + M.Name + " becomes NOT NULL under " + key +
              ": every row holding NULL takes " + def +
              ", so two or more such rows break the key and the script stops there." +
              " Give those rows distinct values before running it.");
    const size_t fillFrom = Exec.Statements.size();
    if (FillNullsWithDefault(Exec, M, def)) {
      if (!implicit && key.empty()) {
        Risk.clear();
      } else {
        Risk = "it makes " + MT.Name + "." + M.Name + " NOT NULL: rows holding NULL take " + def;
        if (!key.empty()) Risk += ", which " + key + " refuses for more than one row";
        for (size_t i = fillFrom; i < Exec.Statements.size(); ++i) Exec.Statements[i]->DataRisk = Risk;
      }
    }
  }
  const std::string sql = "ALTER TABLE " + Table + modify + M.GetCreateSQL();
  if (M.AutoIncrement && !M.AutoIncrementHeld && !T.AutoIncrement)
    UnderNoAutoValueOnZero(Exec, M.Name, [&] { Emit(sql); });
  else
    Emit(sql);
  T.MasterDefinitionWritten = true;
  Risk.clear();
  Note("Modify column: ", sql);
}

void TColumnAlter::RunPostgreSQL() {
  const std::string head = "ALTER TABLE " + Table + " ALTER COLUMN " + Column;
  if (NewType() != OldType()) {
    DropDependents();
    if (CompareTypes(M, T) < 0) Risk = ConversionRisk();
    // Without USING the server refuses types it has no assignment cast
    // between (text to integer, say); with it the cast is explicit.
    Emit(head + " TYPE " + NewType() + " USING " + Column + "::" + NewType());
    Risk.clear();
  }
  const std::string def = M.GetDefaultText();
  if (def != T.GetDefaultText()) {
    DropDependents();
    Emit(head + (def.empty() ? std::string(" DROP DEFAULT") : " SET DEFAULT " + def));
  }
  if (M.Nullable != T.Nullable) {
    DropDependents();
    if (!M.Nullable)
      Risk = NotNullRisk();
    Emit(head + (M.Nullable ? " DROP NOT NULL" : " SET NOT NULL"));
    Risk.clear();
  }
}

void TColumnAlter::RunASA() {
  const std::string table = MT.GetQualifiedName();
  if (NewType() != OldType()) {
    if (CompareTypes(M, T) < 0) Risk = ConversionRisk();
    Emit("ALTER TABLE " + table + " MODIFY " + Column + " " + NewType());
    Risk.clear();
  }
  if (M.Nullable != T.Nullable)
    Emit("ALTER TABLE " + table + " MODIFY " + Column + (M.Nullable ? " NULL" : " NOT NULL"));
  const std::string def = M.GetDefaultText();
  const std::string old = T.GetDefaultText();
  if (def != old) {
    if (!def.empty() && !old.empty())
      Emit("ALTER TABLE " + table + " MODIFY " + Column + " DEFAULT " + def);
    else if (!def.empty())
      Emit("ALTER TABLE " + table + " ALTER " + Column + " SET DEFAULT " + def);
    else
      Emit("ALTER TABLE " + table + " ALTER " + Column + " DROP DEFAULT");
  }
}

void TColumnAlter::RunASE() {
  const std::string def = M.GetDefaultText();
  if (def != T.GetDefaultText())
    Emit("ALTER TABLE " + Table + " REPLACE " + Column + " DEFAULT " +
         (def.empty() ? std::string("NULL") : def));
}

// ---------------------------------------------------------------------------
// MySQL column order

// The master's columns in the order the target table has them once the new
// columns are added: CreateColumns adds the plain ones, then the computed
// ones, and AlterTables the ROW START and ROW END columns of new versioning
// (those of the versioning it drops go; a namesake comes back in the
// master's place with the master's definition), each after the nearest
// column before it that is there (first when none is), or last when no
// column after it is there. Columns of the target alone, dropped later, are
// left out: moving a column after another one places it the same among the
// master's columns with or without them.
std::vector<std::string> MySQLColumnsAfterAdding(TTblData& m, TTblData& t) {
  m.UpdateFieldCase();  // MySQL column names take any case
  const int n = m.Fields.Count();
  // In the table's order, master columns only; `at[i]` is where master
  // column i stands once it is there.
  std::list<int> order;
  std::vector<std::list<int>::iterator> at(static_cast<size_t>(n), order.end());
  std::vector<bool> present(static_cast<size_t>(n), false);
  // Master columns AlterTables adds with the versioning, in place of a
  // target namesake that went with the old one or is replaced by a period
  // column.
  std::vector<bool> remade(static_cast<size_t>(n), false);
  int last = -1;  // the last master column there
  for (int i = 0; i < t.Fields.Count(); ++i) {
    const int k = m.Fields.IndexOf(t.Fields.Names(i));
    if (k < 0 || present[static_cast<size_t>(k)]) continue;
    if (TFldData* tf = t.Fields[i]; tf && RemadeWithVersioning(*m.Fields[k], *tf)) {
      remade[static_cast<size_t>(k)] = true;
      continue;
    }
    present[static_cast<size_t>(k)] = true;
    at[static_cast<size_t>(k)] = order.insert(order.end(), k);
    last = std::max(last, k);
  }
  // 0: plain columns, 1: computed ones, 2: those of the versioning.
  auto pass = [&](int i) {
    const TFldData& f = *m.Fields[i];
    return f.Ext().RowPeriod != rpNone || remade[static_cast<size_t>(i)] ? 2 : f.IsComputed() ? 1 : 0;
  };
  for (const int p : {0, 1, 2}) {
    int before = -1;  // the nearest master column there before i
    for (int i = 0; i < n; ++i) {
      TFldData* f = m.Fields[i];
      const size_t ui = static_cast<size_t>(i);
      if (!present[ui] && f && pass(i) == p) {
        auto pos = order.end();
        if (last > i) pos = before < 0 ? order.begin() : std::next(at[static_cast<size_t>(before)]);
        at[ui] = order.insert(pos, i);
        present[ui] = true;
        last = std::max(last, i);
      }
      if (present[ui]) before = i;
    }
  }
  std::vector<std::string> names;
  names.reserve(order.size());
  for (int k : order) names.push_back(m.Fields.Names(k));
  return names;
}

// Moves the target's columns into the master's order, one MODIFY ... FIRST /
// AFTER per column that is not yet in its place. Returns the master columns
// whose whole definition was written.
std::unordered_set<TFldData*> FixMySQLColumnOrder(TCompareContext& ctx, TTblData& m, TTblData& t) {
  std::unordered_set<TFldData*> written;
  std::vector<std::string> order = MySQLColumnsAfterAdding(m, t);
  // One MODIFY with the master's definition, to `place`.
  auto move = [&](TFldData& f, const std::string& place) {
    TFldData* tf = t.FindField(f.Name);
    if (tf) DropWhatBlocksRetype(m, t, f, *tf);
    // A column that comes to refuse NULL moves still taking it: its own
    // alter below fills the rows holding NULL first.
    const bool fillsLater = tf && tf->Nullable && !f.Nullable && !f.AutoIncrement;
    if (fillsLater) f.Nullable = true;
    std::string sql = "ALTER TABLE " + f.GetAlterTableName() + " MODIFY COLUMN " + f.GetCreateSQL();
    if (fillsLater) f.Nullable = false;
    sql += place;
    if (tf && !fillsLater) tf->MasterDefinitionWritten = true;
    TStatement* st = ctx.Exec.AddStatement(sql, skStatement, f.Name, dboField, saAlter, m.Name);
    if (st && tf && f.GetCreateSQL() != tf->GetCreateSQL() && CompareTypes(f, *tf) < 0)
      st->DataRisk = ConversionRiskText(m.Name, f.Name, tf->GetTypeText(), f.GetTypeText());
    if (ctx.ChangeNotes) ctx.ChangeNotes->push_back("Modify column: " + m.Name + "(" + f.Name + ")/\r\n" + sql);
    if (!fillsLater) written.insert(&f);
    // A column moved AFTER one the update adds rests on it: were that ADD
    // kept back, the move would name a column that is not there.
    static const std::string afterWord = " AFTER ";
    if (st && place.compare(0, afterWord.size(), afterWord) == 0) {
      const std::string anchor = UnquotedName(place.substr(afterWord.size()));
      if (!t.FindField(anchor)) st->RestsOn.push_back(TObjRef{anchor, m.Name, dboField});
    }
  };
  for (int i = 0; i < m.Fields.Count(); ++i) {
    TFldData* f = m.Fields[i];
    if (!f) continue;
    // The current position of the column among the target's columns as
    // moved so far.
    size_t j = static_cast<size_t>(i);
    while (j < order.size() && order[j] != f->Name) ++j;
    if (j >= order.size()) {
      j = 0;
      while (j < order.size() && !SameTextAscii(order[j], f->Name)) ++j;
    }
    if (j == static_cast<size_t>(i) || j >= order.size()) continue;
    if (f->Ext().RowPeriod != rpNone) {
      // The server moves no ROW START or ROW END column: the columns before
      // it that belong after it go behind it instead, nearest first.
      std::string after = order[j];
      for (size_t k = static_cast<size_t>(i); k < j; ++k) {
        const std::string name = order[static_cast<size_t>(i)];
        if (TFldData* g = m.FindField(name)) move(*g, " AFTER " + g->QuoteName(after));
        // Past the period column and the columns moved before this one.
        order.erase(order.begin() + i);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(j), name);
        after = name;
      }
      continue;
    }
    move(*f, i == 0 ? std::string(" FIRST") : " AFTER " + f->QuoteName(m.Fields.Names(i - 1)));
    std::string name = order[j];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(j));
    order.insert(order.begin() + i, name);
  }
  return written;
}

// The character set of a MySQL table's default, as given or as the prefix of
// its default collation; empty when neither is given.
std::string MySQLTableCharset(const TTblData& table) {
  const TMySQLTableOptions& o = *table.MySQLOptions;
  if (!o.DefaultCharset.empty()) return o.DefaultCharset;
  return o.DefaultCollate.substr(0, o.DefaultCollate.find('_'));
}

// Whether the MySQL character column `f` of master table `m`, which takes its
// character set from its table, gets another one from the target table `t`.
// Changing a table's default leaves its columns as they are, so such a column
// is modified to take the new default.
bool TableCharsetMovesColumn(const TTblData& m, const TTblData& t, const TFldData& f) {
  if (!f.HasMySQLCharset() || !f.CharacterSet.empty() || !f.Collation.empty()) return false;
  if (!SameTextAscii(MySQLTableCharset(m), MySQLTableCharset(t))) return true;
  const std::string& mc = m.MySQLOptions->DefaultCollate;
  const std::string& tc = t.MySQLOptions->DefaultCollate;
  return !mc.empty() && !tc.empty() && !SameTextAscii(mc, tc);
}

}  // namespace

void RestoreAutoIncrement(TCompareContext& ctx) {
  for (const auto& e : ctx.Master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    if (!m) continue;
    for (int i = 0; i < m->Fields.Count(); ++i) {
      TFldData* mf = m->Fields[i];
      if (!mf || !mf->AutoIncrementHeld) continue;
      mf->AutoIncrementHeld = false;
      TFldData* tf = mf->Pair ? mf->Pair->As<TFldData>() : nullptr;
      if (tf) tf->AutoIncrementHeld = false;
      if (!mf->AutoIncrement || !mf->GetExists()) continue;
      const std::string sql = "ALTER TABLE " + mf->GetAlterTableName() + " MODIFY COLUMN " + mf->GetCreateSQL();
      UnderNoAutoValueOnZero(ctx.Exec, mf->Name,
                             [&] { ctx.Exec.AddStatement(sql, skStatement, mf->Name, dboField, saAlter, m->Name); });
    }
  }
}

struct TColumnRetypes::TTables {
  // One batch a table, in the order the tables came; `Index` finds a
  // table's.
  std::vector<std::unique_ptr<TLayoutBatch>> Batches;
  std::unordered_map<const TTblData*, size_t> Index;
  std::vector<std::unique_ptr<TFldData>> Definitions;
};

TColumnRetypes::TColumnRetypes(TCompareContext& ctx) : Ctx(ctx), Tables(std::make_unique<TTables>()) {}

TColumnRetypes::~TColumnRetypes() = default;

void TColumnRetypes::Add(TFldData& definition, TFldData& column) {
  TTblData* tt = column.GetOwnerTable();
  if (!tt) return;
  // The column order is restored on the master's table; a table the master
  // lacks goes later anyway.
  TTblData* mt = tt->Pair ? tt->Pair->As<TTblData>() : nullptr;
  const auto [at, added] = Tables->Index.emplace(tt, Tables->Batches.size());
  if (added) Tables->Batches.push_back(std::make_unique<TLayoutBatch>(Ctx.Exec));
  TLayoutBatch& batch = *Tables->Batches[at->second];
  auto alter = std::make_unique<TColumnAlter>(Ctx, mt ? *mt : *tt, *tt, definition, column, &batch);
  alter->RetypeKeepingRows();
  if (alter->LayoutPending()) batch.Keep(std::move(alter));
}

TFldData& TColumnRetypes::Own(std::unique_ptr<TFldData> definition) {
  Tables->Definitions.push_back(std::move(definition));
  return *Tables->Definitions.back();
}

void TColumnRetypes::Flush() {
  for (auto& batch : Tables->Batches) batch->Flush();
  Tables->Batches.clear();
  Tables->Index.clear();
  Tables->Definitions.clear();
}

void RetypeThroughTemporaryColumn(TCompareContext& ctx, TFldData& definition, TFldData& column) {
  TColumnRetypes retypes(ctx);
  retypes.Add(definition, column);
  retypes.Flush();
}

// ---------------------------------------------------------------------------
// Phases

void AlterColumns(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  const TServerType st = ctx.Target.ServerType;
  const bool descriptions = master.CompareObjects.Contains(coDescription);
  bool comments = false;
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    // A table that changed between temporary and permanent was created
    // afresh from the master's definition.
    if (!t || m->GlobalTemporary != t->GlobalTemporary) continue;
    std::unordered_set<TFldData*> written;
    if (st == srvMySQL) written = FixMySQLColumnOrder(ctx, *m, *t);
    TLayoutBatch layout(ctx.Exec);
    for (int i = 0; i < m->Fields.Count(); ++i) {
      TFldData* mf = m->Fields[i];
      TFldData* tf = mf ? t->FindField(mf->Name) : nullptr;
      if (!tf) continue;
      // A computed column dropped for another column's change is added again
      // below, with its description.
      if (!mf->GetExists() || !tf->GetExists()) continue;
      bool replaced = false;
      const bool differs = mf->GetCreateSQL() != tf->GetCreateSQL() ||
                           (st == srvMySQL && TableCharsetMovesColumn(*m, *t, *mf));
      // A column made again with the versioning has the master's definition.
      if (!written.count(mf) && !RemadeWithVersioning(*mf, *tf) && differs) {
        // A computed column made again reads the columns by the names they
        // have then: the copies before it are written first.
        if (mf->IsComputed() || tf->IsComputed()) comments = layout.Flush() || comments;
        auto alter = std::make_unique<TColumnAlter>(ctx, *m, *t, *mf, *tf, &layout);
        alter->Run();
        comments = comments || alter->WroteComment();
        replaced = alter->Replaced();
        if (alter->LayoutPending()) layout.Keep(std::move(alter));
      }
      // A MySQL column's comment is part of its definition: the MODIFY above
      // carried it.
      if (descriptions && !replaced && st != srvMySQL && mf->Description != tf->Description)
        ctx.Exec.AddDescription(mf);
    }
    comments = layout.Flush() || comments;
  }
  // Computed columns that went with a column they read come back once what
  // they read exists again: after the columns of every table, since one may
  // read another table's column that is replaced after its own table's turn.
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (!t || m->GlobalTemporary != t->GlobalTemporary) continue;
    if (m->GetExists() && !m->ComputedPass) {
      std::vector<TFldData*> gone;
      for (const auto& fe : m->Fields)
        if (fe.Obj && fe.Obj->IsComputed() && !fe.Obj->GetExists()) gone.push_back(fe.Obj.get());
      if (!gone.empty()) m->CreateDependDef();
      for (TFldData* f : gone)
        if (f->GetExists() && f->Pair) ForgetUses(*f->Pair);
    }
  }
  if (comments) ctx.Exec.AddComment("\r\n");
}

void RecreateTablesForColumnOrder(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  if (target.ServerType != srvMSSQL) return;
  TMSSQLServerOptions* opts = target.MSSQLServerOptions.get();
  if (!opts || !opts->MSSQLCompareOptions->UpdateColumnPosition) return;
  TCustomSQLExec& exec = ctx.Exec;

  std::vector<TTblData*> tables;
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (m && t && m->Changed && t->GetExists()) tables.push_back(m);
  }
  if (tables.empty()) return;
  for (TTblData* m : tables) {
    TTblData* t = m->Pair->As<TTblData>();
    TCauseScope cause(&exec, *t);
    t->DropDependents();
  }

  for (TTblData* m : tables) {
    TTblData* t = m->Pair->As<TTblData>();
    const std::string original = m->GetQualifiedName();
    exec.DoLogLine("ReCreate table (upd. column position): " + original);

    // The master's table under the temporary name.
    const std::string realName = m->Name;
    std::string tempSql;
    m->Name = "kvt$" + realName;
    const std::string temp = m->GetQualifiedName();
    const std::string tempName = m->Name;
    tempSql = m->GetCreateScript();
    m->Name = realName;
    exec.AddStatement(tempSql, skStatement, tempName, dboTable, saCreate);

    // Rows are copied by the columns both tables have, computed ones aside.
    std::string cols;
    for (const auto& fe : m->Fields) {
      TFldData* f = fe.Obj.get();
      TFldData* tf = f ? t->FindField(f->Name) : nullptr;
      if (!f || !tf || f->IsComputed() || tf->IsComputed()) continue;
      if (!cols.empty()) cols += ", ";
      cols += m->QuoteName(f->Name);
    }
    const bool identity = m->HasIdentityColumn();
    auto copy = [&](const std::string& into, const std::string& from) {
      if (cols.empty()) return;
      if (identity)
        exec.AddStatement("SET IDENTITY_INSERT " + into + " ON", skStatement, tempName, dboTable,
                          saAlter);
      exec.AddStatement("insert into " + into + "(" + cols + ")\r\nselect " + cols + " from " +
                            from,
                        skInsert, tempName, dboTable, saInsert);
      if (identity)
        exec.AddStatement("SET IDENTITY_INSERT " + into + " OFF", skStatement, tempName, dboTable,
                          saAlter);
    };
    copy(temp, original);

    // The target table goes and the master's is created in its place.
    exec.AddStatement(t->GetDropSQL(), skStatement, t->Name, dboTable, saDrop);
    for (const auto& fe : t->Fields)
      if (fe.Obj) fe.Obj->SetExists(false);
    t->SetExists(false);
    m->SetComputedPass(false);
    m->CreateDependDef();
    copy(original, temp);
    exec.AddStatement("DROP TABLE " + temp, skStatement, tempName, dboTable, saDrop);
    m->SetChanged(false);
  }

  // What went with the tables is created again, in the order of the main sequence.
  CreateViews(ctx);
  CreateIndexes(ctx);
  CreateConstraints(ctx);
  CreateDefaultConstraints(ctx);
  CreateTriggers(ctx);
  CreateViews(ctx);
  AlterProcedures(ctx);
}
