// Construction rules and the small data operations of the object kinds.
#include <gtest/gtest.h>

#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Def.h"
#include "kinds/kvtComp_Dmn.h"
#include "kinds/kvtComp_Exc.h"
#include "kinds/kvtComp_Fnc.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Opr.h"
#include "kinds/kvtComp_Pkg.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Rol.h"
#include "kinds/kvtComp_Rul.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"
#include "kvtKindsFixture.h"

namespace {

TEST(KindModels, OwnedPartsExistAndPointBack) {
  TObjs objs;
  TDmnData dmn(&objs);
  ASSERT_TRUE(dmn.BaseField && dmn.PGOptions && dmn.Directive);
  // The domain's base field points back to the domain, and its options point back to it too, with
  // no element set.
  EXPECT_EQ(dmn.BaseField->Owner, &dmn);
  EXPECT_EQ(dmn.BaseField->Objs, &objs);
  EXPECT_EQ(dmn.PGOptions->Domain, &dmn);
  EXPECT_FALSE(dmn.PGOptions->Element);

  TUdfData udf(&objs);
  ASSERT_TRUE(udf.ReturnField);
  // A UDF's return field has no owner but shares the container.
  EXPECT_EQ(udf.ReturnField->Owner, nullptr);
  EXPECT_EQ(udf.ReturnField->Objs, &objs);

  TMemberPrcData member(&objs);
  EXPECT_TRUE(member.Directive);
  EXPECT_EQ(member.ObjType, dboProcedure);
}

// The option blocks of tables, indexes and keys read as their defaults until
// the first write makes them; a write changes that object's block alone,
// never the defaults the others read.
TEST(KindModels, OptionBlocksMadeOnFirstWrite) {
  TObjs objs;
  TIdxData idx(&objs), other(&objs);
  // Before any write, reads through -> give default values and Made() stays false.
  EXPECT_FALSE(idx.MySQLOptions.Made());
  EXPECT_EQ(idx.MySQLOptions->KeyBlockSize, 0);
  EXPECT_TRUE(idx.MySQLOptions->Method.empty());
  idx.MySQLOptions.Mut().Method = "HASH";
  idx.TableSpace.Mut().PctFree = 10;
  EXPECT_TRUE(idx.MySQLOptions.Made());
  EXPECT_EQ(idx.MySQLOptions->Method, "HASH");
  EXPECT_EQ(idx.TableSpace->PctFree, 10);
  // Writing idx's blocks leaves other's at their defaults. Reading other's blocks does not create
  // them.
  EXPECT_TRUE(other.MySQLOptions->Method.empty());
  EXPECT_EQ(other.TableSpace->PctFree, 0);
  EXPECT_FALSE(other.MSSQLOptions.Made() || other.FullTextOptions.Made() || other.TableSpace.Made());

  TCtrData ctr(&objs), otherCtr(&objs);
  ctr.IndexOptions.Mut().KeyBlockSize = 8;
  EXPECT_EQ(ctr.IndexOptions->KeyBlockSize, 8);
  // The same rule holds for constraints: the write to ctr leaves otherCtr at 0.
  EXPECT_EQ(otherCtr.IndexOptions->KeyBlockSize, 0);
  EXPECT_FALSE(otherCtr.TableSpace.Made());
}

// Initial values that later texts depend on.
TEST(KindModels, InitialValues) {
  // Kinds can be built with no container. An index starts active, and a constraint starts as a
  // foreign key.
  TIdxData idx(nullptr);
  EXPECT_TRUE(idx.Active);
  TCtrData ctr(nullptr);
  EXPECT_EQ(ctr.ConstraintType, ctForeignKey);
  TTrgData trg(nullptr);
  EXPECT_TRUE(trg.Active);
  EXPECT_EQ(trg.ObjType, dboTrigger);
  TEvtData evt(nullptr);
  EXPECT_TRUE(evt.Enabled);
  TCltData clt(nullptr);
  EXPECT_TRUE(clt.CaseSensitive && clt.AccentSensitive && !clt.PadSpace);
  TGntData gnt(nullptr);
  EXPECT_EQ(gnt.GrantClass, coGrant);
  EXPECT_EQ(gnt.GranteeKind, dboUnknown);
  TDmnData dmn(nullptr);
  const TPGTypeOptions& pg = *dmn.PGOptions;
  // The PostgreSQL type options start with both lengths at -1, dtInt4 alignment and "plain"
  // storage.
  EXPECT_EQ(pg.InternalLength, -1);
  EXPECT_EQ(pg.ExternalLength, -1);
  EXPECT_EQ(pg.Alignment, dtInt4);
  EXPECT_EQ(pg.Storage, "plain");
  TPrcData prc(nullptr);
  EXPECT_TRUE(prc.Characteristics.none());
  EXPECT_EQ(TRolData(nullptr).RoleKind, rkRole);
  EXPECT_EQ(TOprData(nullptr).ObjType, dboOperator);
  EXPECT_EQ(TOpcData(nullptr).ObjType, dboOperatorClass);
  EXPECT_EQ(TCnvData(nullptr).ObjType, dboConversion);
  EXPECT_EQ(TRulData(nullptr).ObjType, dboRule);
  EXPECT_EQ(TPkgData(nullptr).ObjType, dboPackage);
}

TEST(KindModels, ViewRecreateMarkReachesThePair) {
  TViwData master(nullptr), target(nullptr), alone(nullptr);
  master.Pair = &target;
  target.Pair = &master;
  // Setting the mark on one view sets it on its pair as well.
  master.SetNeedsRecreate(true);
  EXPECT_TRUE(master.GetNeedsRecreate());
  EXPECT_TRUE(target.GetNeedsRecreate());
  // Clearing it through the target clears both views, and a view with no pair takes the mark
  // alone.
  target.SetNeedsRecreate(false);
  EXPECT_FALSE(master.NeedsRecreate);
  EXPECT_FALSE(target.NeedsRecreate);
  alone.SetNeedsRecreate(true);
  EXPECT_TRUE(alone.NeedsRecreate);

  // A Pair chain that does not close on itself is followed to its end.
  TViwData a(nullptr), b(nullptr), c(nullptr);
  a.Pair = &b;
  b.Pair = &c;
  // The mark travels a to b to c and stops at c, which has no Pair.
  a.SetNeedsRecreate(true);
  EXPECT_TRUE(b.NeedsRecreate);
  EXPECT_TRUE(c.NeedsRecreate);
}

TEST(KindModels, TriggerResolvesItsTableOrView) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  TTblData* t = AddTable(objs, "T", {{"A"}});
  auto v = std::make_unique<TViwData>(&objs);
  v->SetName("V");
  TViwData* view = v.get();
  objs.AddObj(v, true);

  TTrgData trg(&objs);
  // SetTableName looks the name up among tables, then among views, and stores the result in Table.
  trg.SetTableName("T");
  EXPECT_EQ(trg.Table, t);
  trg.SetTableName("V");
  EXPECT_EQ(trg.Table, view);
  EXPECT_EQ(trg.TableName, "V");
  trg.SetTableName("MISSING");
  // An unknown name is kept, with Table set to null.
  EXPECT_EQ(trg.Table, nullptr);
  EXPECT_EQ(trg.TableName, "MISSING");
  // An unresolved name is looked up again, so a table added later is found.
  TTblData* later = AddTable(objs, "MISSING", {{"A"}});
  // Each call looks the name up again, so a table added later is found.
  trg.SetTableName("MISSING");
  EXPECT_EQ(trg.Table, later);

  TObjs asa;
  asa.SetServerType(srvASA);
  auto at = std::make_unique<TTblData>(&asa);
  at->SetName("T");
  at->SetSchema("DBA");
  TTblData* asaTable = at.get();
  asa.AddObj(at, true);
  TTrgData asaTrg(&asa);
  asaTrg.Owner = "DBA";
  // Under SQL Anywhere, the trigger's Owner DBA finds the table whose schema is DBA.
  asaTrg.SetTableName("T");
  EXPECT_EQ(asaTrg.Table, asaTable);
}

TEST(KindModels, ProcedureFindsParametersBeforeResults) {
  TObjs objs;
  TPrcData prc(&objs);
  auto param = [&](TNamedObjList<TFldData>& list, const char* name) {
    auto f = std::make_unique<TFldData>(&objs, &prc);
    f->SetName(name);
    return list.Add(name, std::move(f));
  };
  TFldData* inA = param(prc.Params, "A");
  TFldData* outA = param(prc.Results, "A");
  TFldData* outB = param(prc.Results, "B");
  EXPECT_NE(inA, outA);
  // FindParam searches Params before Results, so A returns the input. B is found only among the
  // results.
  EXPECT_EQ(prc.FindParam("A"), inA);
  EXPECT_EQ(prc.FindParam("B"), outB);
  EXPECT_EQ(prc.FindParam("C"), nullptr);
  // A field made with an owning procedure takes the param kind.
  EXPECT_EQ(inA->ObjType, dboParam);
}

}  // namespace
