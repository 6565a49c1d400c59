#include "kinds/kvtComp_Tbl.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"
#include "kinds/kvtPhaseHeader.h"
#include "script/kvtSQL_Exec.h"

namespace {


// The objects of list `id` of `objs` on `table` (constraints, indexes,
// triggers), as the kind T.
template <class T>
std::vector<T*> OnTable(const TObjs* objs, TObjListId id, const std::string& table) {
  std::vector<T*> out;
  if (!objs) return out;
  for (TDbObj* o : objs->ObjectsOnTable(id, table))
    if (auto* k = o->As<T>()) out.push_back(k);
  return out;
}

std::vector<TCtrData*> ConstraintsOn(TTblData& t) { return OnTable<TCtrData>(t.Objs, olCtr, t.Name); }
std::vector<TIdxData*> IndexesOn(const TObjs* objs, const std::string& table) {
  return OnTable<TIdxData>(objs, olIdx, table);
}
std::vector<TTrgData*> TriggersOn(const TObjs* objs, const std::string& table) {
  return OnTable<TTrgData>(objs, olTrg, table);
}

bool HasMissingDependency(TDbObj* o) {
  for (auto& r : o->UseOfList)
    if (r->Pending && r->Obj && !r->Obj->GetExists()) return true;
  return false;
}

// Whether a primary or unique key of the master's table is still to be
// made: the server takes none that leaves out a column of the partitioning
// the table has then.
bool UniqueKeysPending(TObjs& master, const std::string& table) {
  for (TDbObj* o : master.ObjectsOnTable(olCtr, table))
    if (auto* c = o->As<TCtrData>(); c && c->IsKey() && !c->GetExists()) return true;
  for (TDbObj* o : master.ObjectsOnTable(olIdx, table))
    if (auto* i = o->As<TIdxData>(); i && i->Unique && !i->GetExists()) return true;
  return false;
}

bool IsServerOneOf(TServerType st, std::initializer_list<TServerType> list) {
  return std::find(list.begin(), list.end(), st) != list.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// TTblData

TTblData::TTblData(TObjs* aObjs)
    : TDbObj(aObjs) {
  ObjType = dboTable;
  UpdateFieldCase();
}

TTblData::~TTblData() = default;

// SQL Server (as its compare options say) and MySQL (always) take column
// names in any case: `Name` and `name` are one column.
void TTblData::UpdateFieldCase() {
  const TServerType st = GetServerType();
  Fields.SetCaseSensitive(st != srvMSSQL && st != srvMySQL);
}

TFldData* TTblData::AddField(std::unique_ptr<TFldData> field) {
  if (!field) return nullptr;
  field->Position = Fields.Count();
  field->Owner = this;
  field->TableName = Name;
  const std::string name = field->Name;
  return Fields.Add(name, std::move(field));
}

TFldData* TTblData::FindField(const std::string& name) {
  UpdateFieldCase();
  return Fields.Find(name);
}

void TTblData::SetChanged(bool value) {
  Changed = value;
  if (auto* pair = Pair ? Pair->As<TTblData>() : nullptr) pair->Changed = value;
}

bool TTblData::HasIdentityColumn() const {
  for (const auto& e : Fields)
    if (e.Obj && e.Obj->Ext().Identity) return true;
  return false;
}

void TTblData::MarkDependentViewsForRecreate() {
  for (auto& r : UseInList)
    if (auto* viw = r->Obj ? r->Obj->As<TViwData>() : nullptr) viw->SetNeedsRecreate(true);
}

bool TTblData::GetExists() { return Exists; }

void TTblData::ForEachColumn(const std::function<void(TDbObj&)>& fn) {
  for (const auto& e : Fields)
    if (e.Obj) fn(*e.Obj);
}

bool TTblData::IsKeptForMaster() {
  TObjs* master = Objs ? Objs->MasterSide() : nullptr;
  return master && master->TblList.Contains(Name);
}

void TTblData::ProvideFor(TDbObj& user, TDependObj& r) {
  if (user.IsComputedColumn()) {
    // A computed column needs its table without the other computed columns,
    // unless it uses one of them itself.
    bool usesComputed = false;
    for (const auto& d : user.UseOfList) {
      TDbObj* c = d->Obj;
      if (c && c->IsComputedColumn() && (c->GetParentObj() == this || c->GetParentName() == Name))
        usesComputed = true;
    }
    const bool saved = ComputedPass;
    ComputedPass = !usesComputed;
    CreateDependDef();
    ComputedPass = saved;
  } else if (!user.IsTable() || user.Name != Name) {
    CreateDependDef();
  }
  r.Pending = false;
}

// The CREATE text itself has no side effects; GetCreateScript, which the
// script uses, also reports the table's schema to the statement list.
std::string TTblData::GetCreateSQL() {
  if (GetServerType() == srvMySQL) return GetMySQLCreateSQL();
  return "CREATE " + GetTableText();
}

std::string TTblData::GetTableText() {
  const TServerType st = GetServerType();
  std::string s = GlobalTemporary ? "GLOBAL TEMPORARY " : "";
  s += "TABLE " + GetQualifiedName();
  if (st == srvInterBase && !ExternalFile.empty())
    s += "\r\nEXTERNAL FILE " + QuoteLiteral(ExternalFile, srvInterBase) + "\r\n";
  if (st == srvOracle) {
    if (!OfType.empty()) s += " OF " + OfType;
    if (!NestedTable.empty()) s += "\r\nNESTED TABLE " + NestedTable;
  }
  if (!Fields.Empty()) {
    std::string cols;
    for (const auto& e : Fields) {
      TFldData* f = e.Obj.get();
      if (!f || (ComputedPass && f->IsComputed())) continue;
      cols += f->GetCreateSQL() + ",\r\n";
    }
    if (cols.size() >= 3) cols.resize(cols.size() - 3);
    s += "(" + cols + ")";
  }
  if (!AsQuery.empty()) s += "\r\nAS " + AsQuery;
  if (WithOids) s += " WITH OIDS";
  if (OnCommit == ocDeleteRows && st != srvASA) s += "\r\n ON COMMIT DELETE ROWS";
  if (OnCommit == ocPreserveRows) s += "\r\n ON COMMIT PRESERVE ROWS";
  if (st == srvOracle) {
    auto line = [&s](const std::string& text) {
      if (!text.empty()) s += "\r\n" + text;
    };
    line(GetStorageClause(*TableSpace));
    if (!TablespaceName.empty()) line("TABLESPACE " + TablespaceName);
    if (Compress) line("COMPRESS");
    if (NoLogging) line("NOLOGGING");
    if (!Storage.empty()) line("STORAGE" + Storage);
    if (!Cluster.empty()) line("CLUSTER " + Cluster + ClusterColumns);
    if (!Lob.empty()) line("LOB" + Lob);
    if (!StoreAs.empty()) line("STORE AS " + StoreAs);
    line(PhysicalText);
    if (!PartitionBy.empty()) line("PARTITION BY RANGE " + PartitionBy + " " + PartitionList);
  }
  return s;
}

std::string TTblData::GetMySQLCreateSQL() {
  std::string s = "CREATE TABLE " + QuoteName(Name);
  if (!Fields.Empty()) {
    std::string items;
    for (const auto& e : Fields)
      if (e.Obj) items += e.Obj->GetCreateSQL() + ",\r\n";

    const std::vector<TCtrData*> ctrs = ConstraintsOn(*this);
    std::vector<TIdxData*> idxs = IndexesOn(Objs, Name);
    // The server lists the unique keys first and the others in the order they
    // were declared in.
    std::stable_sort(idxs.begin(), idxs.end(), [](const TIdxData* a, const TIdxData* b) {
      if (a->Unique != b->Unique) return a->Unique;
      return a->Sequence < b->Sequence;
    });
    auto keys = [&](uint8_t type, const char* word) {
      for (TCtrData* c : ctrs) {
        if (c->ConstraintType != type) continue;
        if (!c->Name.empty()) items += "CONSTRAINT " + QuoteName(c->Name) + " ";
        items += word;
        // The name of a MySQL unique key ("UNIQUE name (...)") is kept, or the
        // server would name the key after its first column.
        if (type == ctUnique && !c->IndexName.empty()) items += " " + QuoteName(c->IndexName);
        items += "(" + c->GetColumnList() + ")" + c->GetMySQLKeyOptions() + ",\r\n";
      }
    };
    if (const std::string period = MySQLSystemTimePeriod(); !period.empty()) items += period + ",\r\n";
    keys(ctPrimaryKey, "PRIMARY KEY");
    keys(ctUnique, "UNIQUE");
    for (TIdxData* i : idxs) items += i->GetMySQLKeyItem() + ",\r\n";
    if (items.size() >= 3) items.resize(items.size() - 3);
    s += "(" + items + ")";
  }
  s += MySQLOptions->GetOptionsText();
  if (!MySQLOptions->Partitioning.empty()) s += "\r\n" + MySQLOptions->Partitioning;
  return s;
}

std::string TTblData::MySQLSystemTimePeriod() {
  std::string start, end;
  for (const auto& e : Fields)
    if (e.Obj && e.Obj->Ext().RowPeriod != rpNone) (e.Obj->Ext().RowPeriod == rpStart ? start : end) = QuoteName(e.Name);
  if (start.empty() || end.empty()) return std::string();
  return "PERIOD FOR SYSTEM_TIME (" + start + ", " + end + ")";
}

std::string TTblData::GetCreateScript() {
  if (TCustomSQLExec* exec = GetSQLExec()) exec->SetCurrentSchema(Schema);
  return GetCreateSQL();
}

std::string TTblData::GetDropSQL() { return "DROP TABLE " + GetQualifiedName(); }

void TTblData::MarkCreated() { TDbObj::MarkCreated(); }

void TTblData::CreateDependencies() {
  // MySQL writes its generated columns inside CREATE TABLE (they read only
  // the table's own columns): they exist with the table. What else a MySQL
  // column uses (the sequence of its DEFAULT) comes before the table.
  const bool computedInline = GetServerType() == srvMySQL;
  for (const auto& e : Fields) {
    TFldData* f = e.Obj.get();
    if (!f) continue;
    if (!f->IsComputed() || computedInline) {
      if (computedInline) f->CreateDependencies();
      f->SetExists(true);
    } else if (!ComputedPass) {
      f->CreateDependencies();
      f->SetExists(true);
    }
  }
}

void TTblData::CreateDependDef() {
  TCustomSQLExec* exec = GetSQLExec();
  if (GetExists()) {
    if (ComputedPass) return;
    // Computed columns left out of the CREATE statement follow once what they
    // use exists.
    for (const auto& e : Fields) {
      TFldData* f = e.Obj.get();
      if (!f || !f->IsComputed() || f->GetExists() || HasMissingDependency(f)) continue;
      f->CreateDependDef();
      SetChanged(true);
    }
    return;
  }
  CreateDependencies();
  if (GetExists()) return;
  if (exec) {
    exec->AddStatement(GetCreateScript(), skStatement, Name, dboTable, saCreate);
    exec->AddComment("\r\n");
  }
  SetExists(true);
  MarkCreated();
  if (GetServerType() == srvMySQL && !Fields.Empty()) {
    // The keys written inline in the MySQL CREATE TABLE exist with the table;
    // a table without columns has no key list, so its keys are left to their phases.
    for (TCtrData* c : ConstraintsOn(*this))
      if (c->ConstraintType == ctPrimaryKey || c->ConstraintType == ctUnique) c->SetExists(true);
    for (TIdxData* i : IndexesOn(Objs, Name)) i->SetExists(true);
  }
}

bool GoesWithDroppedTable(const TTblData& table, const TDbObj& o) {
  switch (table.GetServerType()) {
    case srvMySQL: {
      if (auto* c = o.As<TCtrData>())
        return c->TableName == table.Name && c->ConstraintType != ctForeignKey &&
               c->ConstraintType != ctReferences;
      auto* i = o.As<TIdxData>();
      return i && i->TableName == table.Name;
    }
    default:
      return false;
  }
}

namespace {

// Drops a key or index of a dropped table, or lets it go with the table.
void DropAlong(TTblData& table, TDbObj& o) {
  if (!GoesWithDroppedTable(table, o)) {
    o.DropDependDef();
    return;
  }
  if (!o.GetExists()) return;
  TCauseScope cause(table.GetSQLExec(), o);
  o.DropDependents();
  o.SetExists(false);
  o.MarkDropped();
}

}  // namespace

void TTblData::DropDependents() {
  if (TObjs* target = TargetObjs()) {
    for (TTrgData* trg : TriggersOn(target, Name))
      if (trg->GetExists()) trg->DropDependDef();
    for (TIdxData* idx : IndexesOn(target, Name)) DropAlong(*this, *idx);
    // Foreign keys of other tables that point at this one go first, also
    // when the final linking pass could not tie them to the table.
    DropReferencesToTable(target, *this);
  }
  for (size_t i = 0; i < UseInList.size(); ++i) {
    TDependObj* r = UseInList[i].get();
    TDbObj* u = r->Obj;
    if (u == this) {
      r->Pending = false;
      continue;
    }
    if (!r->Pending || !u) continue;
    if (u->As<TCtrData>() || u->ObjType == dboPublication) {
      DropAlong(*this, *u);
      r->Pending = false;
    } else if (auto* col = u->As<TFldData>(); col && col->IsComputed()) {
      col->DropDependDef();
      r->Pending = false;
    }
  }
  for (const auto& e : Fields) {
    if (!e.Obj) continue;
    if (e.Obj->IsComputed() && e.Obj->GetExists()) e.Obj->DropDependents();
    e.Obj->ReleaseRoutineHeaders();
  }
  TDbObj::DropDependents();
}

// ---------------------------------------------------------------------------
// TSchData

TSchData::TSchData(TObjs* aObjs) : TDbObj(aObjs) { ObjType = dboSchema; }

std::string TSchData::GetCreateSQL() {
  std::string s = "CREATE SCHEMA " + QuoteName(Name);
  if (GetServerType() == srvMSSQL && !SchemaOwner.empty() && SchemaOwner != Name)
    s += " AUTHORIZATION " + QuoteName(SchemaOwner);
  return s;
}

std::string TSchData::GetDropSQL() { return "DROP SCHEMA " + QuoteName(Name); }

// ---------------------------------------------------------------------------
// TPblData, TPblArtData

TPblArtData::~TPblArtData() = default;

std::string TPblArtData::GetText(TDbObj& quoter) const {
  std::string s = "    TABLE " + quoter.QuoteName(TableOwner) + "." + quoter.QuoteName(TableName);
  if (!Columns.Empty()) {
    s += "(";
    for (int i = 0; i < Columns.Count(); ++i) {
      if (i) s += ", ";
      s += quoter.QuoteName(Columns.Names(i));
    }
    s += ")";
  }
  return s;
}

TPblData::TPblData(TObjs* aObjs) : TDbObj(aObjs) { ObjType = dboPublication; }

TPblData::~TPblData() = default;

TPblArtData* TPblData::AddArticle(const std::string& name, std::unique_ptr<TPblArtData> article) {
  if (!article) return nullptr;
  article->Publication = this;
  TPblArtData* raw = article.get();
  int pos = Articles.Count();
  while (pos > 0 && name < Articles.Names(pos - 1)) --pos;
  if (pos == Articles.Count())
    Articles.Add(name, std::move(article));
  else
    Articles.Insert(pos, name, std::move(article));
  return raw;
}

std::string TPblData::GetCreateSQL() {
  std::string s = "CREATE PUBLICATION " + QuoteName(Owner) + "." + QuoteName(Name) + " (\r\n";
  for (int i = 0; i < Articles.Count(); ++i) {
    if (TPblArtData* a = Articles[i]) s += a->GetText(*this);
    if (i + 1 < Articles.Count()) s += ", ";
    s += "\r\n";
  }
  return s + ")";
}

std::string TPblData::GetDropSQL() {
  return "DROP PUBLICATION " + QuoteName(Owner) + "." + QuoteName(Name);
}

void TPblData::CreateDependencies() {
  TDbObj::CreateDependencies();
  for (size_t i = 0; i < UseOfList.size(); ++i) {
    TDbObj* u = UseOfList[i]->Obj;
    if (u && (u->IsTable() || u->As<TFldData>()) && !u->GetExists()) u->CreateDependDef();
  }
}

// ---------------------------------------------------------------------------
// Phases

namespace {

// A Firebird temporary table without an ON COMMIT clause deletes its rows on
// commit, and the server's extract says so; both spellings are one table.
uint8_t EffectiveOnCommit(const TTblData& t, TServerType st) {
  if (st != srvInterBase || !t.GlobalTemporary) return t.OnCommit;
  return t.OnCommit == ocPreserveRows ? ocPreserveRows : ocDeleteRows;
}

// Whether the target table has to be dropped and created again: neither
// temporary nor permanent tables can change into the other, and Firebird
// cannot alter the ON COMMIT action of a temporary table.
bool NeedsRecreate(const TTblData& m, const TTblData& t, TServerType st) {
  if (m.GlobalTemporary != t.GlobalTemporary) return true;
  return st == srvInterBase && EffectiveOnCommit(m, st) != EffectiveOnCommit(t, st);
}

// The ROW START and ROW END columns of a MariaDB table in the table's order,
// each with its definition: versioning whose columns differ is made again.
std::string SystemTimeColumns(TTblData& t) {
  std::string s;
  for (const auto& e : t.Fields)
    if (e.Obj && e.Obj->Ext().RowPeriod != rpNone) s += e.Obj->GetCreateSQL() + "\n";
  return s;
}

}  // namespace

void MatchTables(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  const TServerType st = target.ServerType;
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    if (!m) continue;
    auto* t = m->Pair ? m->Pair->As<TTblData>() : nullptr;
    m->InBoth = t != nullptr;
    m->Unchanged = false;
    for (const auto& fe : m->Fields)
      if (TFldData* f = fe.Obj.get()) {
        f->Matched = false;
        f->SameDefinition = false;
        f->OtherPosition = -1;
      }
    if (!t) continue;
    for (const auto& fe : t->Fields)
      if (TFldData* f = fe.Obj.get()) {
        f->Matched = false;
        f->SameDefinition = false;
        f->OtherPosition = -1;
      }

    bool unchanged = m->Description == t->Description;
    if (st == srvMySQL &&
        (m->MySQLOptions->DefaultCharset != t->MySQLOptions->DefaultCharset ||
         m->MySQLOptions->Engine != t->MySQLOptions->Engine ||
         m->MySQLOptions->GetOptionsText() != t->MySQLOptions->GetOptionsText() ||
         m->MySQLOptions->PartitioningKey != t->MySQLOptions->PartitioningKey ||
         SystemTimeColumns(*m) != SystemTimeColumns(*t)))
      unchanged = false;
    if (IsServerOneOf(st, {srvInterBase, srvASA, srvMSSQL}) &&
        (m->GlobalTemporary != t->GlobalTemporary ||
         EffectiveOnCommit(*m, st) != EffectiveOnCommit(*t, st)))
      unchanged = false;

    for (const auto& fe : m->Fields) {
      TFldData* mf = fe.Obj.get();
      if (!mf) continue;
      TFldData* tf = t->FindField(mf->Name);
      if (!tf) {
        unchanged = false;
        continue;
      }
      mf->Matched = tf->Matched = true;
      mf->SetExists(true);
      tf->SetExists(true);
      mf->OtherPosition = tf->Position;
      tf->OtherPosition = mf->Position;
      bool same;
      if (st == srvMySQL)
        // The whole MySQL definition: AUTO_INCREMENT, INVISIBLE, CHECK and the
        // comment are part of the column.
        same = mf->GetCreateSQL() == tf->GetCreateSQL();
      else if (mf->IsComputed())
        same = mf->Body == tf->Body;
      else if (mf->IsDomainTyped() && tf->IsDomainTyped())
        same = mf->DomainName == tf->DomainName;
      else
        same = mf->GetTypeText() == tf->GetTypeText() && mf->Nullable == tf->Nullable &&
               mf->DomainName == tf->DomainName && mf->GetDefaultText() == tf->GetDefaultText();
      mf->SameDefinition = tf->SameDefinition = same;
      if (!same) unchanged = false;
    }
    m->Unchanged = unchanged;
  }
}

void CreateTables(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TCustomSQLExec* exec = &ctx.Exec;
  TPhaseHeader header(ctx.Exec, "Create Table...");
  const bool descriptions = master.CompareObjects.Contains(coDescription);
  for (const auto& e : master.TblList) {
    auto* t = e.Obj->As<TTblData>();
    if (!t || t->GetExists()) continue;
    switch (ctx.Target.ServerType) {
      case srvMySQL:
        DropSequenceNamedAsTable(ctx, *t);
        break;
      default:
        break;
    }
    header.Write(*t);
    t->SetComputedPass(true);
    t->CreateDependDef();
    t->SetComputedPass(false);
    t->CreateDependDef();
    if (descriptions) {
      if (!t->Description.empty()) exec->AddDescription(t);
      // Computed columns carry their description with their own ADD statement,
      // MySQL columns theirs in their definition.
      for (const auto& fe : t->Fields)
        if (fe.Obj && !fe.Obj->IsComputed() && !fe.Obj->Description.empty() &&
            master.ServerType != srvMySQL)
          exec->AddDescription(fe.Obj.get());
    }
  }
  header.Close();
}

void CreateColumns(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  for (int pass = 0; pass < 2; ++pass) {
    const bool computedPass = pass == 0;
    for (const auto& e : master.TblList) {
      auto* t = e.Obj->As<TTblData>();
      if (!t || (computedPass && !t->Pair)) continue;
      const bool saved = t->ComputedPass;
      t->SetComputedPass(computedPass);
      for (int i = 0; i < t->Fields.Count(); ++i) {
        TFldData* f = t->Fields[i];
        // A ROW START or ROW END column comes with the table's versioning
        // (AlterTables): the server takes neither alone.
        if (!f || f->GetExists() || (computedPass && f->IsComputed()) || f->Ext().RowPeriod != rpNone)
          continue;
        try {
          // MySQL allows one AUTO_INCREMENT column: a new one takes it from
          // the column that has it now.
          if (f->AutoIncrement && ctx.Target.ServerType == srvMySQL)
            if (auto* tt = t->Pair ? t->Pair->As<TTblData>() : nullptr)
              for (int k = 0; k < tt->Fields.Count(); ++k)
                if (TFldData* old = tt->Fields[k];
                    old && old->AutoIncrement && !old->AutoIncrementHeld && old->GetExists())
                  HoldAutoIncrement(*tt, *old, *f, "for the new column " + f->Name);
          f->CreateDependDef();
          t->SetChanged(true);
        } catch (const std::exception& ex) {
          ShowErrorText("Create field: " + t->Name + "/" + f->Name + ": " + ex.what());
        } catch (...) {
          ShowErrorText("Create field: " + t->Name + "/" + f->Name + ": unknown error");
        }
      }
      t->SetComputedPass(saved);
    }
  }
}

void CheckColumnOrder(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (!t || m->Fields.Count() != t->Fields.Count()) continue;
    bool moved = false;
    bool complete = true;
    for (int i = 0; i < m->Fields.Count(); ++i) {
      t->UpdateFieldCase();
      const int j = t->Fields.IndexOf(m->Fields.Names(i));
      if (j < 0) {
        complete = false;
        break;
      }
      if (j != i) moved = true;
    }
    if (complete && moved) m->SetChanged(true);
  }
}

void AlterTables(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  TCustomSQLExec* exec = &ctx.Exec;
  const bool descriptions = master.CompareObjects.Contains(coDescription);
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (!t || !m->InBoth || m->Unchanged) continue;
    if (descriptions && m->Description != t->Description) exec->AddDescription(m);

    if (NeedsRecreate(*m, *t, target.ServerType)) {
      // The table is dropped and created again. What lives on the target table (indexes, keys,
      // triggers, views) goes first, so the later phases create it again.
      // The creation carries the drop's risk, so that --safe holds back both
      // and leaves the table as it is rather than creating it over itself.
      const std::string risk = "it drops table " + t->Name + " and its rows to create it again as " +
                               (m->GlobalTemporary ? "a temporary" : "a permanent") + " table";
      t->DropDependents();
      // A temporary table's rows belong to a session or transaction: only a
      // permanent table's rows are lost.
      if (!t->GlobalTemporary)
        WriteComment(*t, "WARNING:\r\nTable " + t->Name + " is dropped and created again as a temporary table: "
                         "its rows are lost.");
      if (TStatement* s = exec->AddStatement(t->GetDropSQL(), skStatement, t->Name, dboTable, saDrop))
        s->DataRisk = risk;
      for (const auto& fe : t->Fields)
        if (fe.Obj) fe.Obj->SetExists(false);
      t->SetExists(false);
      if (TStatement* s = exec->AddStatement(m->GetCreateScript(), skStatement, m->Name, dboTable, saCreate))
        s->DataRisk = risk;
      for (const auto& fe : m->Fields)
        if (fe.Obj) fe.Obj->SetExists(true);
      m->SetExists(true);
      if (descriptions)
        for (const auto& fe : m->Fields)
          if (fe.Obj && !fe.Obj->Description.empty()) exec->AddDescription(fe.Obj.get());
    }

    if (target.ServerType == srvMySQL) {
      const TMySQLTableOptions& mo = *m->MySQLOptions;
      TMySQLTableOptions& to = t->MySQLOptions.Mut();
      const bool newEngine = !mo.Engine.empty() && !to.Engine.empty() && mo.Engine != to.Engine;
      // MariaDB moves no system-versioned table to or from InnoDB, whose
      // versioning is its own (error 4120), and ALTER keeps no history rows
      // over the move: the versioning goes before the new engine and comes
      // back after it, the history rows lost and the current rows' ROW START
      // set to the time of the change. Partitioning BY SYSTEM_TIME goes
      // first, as the versioning cannot go from under it.
      const bool innodbMove = newEngine && mo.SystemVersioned && to.SystemVersioned &&
                              SameTextAscii(mo.Engine, "InnoDB") != SameTextAscii(to.Engine, "InnoDB");
      const bool byTime = UpperAscii(to.Partitioning).find("SYSTEM_TIME") != std::string::npos;
      // Partitioning the master leaves out or changes goes before the keys
      // change (a unique key must hold every column of the partitioning
      // there is); a new one comes once the keys are made (AlterPartitioning).
      if (!to.Partitioning.empty() &&
          (mo.Partitioning.empty() || (innodbMove && byTime) ||
           (mo.PartitioningKey != to.PartitioningKey && UniqueKeysPending(master, m->Name)))) {
        exec->AddStatement("ALTER TABLE " + m->QuoteName(m->Name) + " REMOVE PARTITIONING", skStatement,
                           m->Name, dboTable, saAlter);
        to.Partitioning.clear();
        to.PartitioningKey.clear();
      }
      // The changed options go in one statement: a new engine may refuse the
      // old row format, and a new row format may need the new engine. Options
      // the master leaves out are set back before a new engine comes, which
      // might not know them and would keep them (MyISAM keeps the
      // TRANSACTIONAL of an Aria table and refuses to hear of it).
      // MyISAM and Aria number an AUTO_INCREMENT column that leads no key
      // (the second column of a primary key); other engines refuse such a
      // table. The column takes AUTO_INCREMENT again once its keys are made.
      if (newEngine)
        for (const auto& fe : t->Fields)
          if (TFldData* f = fe.Obj.get();
              f && f->AutoIncrement && !f->AutoIncrementHeld && f->GetExists() && !LeadsExistingKey(*f))
            HoldAutoIncrement(*t, *f, *m, "while the table changes engine");
      // Versioning comes before the columns change: a column can be WITHOUT
      // SYSTEM VERSIONING only in a versioned table. Dropping it deletes the
      // history rows.
      // The server changes no ROW START or ROW END column: when they differ
      // the versioning goes and comes back with the master's.
      const std::string table = "ALTER TABLE " + m->QuoteName(m->Name);
      const std::string period = SystemTimeColumns(*m);
      // The statements of the versioning that goes and comes back around a
      // new engine, with what they cost.
      std::string versioningRisk;
      auto addStatement = [&](const std::string& sql) {
        if (TStatement* st = exec->AddStatement(sql, skStatement, m->Name, dboTable, saAlter))
          st->DataRisk = versioningRisk;
      };
      auto dropVersioning = [&] {
        // Its ROW START and ROW END columns go with it, named. A master
        // column of the same name comes back with its own definition, in
        // its own place: a period column below, another one at once.
        std::string sql = table + " DROP SYSTEM VERSIONING";
        std::vector<TFldData*> plain;
        // A key over a period column would lose that column with it (and
        // take ROW END in its place when the versioning comes back): it
        // goes first, and the index and key phases make the master's again.
        for (const auto& fe : t->Fields) {
          TFldData* f = fe.Obj.get();
          if (!f || f->Ext().RowPeriod == rpNone || !f->GetExists()) continue;
          for (size_t i = 0; i < f->UseInList.size(); ++i) {
            TDbObj* key = f->UseInList[i]->Obj;
            if (key && key->GetExists() && (key->GetListId() == olIdx || key->GetListId() == olCtr))
              key->DropDependDef();
          }
        }
        for (const auto& fe : t->Fields)
          if (TFldData* f = fe.Obj.get(); f && f->Ext().RowPeriod != rpNone && f->GetExists()) {
            sql += ", DROP COLUMN " + f->QuoteName(f->Name);
            f->SetExists(false);
            if (TFldData* namesake = m->FindField(f->Name)) {
              f->MasterDefinitionWritten = true;
              if (namesake->Ext().RowPeriod == rpNone || !mo.SystemVersioned) plain.push_back(namesake);
            }
          }
        addStatement(sql);
        for (TFldData* f : plain) {
          if (TStatement* st = exec->AddStatement(f->GetCreateScript(), skStatement, f->Name, dboField, saCreate,
                                                  m->Name))
            st->DataRisk = versioningRisk;
          f->SetExists(true);
        }
        to.SystemVersioned = false;
      };
      // Versioning that goes, for good or to come back changed, deletes the
      // history rows (a move off InnoDB says so on its own).
      auto historyGoes = [&] {
        if (!versioningRisk.empty()) return;
        versioningRisk = "the history rows of system-versioned table " + m->Name + " are deleted";
        WriteComment(*m, "WARNING:\r\nThe system versioning of " + m->Name + " goes" +
                             (mo.SystemVersioned ? " and comes back changed" : "") + ": its history rows are deleted.");
      };
      if (innodbMove) {
        versioningRisk = "the history rows of system-versioned table " + m->Name +
                         " are deleted for its move from " + to.Engine + " to " + mo.Engine;
        WriteComment(*m, "WARNING:\r\nMariaDB moves no system-versioned table to or from InnoDB: " + m->Name +
                             " loses its versioning and gets it back around the new engine " + mo.Engine +
                             ", which deletes its history rows and starts its current rows at the time of "
                             "the change.");
        dropVersioning();
      } else if (newEngine && to.SystemVersioned && !mo.SystemVersioned) {
        // Versioning the master leaves out goes before the new engine, for
        // the same reason.
        historyGoes();
        dropVersioning();
      }
      const std::string leftOut = mo.GetChangedOptionsText(to, true);
      if (newEngine && !leftOut.empty())
        exec->AddStatement("ALTER TABLE " + m->QuoteName(m->Name) + leftOut, skStatement, m->Name, dboTable,
                           saAlter);
      std::string options;
      if (newEngine) options += " ENGINE=" + mo.Engine;
      // The character set and collation go together: a new set alone would
      // take the set's default collation.
      if ((!mo.DefaultCharset.empty() && mo.DefaultCharset != to.DefaultCharset) ||
          (!mo.DefaultCollate.empty() && mo.DefaultCollate != to.DefaultCollate)) {
        if (!mo.DefaultCharset.empty()) options += " DEFAULT CHARSET=" + mo.DefaultCharset;
        if (!mo.DefaultCollate.empty()) options += " COLLATE=" + mo.DefaultCollate;
      }
      if (!newEngine) options += leftOut;
      options += mo.GetChangedOptionsText(to, false);
      if (!options.empty()) addStatement("ALTER TABLE " + m->QuoteName(m->Name) + options);
      if (innodbMove || mo.SystemVersioned != to.SystemVersioned || period != SystemTimeColumns(*t)) {
        if (to.SystemVersioned) {
          historyGoes();
          dropVersioning();
        }
        if (mo.SystemVersioned) {
          // Both columns, their period and the versioning in one statement;
          // a target column of the same name that is no period column goes
          // in it first.
          std::string sql = table;
          for (const auto& fe : m->Fields)
            if (TFldData* f = fe.Obj.get(); f && f->Ext().RowPeriod != rpNone) {
              if (TFldData* old = t->FindField(f->Name); old && old->Ext().RowPeriod == rpNone && old->GetExists()) {
                sql += " DROP COLUMN " + old->QuoteName(old->Name) + ",";
                old->MasterDefinitionWritten = true;
              }
              sql += " ADD COLUMN " + f->GetCreateSQL() + f->MySQLPlacement() + ",";
              f->SetExists(true);
            }
          if (!period.empty()) sql += " ADD " + m->MySQLSystemTimePeriod() + ",";
          addStatement(sql + " ADD SYSTEM VERSIONING");
        }
        to.SystemVersioned = mo.SystemVersioned;
      }
      // Aria keeps PAGE_CHECKSUM=1 on every table of its own, and the option
      // stays with a table that leaves for another engine. Only a statement
      // of its own after the engine change takes it away.
      if (mo.PageChecksum != to.PageChecksum)
        exec->AddStatement("ALTER TABLE " + m->QuoteName(m->Name) + " PAGE_CHECKSUM=" +
                               (mo.PageChecksum.empty() ? std::string("DEFAULT") : mo.PageChecksum),
                           skStatement, m->Name, dboTable, saAlter);
    }
  }
}

void DropColumnsAndTables(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  TCustomSQLExec* exec = &ctx.Exec;

  TPhaseHeader fields(ctx.Exec, "Drop table-fields...");
  for (const auto& e : target.TblList) {
    auto* t = e.Obj->As<TTblData>();
    auto* m = t && t->Pair ? t->Pair->As<TTblData>() : nullptr;
    if (!m) continue;
    // Computed columns go first: one may read a column dropped with it, and
    // the server refuses to drop a column a generated one reads.
    for (const bool computed : {true, false})
      for (int i = 0; i < t->Fields.Count(); ++i) {
        TFldData* f = t->Fields[i];
        if (!f || f->IsComputed() != computed || m->FindField(f->Name) || !f->GetExists()) continue;
        fields.Write(*f);
        f->DropDependDef();
        m->SetChanged(true);
      }
  }
  fields.Close();

  TPhaseHeader tables(ctx.Exec, "Drop tables...");
  for (const auto& e : target.TblList) {
    auto* t = e.Obj->As<TTblData>();
    // A table the master also has (by name) is never dropped.
    if (!t || t->Pair || !t->GetExists() || master.TblList.Contains(t->Name)) continue;
    if (!tables.IsWritten()) exec->AddReconnect();
    tables.Write(*t);
    t->DropDependDef();
  }
  tables.Close();
}

void AlterPartitioning(TCompareContext& ctx) {
  if (ctx.Target.ServerType != srvMySQL) return;
  for (const auto& e : ctx.Master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (!t || !t->GetExists()) continue;
    const TMySQLTableOptions& mo = *m->MySQLOptions;
    TMySQLTableOptions& to = t->MySQLOptions.Mut();
    if (mo.Partitioning.empty() || mo.PartitioningKey == to.PartitioningKey) continue;
    // The server moves the rows into the new partitions; a row no partition
    // takes fails the statement and leaves the table as it was. Only RANGE
    // partitions without MAXVALUE and LIST ones without DEFAULT can miss one.
    // The key is the canonical lower-case text, its words quoted or not.
    const std::string& key = mo.PartitioningKey;
    const std::string kind = key.substr(0, key.find('('));
    if ((kind.find("range") != std::string::npos && key.find("maxvalue") == std::string::npos) ||
        (kind.find("list") != std::string::npos && key.find("default") == std::string::npos))
      ctx.Exec.AddComment(m->MakeComment("WARNING:\r\nThe partitions of " + m->Name +
                                         " take only the values they list: a row none of them takes stops "
                                         "the update, which leaves the table as it was."));
    ctx.Exec.AddStatement("ALTER TABLE " + m->QuoteName(m->Name) + "\r\n" + mo.Partitioning, skStatement,
                          m->Name, dboTable, saAlter);
    to.Partitioning = mo.Partitioning;
    to.PartitioningKey = mo.PartitioningKey;
  }
}

void RestoreColumnOrder(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  TCustomSQLExec* exec = &ctx.Exec;
  if (target.ServerType == srvInterBase) {
    TIBServerOptions* opts = target.IBServerOptions.get();
    if (!opts || !opts->IBCompareOptions->UpdateFieldPosition) return;
    const bool oldServer =
        opts->SQLServerVersion == st_InterBase_4x || opts->SQLServerVersion == st_InterBase_5x;
    for (const auto& e : master.TblList) {
      auto* t = e.Obj->As<TTblData>();
      if (!t || !t->Changed) continue;
      for (int i = 0; i < t->Fields.Count(); ++i) {
        TFldData* f = t->Fields[i];
        if (!f) continue;
        const std::string n = std::to_string(i + 1);
        std::string sql;
        if (oldServer)
          sql = "UPDATE RDB$RELATION_FIELDS SET RDB$FIELD_POSITION = " + n +
                "\r\n WHERE RDB$RELATION_NAME = " + QuoteLiteral(t->Name, srvInterBase) +
                " AND RDB$FIELD_NAME = " + QuoteLiteral(f->Name, srvInterBase);
        else
          sql = "ALTER TABLE " + t->QuoteName(t->Name) + " ALTER COLUMN " + t->QuoteName(f->Name) +
                " POSITION " + n;
        TStatement* st = exec->AddStatement(sql, skStatement, f->Name, dboField, saAlter, t->Name);
        if (st) st->MovesOnly = true;
      }
      t->SetChanged(false);
    }
  }
}

void DropPublications(TCompareContext& ctx) {
  TObjs& target = ctx.Target;
  for (const auto& e : target.PblList) {
    TDbObj* t = e.Obj.get();
    if (!t->Pair && t->GetExists()) t->DropDependDef();
  }
}

void AlterPublications(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  for (const auto& e : master.PblList) {
    TDbObj* m = e.Obj.get();
    if (!m->Pair || m->GetCreateSQL() == m->Pair->GetCreateSQL()) continue;
    m->Pair->DropDependDef();
    m->CreateDependDef();
  }
}

void CreatePublications(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  for (const auto& e : master.PblList) {
    TDbObj* m = e.Obj.get();
    if (!m->Pair || !m->GetExists()) m->CreateDependDef();
  }
}

namespace {

bool HasSchemas(TServerType st) {
  return IsServerOneOf(st, {srvOracle, srvMSSQL, srvPostgreSQL, srvDB2});
}

// Schemas every database has, or that stand for the server's own names.
bool SkipSchema(TDbObj* s, TServerType st) {
  if (st == srvPostgreSQL && s->Name == "public") return true;
  return st == srvMSSQL && s->Name == s->AutoName;
}

}  // namespace

void CreateSchemas(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  const TServerType st = target.ServerType;
  if (!HasSchemas(st)) return;
  for (const auto& e : master.SchList) {
    TDbObj* s = e.Obj.get();
    if (SkipSchema(s, st)) continue;
    if (!s->Pair || !s->GetExists()) s->CreateDependDef();
  }
}

void AlterSchemas(TCompareContext& ctx) {
  TObjs& master = ctx.Master;
  TObjs& target = ctx.Target;
  const TServerType st = target.ServerType;
  TCustomSQLExec* exec = &ctx.Exec;
  if (!HasSchemas(st)) return;
  for (const auto& e : master.SchList) {
    TDbObj* s = e.Obj.get();
    if (SkipSchema(s, st) || !s->Pair) continue;
    if (s->Description != s->Pair->Description) exec->AddDescription(s);
  }
}

void DropSchemas(TCompareContext& ctx) {
  TObjs& target = ctx.Target;
  const TServerType st = target.ServerType;
  if (!HasSchemas(st)) return;
  for (const auto& e : target.SchList) {
    TDbObj* s = e.Obj.get();
    if (SkipSchema(s, st) || s->Pair || !s->GetExists()) continue;
    s->DropDependDef();
  }
}

namespace {

// Spells the key columns `list` of table `tableName` of `side` as that
// table's columns are spelled: in the master's spelling on the target, whose
// columns take the master's names in the update.
bool RespellKeyColumns(TObjs& side, const std::string& tableName,
                       TNamedObjList<TFldData>& list, bool toMaster) {
  TTblData* table = side.FindTable(tableName);
  if (!table) return false;
  bool changed = false;
  auto* partner = toMaster && table->Pair ? table->Pair->As<TTblData>() : nullptr;
  for (int i = 0; i < list.Count(); ++i) {
    const TFldData* column = table->FindField(list.Names(i));
    if (!column) continue;
    if (partner)
      if (const TFldData* other = partner->FindField(list.Names(i))) column = other;
    if (column->Name == list.Names(i)) continue;
    list.Rename(i, column->Name);
    if (TFldData* f = list[i]) f->SetName(column->Name);
    changed = true;
  }
  return changed;
}

}  // namespace

bool AlignColumnNameCase(TObjs& master, TObjs& target) {
  if (target.ServerType != srvMySQL) return false;
  bool changed = false;
  for (TObjs* side : {&master, &target}) {
    const bool toMaster = side == &target;
    bool sideChanged = false;
    for (const auto& e : side->IdxList)
      if (auto* i = e.Obj->As<TIdxData>())
        sideChanged |= RespellKeyColumns(*side, i->TableName, i->Fields, toMaster);
    for (const auto& e : side->CtrList)
      if (auto* c = e.Obj->As<TCtrData>()) {
        sideChanged |= RespellKeyColumns(*side, c->TableName, c->Fields, toMaster);
        if (!c->RefTableName.empty())
          sideChanged |= RespellKeyColumns(*side, c->RefTableName, c->RefFields, toMaster);
      }
    // An unnamed key is known by its text, which names its columns.
    if (sideChanged) {
      side->IdxList.ReKey();
      side->CtrList.ReKey();
    }
    changed |= sideChanged;
  }
  return changed;
}

int MaxCharBytes(const std::string& charset) {
  static const std::unordered_map<std::string, int> kWidths = {
      {"big5", 2},    {"cp932", 2},   {"eucjpms", 3}, {"euckr", 2}, {"gb2312", 2},  {"gbk", 2},
      {"sjis", 2},    {"ucs2", 2},    {"ujis", 3},    {"utf16", 4}, {"utf16le", 4}, {"utf32", 4},
      {"utf8", 3},    {"utf8mb3", 3}, {"utf8mb4", 4},
  };
  const auto it = kWidths.find(LowerAscii(charset));
  return it == kWidths.end() ? 1 : it->second;
}

std::string MySQLColumnCharset(const TFldData& column, const TTblData& table) {
  if (!column.CharacterSet.empty()) return column.CharacterSet.str();
  if (!column.Collation.empty()) return CharsetOfCollation(column.Collation);
  const TMySQLTableOptions* o = table.MySQLOptions.get();
  if (o && !o->DefaultCharset.empty()) return o->DefaultCharset;
  if (o && !o->DefaultCollate.empty()) return CharsetOfCollation(o->DefaultCollate);
  return "utf8mb4";
}

std::string MySQLColumnCollation(const TFldData& column, const TTblData& table) {
  if (!column.Collation.empty()) return LowerAscii(column.Collation.str());
  if (!column.CharacterSet.empty()) return DefaultCollationOf(column.CharacterSet.str());
  const TMySQLTableOptions* o = table.MySQLOptions.get();
  if (o && !o->DefaultCollate.empty()) return LowerAscii(o->DefaultCollate);
  return DefaultCollationOf(MySQLColumnCharset(column, table));
}

bool MySQLCharsetHolds(const std::string& to, const std::string& from) {
  const std::string t = LowerAscii(to);
  const std::string f = LowerAscii(from);
  if (t == f || t == "binary" || f == "ascii") return true;
  // The four-byte Unicode forms hold every character; utf8mb3 and ucs2 those
  // of the basic plane, which is all a set other than Unicode has.
  static const std::unordered_set<std::string> kAll = {"utf8mb4", "utf16", "utf16le", "utf32"};
  static const std::unordered_set<std::string> kBasic = {"utf8", "utf8mb3", "ucs2"};
  if (kAll.count(t)) return f != "binary";
  if (kBasic.count(t)) return f != "binary" && !kAll.count(f);
  return false;
}

// The character set a collation belongs to: the text before its first "_".
std::string CharsetOfCollation(const std::string& collation) {
  const size_t u = collation.find('_');
  return u == std::string::npos ? collation : collation.substr(0, u);
}

// The collation a character set takes when none is named (MariaDB 10.11):
// "<set>_general_ci" but for the sets listed here.
std::string DefaultCollationOf(const std::string& charset) {
  static const std::unordered_map<std::string, std::string> kOthers = {
      {"big5", "big5_chinese_ci"},       {"binary", "binary"},
      {"cp932", "cp932_japanese_ci"},    {"dec8", "dec8_swedish_ci"},
      {"eucjpms", "eucjpms_japanese_ci"}, {"euckr", "euckr_korean_ci"},
      {"gb2312", "gb2312_chinese_ci"},   {"gbk", "gbk_chinese_ci"},
      {"hp8", "hp8_english_ci"},         {"latin1", "latin1_swedish_ci"},
      {"latin5", "latin5_turkish_ci"},   {"sjis", "sjis_japanese_ci"},
      {"swe7", "swe7_swedish_ci"},       {"tis620", "tis620_thai_ci"},
      {"ujis", "ujis_japanese_ci"},      {"utf8", "utf8mb3_general_ci"},
  };
  const std::string set = LowerAscii(charset);
  const auto it = kOthers.find(set);
  return it != kOthers.end() ? it->second : set + "_general_ci";
}

void DropTableCharsetFromColumns(TTblData& table, const std::string& databaseCharset) {
  const TMySQLTableOptions& o = *table.MySQLOptions;
  std::string tableCharset = o.DefaultCharset;
  if (tableCharset.empty() && !o.DefaultCollate.empty()) tableCharset = CharsetOfCollation(o.DefaultCollate);
  if (tableCharset.empty()) tableCharset = databaseCharset;
  for (const auto& e : table.Fields) {
    TFldData* f = e.Obj.get();
    if (!f || f->CharacterSet.empty()) continue;
    if (!tableCharset.empty() && SameTextAscii(f->CharacterSet, tableCharset)) {
      // The table's own character set and collation are what the column has
      // anyway; a character set alone brings the set's default collation.
      const std::string own = f->Collation.empty() ? DefaultCollationOf(f->CharacterSet) : f->Collation.str();
      const std::string tables =
          o.DefaultCollate.empty() ? DefaultCollationOf(tableCharset) : o.DefaultCollate;
      if (SameTextAscii(own, tables)) {
        f->CharacterSet.clear();
        f->Collation.clear();
        continue;
      }
    }
    // A column's character set alone brings the set's default collation.
    if (SameTextAscii(f->Collation, DefaultCollationOf(f->CharacterSet))) f->Collation.clear();
  }
}

void NormalizeTables(TObjs& master, TObjs& target) {
  const TServerType st = target.ServerType;
  if (st != srvMySQL && st != srvOracle) return;
  for (const auto& e : master.TblList) {
    auto* m = e.Obj->As<TTblData>();
    auto* t = m && m->Pair ? m->Pair->As<TTblData>() : nullptr;
    if (!t) continue;
    if (st == srvMySQL) {
      auto fill = [](std::string& a, std::string& b) {
        if (a.empty())
          a = b;
        else if (b.empty())
          b = a;
      };
      for (TMySQLTableOptions* o : {&m->MySQLOptions.Mut(), &t->MySQLOptions.Mut()}) {
        // A table without ENGINE gets the server's default one, InnoDB,
        // whatever the other side names.
        if (o->Engine.empty()) o->Engine = "InnoDB";
        if (SameTextAscii(o->Engine, "Aria")) {
          // Aria gives a table PAGE_CHECKSUM=1 unless told otherwise, and
          // keeps the row formats it has none of as PAGE.
          if (o->PageChecksum.empty()) o->PageChecksum = "1";
          for (const char* other : {"COMPRESSED", "COMPACT", "REDUNDANT"})
            if (SameTextAscii(o->RowFormat, other)) o->RowFormat = "PAGE";
        }
      }
      fill(m->MySQLOptions.Mut().DefaultCharset, t->MySQLOptions.Mut().DefaultCharset);
      // A collation left out is the one the other side names only while both
      // sides have one character set; under another set it is that set's default.
      if (SameTextAscii(m->MySQLOptions->DefaultCharset, t->MySQLOptions->DefaultCharset))
        fill(m->MySQLOptions.Mut().DefaultCollate, t->MySQLOptions.Mut().DefaultCollate);
      // Now that a table naming no set has its counterpart's (or, naming none
      // on either side, the database's, taken as utf8mb4), a column naming
      // that set is a column naming none.
      DropTableCharsetFromColumns(*m, "utf8mb4");
      DropTableCharsetFromColumns(*t, "utf8mb4");
    } else {
      MergeStorage(m->TableSpace.Mut(), t->TableSpace.Mut());
      if (m->Storage.empty() != t->Storage.empty()) m->Storage.clear(), t->Storage.clear();
      if (m->TablespaceName.empty() != t->TablespaceName.empty())
        m->TablespaceName.clear(), t->TablespaceName.clear();
    }
  }
}

// ---------------------------------------------------------------------------
// Container lookups of this unit's kinds

TTblData* TCustomObjs::FindTable(const std::string& key) const { return FindIn<TTblData>(TblList, key); }
TSchData* TCustomObjs::FindSchema(const std::string& key) const { return FindIn<TSchData>(SchList, key); }

TFldData* TCustomObjs::FindTableField(const std::string& tableKey, const std::string& column) const {
  TTblData* tbl = FindTable(tableKey);
  return tbl ? tbl->FindField(column) : nullptr;
}
