#include "kinds/kvtComp_Def.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Dmn.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtListPhases.h"
#include "script/kvtSQL_Exec.h"

// ---------------------------------------------------------------------------
// TDefData

std::string TDefData::GetCreateSQL() {
  switch (GetServerType()) {
    case srvMSSQL:
      // MS SQL keeps the name as written, always in brackets.
      if (Expression.empty()) return StatementText;
      return "CREATE DEFAULT [" + Name + "] AS " + Expression;
    default:
      return "CREATE DEFAULT " + QuoteName(Name) + " AS " + Expression;
  }
}

// ---------------------------------------------------------------------------
// TCltData

std::string TCltData::GetCreateSQL() {
  if (GetServerType() != srvInterBase) return std::string();
  auto L = [](const std::string& s) { return QuoteLiteral(s, srvInterBase); };
  std::string s = "CREATE COLLATION " + QuoteName(Name) + "\r\n";
  s += "FOR " + CharacterSet + "\r\n";
  if (!FromCollation.empty())
    s += "FROM " + FromCollation + "\r\n";
  else if (!ExternalName.empty())
    s += "FROM EXTERNAL(" + L(ExternalName) + ")\r\n";
  s += PadSpace ? "PAD SPACE\r\n" : "NO PAD\r\n";
  s += CaseSensitive ? "CASE SENSITIVE\r\n" : "CASE INSENSITIVE\r\n";
  s += AccentSensitive ? "ACCENT SENSITIVE\r\n" : "ACCENT INSENSITIVE\r\n";
  if (!Attributes.empty()) s += L(Attributes) + "\r\n";
  return s;
}

// ---------------------------------------------------------------------------
// Phases: an object's counterpart is the one under its key in the other list.

namespace {
constexpr TListPhase kCreateDefaults{olDef, TCounterpart::Namesake, "Create Default...", true};
constexpr TListPhase kAlterDefaults{olDef, TCounterpart::Namesake, "Alter Default...", true};
constexpr TListPhase kDropDefaults{olDef, TCounterpart::Namesake, "Drop Default...", true};
constexpr TListPhase kCreateCollations{olClt, TCounterpart::Namesake, "Create Collation...", true};
constexpr TListPhase kAlterCollations{olClt, TCounterpart::Namesake, "Alter Collation...", true};
constexpr TListPhase kDropCollations{olClt, TCounterpart::Namesake, "Drop Collation...", true};
}  // namespace

void CreateDefaults(TCompareContext& ctx) { CreateMissingObjects(ctx, kCreateDefaults); }
void AlterDefaults(TCompareContext& ctx) { RecreateChangedObjects(ctx, kAlterDefaults); }
void DropDefaults(TCompareContext& ctx) { DropVanishedObjects(ctx, kDropDefaults); }

namespace {

// What uses one collation in the target: found for all collations in one
// walk over the domains, tables and routines.
struct TCollationUsers {
  std::vector<TDmnData*> Domains;        // domains of the collation
  std::vector<TFldData*> DomainColumns;  // columns typed by one of them
  std::vector<TFldData*> Columns;        // columns naming the collation themselves
  std::vector<TPrcData*> Routines;       // routines whose parameters name it
};
using TCollationIndex = std::unordered_map<std::string, TCollationUsers>;

TCollationIndex IndexCollationUsers(TCompareContext& ctx) {
  TCollationIndex index;
  auto key = [](const TRareString& collation) { return UpperAscii(collation.str()); };
  std::unordered_map<std::string, std::string> domainCollation;  // domain to collation key
  for (const auto& e : ctx.Target.DmnList) {
    auto* d = e.Obj->As<TDmnData>();
    if (!d || !d->GetExists() || !d->BaseField || d->BaseField->Collation.empty()) continue;
    index[key(d->BaseField->Collation)].Domains.push_back(d);
    domainCollation.emplace(UpperAscii(d->Name), key(d->BaseField->Collation));
  }
  for (const auto& e : ctx.Target.TblList) {
    auto* t = e.Obj->As<TTblData>();
    if (!t || !t->GetExists()) continue;
    for (const auto& fe : t->Fields) {
      TFldData* f = fe.Obj.get();
      if (!f || !f->GetExists()) continue;
      if (f->IsDomainTyped()) {
        const auto d = domainCollation.find(UpperAscii(f->DomainName.str()));
        if (d != domainCollation.end()) index[d->second].DomainColumns.push_back(f);
      } else if (!f->Collation.empty()) {
        index[key(f->Collation)].Columns.push_back(f);
      }
    }
  }
  for (const auto& e : ctx.Target.PrcList) {
    auto* p = e.Obj->As<TPrcData>();
    if (!p || !p->GetExists() || !p->CanEmptyBody()) continue;
    std::vector<std::string> named;
    for (auto* list : {&p->Params, &p->Results})
      for (const auto& fe : *list) {
        if (!fe.Obj) continue;
        std::string c;
        if (!fe.Obj->IsDomainTyped()) {
          if (!fe.Obj->Collation.empty()) c = key(fe.Obj->Collation);
        } else if (const auto d = domainCollation.find(UpperAscii(fe.Obj->DomainName.str()));
                   d != domainCollation.end()) {
          c = d->second;
        }
        if (!c.empty() && std::find(named.begin(), named.end(), c) == named.end())
          named.push_back(c);
      }
    for (const std::string& c : named) index[c].Routines.push_back(p);
  }
  return index;
}

// A Firebird collation re-created under the columns that use it. The server
// drops no collation a column, a domain or a view column still uses, and
// changes the collation of neither a column (ALTER COLUMN ... TYPE takes no
// COLLATE) nor a domain. So the columns typed by a domain of the collation,
// and those that name it themselves, move to a temporary domain of their
// type in the character set's default collation; what reads them (views)
// goes and comes back with its phases; the domains go. Once the collation is
// re-created, the domains come back as the target has them and their columns
// take them again; the other columns take the collation from a second
// temporary domain, then their own type again, which keeps it. The rows stay
// where they are throughout.
class TCollationMove {
 public:
  TCollationMove(TCompareContext& ctx, TCltData& target, const TCollationIndex& index)
      : Ctx(ctx), C(target) {
    const auto users = index.find(UpperAscii(target.Name));
    if (users == index.end()) return;
    Domains = users->second.Domains;
    DomainColumns = users->second.DomainColumns;
    Columns = users->second.Columns;
    Routines = users->second.Routines;
  }

  // Before anything else changes, for a collation the master lacks: the
  // columns that name it take the collation their master column has (the
  // character set's default when it names none) from a temporary domain,
  // then their own type again, which keeps it. What reads them goes, to
  // come back with its phases. The collation goes at the end of the run.
  void Leave() {
    if (Columns.empty() && Routines.empty()) return;
    Ctx.Exec.AddComment("/* Collation " + C.Name +
                        " goes: what uses it takes the collation it is to have */");
    TCauseScope cause(&Ctx.Exec, C);
    ReleaseRoutines();
    for (TFldData* col : Columns) col->DropDependents();
    for (TFldData* col : Columns) {
      const auto* master = col->Pair ? col->Pair->As<TFldData>() : nullptr;
      std::string type = TypeOf(*col);
      if (master && !master->Collation.empty() && !OfCollation(*master))
        type += " COLLATE " + C.QuoteName(master->Collation.str());
      Retype(*col, DomainFor(type));
      col->Collation = master && !OfCollation(*master) ? master->Collation : TRareString();
    }
    for (TFldData* col : Columns) Retype(*col, TypeOf(*col));
    for (const std::string& name : Created) AddTemporary("DROP DOMAIN " + name, name, saDrop);
    NoteMovedOff();
  }

  // Drops the collation unless a domain the master keeps still uses it:
  // without comparing character sets the domain keeps its collation, and
  // the script says why the collation stays.
  void Drop() {
    const TIBServerOptions* opts = Ctx.Target.IBServerOptions.get();
    const bool compared = opts && opts->IBCompareOptions->FldCharsetCompare;
    for (TDmnData* d : Domains)
      if (!compared && d->Pair) {
        Ctx.Exec.AddComment("/* WARNING:\r\nCollation " + C.Name + " is kept: domain " + d->Name +
                            " still uses it */");
        return;
      }
    const size_t first = Ctx.Exec.Statements.size();
    C.DropDependDef();
    RestOn(first, dboCollation, C.MovedOff);
  }

  void Recreate(TCltData& master) {
    Off();
    const size_t first = Ctx.Exec.Statements.size();
    C.DropDependDef();
    master.CreateDependDef();
    RestOn(first, dboCollation, C.MovedOff);
    Back();
  }

 private:
  TCompareContext& Ctx;
  TCltData& C;
  std::vector<TDmnData*> Domains;           // the target's domains of the collation
  std::vector<TFldData*> DomainColumns;     // columns typed by one of them
  std::vector<TFldData*> Columns;           // columns naming the collation themselves
  std::vector<TPrcData*> Routines;          // routines whose parameters name it
  std::unordered_map<std::string, std::string> Temporary;  // type text to domain
  std::vector<std::string> Created;         // temporary domains, in creation order

  bool OfCollation(const TFldData& f) const { return SameTextAscii(f.Collation, C.Name); }

  // A routine whose parameters name the collation, or are typed by a
  // domain of it, holds it (or the domain): it takes them in the character
  // set's default collation, a domain's as its base type, with an empty
  // body (what reads it goes), and the routine phases write the master's
  // routine back.
  void ReleaseRoutines() {
    for (TPrcData* p : Routines) {
      std::vector<std::pair<TFldData*, std::unique_ptr<TFldData>>> named;
      for (auto* list : {&p->Params, &p->Results})
        for (const auto& fe : *list) {
          TFldData* f = fe.Obj.get();
          if (!f) continue;
          const TDmnData* d =
              f->IsDomainTyped() ? Ctx.Target.FindDomain(f->DomainName.str()) : nullptr;
          const bool byDomain = d && d->BaseField && OfCollation(*d->BaseField);
          if (!byDomain && (f->IsDomainTyped() || !OfCollation(*f))) continue;
          auto kept = std::make_unique<TFldData>(f->Objs, nullptr);
          kept->AssignType(*f);
          if (byDomain) f->AssignType(*d->BaseField);
          f->Collation = TRareString();
          named.emplace_back(f, std::move(kept));
        }
      p->EmptyBody(true);
      for (auto& [f, kept] : named) f->AssignType(*kept);
    }
  }

  // The statements from `first` on of the kind `kind` build on `refs`.
  void RestOn(size_t first, TDbObject kind, const std::vector<TObjRef>& refs) {
    for (size_t i = first; i < Ctx.Exec.Statements.size(); ++i) {
      TStatement& st = *Ctx.Exec.Statements[i];
      if (st.Kind != skComment && st.ObjType == kind)
        st.RestsOn.insert(st.RestsOn.end(), refs.begin(), refs.end());
    }
  }

  static TObjRef RefOf(const TFldData& col) { return TObjRef{col.Name, col.TableName, dboField}; }

  // Records what leaves the collation.
  void NoteMovedOff() {
    for (TFldData* col : DomainColumns) C.MovedOff.push_back(RefOf(*col));
    for (TFldData* col : Columns) C.MovedOff.push_back(RefOf(*col));
    for (TPrcData* p : Routines)
      C.MovedOff.push_back(TObjRef{p->Name, std::string(), dboProcedure});
  }

  // The columns typed by the domain `d`.
  std::vector<TObjRef> ColumnsOf(const TDmnData& d) const {
    std::vector<TObjRef> refs;
    for (TFldData* col : DomainColumns)
      if (SameTextAscii(col->DomainName.str(), d.Name)) refs.push_back(RefOf(*col));
    return refs;
  }

  bool NothingUsesIt() const { return Domains.empty() && Columns.empty() && Routines.empty(); }

  // The column's type as the server writes it, with the collation's
  // character set.
  std::string TypeOf(TFldData& f) { return f.GetTypeText() + " CHARACTER SET " + C.CharacterSet; }

  TStatement* Add(const std::string& sql, const std::string& name, TDbObject kind, uint8_t action,
                  const std::string& parent = std::string()) {
    return Ctx.Exec.AddStatement(sql, skStatement, name, kind, action, parent);
  }

  // A temporary domain's statement: it serves whatever waits, so it is not
  // a consequence of the collation's change (--safe runs it even when that
  // change waits).
  void AddTemporary(const std::string& sql, const std::string& name, uint8_t action) {
    if (TStatement* st = Add(sql, name, dboDomain, action)) {
      st->CauseName.clear();
      st->CauseParent.clear();
      st->CauseKind = dboUnknown;
    }
  }

  void Retype(TFldData& col, const std::string& type) {
    Add("ALTER TABLE " + col.GetAlterTableName() + " ALTER " + col.QuoteName(col.Name) +
            " TYPE " + type,
        col.Name, dboField, saAlter, col.TableName);
  }

  // A temporary domain of `type`, created once per type and collation.
  std::string DomainFor(const std::string& type) {
    auto [it, added] = Temporary.emplace(type, std::string());
    if (added) {
      it->second = "ZELCLT" + std::to_string(Created.size() + 1);
      Created.push_back(it->second);
      AddTemporary("CREATE DOMAIN " + it->second + " AS " + type, it->second, saCreate);
    }
    return it->second;
  }

  void Off() {
    if (NothingUsesIt()) return;
    Ctx.Exec.AddComment("/* Collation " + C.Name +
                        " changes: what uses it leaves it for the while */");
    TCauseScope cause(&Ctx.Exec, C);
    ReleaseRoutines();
    for (TFldData* col : DomainColumns) col->DropDependents();
    for (TFldData* col : Columns) col->DropDependents();
    for (TFldData* col : DomainColumns)
      if (TDmnData* d = Ctx.Target.FindDomain(col->DomainName.str()))
        Retype(*col, DomainFor(TypeOf(*d->BaseField)));
    for (TFldData* col : Columns) Retype(*col, DomainFor(TypeOf(*col)));
    for (TDmnData* d : Domains) {
      const size_t first = Ctx.Exec.Statements.size();
      Add(d->GetDropSQL(), d->Name, dboDomain, saDrop);
      RestOn(first, dboDomain, ColumnsOf(*d));
    }
    NoteMovedOff();
  }

  void Back() {
    if (Domains.empty() && Columns.empty()) return;
    TCauseScope cause(&Ctx.Exec, C);
    for (TDmnData* d : Domains) {
      const size_t first = Ctx.Exec.Statements.size();
      Add(d->GetCreateSQL(), d->Name, dboDomain, saCreate);
      RestOn(first, dboDomain, ColumnsOf(*d));
    }
    for (TFldData* col : DomainColumns) Retype(*col, col->QuoteName(col->DomainName.str()));
    Temporary.clear();
    for (TFldData* col : Columns)
      Retype(*col, DomainFor(TypeOf(*col) + " COLLATE " + C.QuoteName(C.Name)));
    for (TFldData* col : Columns) Retype(*col, TypeOf(*col));
    for (const std::string& name : Created) AddTemporary("DROP DOMAIN " + name, name, saDrop);
  }
};

}  // namespace

void CreateCollations(TCompareContext& ctx) { CreateMissingObjects(ctx, kCreateCollations); }
void AlterCollations(TCompareContext& ctx) {
  // Without collations in the target nothing moves off one: the walk over
  // the columns is spared.
  if (ctx.Target.ServerType != srvInterBase || ctx.Target.List(olClt).Count() == 0) {
    RecreateChangedObjects(ctx, kAlterCollations);
    return;
  }
  const TCollationIndex users = IndexCollationUsers(ctx);
  RecreateChangedObjects(ctx, kAlterCollations, [&ctx, &users](TDbObj& m, TDbObj& t) {
    auto* master = m.As<TCltData>();
    auto* target = t.As<TCltData>();
    if (!master || !target) {
      t.DropDependDef();
      m.CreateDependDef();
      return;
    }
    TCollationMove(ctx, *target, users).Recreate(*master);
  });
  const TObjList& master = ctx.Master.List(olClt);
  for (const auto& e : ctx.Target.List(olClt)) {
    auto* t = e.Obj->As<TCltData>();
    if (t && t->GetExists() && !master.Find(t->GetListKey()))
      TCollationMove(ctx, *t, users).Leave();
  }
}
void DropCollations(TCompareContext& ctx) {
  if (ctx.Target.ServerType != srvInterBase || ctx.Target.List(olClt).Count() == 0) {
    DropVanishedObjects(ctx, kDropCollations);
    return;
  }
  const TCollationIndex users = IndexCollationUsers(ctx);
  DropVanishedObjects(ctx, kDropCollations, [&ctx, &users](TDbObj& t) {
    if (auto* target = t.As<TCltData>())
      TCollationMove(ctx, *target, users).Drop();
    else
      t.DropDependDef();
  });
}
