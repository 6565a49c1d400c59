#include "kinds/kvtComp_Pkg.h"

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtPhaseHeader.h"
#include "kinds/kvtSqlText.h"
#include "script/kvtSQL_Exec.h"

namespace {

// The configured InterBase/Firebird version, whatever the server type: an
// Oracle container keeps the default, which writes the Oracle forms.
TIBSQLServerVersionType VersionOf(const TDbObj& o) {
  const TIBServerOptions* opts = o.GetServerOptions();
  return opts ? opts->SQLServerVersion : st_Firebird_25;
}

bool IsFirebird3OrLater(TIBSQLServerVersionType v) {
  return v == st_Firebird_30 || v == st_Firebird_40 || v == st_InterBase_2020;
}

// Oracle has packages, and so has Firebird from 3.0 on; InterBase has none.
bool HasPackages(TServerType type, TIBSQLServerVersionType version) {
  switch (type) {
    case srvOracle:
      return true;
    case srvInterBase:
      return version == st_Firebird_30 || version == st_Firebird_40;
    default:
      return false;
  }
}

}  // namespace

bool TPkgData::ComparesDescriptions() const {
  return Objs && Objs->CompareObjects.Contains(coDescription);
}

std::string TPkgData::GetHeaderSQL() {
  if (!IsFirebird3OrLater(VersionOf(*this)))
    return "CREATE OR REPLACE PACKAGE " + Name + "\r\n" + Header;
  return "CREATE OR ALTER PACKAGE " + Name + "\r\n    AS\r\n" + Header;
}

std::string TPkgData::GetBodySQL() {
  // Firebird has no CREATE OR REPLACE; RECREATE replaces a body.
  const TIBSQLServerVersionType v = VersionOf(*this);
  if (v == st_Firebird_30 || v == st_Firebird_40)
    return "RECREATE PACKAGE BODY " + Name + "\r\n    AS\r\n" + Body;
  return "CREATE OR REPLACE PACKAGE BODY " + Name + "\r\n" + Body;
}

std::string TPkgData::GetCreateSQL() {
  std::string s = GetHeaderSQL();
  if (Body.empty()) return s;
  const char* term = GetServerType() == srvInterBase ? "^" : "/";
  return s + "\r\n" + term + "\r\n\r\n" + GetBodySQL();
}

std::string TPkgData::GetDropSQL() { return "DROP PACKAGE " + Name; }

void TPkgData::AppendCreateStatement() {
  if (TCustomSQLExec* exec = GetSQLExec()) {
    exec->AddStatement(GetHeaderSQL(), skPackage, Name, dboPackage, saCreate);
    if (ComparesDescriptions() && !Description.empty()) exec->AddDescription(this);
  }
  SetExists(true);
  Compared = true;
  BodyPending = !Body.empty();
}

void TPkgData::ProvideFor(TDbObj& user, TDependObj& r) {
  // A server without packages gets none for the routine that calls one.
  if (!HasPackages(GetServerType(), VersionOf(*this))) {
    r.Pending = false;
    return;
  }
  if (!GetExists())
    CreateDependDef();
  else if (auto* target = Pair ? Pair->As<TPkgData>() : nullptr; target && target != this)
    UpdateFrom(*target);
  r.Pending = false;
  WriteStubBodyFor(user);
}

void TPkgData::WriteStubBodyFor(TDbObj& user) {
  if (user.GetListId() != olIdx || !BodyPending || Body.empty() || MemberStubs.empty() ||
      StubBodyWritten || GetServerType() != srvInterBase)
    return;
  TCustomSQLExec* exec = GetSQLExec();
  if (!exec) return;
  std::string body = "BEGIN\r\n";
  for (const std::string& member : MemberStubs) body += "  " + member + "\r\n";
  body += "END";
  const std::string saved = std::move(Body);
  Body = body;
  exec->AddStatement(GetBodySQL(), skPackage, Name, dboPackage, saEmptyBody);
  Body = saved;
  StubBodyWritten = true;
}

void TPkgData::ReleaseUsers() {
  // What is emptied or dropped here records the package as its cause.
  TCauseScope cause(GetSQLExec(), *this);
  for (size_t i = 0; i < UseInList.size(); ++i) {
    TDependObj* r = UseInList[i].get();
    TDbObj* u = r->Obj;
    if (!u || u->IsGrant() || !u->GetExists()) continue;
    if (u->ReleaseUse(*this)) r->Pending = false;
  }
}

void TPkgData::UpdateFrom(TPkgData& target) {
  if (Compared) return;
  Compared = true;
  const bool bodyChanged = Body.empty() != !target.HasBodyNow() ||
                           (!Body.empty() && GetBodySQL() != target.GetBodySQL());
  TargetHasBody = target.HasBodyNow();
  if (GetHeaderSQL() != target.GetHeaderSQL()) {
    target.ReleaseUsers();
    if (TCustomSQLExec* exec = GetSQLExec())
      if (TStatement* st = exec->AddStatement(GetHeaderSQL(), skPackage, Name, dboPackage, saAlter))
        st->Reshapes = true;
    // A new header leaves the old body invalid: it is written again, or
    // removed when the master has none.
    BodyPending = !Body.empty() || TargetHasBody;
  } else {
    BodyPending = bodyChanged;
  }
  // CREATE OR ALTER PACKAGE keeps the description the package had.
  if (ComparesDescriptions() && Description != target.Description)
    if (TCustomSQLExec* exec = GetSQLExec()) exec->AddDescription(this);
}

void TPkgData::WritePendingBody() {
  if (!BodyPending) return;
  BodyPending = false;
  TCustomSQLExec* exec = GetSQLExec();
  if (!exec) return;
  if (!Body.empty())
    exec->AddStatement(GetBodySQL(), skPackage, Name, dboPackage, saCreate);
  else if (TargetHasBody)
    exec->AddStatement("DROP PACKAGE BODY " + Name, skStatement, Name, dboPackage, saDrop);
}

namespace {

// Where `name` stands in `text` as a word of its own (ASCII case ignored),
// from `from` on; npos when nowhere.
size_t FindWord(const std::string& text, const std::string& name, size_t from = 0) {
  if (name.empty()) return std::string::npos;
  const std::string t = UpperAscii(text), n = UpperAscii(name);
  for (size_t at = t.find(n, from); at != std::string::npos; at = t.find(n, at + 1)) {
    const bool before = at > 0 && IsSqlWordChar(t[at - 1]);
    const bool after = at + n.size() < t.size() && IsSqlWordChar(t[at + n.size()]);
    if (!before && !after) return at;
  }
  return std::string::npos;
}

// Whether a package header declares the routine, and the parameter when one
// is given (within the routine's declaration, up to its semicolon).
bool DeclaresRoutine(const std::string& header, const std::string& routine, const std::string& param) {
  const size_t at = FindWord(header, routine);
  if (at == std::string::npos) return false;
  if (param.empty()) return true;
  const size_t end = header.find(';', at);
  return FindWord(header.substr(at, end == std::string::npos ? std::string::npos : end - at), param) !=
         std::string::npos;
}

}  // namespace

void TPkgData::WriteRoutineDescriptions(const TPkgData* target) {
  TCustomSQLExec* exec = GetSQLExec();
  if (!exec || !ComparesDescriptions()) return;
  auto write = [&](const TRoutineNoteKey& key, const std::string& text) {
    const auto& [word, routine, param] = key;
    std::string sql = "COMMENT ON " + word + " " + QuoteName(Name) + "." + QuoteName(routine);
    if (!param.empty()) sql += "." + QuoteName(param);
    sql += " IS " + (text.empty() ? std::string("NULL") : QuoteLiteral(text, srvInterBase));
    exec->AddStatement(sql, skDescription, Name, dboPackage, saDescription);
  };
  for (const auto& [key, text] : RoutineDescriptions) {
    const std::string* was = nullptr;
    if (target)
      if (auto it = target->RoutineDescriptions.find(key); it != target->RoutineDescriptions.end())
        was = &it->second;
    if (was ? *was != text : !text.empty()) write(key, text);
  }
  if (!target) return;
  // A description the master lacks goes, while the master's header still
  // declares the routine (with the routine, it went already).
  for (const auto& [key, text] : target->RoutineDescriptions)
    if (!text.empty() && !RoutineDescriptions.count(key) &&
        DeclaresRoutine(Header, std::get<1>(key), std::get<2>(key)))
      write(key, std::string());
}

void TPkgData::MarkDropped() {
  DroppedWhole = true;
  TDbObj::MarkDropped();
}

bool TPkgData::HeaderNames(TDbObj& used) {
  // A header holds the routines' signatures alone: a name in it is a type
  // (a domain, or TYPE OF COLUMN table.column).
  if (FindWord(Header, used.Name) == std::string::npos) return false;
  return !used.IsColumn() || FindWord(Header, used.GetParentName()) != std::string::npos;
}

bool TPkgData::ReleaseUse(TDbObj& used) {
  // A server without packages holds none that could keep `used`.
  if (!GetExists() || !HasPackages(GetServerType(), VersionOf(*this))) return true;
  auto* master = Pair ? Pair->As<TPkgData>() : nullptr;
  // The server keeps a domain or column a header names from going, whatever
  // becomes of the body: such a package goes whole, and the package phases
  // create the master's again.
  if (!master || master == this || HeaderNames(used)) {
    if (!master) WarnLeftOutNotRestored(*this, coPackage, "package", "dropped");
    DropDependDef();
    return true;
  }
  if (!HasBodyNow()) return true;
  BodyDropped = true;
  if (TCustomSQLExec* exec = GetSQLExec())
    exec->AddStatement("DROP PACKAGE BODY " + Name, skStatement, Name, dboPackage, saDrop);
  return true;
}

// ---------------------------------------------------------------------------
// Phases

bool TargetHasPackages(const TObjs& target) {
  return HasPackages(target.ServerType, target.IBServerOptions->SQLServerVersion);
}

void WarnPackagesLeftOut(TCompareContext& ctx) {
  if (TargetHasPackages(ctx.Target) || !ctx.Compares(coPackage)) return;
  // The packages the run would create or change, then those it would drop.
  std::string names;
  auto name = [&](const TDbObj& p) { names += (names.empty() ? "" : ", ") + p.Name; };
  for (const auto& e : ctx.Master.PkgList) {
    auto* m = static_cast<TPkgData*>(e.Obj.get());
    auto* t = FindIn<TPkgData>(ctx.Target.PkgList, m->GetListKey());
    if (!t || m->GetCreateSQL() != t->GetCreateSQL()) name(*m);
  }
  for (const auto& e : ctx.Target.PkgList)
    if (!ctx.Master.PkgList.Contains(e.Obj->GetListKey())) name(*e.Obj);
  if (names.empty()) return;
  ctx.Exec.AddComment(std::string("/* WARNING:\r\nThe target server version ") +
                      GetServerVersionName(ctx.Target.ServerType, ctx.Target.IBServerOptions->SQLServerVersion) +
                      " has no packages (Firebird has them from 3.0 on): the packages " + names +
                      " are left out, with their grants and descriptions. */");
}

// A run that leaves packages out drops none of its own, creates only those
// it dropped whole and writes again only the bodies it dropped.
void DropPackages(TCompareContext& ctx) {
  if (!ctx.Compares(coPackage)) return;
  TPhaseHeader header(ctx.Exec, "/* Drop package... */");
  for (const auto& e : ctx.Target.PkgList) {
    TDbObj& t = *e.Obj;
    if (ctx.Master.PkgList.Contains(t.GetListKey()) || !t.GetExists()) continue;
    header.Write();
    t.DropDependDef();
  }
  header.Close();
}

void CreatePackages(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Create package... */");
  for (const auto& e : ctx.Master.PkgList) {
    TDbObj& m = *e.Obj;
    if (m.GetExists() || (!ctx.Compares(coPackage) && !DroppedByRun(m))) continue;
    header.Write();
    m.CreateDependDef();
  }
  header.Close();
}

void AlterPackages(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Alter package... */");
  for (const auto& e : ctx.Master.PkgList) {
    auto* m = static_cast<TPkgData*>(e.Obj.get());
    auto* t = FindIn<TPkgData>(ctx.Target.PkgList, m->GetListKey());
    if (!t || !t->GetExists() || (!ctx.Compares(coPackage) && !t->BodyDroppedByRun())) continue;
    if (!m->IsCompared() && m->GetHeaderSQL() != t->GetHeaderSQL()) header.Write();
    m->UpdateFrom(*t);
  }
  header.Close();
}

void CreatePackageBodies(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Create package body... */");
  for (const auto& e : ctx.Master.PkgList) {
    auto* m = static_cast<TPkgData*>(e.Obj.get());
    if (!m->IsBodyPending()) continue;
    header.Write();
    m->WritePendingBody();
  }
  header.Close();
  // The routines exist with their package's header: their descriptions follow.
  for (const auto& e : ctx.Master.PkgList) {
    auto* m = static_cast<TPkgData*>(e.Obj.get());
    if (!m->GetExists()) continue;
    // A target package the run dropped took its routines' descriptions along.
    auto* t = FindIn<TPkgData>(ctx.Target.PkgList, m->GetListKey());
    m->WriteRoutineDescriptions(t && t->GetExists() && !t->DroppedWholeByRun() ? t : nullptr);
  }
}

TPkgData* TCustomObjs::FindPackage(const std::string& key) const { return FindIn<TPkgData>(PkgList, key); }
