// Tables and the small table-related kinds (schemas, SQL Anywhere
// publications), their DDL in every dialect, and the table comparison phases:
// match, create tables and columns, alter table-level attributes, drop columns
// and tables, restore column order, publications and schemas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/kvtClasses.h"
#include "core/kvtRareBlock.h"
#include "core/kvtTypes.h"
#include "kinds/kvtCompColumn.h"

class TMySQLTableOptions;
class TObjs;
struct TCompareContext;

// ON COMMIT clause of a temporary table (OnCommit).
enum : uint8_t { ocNone = 0, ocDeleteRows = 1, ocPreserveRows = 2 };

class TTblData : public TDbObj {
 public:
  explicit TTblData(TObjs* aObjs);
  ~TTblData() override;
  const char* ClassName() const override { return "TTblData"; }
  TObjListId GetListId() const override { return olTbl; }

  // ---- Fields, in declaration order ----
  // While set, computed columns are left out of the CREATE TABLE text and are
  // not marked existing by CreateDependencies.
  bool ComputedPass = false;
  bool Changed = false;  // the column list changed in this run; write through SetChanged
  // Made on first write (Mut); read, a block never written gives the defaults.
  TRareBlock<TTableSpace> TableSpace;           // Oracle physical attributes
  TRareBlock<TMySQLTableOptions> MySQLOptions;  // MySQL table options
  // Columns in declaration order; names compare case-insensitively only for MS SQL.
  TNamedObjList<TFldData> Fields;
  bool InBoth = false;     // match phase: the table has a counterpart
  bool Unchanged = false;  // match phase: no difference found
  TRareString ExternalFile;
  bool GlobalTemporary = false;
  uint8_t OnCommit = ocNone;
  TRareString OfType;
  TRareString AsQuery;
  TRareString NestedTable;
  TRareString PhysicalText;
  TRareString StoreAs;
  TRareString Storage;
  TRareString Cluster;
  TRareString ClusterColumns;
  TRareString Lob;
  bool NoLogging = false;
  bool Compress = false;
  TRareString TablespaceName;
  TRareString PartitionBy;
  TRareString PartitionList;
  bool WithOids = false;

  // ---- Overrides ----
  bool GetExists() override;
  std::string GetCreateSQL() override;  // the CREATE TABLE text
  void CreateDependDef() override;
  void DropDependents() override;
  void CreateDependencies() override;
  void MarkCreated() override;
  std::string GetCreateScript() override;  // GetCreateSQL, telling the list the schema
  std::string GetDropSQL() override;       // "DROP TABLE " + qualified name
  TDbObj* FindColumn(const std::string& name) override { return FindField(name); }
  void ForEachColumn(const std::function<void(TDbObj&)>& fn) override;
  // A table the master has by name keeps its data: never dropped.
  bool IsKeptForMaster() override;
  // A table needed by a user is created (a computed column's table without
  // its other computed columns, unless it uses one of them).
  void ProvideFor(TDbObj& user, TDependObj& r) override;

  // ---- Operations ----
  void SetComputedPass(bool value) { ComputedPass = value; }
  // Also sets the flag on the Pair.
  void SetChanged(bool value);
  bool HasIdentityColumn() const;
  // Flags every view that uses the table for re-creation.
  void MarkDependentViewsForRecreate();
  // The table text without "CREATE " (also the type text of an MS SQL or ASE
  // column of type TABLE). Not for MySQL, whose CREATE text is built whole.
  std::string GetTableText();
  // Appends a column: sets its Position, Owner and TableName; the table owns it.
  TFldData* AddField(std::unique_ptr<TFldData> field);
  // The column of that name under the dialect's case rule; null when absent.
  TFldData* FindField(const std::string& name);
  // The field list's case rule follows the server type (case-insensitive for MS SQL).
  void UpdateFieldCase();
  // MariaDB: "PERIOD FOR SYSTEM_TIME (start, end)" over the table's ROW
  // START and ROW END columns; empty when it has none (a versioned table
  // without them keeps hidden ones).
  std::string MySQLSystemTimePeriod();

 private:
  std::string GetMySQLCreateSQL();
};

// A schema (Oracle, MS SQL, PostgreSQL, DB2).
class TSchData : public TDbObj {
 public:
  explicit TSchData(TObjs* aObjs);
  const char* ClassName() const override { return "TSchData"; }
  TObjListId GetListId() const override { return olSch; }

  std::string SchemaOwner;  // AUTHORIZATION owner

  std::string GetCreateSQL() override;
  std::string GetDropSQL() override;
};

class TPblData;

// One article of an SQL Anywhere publication: a table and, optionally, some
// of its columns.
class TPblArtData {
 public:
  TPblArtData() = default;
  ~TPblArtData();
  TPblArtData(const TPblArtData&) = delete;
  TPblArtData& operator=(const TPblArtData&) = delete;

  TNamedObjList<TFldData> Columns;  // column names; objects, when present, owned
  TPblData* Publication = nullptr;  // back reference
  std::string TableName;
  std::string TableOwner;

  std::string GetText(TDbObj& quoter) const;
};

// An SQL Anywhere publication.
class TPblData : public TDbObj {
 public:
  explicit TPblData(TObjs* aObjs);
  ~TPblData() override;
  const char* ClassName() const override { return "TPblData"; }
  TObjListId GetListId() const override { return olPbl; }

  // Articles sorted by name (AddArticle keeps the order).
  TNamedObjList<TPblArtData> Articles;

  TPblArtData* AddArticle(const std::string& name, std::unique_ptr<TPblArtData> article);

  std::string GetCreateSQL() override;
  std::string GetDropSQL() override;
  void CreateDependencies() override;
};

// ---- Comparison phases (run by the comparer in its fixed sequence) ----

// Pairs the columns of paired tables and decides which tables are unchanged.
void MatchTables(TCompareContext& ctx);
// New tables: created without computed columns, which follow as ALTER ... ADD.
void CreateTables(TCompareContext& ctx);
// New columns of existing tables.
void CreateColumns(TCompareContext& ctx);
// Table-level changes: descriptions, GLOBAL TEMPORARY, MySQL engine and charset.
void AlterTables(TCompareContext& ctx);
// Marks paired tables whose columns are in a different order as Changed.
void CheckColumnOrder(TCompareContext& ctx);
// Vanished columns, then vanished tables.
void DropColumnsAndTables(TCompareContext& ctx);
// Column positions of tables marked Changed (InterBase/Firebird).
void RestoreColumnOrder(TCompareContext& ctx);
void DropPublications(TCompareContext& ctx);
void AlterPublications(TCompareContext& ctx);
void CreatePublications(TCompareContext& ctx);
void CreateSchemas(TCompareContext& ctx);
void AlterSchemas(TCompareContext& ctx);
void DropSchemas(TCompareContext& ctx);
// Run once after extraction: MySQL table options and Oracle physical
// attributes written on one side only do not count as differences.
void NormalizeTables(TObjs& master, TObjs& target);
// MySQL (MariaDB 10.11) character sets: the set a collation belongs to, and
// the collation a set takes when none is named.
std::string CharsetOfCollation(const std::string& collation);
std::string DefaultCollationOf(const std::string& charset);
// The most bytes one character of the set takes (1 for a set not listed).
int MaxCharBytes(const std::string& charset);
// The character set a MySQL column of `table` holds its text in: its own, its
// collation's, else the table's (utf8mb4 for a table naming none).
std::string MySQLColumnCharset(const TFldData& column, const TTblData& table);
// Its collation likewise, lower case: its own, its set's default, else the
// table's (or the default of the table's set).
std::string MySQLColumnCollation(const TFldData& column, const TTblData& table);
// Whether every text in the MySQL character set `from` can be written in `to`.
bool MySQLCharsetHolds(const std::string& to, const std::string& from);
// Clears the character set and collation of the MySQL columns of `table` that
// name just what the table gives them anyway; `databaseCharset` stands for
// the set of a table naming none (left empty: such columns are kept).
void DropTableCharsetFromColumns(TTblData& table, const std::string& databaseCharset);
// Whether a key or index of `table`, which the run drops, goes with the table
// without a statement of its own: on MySQL, where a partitioned table may not
// even lose the key its partitioning reads. What relies on it still goes first.
bool GoesWithDroppedTable(const TTblData& table, const TDbObj& keyOrIndex);
// MySQL: new or changed partitioning of kept tables, once the keys are made.
void AlterPartitioning(TCompareContext& ctx);
// Run once after pairing, before texts are cached: MySQL takes column names
// in any case, so the columns of keys and indexes are spelled as their
// table's columns are, on the target as the master's (a column renamed only
// in case keeps its keys). True when a key was respelled: pair again.
bool AlignColumnNameCase(TObjs& master, TObjs& target);
