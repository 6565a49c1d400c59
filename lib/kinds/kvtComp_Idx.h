// Indexes on tables, and the option records of indexes and of the indexes
// that keys imply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/kvtClasses.h"
#include "core/kvtRareBlock.h"
#include "core/kvtTypes.h"

class TFldData;
class TTblData;
struct TCompareContext;

// Options of an index or of the index a key implies. MySQL keeps the index
// method here; MS SQL the WITH options and the ON filegroup of a key. Only the
// method is ever written (after USING); the rest is kept as read.
struct TIndexOptions {
  std::string Method;                        // MySQL USING BTREE / HASH
  bool Ignored = false;                      // MariaDB IGNORED: the optimizer leaves the index unused
  // MySQL KEY_BLOCK_SIZE of the key: the size asked for, else the table's
  // when the key was made or its table last rebuilt; 0 = none.
  int32_t KeyBlockSize = 0;
  int32_t FillFactor = 0;                    // MS SQL FILLFACTOR; 0 = not given
  std::optional<bool> IgnoreDupKey;          // MS SQL WITH options: ON / OFF when given
  std::optional<bool> SortInTempDb;
  std::optional<bool> PadIndex;
  std::optional<bool> DropExisting;
  std::optional<bool> Online;
  std::optional<bool> AllowRowLocks;
  std::optional<bool> AllowPageLocks;
  std::optional<bool> StatisticsNoRecompute;
  std::string FileGroup;  // MS SQL ON filegroup of a key (an index has its own FileGroup)
};

// Full-text options of an index, kept as read and never written.
struct TFullTextIndexOptions {
  std::string Parser;              // MySQL WITH PARSER
  std::string KeyIndex;            // MS SQL KEY INDEX
  std::string Catalog;             // MS SQL full-text catalog
  std::string FileGroup;           // MS SQL FILEGROUP of the catalog clause
  std::string ChangeTracking;      // MS SQL CHANGE_TRACKING: AUTO, MANUAL or OFF
  std::string StopList;            // MS SQL STOPLIST: OFF, SYSTEM or a name
  std::string SearchPropertyList;  // MS SQL SEARCH PROPERTY LIST
};

// The KEY_BLOCK_SIZE clause of a MySQL key over `fields` of `table` whose
// block size is `size` (0: none), as the server shows it: MyISAM takes a power
// of two from 1024 to 16384 (1024 for anything larger) that holds four entries
// of the key, Aria its fixed 8192 and InnoDB the number as written. Written
// so, the server keeps it; the server leaves out one equal to the table's,
// and reading that back gives the key the table's size again.
std::string MySQLKeyBlockSizeClause(const TNamedObjList<TFldData>& fields, int32_t size, TTblData* table);

// An index on a table: its CREATE INDEX and DROP INDEX texts in every
// dialect, the InterBase/Firebird ACTIVE / INACTIVE state, and the phases
// that drop vanished indexes and create new and changed ones.
class TIdxData final : public TDbObj {
 public:
  explicit TIdxData(TObjs* aObjs);
  ~TIdxData() override;
  const char* ClassName() const override { return "TIdxData"; }
  TObjListId GetListId() const override { return olIdx; }
  std::string GetParentName() const override { return TableName; }

  // ---- Overrides ----
  // MySQL names indexes per table: the key is table + "." + name.
  std::string GetListKey() override;
  std::string GetCreateSQL() override;  // CREATE INDEX
  std::string GetDropSQL() override;    // DROP INDEX
  // The base walk; a unique index (MySQL, MS SQL) takes down the foreign
  // keys that reference its columns, and a MySQL index those of its table
  // that have no other index to rest on.
  void DropDependents() override;
  // Also keeps DroppedInRun.
  void SetExists(bool value) override;
  // The CREATE INDEX statement, followed for an inactive InterBase/Firebird
  // index by the statement that deactivates it.
  void AppendCreateStatement() override;
  void AppendCreateDescriptions(TCustomSQLExec& exec) override;
  // An index goes with the table or column it indexes.
  bool ReleaseUse(TDbObj& used) override;

  // ---- Fields, in declaration order ----
  // The option blocks are made on first write (Mut); read, a block never
  // written gives the defaults.
  TRareBlock<TTableSpace> TableSpace;  // Oracle physical attributes
  bool Unique = false;
  bool Bitmap = false;
  bool Descending = false;  // InterBase/Firebird DESC index
  std::string TableName;    // indexed table
  // Indexed columns in order; each object carries SortOrder (2 = descending)
  // and Length (MySQL prefix length).
  TNamedObjList<TFldData> Fields;
  bool Active = true;     // InterBase/Firebird ACTIVE / INACTIVE
  bool Clustered = false;  // MS SQL CLUSTERED
  TRareString FileGroup;   // MS SQL ON filegroup
  bool PrimaryXml = false;  // MS SQL PRIMARY XML index
  bool Xml = false;         // MS SQL XML index
  TNamedObjList<TFldData> IncludeFields;  // MS SQL INCLUDE columns
  TRareString WithClause;                 // MS SQL option text, written verbatim on its own line
  TRareBlock<TIndexOptions> MSSQLOptions;  // MS SQL WITH options (not written)
  TRareString Where;                            // MS SQL filter condition
  TRareString IndexType;                        // Oracle INDEXTYPE IS
  TRareString Parameters;                       // Oracle PARAMETERS text
  bool NoLogging = false;                       // Oracle NOLOGGING
  TRareString TablespaceName;                   // Oracle TABLESPACE
  bool Compress = false;                        // Oracle COMPRESS
  bool NoCompress = false;                      // Oracle NOCOMPRESS
  TRareBlock<TIndexOptions> MySQLOptions;  // MySQL options; Method is written after USING
  bool Fulltext = false;
  TRareBlock<TFullTextIndexOptions> FullTextOptions;  // full-text options (not written)
  bool Spatial = false;
  bool AllowReverseScans = false;  // DB2 ALLOW REVERSE SCANS
  // MySQL: the order the table's keys were declared in, which the server
  // keeps (after the unique ones); 0 when not known.
  int32_t Sequence = 0;
  // MySQL: the server made this index for a foreign key that no index
  // served. Adding that foreign key again moves such an index after the
  // table's other keys.
  bool ForForeignKey = false;

  // Whether the script dropped this index since the comparer marked it
  // existing at the start of the run: a target index stops existing only
  // when it is dropped, and only the comparer marks a target index existing.
  // A changed index whose target went with its table or column is created
  // anew in the master's form and is not dropped and created a second time.
  bool DroppedInRun = false;

  // ---- Operations ----
  // The indexed columns, quoted, each with " DESC" when descending and, for
  // MySQL, its prefix length; separated by ", ".
  std::string GetColumnList();
  // MySQL: what follows a key's column list, " COMMENT '...'" (when
  // descriptions are compared) and " IGNORED", as the server writes them.
  std::string GetMySQLKeyOptions();
  // MySQL: the index as an item of CREATE TABLE or of ALTER TABLE ADD
  // ("[UNIQUE|FULLTEXT|SPATIAL] KEY name [USING m] (columns) options").
  std::string GetMySQLKeyItem();
  // The quoted INCLUDE columns separated by ", ".
  std::string GetIncludeList();
  // InterBase/Firebird: "ALTER INDEX " + name + " ACTIVE" or " INACTIVE";
  // empty for the other dialects, which know no inactive index.
  std::string GetActivitySQL(bool active);
};

// ---- Comparison phases ----

// Target indexes the master no longer has.
void DropIndexes(TCompareContext& ctx);
// Master indexes the target lacks (or lost with their table or column).
void CreateIndexes(TCompareContext& ctx);
// Paired indexes whose definition or activity changed.
void AlterIndexes(TCompareContext& ctx);
// Firebird: expression indexes that call a routine whose body the update
// wrote are rebuilt once the bodies are final.
void RebuildExpressionIndexes(TCompareContext& ctx);
