/*
 * Exercises TVeltrane, which drives two extractors, pairs master objects with target objects and
 * runs the compare phases into a statement list. TFakeExtract fills its structure through a
 * callback and can fail on request, so the shared Trace records the order in which the comparer
 * calls its handlers and extractors. TFixture links two TDBStructure objects to one comparer and
 * collects the errors it reports. TExtractFixture adds fake extractors that are assigned in
 * OnBeforeExtract, and TParallelFixture reads both sides at once. Other tests build structures
 * directly with AddTable and AddGenerator, call PairObjects or Compare, and search the rendered
 * script with LineOf.
 */
#include "compare/kvtVeltrane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "compare/kvtPhases.h"
#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "extract/kvtCustomScriptExtract.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Viw.h"
#include "script/kvtSQL_Exec.h"

namespace {

// An extractor that fills its structure in code, so the comparer's driving
// can be observed without a parser.
class TFakeExtract : public TCustomExtract {
 public:
  // trace may be null, in which case Extract records nothing. The empty error handler gives
  // DoError somewhere to go until a test installs its own.
  TFakeExtract(TServerType type, std::vector<std::string>* trace, std::string tag)
      : Trace(trace), Tag(std::move(tag)) {
    ServerType = type;
    Name = "FakeExtract";
    OnErrorMessage = [](void*, const std::string&) {};
  }
  const char* ClassName() const override { return "TFakeExtract"; }

  // Works in a fixed order: clear the messages and the structure, record the call, fill, then
  // report Error through DoError. It returns true only when Error is empty, so setting Error makes
  // one side fail with exactly that text.
  bool Extract() override {
    Messages->Clear();
    if (Trace) Trace->push_back("extract " + Tag);
    TCustomDBStructure* s = GetDBStructure();
    s->Clear();
    s->Objs->SetServerType(ServerType);
    if (Fill) Fill(*s->Objs);
    if (!Error.empty()) DoError(Error);
    return Error.empty();
  }

  // Called with the freshly cleared object list. Left empty, the side extracts nothing.
  std::function<void(TObjs&)> Fill;
  std::string Error;
  // Not owned by the extractor. Set to null where two threads would otherwise push to the same
  // vector.
  std::vector<std::string>* Trace;
  std::string Tag;
};

// Every column gets dtInteger, so two tables differ only in names, column order or membership. The
// raw pointer is taken before AddObj so it stays usable whatever AddObj does with the owning
// pointer. If AddObj returns false, the test fails.
TTblData* AddTable(TObjs& objs, const std::string& name, std::vector<std::string> columns) {
  auto tbl = std::make_unique<TTblData>(&objs);
  tbl->SetName(name);
  for (const std::string& c : columns) {
    auto f = std::make_unique<TFldData>(&objs, tbl.get());
    f->SetName(c);
    f->DataType = dtInteger;
    tbl->AddField(std::move(f));
  }
  TTblData* raw = tbl.get();
  EXPECT_TRUE(objs.AddObj(tbl, true));
  return raw;
}

void AddGenerator(TObjs& objs, const std::string& name) {
  auto g = std::make_unique<TGnrData>(&objs);
  g->SetName(name);
  EXPECT_TRUE(objs.AddObj(g, true));
}

// Master and target structures with one comparer around them.
struct TFixture {
  TDBStructure Master;
  TDBStructure Target;
  TVeltrane Veltrane;
  std::vector<std::string> Errors;

  // Both sides get the same server type. The links go through the setters, which also make the two
  // object lists partners, as VeltraneLinks checks.
  explicit TFixture(TServerType type = srvInterBase) {
    Veltrane.Name = "Veltrane";
    Veltrane.SetDBStructureMaster(&Master);
    Veltrane.SetDBStructureTarget(&Target);
    Veltrane.OnErrorMessage = [this](void*, const std::string& t) { Errors.push_back(t); };
    Master.Objs->SetServerType(type);
    Target.Objs->SetServerType(type);
  }

  // Renders the comparer's current statement list. With no list, for example after a failed or
  // skipped Compare, the result is empty.
  TStringList Render() {
    TStringList lines;
    if (TCustomSQLExec* exec = Veltrane.GetSQLExec()) exec->RenderScript(lines, false);
    return lines;
  }
};

// Index of the first rendered line that contains `text`; -1 when none does.
int LineOf(const TStringList& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Ends every line with a newline, giving a readable dump for SCOPED_TRACE.
std::string Joined(const TStringList& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Both sides extracted by their own fake extractor, assigned as the window
// does in OnBeforeExtract.
struct TExtractFixture : TFixture {
  std::vector<std::string> Trace;
  TFakeExtract MasterEx;
  TFakeExtract TargetEx;

  // Both fakes share this fixture's Trace. The extractors are assigned only inside
  // OnBeforeExtract, so the comparer has them only once Extract has started.
  explicit TExtractFixture(TServerType type = srvInterBase)
      : TFixture(type), MasterEx(type, &Trace, "master"), TargetEx(type, &Trace, "target") {
    // Each hook appends a fixed label to Trace, and the expected sequences below are built from
    // these labels.
    Veltrane.OnBeforeExtract = [this](void*) {
      Trace.push_back("before extract");
      Veltrane.ExtractorMaster = &MasterEx;
      Veltrane.ExtractorTarget = &TargetEx;
    };
    Veltrane.OnBeforeExtractTarget = [this](void*) { Trace.push_back("before target"); };
    Veltrane.OnAfterExtractTarget = [this](void*) { Trace.push_back("after target"); };
    Veltrane.OnBeforeExtractMaster = [this](void*) { Trace.push_back("before master"); };
    Veltrane.OnAfterExtractMaster = [this](void*) { Trace.push_back("after master"); };
    Veltrane.OnAfterExtract = [this](void*) { Trace.push_back("after extract"); };
  }
};

}  // namespace

TEST(VeltraneExtract, TargetSideIsExtractedBeforeMasterSide) {
  TExtractFixture f;
  f.TargetEx.Fill = [](TObjs& o) { AddTable(o, "T", {"A"}); };
  f.MasterEx.Fill = [](TObjs& o) { AddTable(o, "T", {"A"}); };
  EXPECT_TRUE(f.Veltrane.Extract());
  // Target side first. Each side's before hook, extractor call and after hook finish before the
  // next side starts, and the overall before and after hooks bracket the whole run.
  EXPECT_EQ(f.Trace, (std::vector<std::string>{"before extract", "before target", "extract target",
                                               "after target", "before master", "extract master",
                                               "after master", "after extract"}));
  EXPECT_TRUE(f.Veltrane.CanCompare);
  // Pairing and existence flags are ready after Extract.
  TDbObj* m = f.Master.Objs->FindTable("T");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Pair, f.Target.Objs->FindTable("T"));
  EXPECT_TRUE(m->Exists);
}

TEST(VeltraneExtract, EachSideGetsTheComparersOptionsAndHandsBackItsMessages) {
  TExtractFixture f;
  TIBCompareOptions ib;
  ib.DbCharsetCompare = true;
  f.Veltrane.SetIBCompareOptions(ib);
  f.Veltrane.MSSQLCompareOptions->IgnoreFileGroup = true;
  f.Veltrane.MySQLCompareOptions->CaseSensitiveIdentifiers = false;
  f.Veltrane.ASACompareOptions->CaseSensitiveIdentifiers = true;
  f.Veltrane.ASECompareOptions->IgnoreFileGroup = true;
  f.Veltrane.SetShowFullLog(false);
  // Only tables and generators are compared. Bits is the number the fakes log when asked what to
  // extract.
  TCmpObjSetType kinds = TCmpObjSetType::Empty();
  kinds.Include(coTable);
  kinds.Include(coGenerator);
  f.Veltrane.CompareObjects = kinds;

  // What each extractor sees while it runs.
  auto observe = [&](TFakeExtract& ex, const std::string& side) {
    // Runs inside each extractor's Extract, so these checks see the options the comparer placed on
    // that side's object list before calling it.
    ex.Fill = [&ex, side, &f](TObjs& o) {
      EXPECT_EQ(ex.GetDBStructure(), side == "target" ? &f.Target : &f.Master);
      EXPECT_TRUE(o.IBServerOptions->IBCompareOptions->DbCharsetCompare);
      EXPECT_TRUE(o.MSSQLServerOptions->MSSQLCompareOptions->IgnoreFileGroup);
      EXPECT_FALSE(o.MySQLServerOptions->MySQLCompareOptions->CaseSensitiveIdentifiers);
      EXPECT_TRUE(o.ASAServerOptions->ASACompareOptions->CaseSensitiveIdentifiers);
      EXPECT_TRUE(o.ASEServerOptions->ASECompareOptions->IgnoreFileGroup);
      EXPECT_FALSE(ex.ShowFullLog);
      EXPECT_EQ(o.CompareObjects, f.Veltrane.CompareObjects);
      // Logs the set of kinds this side was asked for, so the run can be matched against
      // kinds.Bits.
      f.Trace.push_back(side + " asks " + std::to_string(ex.ExtractObjects.Bits));
      ex.Messages->Add("note from " + side, mkWarning);
    };
  };
  observe(f.TargetEx, "target");
  observe(f.MasterEx, "master");

  EXPECT_TRUE(f.Veltrane.Extract());
  const std::string only = std::to_string(kinds.Bits);
  EXPECT_NE(std::find(f.Trace.begin(), f.Trace.end(), "target asks " + only), f.Trace.end());
  EXPECT_NE(std::find(f.Trace.begin(), f.Trace.end(), "master asks " + only), f.Trace.end());
  // The messages of both sides end up in the comparer's manager, target first, following
  // extraction order.
  ASSERT_EQ(f.Veltrane.MsgManager.Count(), 2);
  EXPECT_EQ(f.Veltrane.MsgManager.Items[0]->Text, "note from target");
  EXPECT_EQ(f.Veltrane.MsgManager.Items[1]->Text, "note from master");

  // Without ExtractOnlyComparedObjects the extractors are asked for everything.
  ib.ExtractOnlyComparedObjects = false;
  f.Veltrane.SetIBCompareOptions(ib);
  f.Trace.clear();
  EXPECT_TRUE(f.Veltrane.Extract());
  // A default-constructed set serves here as the value meaning every kind.
  const std::string all = std::to_string(TCmpObjSetType().Bits);
  EXPECT_NE(std::find(f.Trace.begin(), f.Trace.end(), "target asks " + all), f.Trace.end());
  EXPECT_NE(std::find(f.Trace.begin(), f.Trace.end(), "master asks " + all), f.Trace.end());
  EXPECT_EQ(f.Veltrane.MsgManager.Count(), 2);  // messages of the earlier run are gone
}

TEST(VeltraneExtract, TargetErrorStopsMasterSideAndCompare) {
  TExtractFixture f;
  // Set before the run, so DoError fires inside the target's Extract.
  f.TargetEx.Error = "File not found: target.sql";
  EXPECT_FALSE(f.Veltrane.Extract());
  // The master extractor is never called once the target has failed.
  EXPECT_EQ(std::count(f.Trace.begin(), f.Trace.end(), "extract master"), 0);
  EXPECT_FALSE(f.Veltrane.CanCompare);
  EXPECT_EQ(f.Veltrane.MsgManager.GetErrorText(), "File not found: target.sql");

  // With CanCompare false, Compare creates no statement list.
  f.Veltrane.Compare();
  EXPECT_EQ(f.Veltrane.GetSQLExec(), nullptr);
}

TEST(VeltraneExtract, MasterErrorDisablesCompare) {
  TExtractFixture f;
  f.MasterEx.Error = "Missing: ;";
  EXPECT_FALSE(f.Veltrane.Extract());
  // Unlike a target error, a master error means the master side did run once.
  EXPECT_EQ(std::count(f.Trace.begin(), f.Trace.end(), "extract master"), 1);
  f.Veltrane.Compare();
  EXPECT_EQ(f.Veltrane.GetSQLExec(), nullptr);

  // A later clean extraction enables Compare again.
  f.MasterEx.Error.clear();
  // Error is now empty, so both sides succeed and CanCompare is true again.
  EXPECT_TRUE(f.Veltrane.Extract());
  f.Veltrane.Compare();
  EXPECT_NE(f.Veltrane.GetSQLExec(), nullptr);
}

TEST(VeltraneExtract, ExtractorFailingSilentlyStillFails) {
  struct TSilent : TFakeExtract {
    using TFakeExtract::TFakeExtract;
    // Fills the structure but returns false without any error text, so the comparer must judge by
    // the return value alone.
    bool Extract() override {
      TFakeExtract::Extract();
      return false;
    }
  };
  TExtractFixture f;
  TSilent silent(srvInterBase, nullptr, "");
  f.Veltrane.OnBeforeExtract = [&](void*) {
    f.Veltrane.ExtractorMaster = &f.MasterEx;
    f.Veltrane.ExtractorTarget = &silent;
  };
  EXPECT_FALSE(f.Veltrane.Extract());
  EXPECT_FALSE(f.Veltrane.CanCompare);
}

TEST(VeltraneExtract, MissingSetupIsReported) {
  struct TCase {
    const char* Missing;
    std::string Message;
  };
  const TCase cases[] = {
      {"ExtractorTarget", "TVeltrane(Veltrane): property ExtractorTarget not assigned."},
      {"DBStructureTarget", "TVeltrane(Veltrane): property DBStructureTarget not assigned."},
      {"ExtractorMaster", "TVeltrane(Veltrane): property ExtractorMaster not assigned."},
      {"DBStructureMaster", "TVeltrane(Veltrane): property DBStructureMaster not assigned."},
  };
  // Each case gets a fresh fixture, so only one link is missing at a time.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Missing);
    TExtractFixture f;
    const std::string missing = c.Missing;
    f.Veltrane.OnBeforeExtract = [&](void*) {
      f.Veltrane.ExtractorMaster = missing == "ExtractorMaster" ? nullptr : &f.MasterEx;
      f.Veltrane.ExtractorTarget = missing == "ExtractorTarget" ? nullptr : &f.TargetEx;
    };
    // Structures are unlinked before Extract, while extractors are withheld inside the
    // before-extract handler, so both kinds of missing setup are covered.
    if (missing == "DBStructureTarget") f.Veltrane.SetDBStructureTarget(nullptr);
    if (missing == "DBStructureMaster") f.Veltrane.SetDBStructureMaster(nullptr);
    EXPECT_FALSE(f.Veltrane.Extract());
    // Exactly one error of the form "TVeltrane(<Name>): property <X> not assigned.", so the run
    // stops at the first missing link.
    EXPECT_EQ(f.Errors, std::vector<std::string>{c.Message});
    EXPECT_FALSE(f.Veltrane.CanCompare);
  }
}

TEST(VeltraneExtract, ExceptionsAreReportedNotThrown) {
  TExtractFixture f;
  // The exception's what() text becomes the single reported error, and Extract returns false
  // instead of letting the exception out.
  f.Veltrane.OnBeforeExtract = [](void*) { throw std::runtime_error("handler failed"); };
  EXPECT_FALSE(f.Veltrane.Extract());
  EXPECT_EQ(f.Errors, std::vector<std::string>{"handler failed"});

  TFixture g;
  g.Veltrane.OnAfterCompare = [](void*) { throw std::runtime_error("compare failed"); };
  EXPECT_NO_THROW(g.Veltrane.Compare());
  EXPECT_EQ(g.Errors, std::vector<std::string>{"compare failed"});
  EXPECT_TRUE(g.Veltrane.MsgManager.HasErrors());
  // The partner-server flag is cleared even though Compare ended through an exception.
  EXPECT_FALSE(g.Master.Objs->UsePartnerServer);
}

// Both sides read at the same time: the host sees the same run as one side
// after the other, the master's reports after the target's.
struct TParallelFixture : TExtractFixture {
  std::vector<std::string> Reports;  // touched on the calling thread only
  // Set from inside the master's Fill, on whichever thread runs it.
  std::thread::id MasterThread;

  TParallelFixture() {
    // Reading the sides at once is requested here. The later tests show it is not done when both
    // sides share one extractor or the master has no error handler.
    Veltrane.RunSidesInParallel = true;
    // The fakes must not write the shared trace from two threads.
    MasterEx.Trace = nullptr;
    TargetEx.Trace = nullptr;
    for (TFakeExtract* ex : {&MasterEx, &TargetEx}) {
      const std::string side = ex->Tag;
      // Each side tags its lines, so Reports shows the order in which the host receives them.
      ex->OnLogNextLine = [this, side](void*, const std::string& t) { Reports.push_back(side + " log: " + t); };
      ex->OnErrorMessage = [this, side](void*, const std::string& t) { Reports.push_back(side + " error: " + t); };
      ex->Fill = [this, ex](TObjs& o) {
        if (ex == &MasterEx) MasterThread = std::this_thread::get_id();
        // Reaches the fixture through OnLogNextLine. Reports expects these lines in
        // target-then-master order however the two threads interleave.
        ex->DoLogLine("reading");
        AddTable(o, "T", {"A"});
      };
    }
  }
};

TEST(VeltraneExtract, SidesReadTogetherReportAsOneAfterTheOther) {
  TParallelFixture f;
  EXPECT_TRUE(f.Veltrane.Extract());
  // There are no "extract" entries because the fakes' Trace is null. Both before hooks fire before
  // either after hook, unlike the sequential order.
  EXPECT_EQ(f.Trace, (std::vector<std::string>{"before extract", "before target", "before master",
                                               "after target", "after master", "after extract"}));
  EXPECT_EQ(f.Reports, (std::vector<std::string>{"target log: reading", "master log: reading"}));
  // Checked only with more than one hardware thread, where the master side is expected on a thread
  // of its own.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_NE(f.MasterThread, std::this_thread::get_id());
  }
  TDbObj* m = f.Master.Objs->FindTable("T");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Pair, f.Target.Objs->FindTable("T"));
  EXPECT_TRUE(f.Veltrane.CanCompare);

  // The extractors have their own handlers back: a later run reports live.
  f.Reports.clear();
  f.Veltrane.RunSidesInParallel = false;
  EXPECT_TRUE(f.Veltrane.Extract());
  // The same lines arrive in the same order, now delivered directly through each extractor's
  // restored handler.
  EXPECT_EQ(f.Reports, (std::vector<std::string>{"target log: reading", "master log: reading"}));
}

TEST(VeltraneExtract, SidesReadTogetherKeepTheErrorRules) {
  {
    // A target error: the master side counts as not run, its reports and
    // messages are dropped.
    TParallelFixture f;
    f.TargetEx.Error = "File not found: target.sql";
    f.MasterEx.Error = "Missing: ;";
    EXPECT_FALSE(f.Veltrane.Extract());
    // The master's log line is missing: its held-back reports are dropped once the target fails.
    EXPECT_EQ(f.Reports, (std::vector<std::string>{"target log: reading", "target error: File not found: target.sql"}));
    EXPECT_EQ(f.Veltrane.MsgManager.GetErrorText(), "File not found: target.sql");
    // The after-master hook does not fire, so to the host the master side looks as if it never
    // ran.
    EXPECT_EQ(std::count(f.Trace.begin(), f.Trace.end(), "after master"), 0);
    EXPECT_FALSE(f.Veltrane.CanCompare);
  }
  {
    TParallelFixture f;
    f.MasterEx.Error = "Missing: ;";
    EXPECT_FALSE(f.Veltrane.Extract());
    // With only the master failing, both sides' lines are kept and the master's error comes last.
    EXPECT_EQ(f.Reports, (std::vector<std::string>{"target log: reading", "master log: reading",
                                                   "master error: Missing: ;"}));
    EXPECT_EQ(f.Veltrane.MsgManager.GetErrorText(), "Missing: ;");
    EXPECT_FALSE(f.Veltrane.CanCompare);
  }
  {
    // An exception on the master's thread is reported like one on the host's.
    TParallelFixture f;
    // Throws on the master's own thread. Its what() text must still reach the fixture's Errors.
    f.MasterEx.Fill = [](TObjs&) { throw std::runtime_error("master failed"); };
    EXPECT_FALSE(f.Veltrane.Extract());
    EXPECT_EQ(f.Errors, std::vector<std::string>{"master failed"});
    EXPECT_FALSE(f.Veltrane.CanCompare);
  }
}

TEST(VeltraneExtract, SidesAreReadInTurnWhenTheyCannotRunApart) {
  {
    // One extractor for both sides.
    TParallelFixture f;
    // Only this extractor logs its calls, and it serves both sides, so its "extract target" label
    // appears twice.
    f.TargetEx.Trace = &f.Trace;
    f.Veltrane.OnBeforeExtract = [&](void*) {
      f.Veltrane.ExtractorMaster = &f.TargetEx;
      f.Veltrane.ExtractorTarget = &f.TargetEx;
    };
    EXPECT_TRUE(f.Veltrane.Extract());
    // Fully sequential, each side's hooks bracketing its own call. There is no "before extract"
    // because the replaced handler does not log.
    EXPECT_EQ(f.Trace, (std::vector<std::string>{"before target", "extract target",
                                                 "after target", "before master", "extract target",
                                                 "after master", "after extract"}));
  }
  {
    // Nobody takes the master's errors: they would have to go to the user
    // from the second thread.
    TParallelFixture f;
    // With no error handler on the master extractor, that side must not run on a second thread.
    f.MasterEx.OnErrorMessage = nullptr;
    EXPECT_TRUE(f.Veltrane.Extract());
    EXPECT_EQ(f.MasterThread, std::this_thread::get_id());
    // Index 2 is "after target" only if the target finished before the master began: before
    // extract, before target, after target.
    EXPECT_EQ(f.Trace[2], "after target");
  }
}

TEST(VeltraneExtract, OracleTargetMovesMasterObjectsIntoItsSchema) {
  TExtractFixture f(srvOracle);
  f.TargetEx.Fill = [](TObjs& o) {
    // The target connection's database name becomes the schema given to the master's objects.
    o.ConnectionOptions->DatabaseName = "SCOTT";
    TTblData* t = AddTable(o, "T", {"A"});
    t->SetSchema("SCOTT");
    // ReKey refreshes the list's keys after the schema change, because the table was keyed as
    // plain T when it was added.
    o.TblList.ReKey();
  };
  f.MasterEx.Fill = [](TObjs& o) { AddTable(o, "T", {"A"}); };
  ASSERT_TRUE(f.Veltrane.Extract());
  // The master's unqualified T was moved into SCOTT and rekeyed, so it is found as SCOTT.T and
  // paired with the target's table.
  TDbObj* m = f.Master.Objs->FindTable("SCOTT.T");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Schema, "SCOTT");
  EXPECT_EQ(m->Pair, f.Target.Objs->FindTable("SCOTT.T"));
  // The target's database name is also copied to the comparer's own connection options.
  EXPECT_EQ(f.Veltrane.ConnectionOptions->DatabaseName, "SCOTT");
}

TEST(VeltraneExtract, OracleSchemaFollowsTheTargetDatabaseNameUnlessItIsTheHostName) {
  struct TCase {
    const char* Database;
    const char* Host;
    const char* MasterKey;  // key of the master table after Extract
  };
  const TCase cases[] = {
      {"SCOTT", "", "SCOTT.T"},
      {"", "", "HR.T"},            // no connection: schemas stay
      {"ORCL", "ORCL", "HR.T"},    // the database name is the host's
      {"", "db1", "T"},            // differing names: the (empty) name is the schema
  };
  // In every case the master's table starts in schema HR, and MasterKey shows where Extract left
  // it.
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Database) + "@" + c.Host);
    TExtractFixture f(srvOracle);
    f.TargetEx.Fill = [&c](TObjs& o) {
      o.ConnectionOptions->DatabaseName = c.Database;
      o.ConnectionOptions->HostName = c.Host;
    };
    f.MasterEx.Fill = [](TObjs& o) {
      AddTable(o, "T", {"A"})->SetSchema("HR");
      o.TblList.ReKey();
    };
    ASSERT_TRUE(f.Veltrane.Extract());
    EXPECT_NE(f.Master.Objs->FindTable(c.MasterKey), nullptr);
  }
}

TEST(VeltranePairing, KeysFollowTheTargetListsCaseRuleAndFlagsStartRight) {
  TFixture f(srvMSSQL);
  // Names keep their case here, so only the lists' case rule can pair them.
  f.Master.Objs->MSSQLServerOptions->MSSQLCompareOptions->CaseSensitiveIdentifiers = true;
  f.Target.Objs->MSSQLServerOptions->MSSQLCompareOptions->CaseSensitiveIdentifiers = true;
  // Lower-case master names meet upper-case target names.
  TTblData* m = AddTable(*f.Master.Objs, "orders", {"id", "extra"});
  AddTable(*f.Master.Objs, "NEWT", {"A"});
  TTblData* t = AddTable(*f.Target.Objs, "ORDERS", {"ID"});
  TTblData* old = AddTable(*f.Target.Objs, "OLD", {"A"});
  // PairObjects links tables and their fields both ways. SetExistenceFlags then marks what already
  // exists in the target.
  f.Veltrane.PairObjects();
  f.Veltrane.SetExistenceFlags();

  EXPECT_EQ(m->Pair, t);
  EXPECT_EQ(t->Pair, m);
  // Fields pair by name within paired tables: id goes with ID, while extra has no target column.
  EXPECT_EQ(m->Fields[0]->Pair, t->Fields[0]);
  EXPECT_EQ(m->Fields[1]->Pair, nullptr);
  EXPECT_EQ(old->Pair, nullptr);

  // A paired master object counts as existing, but NEWT and column extra do not. The target-only
  // OLD is flagged as existing.
  EXPECT_TRUE(m->Exists);
  EXPECT_TRUE(m->Fields[0]->Exists);
  EXPECT_FALSE(m->Fields[1]->Exists);
  EXPECT_FALSE(f.Master.Objs->FindTable("NEWT")->Exists);
  EXPECT_TRUE(old->Exists);
}

// Pairing walks the two sorted lists side by side: gaps on either side,
// keys past the other list's end, and an object renamed since it was listed
// (looked up by its new key) all pair as a lookup by key would.
TEST(VeltranePairing, SortedListsPairLikeLookupsByKey) {
  TFixture f;
  std::vector<TTblData*> m, t;
  // Both lists are added in key order, with X1 between F and Z on the master side.
  for (const char* n : {"A", "B", "D", "F", "X1", "Z"}) m.push_back(AddTable(*f.Master.Objs, n, {"C"}));
  for (const char* n : {"B", "C", "D", "E", "Y", "Z", "ZZ"}) t.push_back(AddTable(*f.Target.Objs, n, {"C"}));
  // Renamed after being listed, so its list position still follows X1 while its key is now Y.
  m[4]->SetName("Y");  // listed as X1
  f.Veltrane.PairObjects();
  // Traced as a merge. A has no match, B meets t[0], C is skipped, D meets t[2], E is skipped and
  // F has no match. The renamed Y is found by key as t[4], Z meets t[5], and ZZ lies past the
  // master list's end.
  const std::vector<TDbObj*> expected = {nullptr, t[0], t[2], nullptr, t[4], t[5]};
  for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i]->Pair, expected[i]) << m[i]->Name;
  // Each target that got a pair points back at the master that points to it.
  for (TTblData* x : t) {
    if (x->Pair) {
      EXPECT_EQ(x->Pair->Pair, x) << x->Name;
    }
  }
  EXPECT_EQ(t[1]->Pair, nullptr);
  EXPECT_EQ(t[6]->Pair, nullptr);
}

TEST(VeltranePairing, CheckOptionCaseDoesNotCountForInterBaseViews) {
  TFixture f;
  auto addView = [](TObjs& o, const std::string& body) {
    auto v = std::make_unique<TViwData>(&o);
    v->SetName("V");
    v->Body = body;
    TViwData* raw = v.get();
    EXPECT_TRUE(o.AddObj(v, true));
    return raw;
  };
  addView(*f.Master.Objs, "SELECT A FROM T WITH CHECK OPTION");
  TViwData* t = addView(*f.Target.Objs, "SELECT A FROM T with check option");
  f.Veltrane.PairObjects();
  // On the default InterBase type, pairing rewrites the target's lowercase clause to the master's
  // case, so case alone is not seen as a difference.
  EXPECT_EQ(t->Body, "SELECT A FROM T WITH CHECK OPTION");
}

TEST(VeltraneCompare, PhasesRunInSequenceOrder) {
  TFixture f;
  TIBCompareOptions ib;
  // Turns on the POSITION statements, which the last ordering check below expects after everything
  // else.
  ib.UpdateFieldPosition = true;
  f.Veltrane.SetIBCompareOptions(ib);
  TObjs& m = *f.Master.Objs;
  TObjs& t = *f.Target.Objs;
  AddTable(m, "NEWT", {"A"});
  // Master T reorders B and A, adds C2 and lacks D, so a single compare yields an add, a drop and
  // position changes.
  AddTable(m, "T", {"B", "A", "C2"});
  AddTable(t, "T", {"A", "B", "D"});
  AddTable(t, "OLDT", {"A"});
  AddGenerator(m, "G1");
  AddGenerator(t, "G2");

  f.Veltrane.Compare();
  const TStringList lines = f.Render();
  SCOPED_TRACE(Joined(lines));
  const int header = LineOf(lines, "SET AUTODDL ON");
  const int createTable = LineOf(lines, "CREATE TABLE NEWT");
  const int addColumn = LineOf(lines, "ADD C2");
  const int dropColumn = LineOf(lines, "DROP D");
  const int dropTable = LineOf(lines, "DROP TABLE OLDT");
  const int createGen = LineOf(lines, "CREATE GENERATOR G1");
  const int dropGen = LineOf(lines, "DROP GENERATOR G2");
  const int position = LineOf(lines, " POSITION ");
  for (int i : {header, createTable, addColumn, dropColumn, dropTable, createGen, dropGen, position})
    ASSERT_GE(i, 0);
  // The expected order is header, table create, column add, column drop, table drop, generator
  // create, generator drop, then positions.
  EXPECT_LT(header, createTable);
  EXPECT_LT(createTable, addColumn);
  EXPECT_LT(addColumn, dropColumn);
  EXPECT_LT(dropColumn, dropTable);
  EXPECT_LT(dropTable, createGen);
  EXPECT_LT(createGen, dropGen);
  EXPECT_LT(dropGen, position);
  // After Compare, the master list no longer uses partner-server mode and points at the comparer's
  // statement list.
  EXPECT_FALSE(m.UsePartnerServer);
  EXPECT_EQ(m.SQLExec, f.Veltrane.GetSQLExec());
}

TEST(VeltraneCompare, EmptyCompareObjectsRunsOnlyTheAlwaysPhases) {
  TFixture f;
  AddTable(*f.Master.Objs, "NEWT", {"A"});
  AddGenerator(*f.Master.Objs, "G1");
  AddTable(*f.Target.Objs, "OLDT", {"A"});
  // With no kind selected, the table and generator phases are skipped while the header phase still
  // runs.
  f.Veltrane.CompareObjects = TCmpObjSetType::Empty();
  f.Veltrane.Compare();
  const TStringList lines = f.Render();
  SCOPED_TRACE(Joined(lines));
  EXPECT_GE(LineOf(lines, "SET AUTODDL ON"), 0);
  EXPECT_EQ(LineOf(lines, "TABLE"), -1);
  EXPECT_EQ(LineOf(lines, "GENERATOR"), -1);
}

TEST(VeltraneCompare, KindBitsAndTargetServerGatePhases) {
  struct TCase {
    const char* Name;
    TServerType Type;
    std::vector<TCmpObjType> Kinds;
    bool CharsetCompare;
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
  };
  // Every case adds the same objects, and Kinds and the target type decide what appears. The
  // charset cases select no kind, so only DbCharsetCompare and the target type gate them. The
  // schema case selects no kind either, yet schema statements still appear on an MS SQL target.
  const TCase cases[] = {
      {"tables only", srvInterBase, {coTable}, false,
       {"CREATE TABLE NEWT", "DROP TABLE OLDT"}, {"GENERATOR", "RDB$CHARACTER_SET_NAME"}},
      {"generators only", srvInterBase, {coGenerator}, false,
       {"CREATE GENERATOR G1", "DROP GENERATOR G2"}, {"TABLE"}},
      {"database charset on an InterBase target", srvInterBase, {}, true,
       {"UPDATE RDB$DATABASE SET RDB$CHARACTER_SET_NAME = 'UTF8'", "SET NAMES UTF8"}, {"TABLE"}},
      {"database charset needs an InterBase target", srvMySQL, {}, true,
       {}, {"RDB$DATABASE", "SET NAMES"}},
      {"schemas are always compared", srvMSSQL, {}, false,
       {"CREATE SCHEMA", "DROP SCHEMA"}, {"TABLE"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixture f(c.Type);
    TObjs& m = *f.Master.Objs;
    TObjs& t = *f.Target.Objs;
    AddTable(m, "NEWT", {"A"});
    AddTable(t, "OLDT", {"A"});
    AddGenerator(m, "G1");
    AddGenerator(t, "G2");
    for (TObjs* o : {&m, &t}) {
      auto sch = std::make_unique<TSchData>(o);
      sch->SetName(o == &m ? "SALES" : "LEGACY");
      EXPECT_TRUE(o->AddObj(sch, true));
    }
    // The charset update statement carries the master's UTF8.
    m.IBServerOptions->DBCharSet = "UTF8";
    TIBCompareOptions ib;
    ib.DbCharsetCompare = c.CharsetCompare;
    f.Veltrane.SetIBCompareOptions(ib);
    TCmpObjSetType kinds = TCmpObjSetType::Empty();
    for (TCmpObjType k : c.Kinds) kinds.Include(k);
    f.Veltrane.CompareObjects = kinds;

    f.Veltrane.Compare();
    const TStringList lines = f.Render();
    SCOPED_TRACE(Joined(lines));
    for (const std::string& p : c.Present) EXPECT_GE(LineOf(lines, p), 0) << p;
    for (const std::string& a : c.Absent) EXPECT_EQ(LineOf(lines, a), -1) << a;
    // A skipped phase is silent: no case reports an error.
    EXPECT_TRUE(f.Errors.empty());
  }
}

TEST(VeltraneCompare, RepeatedCompareGivesTheSameScript) {
  TFixture f;
  AddTable(*f.Master.Objs, "T", {"A", "B"});
  AddTable(*f.Target.Objs, "T", {"A"});
  AddTable(*f.Target.Objs, "OLDT", {"A"});
  f.Veltrane.Compare();
  const TStringList first = f.Render();
  ASSERT_GE(LineOf(first, "ADD B"), 0);
  // A second Compare must render the same lines, so nothing from the first run carries over.
  f.Veltrane.Compare();
  EXPECT_EQ(f.Render(), first);
}

// Compare right after Extract reuses its pairing, but not once the host
// added objects.
TEST(VeltraneCompare, PairingOfExtractIsRedoneAfterHostChanges) {
  TExtractFixture f;
  f.TargetEx.Fill = [](TObjs& o) { AddTable(o, "T", {"A"}); };
  f.MasterEx.Fill = [](TObjs& o) { AddTable(o, "T", {"A"}); };
  ASSERT_TRUE(f.Veltrane.Extract());
  // Added after Extract had paired the lists. Compare must pair again, or U would look like a new
  // table to create.
  AddTable(*f.Master.Objs, "U", {"A"});
  AddTable(*f.Target.Objs, "U", {"A"});
  f.Veltrane.Compare();
  EXPECT_EQ(LineOf(f.Render(), "CREATE TABLE"), -1) << Joined(f.Render());
}

TEST(VeltraneCompare, OwnStatementListGetsTheHandlersAndTheTargetConnection) {
  TFixture f;
  f.Target.Objs->ConnectionOptions->DatabaseName = "target.fdb";
  f.Veltrane.Compare();
  // The list Compare creates for itself is a TSQLExec whose connection comes from the target
  // structure.
  auto* exec = dynamic_cast<TSQLExec*>(f.Veltrane.GetSQLExec());
  ASSERT_NE(exec, nullptr);
  EXPECT_EQ(exec->ConnectionOptions->DatabaseName, "target.fdb");
  // Errors raised on the comparer's own list reach the comparer's OnErrorMessage.
  exec->DoError("late");
  EXPECT_EQ(f.Errors, (std::vector<std::string>{"late"}));
}

TEST(VeltraneCompare, MissingStructureIsReported) {
  TFixture f;
  // With the target unlinked, Compare reports the missing property and creates no list.
  f.Veltrane.SetDBStructureTarget(nullptr);
  f.Veltrane.Compare();
  EXPECT_EQ(f.Errors,
            std::vector<std::string>{"TVeltrane(Veltrane): property DBStructureTarget not assigned."});
  EXPECT_EQ(f.Veltrane.GetSQLExec(), nullptr);
}

TEST(VeltraneLinks, StructuresPartnersAndStatementLists) {
  TDBStructure master, target, other;
  TSQLExec linked;
  {
    TVeltrane v;
    v.SetDBStructureMaster(&master);
    v.SetDBStructureTarget(&target);
    // Linking both sides makes their object lists partners, with Role 1 for master and 2 for
    // target.
    EXPECT_EQ(master.Objs->Partner, target.Objs);
    EXPECT_EQ(target.Objs->Partner, master.Objs);
    EXPECT_EQ(master.Objs->Role, 1);
    EXPECT_EQ(target.Objs->Role, 2);

    // Replacing a structure unlinks the old one.
    v.SetDBStructureTarget(&other);
    EXPECT_EQ(target.Objs->Partner, nullptr);
    EXPECT_EQ(master.Objs->Partner, other.Objs);

    // Compare creates its own list; linking another one frees it.
    v.Compare();
    TCustomSQLExec* own = v.GetSQLExec();
    ASSERT_NE(own, nullptr);
    // After Compare, the master's object list points at the comparer's own statement list.
    EXPECT_EQ(master.Objs->SQLExec, own);
    v.SetSQLExec(&linked);
    EXPECT_EQ(v.GetSQLExec(), &linked);
    // Linking an outside list frees the own list and clears the master's pointer until the next
    // Compare.
    EXPECT_EQ(master.Objs->SQLExec, nullptr);
    v.Compare();
    EXPECT_EQ(master.Objs->SQLExec, &linked);

    // Switching lists leaves no container with the list it no longer tracks.
    {
      TSQLExec shortLived;
      v.SetSQLExec(&shortLived);
      v.Compare();
      EXPECT_EQ(other.Objs->SQLExec, &shortLived);
      v.SetSQLExec(&linked);
      EXPECT_EQ(master.Objs->SQLExec, nullptr);
      EXPECT_EQ(other.Objs->SQLExec, nullptr);
    }
    v.Compare();

    // A component going away is forgotten.
    TFakeExtract ex(srvInterBase, nullptr, "");
    v.ExtractorMaster = &ex;
    v.ExtractorTarget = &ex;
    // Notification for an extractor used on both sides clears both references.
    v.Notification(&ex);
    EXPECT_EQ(v.ExtractorMaster, nullptr);
    EXPECT_EQ(v.ExtractorTarget, nullptr);
    // Forgetting the linked list also clears the master's pointer to it.
    v.Notification(&linked);
    EXPECT_EQ(v.GetSQLExec(), nullptr);
    EXPECT_EQ(master.Objs->SQLExec, nullptr);
    v.Notification(&master);
    EXPECT_EQ(v.GetDBStructureMaster(), nullptr);

    v.SetDBStructureMaster(&master);
    // With no outside list, Compare builds a list of its own again.
    v.SetSQLExec(nullptr);
    v.Compare();
    EXPECT_NE(master.Objs->SQLExec, nullptr);
  }
  // The comparer's own list went with it; no container still points at it.
  EXPECT_EQ(master.Objs->SQLExec, nullptr);
  EXPECT_EQ(other.Objs->SQLExec, nullptr);
}

// The phase table reads like the sequence: every number from 1 to 48, in
// order, and each condition gates its rows.
TEST(VeltranePhases, TableCoversTheSequenceInOrder) {
  // Each row's number equals the previous one or is one more, so rows may share a number but none
  // is skipped. The last row must be 48.
  int expected = 1;
  for (size_t i = 0; i < ComparePhaseCount; ++i) {
    const int n = ComparePhases[i].Number;
    EXPECT_TRUE(n == expected || n == expected + 1) << ComparePhases[i].Name;
    expected = n;
  }
  EXPECT_EQ(expected, 48);

  TObjs master, target;
  TSQLExec exec;
  TCompareContext ctx(master, target, exec);
  // Looks a phase up by name. An unknown name fails the test and counts as not applying.
  auto applies = [&](const char* name) {
    for (size_t i = 0; i < ComparePhaseCount; ++i)
      if (std::string(ComparePhases[i].Name) == name) return PhaseApplies(ComparePhases[i], ctx);
    ADD_FAILURE() << "no phase " << name;
    return false;
  };
  // An MS SQL target with only unique keys compared. Each line below checks the gating rule noted
  // beside it.
  target.SetServerType(srvMSSQL);
  ctx.CompareObjects = TCmpObjSetType::Empty();
  ctx.CompareObjects.Include(coUnique);
  EXPECT_TRUE(applies("DropConstraints"));      // keys: any key family
  EXPECT_FALSE(applies("CreateTables"));        // a family not compared
  EXPECT_TRUE(applies("DropDefaults"));         // MS SQL target
  EXPECT_FALSE(applies("DropPackages"));        // InterBase or Oracle only
  EXPECT_FALSE(applies("RevokeGrants"));        // no grant family
  EXPECT_TRUE(applies("MatchTables"));          // always
  target.SetServerType(srvOracle);
  EXPECT_TRUE(applies("DropPackages"));
  // An Oracle target does not get the database charset update phase.
  EXPECT_FALSE(applies("UpdateDatabaseCharset"));
}
