#include "compare/kvtVeltrane.h"

#include <exception>
#include <initializer_list>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "compare/kvtPairing.h"
#include "compare/kvtPhases.h"
#include "compare/kvtScriptHeader.h"
#include "core/kvtClasses.h"
#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "extract/kvtCustomScriptExtract.h"
#include "kinds/kvtComp_Tbl.h"
#include "script/kvtSQL_Exec.h"

namespace {

// The extractor attached to a structure, when it is one of ours.
TCustomExtract* ExtractorOf(TCustomDBStructure* s) {
  return s && s->Extractor ? s->Extractor->AsExtract() : nullptr;
}

void CopyCompareOptions(TObjs& objs, const TCustomVeltrane& v) {
  objs.IBServerOptions->IBCompareOptions->Assign(*v.IBCompareOptions);
  objs.ASAServerOptions->ASACompareOptions->Assign(*v.ASACompareOptions);
  objs.ASEServerOptions->ASECompareOptions->Assign(*v.ASECompareOptions);
  objs.MSSQLServerOptions->MSSQLCompareOptions->Assign(*v.MSSQLCompareOptions);
  objs.MySQLServerOptions->MySQLCompareOptions->Assign(*v.MySQLCompareOptions);
  objs.OracleServerOptions->OracleCompareOptions->Assign(*v.OracleCompareOptions);
  objs.DB2ServerOptions->DB2CompareOptions->Assign(*v.DB2CompareOptions);
  objs.PGSQLServerOptions->PGSQLCompareOptions->Assign(*v.PGSQLCompareOptions);
}

// Text of an exception caught at a public boundary.
std::string ExceptionText(std::exception_ptr p) {
  try {
    std::rethrow_exception(p);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomVeltrane

TCustomVeltrane::TCustomVeltrane()
    : ConnectionOptions(std::make_unique<TConnectionOptions>()),
      IBCompareOptions(std::make_unique<TIBCompareOptions>()),
      MSSQLCompareOptions(std::make_unique<TMSSQLCompareOptions>()),
      MySQLCompareOptions(std::make_unique<TMySQLCompareOptions>()),
      ASACompareOptions(std::make_unique<TASACompareOptions>()),
      ASECompareOptions(std::make_unique<TASECompareOptions>()),
      OracleCompareOptions(std::make_unique<TOracleCompareOptions>()),
      PGSQLCompareOptions(std::make_unique<TPgSQLCompareOptions>()),
      DB2CompareOptions(std::make_unique<TDB2CompareOptions>()) {}

TCustomVeltrane::~TCustomVeltrane() { ReleaseOwnSQLExec(); }

TObjs* TCustomVeltrane::ObjsOf(TCustomDBStructure* s) { return s ? s->Objs : nullptr; }

void TCustomVeltrane::ReleaseOwnSQLExec() {
  if (OwnSQLExec) ReleaseSQLExec(OwnSQLExec.get());
}

void TCustomVeltrane::ReleaseSQLExec(const void* exec) {
  for (TCustomDBStructure* s : {FDBStructureMaster, FDBStructureTarget})
    if (TObjs* objs = ObjsOf(s); objs && objs->SQLExec == exec) objs->SQLExec = nullptr;
}

void TCustomVeltrane::SetStructure(TCustomDBStructure*& slot, TCustomDBStructure* value,
                                   uint8_t role) {
  if (TObjs* old = ObjsOf(slot); old && slot != value) {
    if (old->Partner && old->Partner->Partner == old) old->Partner->Partner = nullptr;
    old->Partner = nullptr;
  }
  slot = value;
  if (value) {
    if (TCustomExtract* ex = ExtractorOf(value)) ex->ShowFullLog = FShowFullLog;
    if (TObjs* objs = ObjsOf(value)) objs->Role = role;
  }
  LinkPartners();
}

void TCustomVeltrane::LinkPartners() {
  TObjs* m = ObjsOf(FDBStructureMaster);
  TObjs* t = ObjsOf(FDBStructureTarget);
  if (!m || !t) return;
  m->Partner = t;
  t->Partner = m;
  m->Role = 1;
  t->Role = 2;
}

void TCustomVeltrane::SetDBStructureMaster(TCustomDBStructure* value) {
  SetStructure(FDBStructureMaster, value, 1);
}

void TCustomVeltrane::SetDBStructureTarget(TCustomDBStructure* value) {
  SetStructure(FDBStructureTarget, value, 2);
}

TCustomSQLExec* TCustomVeltrane::GetSQLExec() const {
  return LinkedSQLExec ? LinkedSQLExec : OwnSQLExec.get();
}

void TCustomVeltrane::SetSQLExec(TCustomSQLExec* value) {
  if (LinkedSQLExec && LinkedSQLExec != value) {
    // The containers must not keep a list the comparer no longer tracks: it
    // may be destroyed without the comparer being told.
    ReleaseSQLExec(LinkedSQLExec);
    if (LinkedSQLExec == OwnSQLExec.get()) OwnSQLExec.reset();
  }
  LinkedSQLExec = value;
}

void TCustomVeltrane::SetShowFullLog(bool value) {
  FShowFullLog = value;
  for (TCustomDBStructure* s : {FDBStructureMaster, FDBStructureTarget})
    if (TCustomExtract* ex = ExtractorOf(s)) ex->ShowFullLog = value;
}

void TCustomVeltrane::SetIBCompareOptions(const TIBCompareOptions& value) {
  IBCompareOptions->Assign(value);
}
void TCustomVeltrane::SetMSSQLCompareOptions(const TMSSQLCompareOptions& value) {
  MSSQLCompareOptions->Assign(value);
}
void TCustomVeltrane::SetMySQLCompareOptions(const TMySQLCompareOptions& value) {
  MySQLCompareOptions->Assign(value);
}
void TCustomVeltrane::SetASACompareOptions(const TASACompareOptions& value) {
  ASACompareOptions->Assign(value);
}
void TCustomVeltrane::SetASECompareOptions(const TASECompareOptions& value) {
  ASECompareOptions->Assign(value);
}
void TCustomVeltrane::SetOracleCompareOptions(const TOracleCompareOptions& value) {
  OracleCompareOptions->Assign(value);
}
void TCustomVeltrane::SetPGSQLCompareOptions(const TPgSQLCompareOptions& value) {
  PGSQLCompareOptions->Assign(value);
}
void TCustomVeltrane::SetDB2CompareOptions(const TDB2CompareOptions& value) {
  DB2CompareOptions->Assign(value);
}

void TCustomVeltrane::Notification(const void* removed) {
  if (!removed) return;
  // The containers of a structure that goes away clear their partner's link
  // themselves; here only the comparer's own references are dropped.
  if (FDBStructureMaster == removed) FDBStructureMaster = nullptr;
  if (FDBStructureTarget == removed) FDBStructureTarget = nullptr;
  // Containers may still hold the list from an earlier comparison.
  ReleaseSQLExec(removed);
  if (LinkedSQLExec == removed) LinkedSQLExec = nullptr;
  if (ExtractorMaster == removed) ExtractorMaster = nullptr;
  if (ExtractorTarget == removed) ExtractorTarget = nullptr;
}

bool TCustomVeltrane::ExtractAndCompare() {
  const bool ok = Extract();
  if (ok) Compare();
  return ok;
}

void TCustomVeltrane::DoLogLine(const std::string& text) {
  if (OnLogNextLine) OnLogNextLine(this, text);
}

void TCustomVeltrane::DoProgress(int value, int maxValue) {
  if (OnProgressUpdate) OnProgressUpdate(this, value, maxValue);
}

void TCustomVeltrane::DoError(const std::string& text) {
  try {
    if (OnErrorMessage) {
      OnErrorMessage(this, text);
      return;
    }
  } catch (...) {
    // A failing handler must not turn an error report into a crash.
  }
  ShowErrorText(text);
}

// ---------------------------------------------------------------------------
// TVeltrane

TVeltrane::TVeltrane() = default;
TVeltrane::~TVeltrane() = default;

void TVeltrane::DoError(const std::string& text) {
  MsgManager.Add(text, mkError);
  TCustomVeltrane::DoError(text);
}

void TVeltrane::Raise(const TNotifyEvent& event) {
  if (event) event(this);
}

bool TVeltrane::Extract() {
  try {
    return DoExtract();
  } catch (...) {
    CanCompare = false;
    DoError(ExceptionText(std::current_exception()));
  }
  return false;
}

bool TVeltrane::DoExtract() {
  Prepared.reset();
  MsgManager.Clear();
  ExtractMasterFlag = true;
  ExtractTargetFlag = true;
  CanCompare = true;
  ChangeNotes.clear();
  MsgManager.Clear();
  Raise(OnBeforeExtract);

  // A missing extractor or structure ends the run; nothing extracted may be
  // compared then.
  const bool ready = CanExtractSidesTogether()
                         ? ExtractSidesTogether()
                         : (!ExtractTargetFlag || ExtractSide(true)) && (!ExtractMasterFlag || ExtractSide(false));
  if (!ready) {
    CanCompare = false;
    return false;
  }

  TObjs* master = MasterObjs();
  TObjs* target = TargetObjs();
  if (TObjs* source = ExtractTargetFlag ? target : master)
    ConnectionOptions->Assign(*source->ConnectionOptions);

  if (MsgManager.HasErrors()) CanCompare = false;
  if (!MsgManager.HasErrors() && master && target && master->ServerType != target->ServerType)
    ConvertMasterToTargetDialect();

  AfterExtraction();
  Raise(OnAfterExtract);
  return !MsgManager.HasErrors();
}

TCustomExtract* TVeltrane::PrepareSide(bool target) {
  Raise(target ? OnBeforeExtractTarget : OnBeforeExtractMaster);
  TCustomExtract* ex = target ? ExtractorTarget : ExtractorMaster;
  TCustomDBStructure* s = target ? GetDBStructureTarget() : GetDBStructureMaster();
  const std::string prefix = std::string(ClassName()) + "(" + Name + "): property ";
  const char* side = target ? "Target" : "Master";
  if (!ex) {
    DoError(prefix + "Extractor" + side + " not assigned.");
    return nullptr;
  }
  if (!s || !s->Objs) {
    DoError(prefix + "DBStructure" + side + " not assigned.");
    return nullptr;
  }

  ex->SetDBStructure(s);
  ex->ShowFullLog = GetShowFullLog();
  TObjs& objs = *s->Objs;
  CopyCompareOptions(objs, *this);
  ex->ExtractObjects =
      IBCompareOptions->ExtractOnlyComparedObjects ? CompareObjects : TCmpObjSetType();
  objs.CompareObjects = CompareObjects;
  return ex;
}

void TVeltrane::FinishSide(bool target, TCustomExtract& ex, bool extracted) {
  if (target) ConnectionOptions->Assign(*ObjsOf(GetDBStructureTarget())->ConnectionOptions);
  const bool hadErrors = MsgManager.HasErrors();
  MsgManager.AppendFrom(ex.GetMessages());
  // An extractor that failed without saying why must still stop the run.
  if (!extracted && !hadErrors && !MsgManager.HasErrors())
    MsgManager.Add(std::string(ex.ClassName()) + "(" + ex.Name + "): extraction failed.", mkError);
  Raise(target ? OnAfterExtractTarget : OnAfterExtractMaster);
  if (!target && MsgManager.HasErrors()) CanCompare = false;
}

bool TVeltrane::ExtractSide(bool target) {
  TCustomExtract* ex = PrepareSide(target);
  if (!ex) return false;
  // Errors of the target side leave the master side alone.
  if (!target && MsgManager.HasErrors()) {
    CanCompare = false;
    return true;
  }
  const bool extracted = ex->Extract();
  FinishSide(target, *ex, extracted);
  return true;
}

bool TVeltrane::SidesMayRunTogether() const {
  return RunSidesInParallel && std::thread::hardware_concurrency() > 1;
}

bool TVeltrane::CanExtractSidesTogether() const {
  if (!SidesMayRunTogether() || !ExtractTargetFlag || !ExtractMasterFlag) return false;
  const TCustomExtract* m = ExtractorMaster;
  const TCustomExtract* t = ExtractorTarget;
  TCustomDBStructure* ms = GetDBStructureMaster();
  if (!m || !t || m == t || !ms || !ms->Objs || ms == GetDBStructureTarget()) return false;
  // The host's answers during the run stay on the host's thread.
  if (!m->OnErrorMessage || m->OnDebugMessage || m->OnAcceptObj || m->OnAccept_Obj ||
      ms->Objs->OnAcceptObject)
    return false;
  const auto* script = dynamic_cast<const TCustomScriptExtract*>(m);
  return !script || !script->OnLoadScript;
}

namespace {

// A job on a second thread, joined by Finish or at the latest when the scope
// ends (also when the calling thread's own work throws). Where no thread can
// be started, Finish runs the job on the calling thread instead. What the job
// throws is caught on its thread; Finish hands it over.
class TSecondThread {
 public:
  explicit TSecondThread(std::function<void()> job)
      : Job([this, job = std::move(job)] {
          try {
            job();
          } catch (...) {
            Failure = std::current_exception();
          }
        }) {
    try {
      Thread = std::thread(Job);
    } catch (const std::system_error&) {
      // Finish runs it.
    }
  }
  ~TSecondThread() {
    if (Thread.joinable()) Thread.join();
  }
  TSecondThread(const TSecondThread&) = delete;
  TSecondThread& operator=(const TSecondThread&) = delete;

  // Waits for the job (or runs it) and returns what it threw, if anything.
  std::exception_ptr Finish() {
    if (Thread.joinable())
      Thread.join();
    else if (Job)
      Job();
    Job = nullptr;
    return Failure;
  }

 private:
  std::exception_ptr Failure;
  std::function<void()> Job;
  std::thread Thread;
};

// Holds back the reports of an extractor that runs on another thread, and
// hands them to its own handlers afterwards in the order they came. Only
// that thread records; the host's thread replays after joining it.
class THeldReports {
 public:
  explicit THeldReports(TCustomExtract& ex)
      : Ex(ex), Log(ex.OnLogNextLine), Error(ex.OnErrorMessage), Progress(ex.OnProgressUpdate) {
    // An empty handler stays empty: the extractor then composes no reports
    // of that kind at all.
    if (Log) Ex.SetOnLogNextLine([this](void* sender, const std::string& text) { Hold(kLog, sender, text); });
    Ex.SetOnErrorMessage([this](void* sender, const std::string& text) { Hold(kError, sender, text); });
    if (Progress)
      Ex.SetOnProgressUpdate([this](void* sender, int value, int maxValue) {
        Reports.push_back({kProgress, sender, std::string(), value, maxValue});
      });
  }
  ~THeldReports() { Restore(); }
  THeldReports(const THeldReports&) = delete;
  THeldReports& operator=(const THeldReports&) = delete;

  // The extractor gets its own handlers back.
  void Restore() {
    if (Restored) return;
    Restored = true;
    Ex.SetOnLogNextLine(Log);
    Ex.SetOnErrorMessage(Error);
    Ex.SetOnProgressUpdate(Progress);
  }
  void Replay() {
    for (const TReport& r : Reports) switch (r.Kind) {
        case kLog: Log(r.Sender, r.Text); break;
        case kError: Error(r.Sender, r.Text); break;
        case kProgress: Progress(r.Sender, r.Value, r.MaxValue); break;
      }
    Reports.clear();
  }

 private:
  enum TKind { kLog, kError, kProgress };
  struct TReport {
    TKind Kind;
    void* Sender;
    std::string Text;
    int Value;
    int MaxValue;
  };
  void Hold(TKind kind, void* sender, const std::string& text) { Reports.push_back({kind, sender, text, 0, 0}); }

  TCustomExtract& Ex;
  const TLogNextLineEvent Log;
  const TErrorMessageEvent Error;
  const TProgressUpdateEvent Progress;
  std::vector<TReport> Reports;
  bool Restored = false;
};

}  // namespace

bool TVeltrane::ExtractSidesTogether() {
  TCustomExtract* target = PrepareSide(true);
  if (!target) return false;
  TCustomExtract* master = PrepareSide(false);
  if (!master) return false;

  // Each extraction starts by emptying its structure, which clears the links
  // the other side's objects have into it: done here, before the two run,
  // neither touches the other's objects.
  GetDBStructureTarget()->Clear();
  GetDBStructureMaster()->Clear();

  THeldReports held(*master);
  bool masterExtracted = false;
  TSecondThread masterSide([&] { masterExtracted = master->Extract(); });
  const bool targetExtracted = target->Extract();
  const std::exception_ptr masterFailure = masterSide.Finish();
  held.Restore();

  FinishSide(true, *target, targetExtracted);
  // Errors of the target side leave the master side as if it had not run.
  if (MsgManager.HasErrors()) {
    CanCompare = false;
    return true;
  }
  if (masterFailure) std::rethrow_exception(masterFailure);
  held.Replay();
  FinishSide(false, *master, masterExtracted);
  return true;
}

void TVeltrane::AfterExtraction() {
  TObjs* m = MasterObjs();
  TObjs* t = TargetObjs();
  if (!m || !t) return;
  PairObjects();
  if (::AlignColumnNameCase(*m, *t)) PairObjects();
  CacheTexts(*m, *t);
  SetExistenceFlags();
  ::NormalizeTables(*m, *t);
  if (NormalizeOracleSchemas()) {
    // The master's keys changed: pair again so that the table pairs under the
    // target's schema get their physical attributes merged.
    PairObjects();
    SetExistenceFlags();
    ::NormalizeTables(*m, *t);
  }
  Prepared = CurrentPreparedState();
}

void TVeltrane::CacheTexts(TObjs& master, TObjs& target) {
  // Each side writes only its own objects' texts; the master reads the
  // target's server options, which nobody changes meanwhile.
  if (!SidesMayRunTogether()) {
    master.CacheTexts();
    target.CacheTexts();
    return;
  }
  TSecondThread masterSide([&] { master.CacheTexts(); });
  target.CacheTexts();
  if (const std::exception_ptr failure = masterSide.Finish()) std::rethrow_exception(failure);
}

TVeltrane::TPreparedState TVeltrane::CurrentPreparedState() const {
  TPreparedState state{MasterObjs(), TargetObjs(), 0};
  for (TObjs* objs : {MasterObjs(), TargetObjs()})
    if (objs)
      for (const TObjList* list : objs->AllLists()) state.Versions += list->Version() + list->RemovalVersion();
  return state;
}

void TVeltrane::PairObjects() {
  Prepared.reset();
  TObjs* m = MasterObjs();
  TObjs* t = TargetObjs();
  if (m && t) ::PairObjects(*m, *t);
}

void TVeltrane::SetExistenceFlags() {
  TObjs* m = MasterObjs();
  TObjs* t = TargetObjs();
  if (m && t) ::SetExistenceFlags(*m, *t);
}

bool TVeltrane::NormalizeOracleSchemas() {
  TObjs* m = MasterObjs();
  TObjs* t = TargetObjs();
  if (!m || !t || t->ServerType != srvOracle) return false;
  const TConnectionOptions& conn = *t->ConnectionOptions;
  // A database name equal to the host name (both empty, as after a plain
  // script) names no schema of its own.
  if (conn.DatabaseName == conn.HostName) return false;
  for (TObjList* list : {&m->GnrList, &m->TblList, &m->ViwList, &m->CtrList, &m->IdxList,
                         &m->TrgList}) {
    if (list->Empty()) continue;
    for (const auto& e : *list) e.Obj->SetSchema(conn.DatabaseName);
    list->ReKey();
  }
  return true;
}

void TVeltrane::Compare() {
  if (!CanCompare) return;
  try {
    DoCompare();
  } catch (...) {
    DoError(ExceptionText(std::current_exception()));
  }
  // Master objects render in their own dialect again, whatever happened.
  if (TObjs* m = MasterObjs()) m->UsePartnerServer = false;
}

void TVeltrane::DoCompare() {
  const std::string prefix = std::string(ClassName()) + "(" + Name + "): property ";
  if (!GetDBStructureTarget() || !TargetObjs()) {
    DoError(prefix + "DBStructureTarget not assigned.");
    return;
  }
  if (!GetDBStructureMaster() || !MasterObjs()) {
    DoError(prefix + "DBStructureMaster not assigned.");
    return;
  }
  TObjs& m = *MasterObjs();
  TObjs& t = *TargetObjs();

  ChangeNotes.clear();
  MsgManager.Clear();
  for (TObjs* objs : {&m, &t}) {
    objs->CurrentSchema.clear();
    objs->WorkText1.clear();
    objs->WorkText2.clear();
  }
  // Right after Extract, its pairing and texts still hold.
  const bool prepared = Prepared && *Prepared == CurrentPreparedState();
  Prepared.reset();
  if (!prepared) {
    PairObjects();
    CacheTexts(m, t);
  }
  SetExistenceFlags();
  Raise(OnBeforeCompare);

  TCustomSQLExec* exec = GetSQLExec();
  if (!exec) {
    OwnSQLExec = std::make_unique<TSQLExec>();
    OwnSQLExec->OnErrorMessage = OnErrorMessage;
    OwnSQLExec->OnLogNextLine = OnLogNextLine;
    OwnSQLExec->OnProgressUpdate = OnProgressUpdate;
    LinkedSQLExec = OwnSQLExec.get();
    exec = OwnSQLExec.get();
  }
  exec->Clear();
  if (auto* sqlExec = dynamic_cast<TSQLExec*>(exec)) {
    sqlExec->IBOptions->Assign(*t.IBServerOptions);
    sqlExec->MSSQLOptions->Assign(*t.MSSQLServerOptions);
    sqlExec->MySQLOptions->Assign(*t.MySQLServerOptions);
    sqlExec->ConnectionOptions->Assign(*t.ConnectionOptions);
  }

  for (TObjs* objs : {&m, &t}) {
    objs->IBServerOptions->IBCompareOptions->Assign(*IBCompareOptions);
    objs->SQLExec = exec;
    // The phases and the objects read the set from their container; keep it
    // in step with the comparer's even when Compare runs without Extract.
    objs->CompareObjects = CompareObjects;
  }
  ConnectionOptions->Assign(*t.ConnectionOptions);
  m.UsePartnerServer = true;

  DoLogLine("Comparing databases...");
  TCompareContext ctx(m, t, *exec);
  ctx.CompareObjects = CompareObjects;
  ctx.ChangeNotes = &ChangeNotes;
  ctx.OnError = [this](const std::string& text) { DoError(text); };
  ctx.Comparer = this;
  RunPhases(ctx);
  HoldBackWithKeptChanges(*exec);

  Raise(OnAfterCompare);
  m.UsePartnerServer = false;
}

void TVeltrane::RunPhases(TCompareContext& ctx) {
  for (size_t i = 0; i < ComparePhaseCount; ++i) {
    const TComparePhase& phase = ComparePhases[i];
    if (!phase.Run || !PhaseApplies(phase, ctx)) continue;
    ctx.RestoreOnly = PhaseOnlyRestores(phase, ctx);
    if (!phase.ReportsErrors) {
      phase.Run(ctx);
      continue;
    }
    try {
      phase.Run(ctx);
    } catch (...) {
      DoError(ExceptionText(std::current_exception()));
    }
  }
  ctx.RestoreOnly = false;
}

void TVeltrane::WriteScriptHeader() {
  TObjs* m = MasterObjs();
  TObjs* t = TargetObjs();
  TCustomSQLExec* exec = GetSQLExec();
  if (!m || !t || !exec) return;
  WriteScriptHeaderStatements(*exec, *m, *t, ASECompareOptions->CompareDBOptions);
}

// Waits for the cross-dialect conversion unit; until then the master is
// compared as extracted (rendered in the target's dialect during Compare).
void TVeltrane::ConvertMasterToTargetDialect() {}

bool TVeltrane::ExtractAndCompare() {
  const bool ok = Extract();
  if (ok) Compare();
  return ok;
}
