// Column alteration: a column that exists on both sides with a different
// definition is changed in place where the target dialect can do it, and
// otherwise rebuilt so that its rows are kept: through a temporary column
// (InterBase/Firebird) or a copy of the whole table (MS SQL column order).
// What depends on the column is dropped first and created again by the later
// phases; statements that can fail or lose precision on existing rows carry
// a warning comment and their DataRisk.
#pragma once

#include <memory>
#include <string>

struct TCompareContext;
class TFldData;
class TTblData;
class TObjs;
class TCustomSQLExec;

// How the master column's type relates to the target's: 0 when nothing that
// matters differs, 1 when the master type holds every value of the target
// type (a safe change), -1 when it cannot (narrowing, a change of family,
// different array dimensions). A domain-typed column is read as its domain's
// base column; an unknown domain gives 1.
int CompareTypes(TFldData& master, TFldData& target);

// InterBase/Firebird: whether ALTER COLUMN ... TYPE and ALTER DOMAIN ... TYPE
// take a change of base type from `from` to `to`: only widening within
// integers, exact numerics of the same scale and character strings; a type
// otherwise stays as it is, and a blob never changes. Character sets and
// collations are not looked at.
bool IsTypeAlterableInPlace(TFldData& to, TFldData& from);

// InterBase/Firebird: whether the values of an array of type `from` keep
// their meaning when copied into an array column of type `to`. The server
// copies an array as it was stored, with its bounds and element type, and
// converts an element only when it is read: the bounds must be the same and
// the new element type must hold every value of the old one (text in the
// same character set). Domain-typed columns are read as their domain's base.
bool ArrayCopyKeepsValues(TFldData& to, TFldData& from);

// InterBase/Firebird: the table column `column` of the target takes the
// definition `definition` (same name, same table) where the server's ALTER
// COLUMN ... TYPE refuses the change: a temporary column of the new
// definition, its character set and collation included, gets the rows
// through a cast and then takes the column's name. What uses the column is
// dropped first and restored by the later phases, and so is the column
// order.
void RetypeThroughTemporaryColumn(TCompareContext& ctx, TFldData& definition, TFldData& column);

// InterBase/Firebird: RetypeThroughTemporaryColumn for many columns, written
// together per table as the column phases write their type changes: one
// transaction adds every temporary column of a table, the rows are copied
// and committed, one more drops the old columns and gives their names to the
// copies. Each committed change of a table's layout gives it a new record
// format, of which Firebird keeps 255: this way a table gets two however
// many of its columns are retyped. A table with one column retyped gets the
// statements RetypeThroughTemporaryColumn writes.
class TColumnRetypes {
 public:
  explicit TColumnRetypes(TCompareContext& ctx);
  ~TColumnRetypes();
  TColumnRetypes(const TColumnRetypes&) = delete;
  TColumnRetypes& operator=(const TColumnRetypes&) = delete;
  // The target column `column` is to take `definition`, which lives until
  // Flush. What uses the column goes now; the copy waits for Flush.
  void Add(TFldData& definition, TFldData& column);
  // Keeps a definition built for Add until Flush.
  TFldData& Own(std::unique_ptr<TFldData> definition);
  // Writes the copies, table by table in the order the tables came.
  void Flush();

 private:
  struct TTables;
  TCompareContext& Ctx;
  std::unique_ptr<TTables> Tables;
};

// Gives the rows of the table column `column` that hold NULL the value
// `defaultText` (a default's text) and, on Firebird, commits them, so that
// the column can become NOT NULL: the server refuses NOT NULL while a row
// holds NULL (Firebird also while the table is in use by the uncommitted
// update), and a
// column added with a default and NOT NULL gives its rows the default too.
// Writes nothing and returns false without a default, or for the default NULL.
bool FillNullsWithDefault(TCustomSQLExec& exec, TFldData& column, const std::string& defaultText);
// The value MySQL gives a NOT NULL column of the type of `f` where a row
// names none: zero, the empty string, an ENUM's first member, the zero date
// or time; a GEOMETRY or POINT takes the point (0 0). Empty for the types
// that have none.
std::string MySQLImplicitValue(const TFldData& f);

// "the primary key" or "the unique key NAME" of `table` (on the side
// `column` belongs to) that holds `column`; empty when no such key does.
std::string UniqueKeyOver(const TTblData& table, const TFldData& column);

// InterBase/Firebird: whether the system tables may be written directly
// (the user allowed it, and the server is older than Firebird 3.0, whose
// system tables are read-only).
bool CanRewriteSystemTables(const TObjs& target);

// MS SQL: whether ALTER COLUMN converts the target's type to the master's
// implicitly.
bool IsImplicitlyConvertible(const TFldData& master, const TFldData& target);

// ---- Comparison phases ----

// Every column pair of paired tables whose definitions differ is altered in
// the target's dialect; a MySQL table whose columns moved gets its order
// fixed first.
void AlterColumns(TCompareContext& ctx);
// MySQL: gives the columns whose AUTO_INCREMENT was held back while their
// keys changed their master definition again, once the keys are made.
void RestoreAutoIncrement(TCompareContext& ctx);
// MS SQL with UpdateColumnPosition: every table whose column list changed is
// re-created through a "kvt$" copy that keeps its rows, with its indexes,
// keys, triggers and views restored.
void RecreateTablesForColumnOrder(TCompareContext& ctx);
