/*
 * Builds the InterBase/Firebird exception statements and the SQL Anywhere event and schedule text,
 * and runs the phases that compare them. The exception phases match by name: the drop phase walks
 * the target list, while the create and alter phases walk the master list. The alter phase writes
 * ALTER EXCEPTION only when the two CREATE texts differ. The event phases pass a TListPhase to the
 * shared list routines, which pair events and re-create changed ones.
 */
#include "kinds/kvtComp_Exc.h"

#include "core/kvtCompareContext.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtListPhases.h"
#include "kinds/kvtPhaseHeader.h"
#include "script/kvtSQL_Exec.h"

// ---------------------------------------------------------------------------
// TExcData

std::string TExcData::GetCreateSQL() {
  // The name uses the object's own quoting; the message is always quoted as an InterBase literal.
  return "CREATE EXCEPTION " + QuoteName(Name) + " " + QuoteLiteral(Message, srvInterBase);
}

std::string TExcData::GetAlterSQL() {
  // Same text as GetCreateSQL apart from the verb; AlterExceptions compares the create texts of
  // two same-named exceptions, so only a changed message leads here.
  return "ALTER EXCEPTION " + QuoteName(Name) + " " + QuoteLiteral(Message, srvInterBase);
}

// ---------------------------------------------------------------------------
// TEvtSdlData, TEvtData

std::string TEvtSdlData::GetText(TDbObj& quoter) const {
  // Times and the date are quoted as SQL Anywhere literals.
  auto L = [](const std::string& s) { return QuoteLiteral(s, srvASA); };
  std::string s = "SCHEDULE";
  if (!ScheduleName.empty()) s += " " + quoter.QuoteName(ScheduleName);
  // BETWEEN needs both times; an end time without a start time writes neither clause.
  if (!StartTime.empty() && !EndTime.empty())
    s += " BETWEEN " + L(StartTime) + " AND " + L(EndTime);
  else if (!StartTime.empty())
    s += " START TIME " + L(StartTime);
  // At most one EVERY clause: hours win over minutes, minutes over seconds, and all three zero
  // write none.
  if (EveryHours != 0)
    s += " EVERY " + std::to_string(EveryHours) + " HOURS";
  else if (EveryMinutes != 0)
    s += " EVERY " + std::to_string(EveryMinutes) + " MINUTES";
  else if (EverySeconds != 0)
    s += " EVERY " + std::to_string(EverySeconds) + " SECONDS";
  // Example: bits 31, 0 and 4 set give "ON(0, 1, 5)"; day 0 always leads, and the loop tests bits
  // 0 to 30 only.
  if (OnDays.any()) {
    // Bit 31 stands for day 0, bit n-1 for day n.
    std::string days = OnDays.test(31) ? "0" : "";
    for (int day = 1; day <= 31; ++day) {
      if (!OnDays.test(static_cast<size_t>(day - 1))) continue;
      if (!days.empty()) days += ", ";
      days += std::to_string(day);
    }
    s += " ON(" + days + ")";
  }
  // START DATE is written last, after the ON list.
  if (!StartDate.empty()) s += " START DATE " + L(StartDate);
  return s;
}

std::string TEvtData::GetCreateSQL() {
  std::string s = "CREATE EVENT " + QuoteName(Name);
  if (!EventType.empty()) s += "\r\n TYPE " + EventType;
  if (!WhereCondition.empty()) s += "\r\n WHERE " + WhereCondition;
  bool first = true;
  // Null schedule entries are skipped without using up the first slot, so the commas stay between
  // written schedules only.
  for (const auto& e : Schedules) {
    if (!e.Obj) continue;
    s += first ? "\r\n " : ",\r\n ";
    s += e.Obj->GetText(*this);
    first = false;
  }
  // ENABLE or DISABLE is always written; AT follows it on the same line.
  s += Enabled ? "\r\n ENABLE" : "\r\n DISABLE";
  if (!Location.empty()) s += " AT " + Location;
  if (!Body.empty()) s += "\r\nHANDLER\r\n" + Body;
  return s;
}

std::string TEvtData::GetDropSQL() { return "DROP EVENT " + QuoteName(Name); }

// ---------------------------------------------------------------------------
// Exception phases: exceptions are matched by name in the two lists.

void DropExceptions(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Drop Exception... */");
  for (const auto& e : ctx.Target.ExcList) {
    TDbObj& t = *e.Obj;
    // Target exceptions the master also has, or that no longer exist in the run, are skipped.
    if (ctx.Master.ExcList.Contains(t.Name) || !t.GetExists()) continue;
    header.Write();
    t.DropDependDef();
  }
  header.Close();
}

void CreateExceptions(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Create Exception... */");
  for (const auto& e : ctx.Master.ExcList) {
    TDbObj& m = *e.Obj;
    if (ctx.Target.ExcList.Contains(m.Name)) continue;
    header.Write();
    ctx.Exec.AddStatement(m.GetCreateSQL(), skStatement, m.Name, dboException, saCreate);
    // The description is added only when descriptions are compared and the master has one.
    if (ctx.Compares(coDescription) && !m.Description.empty()) ctx.Exec.AddDescription(&m);
  }
  header.Close();
}

void AlterExceptions(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, "/* Alter Exception... */");
  for (const auto& e : ctx.Master.ExcList) {
    TDbObj& m = *e.Obj;
    TExcData* t = ctx.Target.FindException(m.Name);
    if (!t) continue;
    if (m.GetCreateSQL() != t->GetCreateSQL()) {
      header.Write();
      ctx.Exec.AddStatement(m.GetAlterSQL(), skStatement, m.Name, dboException, saAlter);
    }
    // A description statement is added only when the master side yields description SQL.
    if (ctx.Compares(coDescription) && m.Description != t->Description &&
        !m.GetDescriptionSQL().empty()) {
      header.Write();
      ctx.Exec.AddDescription(&m);
    }
  }
  header.Close();
}

// ---------------------------------------------------------------------------
// Event phases

namespace {
// All three event phases pair by TCounterpart::Pair; create and alter set the two trailing flags,
// drop keeps their defaults.
constexpr TListPhase kCreateEvents{olEvt, TCounterpart::Pair, "/* Create event... */", false, true};
constexpr TListPhase kAlterEvents{olEvt, TCounterpart::Pair, "/* Alter event... */", false, true};
constexpr TListPhase kDropEvents{olEvt, TCounterpart::Pair, "/* Drop event... */"};
}  // namespace

void CreateEvents(TCompareContext& ctx) { CreateMissingObjects(ctx, kCreateEvents); }
void AlterEvents(TCompareContext& ctx) { RecreateChangedObjects(ctx, kAlterEvents); }
void DropEvents(TCompareContext& ctx) { DropVanishedObjects(ctx, kDropEvents); }

TExcData* TCustomObjs::FindException(const std::string& key) const {
  return FindIn<TExcData>(ExcList, key);
}
TEvtData* TCustomObjs::FindEvent(const std::string& key) const { return FindIn<TEvtData>(EvtList, key); }

// The dependency record is unused; ProvideLeftOut gets the exception, its compare option and the
// word used in messages.
void TExcData::ProvideFor(TDbObj& user, TDependObj& /*r*/) {
  ProvideLeftOut(*this, coException, "exception", user);
}
