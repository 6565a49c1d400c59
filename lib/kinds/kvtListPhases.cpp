/*
 * Runs the three list phases: creating master objects the target lacks, re-creating objects whose
 * creation text differs, and dropping target objects the master no longer has. Each phase walks
 * one side's list and resolves the other side through CounterpartOf, by Pair or by list key as
 * phase.By says. A TListPhaseHeader scoped to the phase writes the phase comment just before the
 * first object handled. It closes that comment with a line break when the phase ends.
 */
#include "kinds/kvtListPhases.h"

#include "core/kvtCompareContext.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtPhaseHeader.h"
#include "script/kvtSQL_Exec.h"

namespace {

class TListPhaseHeader {
 public:
  TListPhaseHeader(TCompareContext& ctx, const TListPhase& phase)
      : Header(ctx.Exec, phase.Header ? phase.Header : ""), IsLabel(phase.HeaderIsLabel) {}
  // Closing in the destructor ends the phase's comment however the loop leaves, and only if
  // something was written.
  ~TListPhaseHeader() { Header.Close(); }
  TListPhaseHeader(const TListPhaseHeader&) = delete;
  TListPhaseHeader& operator=(const TListPhaseHeader&) = delete;

  void Write(TDbObj& by) {
    if (IsLabel)
      Header.Write(by);
    else
      Header.Write();
  }

 private:
  TPhaseHeader Header;
  bool IsLabel;
};

TDbObj* CounterpartOf(TDbObj& o, const TObjList& other, TCounterpart by) {
  // With Pair the `other` list is not consulted, and the result is null when pairing set no Pair.
  return by == TCounterpart::Pair ? o.Pair : other.Find(o.GetListKey());
}

bool WritesDescriptions(const TCompareContext& ctx, const TListPhase& phase) {
  return phase.Descriptions && ctx.Compares(coDescription);
}

}  // namespace

void CreateMissingObjects(TCompareContext& ctx, const TListPhase& phase) {
  const TObjList& target = ctx.Target.List(phase.List);
  TListPhaseHeader header(ctx, phase);
  for (const auto& e : ctx.Master.List(phase.List)) {
    TDbObj& m = *e.Obj;
    // A paired object that no longer exists (dropped earlier in the run)
    // comes back; a namesake is left to the re-create phase.
    if (m.GetExists() || (phase.By == TCounterpart::Namesake && CounterpartOf(m, target, phase.By)))
      continue;
    header.Write(m);
    m.CreateDependDef();
    if (WritesDescriptions(ctx, phase) && !m.Description.empty())
      ctx.Exec.AddDescription(&m);
  }
}

void RecreateChangedObjects(TCompareContext& ctx, const TListPhase& phase,
                            const std::function<void(TDbObj&, TDbObj&)>& recreate) {
  const TObjList& target = ctx.Target.List(phase.List);
  TListPhaseHeader header(ctx, phase);
  for (const auto& e : ctx.Master.List(phase.List)) {
    TDbObj& m = *e.Obj;
    TDbObj* t = CounterpartOf(m, target, phase.By);
    if (!t) continue;
    TDbObj& headerBy = phase.By == TCounterpart::Namesake ? *t : m;
    // The two texts are compared as strings, so a difference in white space alone also drops and
    // re-creates the object.
    if (t->GetCreateSQL() != m.GetCreateSQL()) {
      header.Write(headerBy);
      if (recreate) {
        recreate(m, *t);
      } else {
        t->DropDependDef();
        m.CreateDependDef();
      }
    }
    // This step runs whether or not the text differed, so a description-only change yields just
    // the description statement.
    if (WritesDescriptions(ctx, phase) && m.Description != t->Description &&
        !m.GetDescriptionSQL().empty()) {
      header.Write(headerBy);
      ctx.Exec.AddDescription(&m);
    }
  }
}

void DropVanishedObjects(TCompareContext& ctx, const TListPhase& phase,
                         const std::function<void(TDbObj&)>& drop) {
  const TObjList& master = ctx.Master.List(phase.List);
  TListPhaseHeader header(ctx, phase);
  for (const auto& e : ctx.Target.List(phase.List)) {
    TDbObj& t = *e.Obj;
    // A target object already dropped in this run, for example by a dependency's drop, is not
    // dropped twice.
    if (CounterpartOf(t, master, phase.By) || !t.GetExists()) continue;
    header.Write(t);
    if (drop)
      drop(t);
    else
      t.DropDependDef();
  }
}
