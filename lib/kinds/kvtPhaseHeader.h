// The comment that opens a phase's part of the script, written once before
// the phase's first statement, and the bare line break that closes it when
// it was written. Every kind's phases use it.
#pragma once

#include <string>
#include <utility>

#include "core/kvtClasses.h"
#include "script/kvtSQL_Exec.h"

class TPhaseHeader {
 public:
  TPhaseHeader(TCustomSQLExec& exec, std::string text) : Exec(exec), Text(std::move(text)) {}
  TPhaseHeader(const TPhaseHeader&) = delete;
  TPhaseHeader& operator=(const TPhaseHeader&) = delete;

  // Writes the text as it is (a complete comment); nothing when it is empty.
  void Write() {
    if (Written || Text.empty()) return;
    Exec.AddComment(Text);
    Written = true;
  }
  // Writes the text as a comment of the dialect `o` renders in.
  void Write(TDbObj& o) {
    if (Written) return;
    Exec.AddComment(o.MakeComment(Text));
    Written = true;
  }
  void Close() {
    if (Written) Exec.AddComment("\r\n");
  }
  bool IsWritten() const { return Written; }

 private:
  TCustomSQLExec& Exec;
  std::string Text;
  bool Written = false;
};

// A comment of the dialect `o` renders in, appended to o's statement list.
inline void WriteComment(TDbObj& o, const std::string& text) {
  if (TCustomSQLExec* exec = o.GetSQLExec()) exec->AddComment(o.MakeComment(text));
}

// A master object whose target partner the run has dropped (to change what
// it stands on): what a phase of a left-out family brings back.
inline bool DroppedByRun(TDbObj& m) { return m.Pair && !m.GetExists(); }

// A target object of a family the run leaves out that has to be dropped or
// emptied (`what`) for a change of a compared object, with no namesake in
// the master to bring it back: the script says that it stays so.
inline void WarnLeftOutNotRestored(TDbObj& o, TCmpObjType family, const std::string& kind,
                                   const std::string& what) {
  if (o.GetCompareObjects().Contains(family)) return;
  WriteComment(o, "WARNING:\r\nThe compare leaves out " + kind + " " + o.Name + ", which is " + what +
                      " below for a change of what it reads; the master has no " + kind +
                      " of that name to bring it back, so it stays " + what + ".");
}

// A master object of a family the run leaves out that a compared object
// reads and the target lacks: created before its user (`kind` names the
// family in the comment), as the server refuses a body that names a missing
// object.
inline void ProvideLeftOut(TDbObj& used, TCmpObjType family, const std::string& kind,
                           const TDbObj& user) {
  if (used.Pair || used.GetExists() || used.GetCompareObjects().Contains(family)) return;
  WriteComment(used, "Create " + kind + ": " + used.Name + " for " + user.Name +
                         " (the compare leaves out its kind)");
  used.CreateDependDef();
}
