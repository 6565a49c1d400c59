// Packages: header and body texts by server version, and the package phases.
#include <gtest/gtest.h>

#include "kinds/kvtComp_Pkg.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Trg.h"
#include "kvtStatementsFixture.h"

namespace {

const char* const kHeader = "BEGIN\r\n  FUNCTION RATE (CUR CHAR(3)) RETURNS NUMERIC(18, 4);\r\nEND";
const char* const kBody =
    "BEGIN\r\n  FUNCTION RATE (CUR CHAR(3)) RETURNS NUMERIC(18, 4) AS\r\n  BEGIN\r\n"
    "    RETURN 1;\r\n  END\r\nEND";

// Registers a package under `name` in `objs`, setting the header directly and the body through
// SetBody, and returns the pointer that AddNamed gives back.
TPkgData* AddPackage(TObjs& objs, const std::string& name, const std::string& header,
                     const std::string& body) {
  return AddNamed<TPkgData>(objs, name, [&](TPkgData& p) {
    p.Header = header;
    p.SetBody(body);
  });
}

// On Firebird 3.0 the header uses CREATE OR ALTER and the body uses RECREATE, each followed by an
// "AS" line. A package with no body produces the header statement only.
TEST(PackageText, HeaderAndBodyByServerVersion) {
  TObjs objs;
  objs.SetServerType(srvInterBase);
  objs.IBServerOptions->SQLServerVersion = st_Firebird_30;
  // An empty body gives a create text that is just the header statement, with no "^" separator
  // after it.
  TPkgData* p = AddPackage(objs, "FX", kHeader, "");
  EXPECT_EQ(p->GetCreateSQL(), std::string("CREATE OR ALTER PACKAGE FX\r\n    AS\r\n") + kHeader);
  p->SetBody(kBody);
  // With a body, the header and body statements are joined by a line holding only "^" and a blank
  // line, e.g. header + "\r\n^\r\n\r\n" + body statement.
  EXPECT_EQ(p->GetCreateSQL(), std::string("CREATE OR ALTER PACKAGE FX\r\n    AS\r\n") + kHeader +
                                   "\r\n^\r\n\r\nRECREATE PACKAGE BODY FX\r\n    AS\r\n" + kBody);
  EXPECT_EQ(p->GetDropSQL(), "DROP PACKAGE FX");
  // Firebird 4.0 has no CREATE OR REPLACE either.
  objs.IBServerOptions->SQLServerVersion = st_Firebird_40;
  // GetBodySQL on its own keeps the RECREATE form and has no "^" separator.
  EXPECT_EQ(p->GetBodySQL(), std::string("RECREATE PACKAGE BODY FX\r\n    AS\r\n") + kBody);
  objs.IBServerOptions->SQLServerVersion = st_Firebird_25;
  // On Firebird 2.5 the header takes CREATE OR REPLACE and has no "AS" line of its own, so kHeader
  // follows the name directly.
  EXPECT_EQ(p->GetHeaderSQL(), std::string("CREATE OR REPLACE PACKAGE FX\r\n") + kHeader);

  // Oracle containers keep the default version: the Oracle forms.
  TObjs ora;
  ora.SetServerType(srvOracle);
  // Here the Oracle header and body texts carry their own AS and END, and the two statements are
  // separated by a "/" line and a blank line.
  TPkgData* o = AddPackage(ora, "PK", "AS\r\n  x NUMBER;\r\nEND PK;", "AS\r\nEND PK;");
  EXPECT_EQ(o->GetCreateSQL(),
            "CREATE OR REPLACE PACKAGE PK\r\nAS\r\n  x NUMBER;\r\nEND PK;\r\n/\r\n\r\n"
            "CREATE OR REPLACE PACKAGE BODY PK\r\nAS\r\nEND PK;");
}

// Two InterBase databases whose target reports Firebird 3.0, so the package phases are active;
// tests add packages to Master, Target or both.
struct TPackageDbs : TTwoDbs {
  TPackageDbs() : TTwoDbs(srvInterBase) {
    Target.IBServerOptions->SQLServerVersion = st_Firebird_30;
  }
  // The package statements: kind, action and first line.
  TTexts Packages() {
    TTexts out;
    // Keeps only package statements and prints the action as its number. Lines.front() means each
    // such statement must have at least one line.
    for (const auto& st : Exec.Statements)
      if (st->ObjType == dboPackage)
        out.push_back(std::string(StatementKindNames[st->Kind]) + " " +
                      std::to_string(st->Action) + " " + st->Lines.front());
    return out;
  }
};

// Phase 30 writes each new header, including NO_BODY's. Phase 39 writes a body only for FX, so
// three package statements exist after both phases.
TEST(PackagePhases, NewPackageHeaderBeforeProceduresBodyAfterThem) {
  TPackageDbs db;
  AddPackage(db.Master, "FX", kHeader, kBody);
  AddPackage(db.Master, "NO_BODY", kHeader, "");
  db.PairObjects();
  db.RunPhase(30);
  EXPECT_EQ(db.Packages(), (TTexts{"Package 1 CREATE OR ALTER PACKAGE FX",
                                   "Package 1 CREATE OR ALTER PACKAGE NO_BODY"}));
  db.RunPhase(39);
  EXPECT_EQ(db.Packages().back(), "Package 1 RECREATE PACKAGE BODY FX");
  EXPECT_EQ(db.Packages().size(), 3u);
}

// FX differs only in its body and SAME is identical on both sides. The header phase writes nothing
// at all, and the body phase recreates FX alone.
TEST(PackagePhases, ChangedBodyAloneIsRecreatedLate) {
  TPackageDbs db;
  AddPackage(db.Master, "FX", kHeader, kBody);
  AddPackage(db.Target, "FX", kHeader, "BEGIN END");
  AddPackage(db.Master, "SAME", kHeader, kBody);
  AddPackage(db.Target, "SAME", kHeader, kBody);
  db.PairObjects();
  db.RunPhase(30);
  EXPECT_EQ(db.Exec.Count(), 0);
  db.RunPhase(39);
  EXPECT_EQ(db.Packages(), (TTexts{"Package 1 RECREATE PACKAGE BODY FX"}));
}

// A header that differs, here only by a trailing space, first empties every target routine and
// trigger that depends on the package. It then alters the header, and recreates the body in phase
// 39.
TEST(PackagePhases, ChangedHeaderEmptiesItsUsersFirst) {
  TPackageDbs db;
  AddPackage(db.Master, "FX", std::string(kHeader) + " ", kBody);
  TPkgData* t = AddPackage(db.Target, "FX", kHeader, kBody);
  TPrcData* p = AddNamed<TPrcData>(db.Target, "P_USE");
  p->SetBody("BEGIN X = FX.RATE('EUR'); END");
  // Records in the target that P_USE depends on FX; that link is what puts P_USE's body-emptying
  // statement before the header change.
  AddDependency(&db.Target, p, t, "", 0, 0);
  AddNamed<TPrcData>(db.Master, "P_USE")->SetBody("BEGIN X = FX.RATE('EUR'); END");
  TTrgData* trg = AddNamed<TTrgData>(db.Target, "T_USE");
  trg->SetBody("AS BEGIN NEW.X = FX.RATE('EUR'); END");
  AddDependency(&db.Target, trg, t, "", 0, 0);
  db.PairObjects();
  db.RunPhase(30);
  // The five statements are a comment, the two body emptyings, the package alteration, and one
  // further statement that these checks do not inspect.
  ASSERT_EQ(db.Exec.Count(), 5);
  EXPECT_EQ(db.Exec.GetStatement(0)->Lines.front(), "/* Alter package... */");
  EXPECT_EQ(db.Exec.GetStatement(1)->ObjName, "P_USE");
  EXPECT_EQ(db.Exec.GetStatement(1)->Action, saEmptyBody);
  // CauseName names the package whose change forced the emptying.
  EXPECT_EQ(db.Exec.GetStatement(1)->CauseName, "FX");
  EXPECT_EQ(db.Exec.GetStatement(2)->ObjName, "T_USE");
  EXPECT_EQ(db.Exec.GetStatement(2)->Action, saEmptyBody);
  EXPECT_EQ(db.Exec.GetStatement(3)->ObjType, dboPackage);
  EXPECT_EQ(db.Packages(), (TTexts{"Package 2 CREATE OR ALTER PACKAGE FX"}));
  // The master copy of the emptied procedure is flagged so its body can be restored later.
  EXPECT_TRUE(db.Master.FindProcedure("P_USE")->NeedsRestore);
  // The new header left the body invalid: it is written again.
  db.RunPhase(39);
  EXPECT_EQ(db.Packages().back(), "Package 1 RECREATE PACKAGE BODY FX");
}

// When the master header changed and the master has no body, phase 39 drops the old target body.
// That drop is printed with kind "Statement" even though its object type is package.
TEST(PackagePhases, NewHeaderWithoutBodyRemovesTheOldBody) {
  TPackageDbs db;
  AddPackage(db.Master, "FX", std::string(kHeader) + " ", "");
  AddPackage(db.Target, "FX", kHeader, kBody);
  db.PairObjects();
  db.RunPhase(30);
  db.RunPhase(39);
  EXPECT_EQ(db.Packages(), (TTexts{"Package 2 CREATE OR ALTER PACKAGE FX",
                                   "Statement 3 DROP PACKAGE BODY FX"}));
}

// A package that exists only in the target is dropped in phase 30, but only after its dependent
// procedure has had its body emptied.
TEST(PackagePhases, VanishedPackageGoesAfterItsUsersAreEmptied) {
  TPackageDbs db;
  TPkgData* t = AddPackage(db.Target, "OLD", kHeader, kBody);
  TPrcData* p = AddNamed<TPrcData>(db.Target, "P_USE");
  p->SetBody("BEGIN X = OLD.RATE('EUR'); END");
  AddDependency(&db.Target, p, t, "", 0, 0);
  db.PairObjects();
  db.RunPhase(30);
  ASSERT_EQ(db.Exec.Count(), 4);
  EXPECT_EQ(db.Exec.GetStatement(1)->Action, saEmptyBody);
  EXPECT_EQ(StatementTexts(db.Exec)[2], "DROP PACKAGE OLD");
  EXPECT_EQ(db.Exec.GetStatement(2)->Action, saDrop);
}

// Creating a master routine that depends on a package not yet in the target writes that package's
// header first. The later header phase then finds nothing left to write, while the body still
// waits for phase 39.
TEST(PackagePhases, ARoutineThatNeedsANewPackageCreatesItsHeaderFirst) {
  TPackageDbs db;
  TPkgData* pkg = AddPackage(db.Master, "FX", kHeader, kBody);
  TPrcData* p = AddNamed<TPrcData>(db.Master, "P_USE");
  AddDependency(&db.Master, p, pkg, "", 0, 0);
  db.PairObjects();
  p->CreateDependDef();
  // Statement 0 must exist before GetStatement(0) is read.
  ASSERT_GE(db.Exec.Count(), 1);
  EXPECT_EQ(db.Exec.GetStatement(0)->ObjName, "FX");  // ahead of the routine
  // The count is taken here so the check below proves phase 30 adds nothing.
  const int count = db.Exec.Count();
  db.RunPhase(30);  // nothing left to create
  EXPECT_EQ(db.Exec.Count(), count);
  db.RunPhase(39);
  EXPECT_EQ(db.Packages().back(), "Package 1 RECREATE PACKAGE BODY FX");
}

// Packages exist on Oracle and on Firebird from 3.0 on; elsewhere the
// phases write nothing, and a Firebird or InterBase target is told so once.
TEST(PackagePhases, OnlyForServersThatHavePackages) {
  // One server setup and whether any package statement is expected for it.
  struct TCase {
    TServerType Type;
    TIBSQLServerVersionType Version;
    bool Written;
  };
  // The Oracle case carries a Firebird 2.5 version yet still expects packages, so the InterBase
  // version is not consulted for Oracle.
  for (const TCase& c : {TCase{srvMySQL, st_Firebird_30, false}, TCase{srvInterBase, st_Firebird_25, false},
                         TCase{srvInterBase, st_InterBase_2020, false},
                         TCase{srvInterBase, st_Firebird_30, true}, TCase{srvOracle, st_Firebird_25, true}}) {
    SCOPED_TRACE(std::to_string(c.Type) + " " + std::to_string(c.Version));
    TTwoDbs db(c.Type);
    db.Target.IBServerOptions->SQLServerVersion = c.Version;
    AddPackage(db.Master, "FX", kHeader, kBody);
    AddPackage(db.Target, "OLD", kHeader, kBody);
    db.PairObjects();
    // FX is new in the master and OLD exists only in the target, so both creating and dropping
    // paths get a chance to write.
    for (const int phase : {2, 30, 39}) db.RunPhase(phase);
    size_t packages = 0;
    size_t warnings = 0;
    for (const auto& st : db.Exec.Statements) {
      // The comparison adds 1 for each package statement and 0 otherwise.
      packages += st->ObjType == dboPackage;
      for (const std::string& line : st->Lines) warnings += line.find("has no packages") != std::string::npos;
    }
    EXPECT_EQ(packages > 0, c.Written);
    // The "has no packages" notice appears exactly once for an InterBase-type target without
    // packages, and never for other servers.
    EXPECT_EQ(warnings, c.Type == srvInterBase && !c.Written ? 1u : 0u);
  }
}

}  // namespace
