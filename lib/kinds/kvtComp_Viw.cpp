#include "kinds/kvtComp_Viw.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Rol.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtPhaseHeader.h"
#include "kinds/kvtScoped.h"
#include "kinds/kvtSqlText.h"
#include "parse/kvtMySQLParser.h"
#include "script/kvtSQL_Exec.h"

namespace {

// Action of the statement that selects the current DB2 schema.
constexpr uint8_t kActionSetSchema = 8;

// The triggers of `objs` that belong to `view`.
std::vector<TTrgData*> TriggersOf(TObjs* objs, TViwData& view) {
  std::vector<TTrgData*> out;
  if (!objs) return out;
  for (TDbObj* o : objs->ObjectsOnTable(olTrg, view.Name))
    if (auto* t = o->As<TTrgData>(); t && (t->Table == &view || !t->Table)) out.push_back(t);
  return out;
}


}  // namespace

TViwData::TViwData(TObjs* aObjs) : TDbObj(aObjs) { ObjType = dboView; }

TViwData::~TViwData() {
  Columns.Clear();
  Body.clear();
}

TDbObj* TViwData::FindColumn(const std::string& name) { return Columns.Find(name); }

void TViwData::ForEachColumn(const std::function<void(TDbObj&)>& fn) {
  for (const auto& e : Columns)
    if (e.Obj) fn(*e.Obj);
}

void TViwData::SetNeedsRecreate(bool value) {
  NeedsRecreate = value;
  // Walk the Pair links; the walk ends at the first view that already holds
  // the value, so a master/target pair (each the other's Pair) stops at once.
  TViwData* next = Pair ? Pair->As<TViwData>() : nullptr;
  while (next && next->NeedsRecreate != value) {
    next->NeedsRecreate = value;
    next = next->Pair ? next->Pair->As<TViwData>() : nullptr;
  }
}

namespace {

// The columns of a table, sequence or view of one side, for a MySQL SELECT *
// The star leaves out INVISIBLE columns, so the server's stored query names
// only the visible ones. A view's columns come from its own text; a chain of
// views deeper than any real schema has (or views that use each other)
// leaves the star as it is.
class TViewColumns {
 public:
  explicit TViewColumns(TObjs* objs) : Objs(objs) {}
  std::vector<std::string> operator()(const std::string& name) {
    std::vector<std::string> names;
    if (!Objs) return names;
    if (TTblData* t = Objs->FindTable(name)) {
      for (int i = 0; i < t->Fields.Count(); ++i)
        if (const TFldData* f = t->Fields[i]; f && !f->Ext().Invisible) names.push_back(t->Fields.Names(i));
      return names;
    }
    if (Objs->FindGenerator(name)) {
      // A sequence reads as a table of these columns.
      for (const char* c : {"next_not_cached_value", "minimum_value", "maximum_value", "start_value",
                            "increment", "cache_size", "cycle_option", "cycle_count"})
        names.push_back(c);
      return names;
    }
    TViwData* v = Objs->FindView(name);
    if (!v) return names;
    if (!v->Columns.Empty()) {
      for (int i = 0; i < v->Columns.Count(); ++i) names.push_back(v->Columns.Names(i));
      return names;
    }
    if (const auto known = Known.find(v); known != Known.end()) return known->second;
    if (Depth >= kMaxDepth) return names;
    ++Depth;
    names = MySQLViewColumnNames(v->CompareText, [this](const std::string& n) { return (*this)(n); });
    --Depth;
    Known.emplace(v, names);
    return names;
  }

 private:
  static constexpr int kMaxDepth = 32;
  TObjs* Objs;
  int Depth = 0;
  std::unordered_map<const TViwData*, std::vector<std::string>> Known;
};

std::function<std::vector<std::string>(const std::string&)> ViewColumnsOf(TObjs* objs) {
  auto columns = std::make_shared<TViewColumns>(objs);
  return [columns](const std::string& name) { return (*columns)(name); };
}

// Whether two view texts say the same. MySQL writes a view's query back in a
// form of its own (qualified names, AS before every alias, extra
// parentheses), so its views compare in a form both reduce to.
bool SameViewText(const TViwData& master, const TViwData& target, TServerType st) {
  if (st != srvMySQL) return SameSqlText(master.CompareText, target.CompareText, st);
  const auto masterColumns = ViewColumnsOf(master.Objs);
  const auto targetColumns = ViewColumnsOf(target.Objs);
  if (master.CompareText == target.CompareText) {
    // The same text over sources with the same columns on both sides reads
    // the same: its form is worked out once, the target answering every
    // question about a source's columns as well, which is all the form
    // takes from outside the text.
    bool sameSources = true;
    auto both = [&](const std::string& name) {
      std::vector<std::string> columns = masterColumns(name);
      sameSources = sameSources && columns == targetColumns(name);
      return columns;
    };
    MySQLViewCompareForm(master.CompareText, both);
    if (sameSources) return true;
  }
  return MySQLViewCompareForm(master.CompareText, masterColumns) ==
         MySQLViewCompareForm(target.CompareText, targetColumns);
}

// Whether the target view `target` holds the master view `master`: the run
// wrote it and it still exists, or the two texts say the same.
bool ViewIsCurrent(TViwData& master, const TViwData& target, TServerType st) {
  return (master.WrittenByRun && master.GetExists()) || SameViewText(master, target, st);
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts

std::string TViwData::GetColumnList() {
  if (Columns.Empty()) return std::string();
  std::string s = "(";
  for (int i = 0; i < Columns.Count(); ++i) s += (i ? ",\r\n" : "\r\n") + QuoteName(Columns.Names(i));
  return s + ")";
}

std::string TViwData::GetCreateSQL() {
  const std::string columns = GetColumnList();
  switch (GetServerType()) {
    case srvMySQL: {
      std::string s = "CREATE";
      if (!Algorithm.empty()) s += " ALGORITHM=" + Algorithm;
      if (!SqlSecurity.empty()) s += " SQL SECURITY " + SqlSecurity;
      return s + " VIEW " + QuoteName(Name) + columns + "\r\n AS \r\n" + Body;
    }
    case srvOracle: {
      std::string s = "CREATE OR REPLACE VIEW " + GetQualifiedName();
      if (!OfType.empty()) s += " OF " + OfType;
      if (!ObjectIdColumns.empty()) {
        s += "\r\n   WITH OBJECT " + (ObjectIdKind.empty() ? std::string("IDENTIFIER") : ObjectIdKind.str()) + "(";
        for (size_t i = 0; i < ObjectIdColumns.size(); ++i) s += (i ? ", " : "") + ObjectIdColumns[i];
        s += ")";
      }
      return s + columns + "\r\n   AS \r\n" + Body;
    }
    case srvMSSQL: {
      if (Body.empty()) return StatementText;
      std::string s = "CREATE VIEW " + GetQualifiedName() + columns + "\r\n";
      std::string options;
      auto option = [&options](bool set, const char* word) {
        if (set) options += (options.empty() ? "  WITH " : ", ") + std::string(word);
      };
      option(WithEncryption, "ENCRYPTION");
      option(SchemaBinding, "SCHEMABINDING");
      option(ViewMetadata, "VIEW_METADATA");
      if (!options.empty()) s += options + "\r\n";
      return s + " AS \r\n" + Body;
    }
    case srvPostgreSQL:
    case srvDB2:
      return "CREATE VIEW " + GetQualifiedName() + columns + "\r\n AS \r\n" + Body;
    default:  // InterBase/Firebird, SQL Anywhere, ASE
      return "CREATE VIEW " + QuoteName(Name) + columns + "\r\n AS \r\n" + Body;
  }
}

std::string TViwData::GetDropSQL() { return "DROP VIEW " + GetQualifiedName(); }

// ---------------------------------------------------------------------------
// Dependency walks

bool TViwData::ReleaseUse(TDbObj& used) {
  // A view the run has written in the master's text already gives way only
  // when that text still reads `used`.
  if (WrittenByRun && GetExists() && Pair) {
    bool reads = false;
    for (const auto& r : Pair->UseOfList)
      if (r->Obj && r->Obj->ObjType == used.ObjType && r->Obj->Name == used.Name) reads = true;
    if (!reads) return true;
  }
  DropDependDef();
  SetExists(false);
  return true;
}

void TViwData::ProvideFor(TDbObj& user, TDependObj& r) {
  if (GetExists()) return;
  // A trigger on a missing view needs it first; once created, the record
  // stays for the trigger's own walk.
  if (user.IsTrigger()) {
    CreateDependDef();
    if (GetExists()) return;
  }
  if (!user.IsView() || user.Name != Name) CreateDependDef();
  r.Pending = false;
}

void TViwData::CreateDependDef() {
  // Views that use each other (a schema the server would reject) must not
  // recurse without end: the inner call finds the walk running.
  if (GetExists() || Creating) return;
  TFlagScope guard(Creating);
  CreateDependencies();
  if (GetExists() || WaitsForRoutineBody()) return;
  TCustomSQLExec* exec = GetSQLExec();
  if (GetServerType() == srvDB2 && Objs && !Schema.empty() && Schema != Objs->CurrentSchema) {
    Objs->CurrentSchema = Schema;
    if (exec)
      exec->AddStatement("SET CURRENT SCHEMA = " + QuoteName(Schema), skStatement, std::string(),
                         dboSchema, kActionSetSchema);
  }
  if (exec) {
    exec->SetCurrentSchema(Schema);
    exec->AddComment(MakeComment("Create view: " + Name + " (ViwData.CreateDependDef)"));
    const size_t first = exec->Statements.size();
    exec->AddStatement(GetCreateScript(), skStatement, Name, dboView, saCreate);
    MarkOwnStatements(*this, first, true);
  }
  SetExists(true);
  ForEachColumn([](TDbObj& c) { c.SetExists(true); });
  // The target now holds the master's text; a view created again has lost
  // its descriptions.
  WrittenByRun = true;
  if (auto* pair = Pair ? Pair->As<TViwData>() : nullptr) pair->WrittenByRun = true;
  if (Pair) Pair->CompareText = CompareText;
  if (exec && GetCompareObjects().Contains(coDescription)) {
    if (!Description.empty()) exec->AddDescription(this);
    ForEachColumn([exec](TDbObj& c) {
      if (!c.Description.empty()) exec->AddDescription(&c);
    });
  }

  // The view's triggers come back with the stub body; the trigger phases
  // restore their bodies once everything they use exists.
  for (TTrgData* trg : TriggersOf(MasterObjs(), *this)) {
    if (trg->GetExists()) continue;
    const std::string stub = trg->GetStubCreateSQL();
    if (exec) exec->AddStatement(stub, skTrigger, trg->Name, dboTrigger, saCreateEmpty);
    trg->SetNeedsRestore(true);
    trg->SetExists(true);
    if (trg->Pair) trg->Pair->CompareText = stub;
  }
  MarkCreated();
}

void TViwData::CreateDependencies() {
  TDbObj::CreateDependencies();
  TObjs* target = TargetObjs();
  for (size_t i = 0; i < UseOfList.size(); ++i) {
    TDependObj* r = UseOfList[i].get();
    TDbObj* u = r->Obj;
    if (!u || u == this) continue;
    if (auto* viw = u->As<TViwData>()) {
      EnsureViewCurrent(*viw, "view", Name);
    } else if (auto* col = u->As<TFldData>(); col && col->IsColumn() && col->GetOwnerTable()) {
      // A column the target dropped during the run comes back first.
      TFldData* namesake = target ? target->FindTableField(col->TableName, col->Name) : nullptr;
      if (namesake && namesake != col && !namesake->GetExists() && col->UseOfList.empty()) {
        col->CreateDependDef();
        col->SetExists(true);
        namesake->SetExists(true);
      } else if (namesake && namesake != col && namesake->GetExists() &&
                 !GetCompareObjects().Contains(coTable)) {
        // The master's text was written for the master's column; with
        // tables left out the target keeps its own, which the text may not fit.
        const std::string want = col->GetTypeText(), have = namesake->GetTypeText();
        if (want != have)
          WriteComment(*this, "WARNING:\r\nView " + Name + " reads " + col->TableName + "." + col->Name +
                                  ", which the master has as " + want + " and the target as " + have +
                                  "; the compare leaves tables out, so the view may not be created as "
                                  "the master has it.");
      }
    } else if (u->As<TGnrData>()) {
      u->CreateDependDef();
    } else if (auto* prc = u->As<TPrcData>()) {
      // While the run restores bodies, a routine the view reads gets its
      // body first: on Firebird it could not be altered under the view.
      if (prc->NeedsRestore && GetServerType() == srvInterBase && Objs && Objs->RestoringBodies) {
        prc->RestoreBody();
        continue;
      }
      // A selectable procedure the view reads must have its new result
      // columns before the view is created.
      auto* targetPrc = prc->Pair ? prc->Pair->As<TPrcData>() : nullptr;
      if (targetPrc && targetPrc->GetExists() && prc->ParamsDiffer(*targetPrc) && prc->NeedsAlter()) {
        WriteComment(*this, "Alter procedure: " + prc->Name + " for view: " + Name);
        prc->AlterInTarget();
      }
    }
  }
}

bool TViwData::WaitsForRoutineBody() {
  if (GetServerType() != srvInterBase || CheckingWait) return false;
  TFlagScope guard(CheckingWait);  // views that use each other
  // Firebird could not give a routine its body once a view reads it: the
  // view waits for the routines it reads, and for the views that wait.
  for (const auto& r : UseOfList) {
    TDbObj* u = r->Obj;
    if (!u || u == this) continue;
    if (auto* prc = u->As<TPrcData>(); prc && prc->NeedsRestore && prc->GetExists()) return true;
    if (auto* viw = u->As<TViwData>(); viw && !viw->GetExists() && viw->WaitsForRoutineBody())
      return true;
  }
  return false;
}

void TViwData::MarkCreated() {
  TDbObj::MarkCreated();
  for (auto& r : UseInList) {
    TDbObj* u = r->Obj;
    if (!u || (!u->IsView() && u->ObjType != dboDomain)) continue;
    r->Pending = true;
    for (auto& back : u->UseOfList)
      if (back->Obj == this) back->Pending = true;
  }
}

const TFldData* TViwData::ColumnTypeSource(const TFldData& column) const {
  // A view column has no type of its own: it has the type of the table
  // column it reads, through views that read views. The walk is bounded, as
  // views that read each other are a schema the server refuses.
  const TFldData* c = &column;
  for (int depth = 0; c && depth < 32; ++depth) {
    if (c->SourceTable.empty() || c->SourceColumn.empty() || !Objs) return nullptr;
    if (TFldData* f = Objs->FindTableField(c->SourceTable.str(), c->SourceColumn.str())) return f;
    TViwData* view = Objs->FindView(c->SourceTable.str());
    c = view ? view->Columns.Find(c->SourceColumn.str()) : nullptr;
  }
  return nullptr;
}

bool TViwData::ReleaseRoutineHeader(TPrcData& prc) {
  // The server refuses to drop a view column a routine header names as TYPE
  // OF COLUMN: those parameters take the type the column has now, from the
  // column it reads, and the body the stub.
  std::vector<TPrcData::TColumnTypeSource> named;
  for (const auto& e : Columns)
    if (e.Obj && prc.HeaderNamesColumn(*e.Obj)) named.emplace_back(e.Obj.get(), ColumnTypeSource(*e.Obj));
  if (named.empty()) return false;
  WriteComment(*this, "Empty " + prc.Name + " and retype its header for drop " + Name);
  return prc.ReleaseColumns(named);
}

void TViwData::DropDependents() {
  // Views that use each other must not recurse without end.
  if (Dropping) return;
  TFlagScope guard(Dropping);
  if (!Pair && Objs && Objs->Role == 2) WarnLeftOutNotRestored(*this, coView, "view", "dropped");
  const bool ase = GetServerType() == srvASE;
  // A trigger or routine that reads the view, or names one of its columns
  // as a type, is emptied (its header retyped when that names the column);
  // ASE drops it instead.
  auto release = [&](TDependObj& r, TDbObj& used) {
    TDbObj* u = r.Obj;
    if (auto* trg = u->As<TTrgData>()) {
      if (trg->Table == this) {
        // One of the view's own triggers: dropped below, not emptied first.
      } else if (ase)
        trg->DropDependDef();
      else
        trg->EmptyBody();
      r.Pending = false;
    } else if (auto* prc = u->As<TPrcData>()) {
      if (ase)
        prc->DropDependDef();
      else if (!ReleaseRoutineHeader(*prc))
        prc->EmptyBody(true);
      r.Pending = false;
    } else if (u->GetListId() == olCtr) {
      u->DropDependDef();
      r.Pending = false;
    } else if (u->GetListId() == olPkg) {
      // A package whose header names a column of the view as a type goes
      // whole; one whose bodies read the view loses its body.
      if (u->ReleaseUse(used)) r.Pending = false;
    }
  };
  for (size_t i = 0; i < UseInList.size(); ++i) {
    TDependObj* r = UseInList[i].get();
    TDbObj* u = r->Obj;
    if (u == this) {
      r->Pending = false;
      continue;
    }
    if (r->Pending && u) release(*r, *this);
  }
  // A TYPE OF COLUMN naming a column of the view is recorded on that column,
  // not on the view.
  for (const auto& e : Columns) {
    if (!e.Obj) continue;
    for (size_t i = 0; i < e.Obj->UseInList.size(); ++i) {
      TDependObj* r = e.Obj->UseInList[i].get();
      if (r->Obj && r->Obj != this && r->Obj->GetExists()) release(*r, *e.Obj);
    }
  }
  for (TTrgData* trg : TriggersOf(TargetObjs(), *this))
    if (trg->GetExists()) trg->DropDependDef();
  TDbObj::DropDependents();
}

void TViwData::MarkDropped() {
  TDbObj::MarkDropped();
  if (TObjs* master = MasterObjs())
    for (TGntData* g : master->GrantsOn(Name)) g->SetExists(false);
}

void EnsureViewCurrent(TViwData& used, const std::string& userKind, const std::string& userName) {
  const std::string tail = " for " + userKind + ": " + userName;
  if (!used.GetExists()) {
    WriteComment(used, "Create view: " + used.Name + tail);
    used.CreateDependDef();
  }
  const bool onMaster = used.Objs && used.Objs->Role != 2;
  TViwData* master = onMaster ? &used : used.Pair ? used.Pair->As<TViwData>() : nullptr;
  TViwData* target = onMaster ? (used.Pair ? used.Pair->As<TViwData>() : nullptr) : &used;
  if (!master || !target || ViewIsCurrent(*master, *target, used.GetServerType())) return;
  WriteComment(used, "Alter view (drop/create): " + used.Name + tail);
  WriteComment(used, "Alter view (drop): " + used.Name + tail);
  target->DropDependDef();
  WriteComment(used, "Alter view (create): " + used.Name + tail);
  master->CreateDependDef();
  target->CompareText = master->CompareText;
}

TViwData* TCustomObjs::FindView(const std::string& key) const { return FindIn<TViwData>(ViwList, key); }

TFldData* TCustomObjs::FindViewField(const std::string& viewKey, const std::string& column) const {
  TViwData* viw = FindView(viewKey);
  return viw ? viw->Columns.Find(column) : nullptr;
}

// ---------------------------------------------------------------------------
// Phases

namespace {

// In the order the script declares the views: the server numbers views as
// they are created and its extract lists them in that order, so views created
// in the master's order come out as the master's do. Walks that create views
// add none to the list they walk; a copy of the order is walked all the same.
template <class Fn>
void ForEachView(TObjs& objs, Fn fn) {
  const std::vector<TDbObj*> order = objs.ViwList.AddedObjects();
  for (TDbObj* o : order)
    if (auto* v = o->As<TViwData>()) fn(*v);
}

// A view the run dropped while views are left out comes back as the target
// had it when everything the target's text reads is there again: the
// master's text may read what the left-out families keep in the target's
// form. False when the master's text has to serve.
bool RestoreTargetText(TCompareContext& ctx, TViwData& m) {
  switch (ctx.Target.ServerType) {
    case srvInterBase:
      break;  // a view records each column it reads
    default:
      return false;  // only the tables are recorded: a dropped column would go unseen
  }
  auto* t = m.Pair ? m.Pair->As<TViwData>() : nullptr;
  if (!t) return false;
  for (const auto& r : t->UseOfList)
    if (r->Obj && r->Obj != t && !r->Obj->GetExists()) return false;
  ctx.Exec.AddComment(m.MakeComment("Create view: " + m.Name + " as the target had it"));
  const size_t first = ctx.Exec.Statements.size();
  ctx.Exec.AddStatement(t->GetCreateScript(), skStatement, m.Name, dboView, saCreate);
  MarkOwnStatements(m, first, true);
  m.SetExists(true);
  for (TViwData* v : {&m, t}) v->ForEachColumn([](TDbObj& c) { c.SetExists(true); });
  return true;
}

}  // namespace

void DropViews(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "Drop View...");
  ForEachView(ctx.Target, [&](TViwData& t) {
    if (t.Pair || !t.GetExists()) return;
    header.Write(t);
    t.DropDependDef();
    t.CompareText.clear();
  });
  header.Close();
}

void CreateViews(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "Create Views...");
  ForEachView(ctx.Master, [&](TViwData& m) {
    if (m.GetExists()) return;  // paired and kept, or created by an earlier walk
    // Views left out of the run: only those it dropped come back.
    if (ctx.RestoreOnly && !DroppedByRun(m)) return;
    header.Write(m);
    if (ctx.RestoreOnly && RestoreTargetText(ctx, m)) return;
    // A view that cannot be written is reported; the other views go on.
    try {
      m.CreateDependDef();
    } catch (const std::exception& ex) {
      ctx.Error("Create view: " + m.Name + ": " + ex.what());
      return;
    } catch (...) {
      ctx.Error("Create view: " + m.Name + ": unknown error");
      return;
    }
    m.SetNeedsRecreate(false);
    if (m.Pair) m.Pair->CompareText = m.CompareText;
  });
  header.Close();
}

void AlterViews(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "Alter View (Drop, Create)...");
  ForEachView(ctx.Master, [&](TViwData& m) {
    auto* t = m.Pair ? m.Pair->As<TViwData>() : nullptr;
    if (!t) return;
    if (!m.NeedsRecreate && ViewIsCurrent(m, *t, ctx.Target.ServerType)) {
      if (!ctx.Compares(coDescription)) return;
      if (m.Description != t->Description && ctx.Exec.AddDescription(&m))
        ctx.Exec.AddComment("\r\n");
      m.ForEachColumn([&ctx](TDbObj& c) {
        if (c.Pair && c.Description != c.Pair->Description) ctx.Exec.AddDescription(&c);
      });
      return;
    }
    header.Write(m);
    const std::string recreate = m.NeedsRecreate ? " (recreate)" : "";
    ctx.Exec.AddComment(m.MakeComment("Drop altered view: " + m.Name + recreate));
    t->DropDependDef();
    t->CompareText.clear();
    m.SetExists(false);
    ctx.Exec.AddComment(m.MakeComment("Create altered view: " + m.Name + recreate));
    m.CreateDependDef();
    t->CompareText = m.CompareText;
    m.SetNeedsRecreate(false);
  });
}
