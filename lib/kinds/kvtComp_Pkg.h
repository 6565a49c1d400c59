// Packages (Firebird 3.0 and later, Oracle): one object carries both the
// header and the body statement. A package header is written before the
// procedure bodies, which may call its routines, and the bodies after the
// procedures are finished, since a body may call any of them. A package whose
// header changes first releases what uses it (procedure and trigger bodies are
// emptied and restored by their phases, views are dropped and created again).
#pragma once

#include <map>
#include <string>
#include <vector>
#include <tuple>

#include "core/kvtClasses.h"

struct TCompareContext;

// The base Body holds the body text after the package name; empty when the
// package has no body.
class TPkgData final : public TDbObj {
 public:
  explicit TPkgData(TObjs* aObjs) : TDbObj(aObjs) { ObjType = dboPackage; }
  const char* ClassName() const override { return "TPkgData"; }
  TObjListId GetListId() const override { return olPkg; }

  // The header statement, then the body statement after a terminator line.
  std::string GetCreateSQL() override;
  std::string GetDropSQL() override;  // DROP PACKAGE name
  // Creating a package writes its header; the body follows in the body phase.
  void AppendCreateStatement() override;
  // A routine, trigger or view that needs the package: a new package is
  // created, a changed header is brought up to date first.
  void ProvideFor(TDbObj& user, TDependObj& r) override;

  // Set while the parser reads a PACKAGE BODY: the text then goes to Body,
  // otherwise to Header.
  bool IsBody = false;
  std::string Header;  // everything after the package name in the header statement
  // Each routine the header declares, with its parameters (no defaults, as
  // a body takes them) and an empty body: the implementations of a stand-in
  // body.
  std::vector<std::string> MemberStubs;

  // The two statements that create the package.
  std::string GetHeaderSQL();
  std::string GetBodySQL();

  // Master package: compares itself with the target's package `target` once
  // per run; a changed header is written now (after releasing the target
  // package's users), a changed body is left to the body phase.
  void UpdateFrom(TPkgData& target);
  bool IsCompared() const { return Compared; }
  // Master package: the body (or, when the master has none, the removal of
  // the target's body) is still to be written.
  bool IsBodyPending() const { return BodyPending; }
  // Writes the pending body statement.
  void WritePendingBody();
  // Whether this run compares descriptions.
  bool ComparesDescriptions() const;
  // Target package whose body uses an object that changes or goes: a
  // package the master has loses its body now (the master's body is written
  // again in the body phase); one the master lacks is dropped now.
  bool ReleaseUse(TDbObj& used) override;

  // Descriptions of the package's routines and of their parameters, which
  // have no objects of their own: ("FUNCTION" or "PROCEDURE", routine, "")
  // or ("PARAMETER", routine, parameter) -> text.
  using TRoutineNoteKey = std::tuple<std::string, std::string, std::string>;
  std::map<TRoutineNoteKey, std::string> RoutineDescriptions;
  // Master package: the COMMENT ON statements that give the routines the
  // master's descriptions, over those of `target` (null: a new package).
  void WriteRoutineDescriptions(const TPkgData* target);
  // Target: the run dropped its body for a change of what the body reads.
  bool BodyDroppedByRun() const { return BodyDropped; }
  // Target: the run dropped the whole package (its routines' descriptions
  // went with it).
  bool DroppedWholeByRun() const { return DroppedWhole; }
  void MarkDropped() override;

 private:
  // Whether the header names `used` (a domain, a table or view, a column).
  bool HeaderNames(TDbObj& used);
  // Empties or drops what uses this (target) package, grants aside.
  void ReleaseUsers();

  // Whether the target package's body still exists on the server.
  bool HasBodyNow() const { return !Body.empty() && !BodyDropped; }

  // Master package whose body is still to come: an expression index about
  // to be built calls its routines over the table's rows, which the server
  // refuses while the package has no body. A stand-in body of routines that
  // return NULL serves until the body phase writes the master's.
  void WriteStubBodyFor(TDbObj& user);

  bool Compared = false;
  bool BodyPending = false;
  bool StubBodyWritten = false;
  bool BodyDropped = false;  // target: its body was dropped by ReleaseUse
  bool DroppedWhole = false;  // target: dropped by the run
  bool TargetHasBody = false;  // master: the target's body exists when compared
};

// Whether the target's server has packages: Oracle, and Firebird from 3.0
// on; neither InterBase nor an older Firebird.
bool TargetHasPackages(const TObjs& target);

// InterBase/Firebird target without packages: the package phases do not run
// and grants on or to a package are not compared; a WARNING names the
// packages that differ and are left out so.
void WarnPackagesLeftOut(TCompareContext& ctx);

// Comparison phases, for a target that has packages.
// Target packages the master does not have.
void DropPackages(TCompareContext& ctx);
// Headers of master packages the target does not have.
void CreatePackages(TCompareContext& ctx);
// Headers of packages whose header changed; bodies that changed are marked.
void AlterPackages(TCompareContext& ctx);
// Bodies of new and changed packages.
void CreatePackageBodies(TCompareContext& ctx);
