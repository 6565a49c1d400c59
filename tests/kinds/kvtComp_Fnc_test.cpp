// External functions: the declaration and the declare, alter and drop phases.
#include <gtest/gtest.h>

#include "kinds/kvtComp_Fnc.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Viw.h"
#include "kvtStatementsFixture.h"

namespace {

// Tests how external functions (UDFs) are written as SQL and how the comparison phases declare,
// alter and drop them between a master and a target container. AddFunction builds a function with
// module ib_udf and an integer result, and AddArgument appends its arguments, so each test varies
// only the name, the entry point and the arguments. Phase 10 declares functions that exist only in
// the master, phase 18 drops those that exist only in the target, and phase 16 alters paired
// functions that differ. Before dropping a changed function, the alter phase first releases the
// procedures, views and computed columns that depend on it.
TUdfData* AddFunction(TObjs& objs, const std::string& name, const std::string& entry) {
  return AddNamed<TUdfData>(objs, name, [&](TUdfData& f) {
    f.EntryPoint = entry;
    f.ModuleName = "ib_udf";
    f.ReturnField->DataType = dtInteger;
  });
}

// Appends an unnamed argument owned by the function, with the function's name as its table name;
// byDescriptor goes into the extension record and makes the argument print with BY DESCRIPTOR.
void AddArgument(TUdfData& f, uint8_t type, int32_t length, bool byDescriptor) {
  auto a = std::make_unique<TFldData>(f.Objs, &f);
  a->TableName = f.Name;
  a->DataType = type;
  a->Length = length;
  a->MutExt().ByDescriptor = byDescriptor;
  f.Arguments.Add(std::string(), std::move(a));
}

TEST(FunctionText, Declarations) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TUdfData* f = AddFunction(objs, "F_RAND", "IB_UDF_rand");
  EXPECT_EQ(f->GetCreateSQL(),
            "DECLARE EXTERNAL FUNCTION F_RAND\r\nRETURNS INTEGER\r\n"
            "ENTRY_POINT 'IB_UDF_rand' MODULE_NAME 'ib_udf'");

  // The entry point holds a quote, which the text must double: it's becomes 'it''s'.
  TUdfData* g = AddFunction(objs, "F_PAD", "it's");
  AddArgument(*g, dtInteger, 0, false);
  AddArgument(*g, dtCString, 20, true);
  // A ParameterNumber on the result field replaces the result type with RETURNS PARAMETER 2, and
  // FreeIt adds FREE_IT after it.
  g->ReturnField->MutExt().ParameterNumber = 2;
  g->FreeIt = true;
  EXPECT_EQ(g->GetCreateSQL(),
            "DECLARE EXTERNAL FUNCTION F_PAD\r\nINTEGER, CSTRING(20) BY DESCRIPTOR\r\n"
            "RETURNS PARAMETER 2 FREE_IT\r\nENTRY_POINT 'it''s' MODULE_NAME 'ib_udf'");
  // The drop text starts with a comment that names the object and its class.
  EXPECT_EQ(g->GetDropSQL(), "/* Drop: F_PAD (TUdfData) */\r\nDROP EXTERNAL FUNCTION F_PAD");
}

TEST(FunctionPhases, NewFunctionsAreDeclaredVanishedOnesDropped) {
  TTwoDbs db(srvInterBase);
  AddFunction(db.Master, "F_NEW", "f_new");
  AddFunction(db.Target, "F_OLD", "f_old");
  AddFunction(db.Target, "F_GONE", "f_gone");
  db.PairObjects();  // F_GONE: already dropped earlier in this run
  // Marking F_GONE as gone makes phase 18 skip it, so F_OLD is the only function dropped.
  db.Target.FindFunction("F_GONE")->SetExists(false);
  // Each phase writes a header comment, its statements and a closing empty statement, which gives
  // the six expected texts.
  db.RunPhase(10);
  db.RunPhase(18);
  EXPECT_EQ(StatementTexts(db.Exec),
            (TTexts{"/* Declare UDF */",
                    "DECLARE EXTERNAL FUNCTION F_NEW\r\nRETURNS INTEGER\r\n"
                    "ENTRY_POINT 'f_new' MODULE_NAME 'ib_udf'",
                    "", "/* Drop UDF */",
                    "/* Drop: F_OLD (TUdfData) */\r\nDROP EXTERNAL FUNCTION F_OLD", ""}));
  // Declaring the master's function marks it as existing, so later phases can see it.
  EXPECT_TRUE(db.Master.FindFunction("F_NEW")->GetExists());
}

// A changed function in the target used by a procedure, a stubbed procedure,
// a view and a computed column.
struct TAlterFixture {
  // The target's F_ABS has four users. Each user is in a different state, so one run of phase 16
  // covers every way a user is released.
  TTwoDbs Db{srvInterBase};
  TUdfData* Target;
  TPrcData* Proc;
  TPrcData* Stub;
  TViwData* View;
  TTblData* Table;

  TAlterFixture() {
    AddFunction(Db.Master, "F_ABS", "IB_UDF_ABS");  // the entry point differs in case only
    // The entry points differ only in letter case, and that is still enough to make phase 16 treat
    // the function as changed.
    Target = AddFunction(Db.Target, "F_ABS", "IB_UDF_abs");
    Proc = AddNamed<TPrcData>(Db.Target, "P_CALC");
    Proc->SetBody("BEGIN X = F_ABS(1); END");
    Stub = AddNamed<TPrcData>(Db.Target, "P_STUB");
    // This procedure's body is its own stub, so it holds no call to release.
    Stub->SetBody(Stub->GetStubBody());
    View = AddNamed<TViwData>(Db.Target, "V_ABS");
    Table = AddTable(Db.Target, "T", {{"A"}, {"B", dtInteger, 0, true, "(F_ABS(A))"}});
    // Registers each user in the function's UseInList, which the alter phase walks to find what to
    // release.
    for (TDbObj* user : {static_cast<TDbObj*>(Proc), static_cast<TDbObj*>(Stub),
                         static_cast<TDbObj*>(View), static_cast<TDbObj*>(Table->Fields[1])})
      AddDependency(&Db.Target, user, Target, "", 0, 0);
    Db.PairObjects();
  }
};

TEST(FunctionPhases, ChangedFunctionReleasesItsUsersThenIsDroppedAndDeclared) {
  TAlterFixture f;
  f.Db.RunPhase(16);
  const TTexts all = StatementTexts(f.Db.Exec);
  // Returns the position of the first statement that contains the text, or -1 if none does; the
  // checks below compare these positions to test the order of statements.
  auto indexOf = [&all](const std::string& text) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(all.front(), "/* Alter UDF(Drop/Declare) */");
  const int emptied = indexOf("/* Empty dependent procedure body before Function Alter");
  const int view = indexOf("/* drop view for UDF alter */");
  const int column = indexOf("/* drop calc-field for UDF alter */");
  const int drop = indexOf("DROP EXTERNAL FUNCTION F_ABS");
  const int declare = indexOf("ENTRY_POINT 'IB_UDF_ABS'");
  // The comparison is greater than zero, not just at least zero, because position 0 is always the
  // phase header.
  ASSERT_GT(emptied, 0);
  // The statement after each comment carries the action: P_CALC gets its body emptied, with F_ABS
  // named as the cause.
  EXPECT_EQ(f.Db.Exec.GetStatement(emptied + 1)->ObjName, "P_CALC");
  EXPECT_EQ(f.Db.Exec.GetStatement(emptied + 1)->Action, saEmptyBody);
  EXPECT_EQ(f.Db.Exec.GetStatement(emptied + 1)->CauseName, "F_ABS");
  ASSERT_GT(view, 0);
  EXPECT_EQ(f.Db.Exec.GetStatement(view + 1)->ObjName, "V_ABS");
  EXPECT_EQ(f.Db.Exec.GetStatement(view + 1)->Action, saDrop);
  ASSERT_GT(column, 0);
  EXPECT_EQ(all[static_cast<size_t>(column) + 1], "ALTER TABLE T DROP B");
  // The function is dropped only after all three releases, and it is declared again in the very
  // next statement.
  EXPECT_GT(drop, std::max({emptied, view, column}));
  EXPECT_EQ(declare, drop + 1);
  EXPECT_EQ(f.Db.Exec.GetStatement(drop)->Action, saDrop);
  EXPECT_EQ(f.Db.Exec.GetStatement(declare)->Action, saCreate);

  // The stubbed procedure needed nothing, but its record is handled.
  EXPECT_EQ(indexOf("P_STUB"), -1);
  // The stub's dependency record is cleared even though no statement was written for it.
  for (const auto& r : f.Target->UseInList) {
    if (r->Obj == f.Stub) {
      EXPECT_FALSE(r->Pending);
    }
  }
  EXPECT_TRUE(f.View->NeedsRecreate);
}

TEST(FunctionPhases, UnchangedFunctionWritesNothing) {
  TTwoDbs db(srvInterBase);
  AddFunction(db.Master, "F_ABS", "abs");
  AddFunction(db.Target, "F_ABS", "abs");
  db.PairObjects();
  db.RunPhase(16);
  // Matching entry points and module mean the functions are equal, so the phase writes nothing,
  // not even its header.
  EXPECT_EQ(db.Exec.Count(), 0);
}

TEST(FunctionPhases, VanishedFunctionTakesTheViewOfItsColumnAlongAndBringsItBack) {
  TTwoDbs db(srvInterBase);
  TUdfData* f = AddFunction(db.Target, "F_OLD", "f_old");
  TViwData* tv = AddNamed<TViwData>(db.Target, "V");
  auto col = std::make_unique<TFldData>(&db.Target, tv);
  col->SetName("X");
  col->TableName = "V";
  TFldData* c = tv->Columns.Add("X", std::move(col));
  // The dependency sits on the view's column, yet phase 18 still has to drop the whole view before
  // the function.
  AddDependency(&db.Target, c, f, "", 0, 0);
  AddNamed<TViwData>(db.Master, "V");
  db.PairObjects();
  db.RunPhase(18);
  std::vector<uint8_t> actions;
  std::vector<std::string> names;
  // Comment statements are skipped, so only the statements that act on objects are compared by
  // position.
  for (const auto& st : db.Exec.Statements)
    if (st->Kind != skComment) {
      actions.push_back(st->Action);
      names.push_back(st->ObjName);
    }
  // The view goes first, then the function; the master's view comes back.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "V");
  EXPECT_EQ(actions[0], saDrop);
  EXPECT_EQ(names[1], "F_OLD");
  EXPECT_EQ(actions[1], saDrop);
  // The master's view V is marked as existing again after the run.
  EXPECT_TRUE(db.Master.FindView("V")->GetExists());
}

}  // namespace
