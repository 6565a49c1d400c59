#include "kinds/kvtComp_Idx.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtPhaseHeader.h"
#include "script/kvtSQL_Exec.h"

TIdxData* TCustomObjs::FindIndex(const std::string& key) const {
  return FindIn<TIdxData>(IdxList, key);
}

TIdxData::TIdxData(TObjs* aObjs)
    : TDbObj(aObjs) {
  ObjType = dboIndex;
}

TIdxData::~TIdxData() = default;

std::string TIdxData::GetColumnList() {
  const bool mySQL = GetServerType() == srvMySQL;
  std::string list;
  for (const auto& e : Fields) {
    if (!list.empty()) list += ", ";
    list += QuoteName(e.Name);
    const TFldData* f = e.Obj.get();
    if (!f) continue;
    // MySQL takes the prefix length right after the name and the direction
    // after it: "c(10) DESC"; "c DESC(10)" is not valid there.
    if (mySQL && f->Length > 0) list += "(" + std::to_string(f->Length) + ")";
    if (f->SortOrder == 2) list += " DESC";
  }
  return list;
}

namespace {

// The bytes one entry of a MyISAM key over `fields` of `table` takes, or -1
// when a column's size is not known here.
int32_t MyISAMKeyBytes(const TNamedObjList<TFldData>& fields, TTblData& table) {
  int32_t bytes = 0;
  for (const auto& e : fields) {
    const TFldData* c = table.FindField(e.Name);
    if (!c) return -1;
    const int32_t fraction = (std::clamp(c->Scale, 0, 6) + 1) / 2;
    int32_t part = 0;
    switch (c->DataType) {
      case dtTinyInt: case dtYear: part = 1; break;
      case dtSmallInt: part = 2; break;
      case dtMediumInt: case dtDate: part = 3; break;
      case dtInteger: case dtFloat: part = 4; break;
      case dtBigInt: case dtDouble: part = 8; break;
      case dtTime: part = 3 + fraction; break;
      case dtTimestamp: part = 4 + fraction; break;
      case dtDateTime: part = 5 + fraction; break;
      case dtChar: case dtVarchar: {
        const std::string charset = MySQLColumnCharset(*c, table);
        const int32_t prefix = e.Obj && e.Obj->Length > 0 ? e.Obj->Length : c->Length;
        part = std::min(prefix, c->Length) * MaxCharBytes(charset) + (c->DataType == dtVarchar ? 2 : 0);
        break;
      }
      default: return -1;
    }
    bytes += part + (c->Nullable ? 1 : 0);
  }
  return bytes;
}

}  // namespace

std::string MySQLKeyBlockSizeClause(const TNamedObjList<TFldData>& fields, int32_t size, TTblData* table) {
  if (size <= 0) return std::string();
  const TMySQLTableOptions* o = table ? table->MySQLOptions.get() : nullptr;
  const std::string engine = o ? o->Engine : std::string();
  if (SameTextAscii(engine, "MyISAM")) {
    if (size > 16384) {
      size = 1024;
    } else {
      int32_t p = 1024;
      while (p < size) p *= 2;
      size = p;
    }
    // The block grows by whole blocks until four entries (each with a data
    // pointer of 6 and a key pointer of 5 bytes) and its header fit.
    const int32_t entry = MyISAMKeyBytes(fields, *table);
    if (entry >= 0) size = ((entry + 6 + 5) * 4 + 5 + 2) / size * size + size;
  } else if (SameTextAscii(engine, "Aria")) {
    size = 8192;
  }
  return " KEY_BLOCK_SIZE=" + std::to_string(size);
}

std::string TIdxData::GetMySQLKeyOptions() {
  std::string s;
  if (MySQLOptions->KeyBlockSize > 0)
    s += MySQLKeyBlockSizeClause(Fields, MySQLOptions->KeyBlockSize, Objs ? Objs->FindTable(TableName) : nullptr);
  if (!Description.empty() && GetCompareObjects().Contains(coDescription))
    s += " COMMENT " + QuoteLiteral(Description, srvMySQL);
  if (MySQLOptions->Ignored) s += " IGNORED";
  return s;
}

std::string TIdxData::GetIncludeList() {
  std::string list;
  for (const auto& e : IncludeFields) {
    if (!list.empty()) list += ", ";
    list += QuoteName(e.Name);
  }
  return list;
}

// ---------------------------------------------------------------------------
// Texts

std::string TIdxData::GetListKey() {
  if (GetServerType() == srvMySQL) return TableName + "." + Name;
  return TDbObj::GetListKey();
}

std::string TIdxData::GetMySQLKeyItem() {
  // FULLTEXT and SPATIAL keys keep their kind; written as plain keys they
  // would become ordinary B-tree indexes.
  std::string s;
  if (Unique) s += "UNIQUE ";
  if (Fulltext) s += "FULLTEXT ";
  if (Spatial) s += "SPATIAL ";
  s += "KEY " + QuoteName(Name);
  if (!MySQLOptions->Method.empty()) s += " USING " + MySQLOptions->Method;
  return s + " (" + GetColumnList() + ")" + GetMySQLKeyOptions();
}

std::string TIdxData::GetCreateSQL() {
  const TServerType st = GetServerType();
  const std::string name = QuoteName(Name);
  const std::string table = QuoteName(TableName);
  auto schemaDot = [this] { return Schema.empty() ? std::string() : QuoteName(Schema) + "."; };
  auto line = [](std::string& s, bool set, const std::string& text) {
    if (set) s += "\r\n" + text;
  };

  std::string s = "CREATE ";
  if (Unique) s += "UNIQUE ";
  if (Bitmap) s += "BITMAP ";
  std::string target;     // INDEX name ON table
  std::string tail;       // dialect clauses after the key and INCLUDE
  std::string last;       // dialect clauses after the storage text
  bool bodyAsIs = false;  // the expression follows the table directly
  switch (st) {
    case srvASA:
      target = "INDEX " + name + " ON " + (Owner.empty() ? std::string() : QuoteName(Owner) + ".") +
               table;
      break;
    case srvMySQL: {
      const std::string& method = MySQLOptions->Method;
      target =
          "INDEX " + name + (method.empty() ? std::string() : " USING " + method) + " ON " + table;
      break;
    }
    case srvOracle:
      target = Schema.empty() ? "INDEX " + name + " ON " + table
                              : "INDEX " + schemaDot() + name + " ON " + schemaDot() + table;
      bodyAsIs = true;
      line(tail, !IndexType.empty(), "   INDEXTYPE IS " + IndexType);
      line(tail, !Parameters.empty(), "   PARAMETERS " + Parameters);
      line(tail, Compress, "COMPRESS");
      line(tail, NoCompress, "NOCOMPRESS");
      line(tail, NoLogging, "NOLOGGING");
      line(tail, !TablespaceName.empty(), "TABLESPACE " + TablespaceName);
      break;
    case srvMSSQL:
      if (Clustered) s += "CLUSTERED ";
      if (PrimaryXml) s += "PRIMARY ";
      if (Xml) s += "XML ";
      target = "INDEX " + name + " ON " + schemaDot() + table;
      line(tail, !Where.empty(), "WHERE " + Where);
      line(tail, !WithClause.empty(), "   " + WithClause);
      line(tail, !FileGroup.empty(), "ON " + QuoteName(FileGroup));
      break;
    case srvPostgreSQL:
      target = "INDEX " + name + " ON " + schemaDot() + table;
      break;
    case srvDB2:
      target = "INDEX " + name + " ON " + table;
      line(last, AllowReverseScans, "  ALLOW REVERSE SCANS");
      break;
    default:
      target = "INDEX " + name + " ON " + table;
      break;
  }
  if (Fulltext) s += "FULLTEXT ";
  if (Spatial) s += "SPATIAL ";
  if (Descending) s += "DESC ";
  s += target;
  if (Body.empty())
    s += "(" + GetColumnList() + ")";
  else
    s += bodyAsIs ? Body.str() : " COMPUTED BY" + Body;
  if (st == srvMySQL) s += GetMySQLKeyOptions();
  line(s, !IncludeFields.Empty(), "  INCLUDE (" + GetIncludeList() + ")");
  s += tail;
  const std::string storage = GetStorageClause(*TableSpace);
  line(s, !storage.empty(), storage);
  return s + last;
}

std::string TIdxData::GetDropSQL() {
  const std::string name = QuoteName(Name);
  const std::string table = QuoteName(TableName);
  const std::string schemaDot = Schema.empty() ? std::string() : QuoteName(Schema) + ".";
  switch (GetServerType()) {
    case srvASA:
      return "DROP INDEX " + (Owner.empty() ? std::string() : QuoteName(Owner) + ".") + table +
             "." + name;
    case srvMySQL:
      return "DROP INDEX " + name + " ON " + table;
    case srvOracle:
      // The index lives in the schema it was created in.
      return "/* Drop: " + Name + " (" + ClassName() + ") */\r\nDROP INDEX " + schemaDot + name;
    case srvMSSQL:
      return "DROP INDEX " + schemaDot + table + "." + name;
    case srvPostgreSQL:
      return "DROP INDEX " + schemaDot + name;
    case srvASE:
      return "DROP INDEX " + table + "." + name;
    default:
      return TDbObj::GetDropSQL();
  }
}

std::string TIdxData::GetActivitySQL(bool active) {
  if (GetServerType() != srvInterBase) return std::string();
  return "ALTER INDEX " + GetQualifiedName() + (active ? " ACTIVE" : " INACTIVE");
}

// ---------------------------------------------------------------------------
// Dependencies

void TIdxData::DropDependents() {
  TDbObj::DropDependents();
  switch (GetServerType()) {
    case srvInterBase:
      if (TCustomSQLExec* exec = GetSQLExec()) exec->AddReconnect();
      break;
    case srvMySQL:
      if (Unique) DropReferencesToUniqueIndex(*this, TableName, Fields);
      DropReferencesRestingOn(*this, TableName, Fields);
      HoldAutoIncrementOn(*this, TableName, Fields);
      break;
    case srvMSSQL:
      if (Unique) DropReferencesToUniqueIndex(*this, TableName, Fields);
      break;
    default:
      break;
  }
}

void TIdxData::SetExists(bool value) {
  TDbObj::SetExists(value);
  DroppedInRun = !value;
}

void TIdxData::AppendCreateStatement() {
  TDbObj::AppendCreateStatement();
  if (Active) return;
  const std::string sql = GetActivitySQL(false);
  if (TCustomSQLExec* exec = GetSQLExec(); exec && !sql.empty())
    exec->AddStatement(sql, skStatement, Name, dboIndex, saAlter);
}

void TIdxData::AppendCreateDescriptions(TCustomSQLExec& exec) {
  if (!Description.empty()) exec.AddDescription(this);
}

bool TIdxData::ReleaseUse(TDbObj& used) {
  // Also a collation its expression names: the server drops none under it.
  if (!used.IsTable() && !used.IsColumn() && used.ObjType != dboCollation) return false;
  DropDependDef();
  return true;
}

// ---------------------------------------------------------------------------
// Phases

void DropIndexes(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Drop Index... */");
  for (const auto& e : ctx.Target.IdxList) {
    TDbObj* t = e.Obj.get();
    if (t->Pair || !t->GetExists()) continue;
    header.Write();
    t->DropDependDef();
  }
  header.Close();
}

namespace {

// MySQL sorts the keys of a table into groups: unique keys over NOT NULL
// columns alone, then those that take a prefix of one; unique keys over a
// nullable column, again whole columns before prefixes; unique keys kept by
// a hash of their values (USING HASH), nullable or not; plain (and spatial)
// ones; full-text ones. Within a group they stay in the order they were
// added, and the server's extract lists them so.
int KeyGroup(const TIdxData& i) {
  if (!i.Unique) return i.Fulltext ? 6 : 5;
  if (SameTextAscii(i.MySQLOptions->Method, "HASH")) return 4;
  bool nullable = false, prefix = false;
  for (const auto& e : i.Fields) {
    if (e.Obj && e.Obj->Length > 0) prefix = true;
    const TFldData* column = i.Objs ? i.Objs->FindTableField(i.TableName, e.Name) : nullptr;
    // The ROW START and ROW END columns of a versioned table are NOT NULL.
    if (!column || (column->Nullable && column->Ext().RowPeriod == rpNone)) nullable = true;
  }
  return (nullable ? 2 : 0) + (prefix ? 1 : 0);
}

// Whether index `i` may be the one the server made for foreign key `ref`.
// A dump writes such an index as a plain KEY, named after the foreign key
// or, for a foreign key without a name of its own, after its first column
// (col, col_2, ...).
bool MayBeImpliedIndexOf(const TIdxData& i, const TCtrData& ref) {
  if (i.ForForeignKey) return true;
  if (i.Unique || i.Fulltext || i.Spatial || !i.MySQLOptions->Method.empty() ||
      ref.Fields.Empty())
    return false;
  for (const auto& e : i.Fields)
    if (e.Obj && e.Obj->Length > 0) return false;
  if (SameTextAscii(i.Name, ref.Name)) return true;
  const std::string column = ref.Fields.Names(0);
  if (SameTextAscii(i.Name, column)) return true;
  if (i.Name.size() <= column.size() + 1 || !SameTextAscii(i.Name.substr(0, column.size() + 1), column + "_"))
    return false;
  return i.Name.find_first_not_of("0123456789", column.size() + 1) == std::string::npos;
}

// Whether the target index `t` stays where it is in the run: it is there, in
// the master's form, and no foreign key added again will move it. The server
// drops the index it made for a foreign key when the key is added again and
// makes a new one after the other keys of its group; an index that may be
// such a one counts as moved (re-creating a user's own index costs time
// alone, leaving a moved one out of place a wrong key order).
bool StaysInPlace(TIdxData& m, TIdxData* t) {
  if (!t || !t->GetExists() || t->DroppedInRun) return false;
  if (const TCtrData* ref = ReferenceDroppedOn(t->Objs, t->TableName, t->Fields);
      ref && MayBeImpliedIndexOf(*t, *ref))
    return false;
  return m.GetCreateSQL() == t->GetCreateSQL();
}

// Whether the server takes target index `t` away on its own when it makes
// index `m`: an index it made for a foreign key that the run dropped goes
// once a new index leads with its columns.
bool RemovedByCreating(const TIdxData& m, TIdxData& t) {
  if (!t.GetExists() || t.DroppedInRun || t.Fields.Empty() || t.Fields.Count() > m.Fields.Count()) return false;
  for (int k = 0; k < t.Fields.Count(); ++k)
    if (!SameTextAscii(t.Fields.Names(k), m.Fields.Names(k))) return false;
  const TCtrData* ref = ReferenceDroppedOn(t.Objs, t.TableName, t.Fields);
  return ref && MayBeImpliedIndexOf(t, *ref);
}

// A created index goes after the kept ones of its group, so the kept indexes
// of a group must be the first ones of the master's order: every master index
// after the first one that does not stay in place (or that comes before a
// kept one in the target) is dropped when there and created, in the master's
// order. Indexes of unknown order (no Sequence) count as in order.
void CreateMySQLIndexesInOrder(TCompareContext& ctx, TPhaseHeader& header) {
  for (const auto& te : ctx.Master.TblList) {
    TDbObj* table = te.Obj.get();
    if (!table->Pair) continue;
    std::vector<TIdxData*> idxs;
    for (TDbObj* o : ctx.Master.ObjectsOnTable(olIdx, table->Name))
      if (auto* i = o->As<TIdxData>()) idxs.push_back(i);
    std::stable_sort(idxs.begin(), idxs.end(), [](const TIdxData* a, const TIdxData* b) {
      if (KeyGroup(*a) != KeyGroup(*b)) return KeyGroup(*a) < KeyGroup(*b);
      return a->Sequence < b->Sequence;
    });
    int group = -1;
    bool inPlace = true;
    int32_t lastSequence = 0;
    for (size_t k = 0; k < idxs.size(); ++k) {
      TIdxData* m = idxs[k];
      if (KeyGroup(*m) != group) {
        group = KeyGroup(*m);
        inPlace = true;
        lastSequence = std::numeric_limits<int32_t>::min();
      }
      auto* t = m->Pair ? m->Pair->As<TIdxData>() : nullptr;
      if (inPlace && StaysInPlace(*m, t) && t->Sequence >= lastSequence) {
        lastSequence = t->Sequence;
        continue;
      }
      inPlace = false;
      if (t && t->GetExists() && !t->DroppedInRun) {
        header.Write();
        t->DropDependDef();
      }
      if (!m->GetExists()) {
        header.Write();
        // An index this loop drops later that the new one takes away goes
        // first, or its DROP would find it gone.
        for (size_t later = k + 1; later < idxs.size(); ++later)
          if (auto* lt = idxs[later]->Pair ? idxs[later]->Pair->As<TIdxData>() : nullptr;
              lt && RemovedByCreating(*m, *lt))
            lt->DropDependDef();
        m->CreateDependDef();
      }
    }
  }
}

}  // namespace

void CreateIndexes(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Create index... */");
  if (ctx.Target.ServerType == srvMySQL && !ctx.RestoreOnly) CreateMySQLIndexesInOrder(ctx, header);
  for (const auto& e : ctx.Master.IdxList) {
    TDbObj* m = e.Obj.get();
    // A master index exists when its partner is still there or when it was
    // written with its table (MySQL). Indexes left out of the run: only
    // those it dropped come back.
    if (m->GetExists() || (ctx.RestoreOnly && !DroppedByRun(*m))) continue;
    header.Write();
    m->CreateDependDef();
  }
  header.Close();
}

// Firebird keeps the keys of an index COMPUTED BY an expression as the
// expression gave them when the index was built, and no ALTER of a routine
// rebuilds them: an index calling a routine whose body the update wrote (its
// stub while the index was made, or a body that computes otherwise) would
// hold keys the master's index does not. Deactivating and activating the
// index rebuilds them, once every body is final.
void RebuildExpressionIndexes(TCompareContext& ctx) {
  if (ctx.Target.ServerType != srvInterBase) return;
  // The routines and packages whose text a statement of the update wrote.
  std::unordered_set<std::string> rewritten;
  for (const auto& st : ctx.Exec.Statements)
    if (st->Kind == skProcedure || st->Kind == skPackage) rewritten.insert(st->ObjName);
  if (rewritten.empty()) return;
  TPhaseHeader header(ctx.Exec, "/* Rebuild expression indexes... */");
  for (const auto& e : ctx.Master.IdxList) {
    auto* m = e.Obj->As<TIdxData>();
    if (!m || m->Body.empty() || !m->Active || !m->GetExists()) continue;
    bool calls = false;
    for (const auto& r : m->UseOfList) {
      const TDbObj* used = r->Obj;
      if (!used || (used->ObjType != dboProcedure && used->ObjType != dboFunction &&
                    used->ObjType != dboPackage))
        continue;
      if (rewritten.count(used->Name)) {
        calls = true;
        break;
      }
    }
    if (!calls) continue;
    header.Write();
    ctx.Exec.AddStatement(m->GetActivitySQL(false), skStatement, m->Name, dboIndex, saAlter);
    ctx.Exec.AddStatement(m->GetActivitySQL(true), skStatement, m->Name, dboIndex, saAlter);
  }
  header.Close();
}

void AlterIndexes(TCompareContext& ctx) {
  const bool caseless = ctx.Target.ServerType == srvMSSQL;
  const bool descriptions = ctx.Compares(coDescription);
  TPhaseHeader header(ctx.Exec, "/* Alter index (Drop, Create)... */");
  for (const auto& e : ctx.Master.IdxList) {
    auto* m = e.Obj->As<TIdxData>();
    auto* t = m && m->Pair ? m->Pair->As<TIdxData>() : nullptr;
    // A target index dropped earlier in the run (with its table or column)
    // was created anew in the master's form by CreateIndexes.
    if (!t || t->DroppedInRun || !t->GetExists()) continue;
    const std::string ms = m->GetCreateSQL();
    const std::string ts = t->GetCreateSQL();
    if (caseless ? !SameTextAscii(ms, ts) : ms != ts) {
      header.Write();
      t->DropDependDef();
      m->CreateDependDef();
      continue;
    }
    if (m->Active != t->Active) {
      const std::string sql = m->GetActivitySQL(m->Active);
      if (!sql.empty()) {
        header.Write();
        ctx.Exec.AddStatement(sql, skStatement, m->Name, dboIndex, saAlter);
      }
      t->Active = m->Active;
    }
    if (descriptions && m->Description != t->Description) ctx.Exec.AddDescription(m);
  }
  header.Close();
}
