/*
 * Builds the change summaries, the per-statement explanations and the data-loss reasons from a
 * generated statement list. SummarizeChanges groups the statements into one TChangeEntry per
 * object key. It derives each entry's action from the kinds of change it saw, and its reason from
 * the first of its statements that names a cause. FormatSummaryText and FormatSummaryJson render
 * those entries; the JSON form also carries each statement's trimmed text. EntriesByStatement maps
 * statement indexes back to entries, so ExplainStatement can give the second half of a recreation
 * the entry's reason.
 */
#include "PipelineReport.h"

#include <unordered_map>

#include "script/kvtSQL_Exec.h"

namespace {

// What a statement does to its object, for the summary.
enum class TChangeAct { None, Create, Alter, Drop };

// Comments and commits are no change whatever their Action; any action not listed also yields
// None, so such a statement never opens an entry of its own.
TChangeAct ActOf(const TStatement& st) {
  if (st.Kind == skComment || st.Kind == skCommit) return TChangeAct::None;
  switch (st.Action) {
    case saCreate:
    case saCreateEmpty:
      return TChangeAct::Create;
    case saDrop:
    case saEmptyBeforeDrop:
      return TChangeAct::Drop;
    case saAlter:
    case saEmptyBody:
    case saRestoreBody:
    case saDescription:
    case saInsert:
    case saUpdate:
    case saDelete:
      return TChangeAct::Alter;
    default:
      return TChangeAct::None;
  }
}

// The unquoted name, prefixed by the parent's name as LocalObjectName gives it and a dot when a
// parent exists; column Name of table Users reads Users.Name.
std::string QualifiedName(const std::string& parent, const std::string& name) {
  const std::string n = UnquotedName(name);
  return parent.empty() ? n : LocalObjectName(UnquotedName(parent)) + "." + n;
}

// Any action other than the three named, "alter" included, reads as "altered".
const char* PastTense(const std::string& action) {
  if (action == "create") return "created";
  if (action == "drop") return "dropped";
  if (action == "recreate") return "recreated";
  return "altered";
}

// Strips leading and trailing bytes up to 32 (spaces and control characters) and turns each CR LF
// pair into LF.
std::string TrimmedText(const TStatement& st) {
  std::string text = st.GetText();
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  text = text.substr(b, e - b);
  // One form of line break, whatever the script's line ends are.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR is dropped only when an LF follows it; a lone CR stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void AppendJsonString(std::string& out, const std::string& text) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;  // bytes above 127 pass as they are: the script's own 8-bit text
        }
    }
  }
  out += '"';
}

}  // namespace

// Any kind not listed reads as "object".
std::string KindWord(TDbObject kind) {
  switch (kind) {
    case dboTable: return "table";
    case dboProcedure: return "procedure";
    case dboTrigger: return "trigger";
    case dboFunction: return "external function";
    case dboException: return "exception";
    case dboIndex: return "index";
    case dboDomain: return "domain";
    case dboView: return "view";
    case dboGenerator: return "generator";
    case dboEvent: return "event";
    case dboField: return "column";
    case dboParam: return "parameter";
    case dboCollation: return "collation";
    case dboConstraint: return "constraint";
    case dboPKey: return "primary key";
    case dboFKey: return "foreign key";
    case dboUnique: return "unique constraint";
    case dboCheck: return "check constraint";
    case dboReferences: return "reference";
    case dboCtrDefault: return "default constraint";
    case dboRole: return "role";
    case dboGrant: return "grant";
    case dboRule: return "rule";
    case dboDefault: return "default";
    case dboPackage: return "package";
    case dboPackageBody: return "package body";
    case dboPublication: return "publication";
    case dboSchema: return "schema";
    case dboOperator: return "operator";
    case dboOperatorClass: return "operator class";
    case dboConversion: return "conversion";
    case dboUser: return "user";
    default: return "object";
  }
}

// Entries come in the order of each object's first changing statement; changes and states share
// indexes, and byKey maps an object key to that index. Statements without an object name are
// skipped entirely.
std::vector<TChangeEntry> SummarizeChanges(const TCustomSQLExec& exec) {
  std::vector<TChangeEntry> changes;
  struct TState {
    bool Create = false, Alter = false, Drop = false;
  };
  std::vector<TState> states;
  std::unordered_map<std::string, size_t> byKey;
  // A SET statement that names an object (the sql_mode a MySQL routine is
  // created under, set before and put back after) is part of that object's
  // change without being one itself; one that comes before the object's
  // first statement waits here for its entry.
  std::unordered_map<std::string, std::vector<size_t>> settingsBefore;
  for (size_t i = 0; i < exec.Statements.size(); ++i) {
    const TStatement& st = *exec.Statements[i];
    const TChangeAct act = ActOf(st);
    if (st.ObjName.empty()) continue;
    const std::string key = ObjectKey(st.ObjType, st.ParentName, st.ObjName);
    if (act == TChangeAct::None) {
      if (st.Kind != skSet) continue;
      const auto listed = byKey.find(key);
      if (listed != byKey.end())
        changes[listed->second].Statements.push_back(i);
      else
        settingsBefore[key].push_back(i);
      continue;
    }
    // The value is only stored when the key is new, so changes.size() is the index the entry is
    // about to take.
    auto [it, added] = byKey.emplace(key, changes.size());
    if (added) {
      TChangeEntry e;
      e.Kind = KindWord(st.ObjType);
      e.Name = QualifiedName(st.ParentName, st.ObjName);
      const auto before = settingsBefore.find(key);
      // SET statements that came first lead the entry's list, which keeps its indexes in script
      // order.
      if (before != settingsBefore.end()) e.Statements = std::move(before->second);
      changes.push_back(std::move(e));
      states.emplace_back();
    }
    TChangeEntry& e = changes[it->second];
    TState& s = states[it->second];
    // The longest spelling names the object best (it carries its schema).
    const std::string name = QualifiedName(st.ParentName, st.ObjName);
    if (name.size() > e.Name.size()) e.Name = name;
    e.Statements.push_back(i);
    s.Create |= act == TChangeAct::Create;
    s.Alter |= act == TChangeAct::Alter;
    s.Drop |= act == TChangeAct::Drop;
  }
  // Both a drop and a create give "recreate", as for a table dropped and created again; "alter"
  // only when neither was seen.
  for (size_t i = 0; i < changes.size(); ++i) {
    const TState& s = states[i];
    changes[i].Action = s.Drop && s.Create ? "recreate" : s.Create ? "create" : s.Drop ? "drop"
                                                                                    : "alter";
  }
  // Reasons: the cause of the entry's first forced statement, with what the
  // script does to that cause.
  for (TChangeEntry& e : changes) {
    for (size_t i : e.Statements) {
      const TStatement& st = *exec.Statements[i];
      if (st.CauseName.empty()) continue;
      const std::string causeName = QualifiedName(st.CauseParent, st.CauseName);
      // A cause the script itself changes is described by its own entry's action; a cause with no
      // entry reads "changed", e.g. "table T recreated" or "domain D changed".
      auto it = byKey.find(ObjectKey(st.CauseKind, st.CauseParent, st.CauseName));
      const std::string what = it == byKey.end() ? "changed" : PastTense(changes[it->second].Action);
      e.Reason = KindWord(st.CauseKind) + " " + causeName + " " + what;
      break;
    }
  }
  return changes;
}

// One line per entry, e.g. "view V altered: table T recreated"; the reason part appears only when
// there is one.
std::string FormatSummaryText(const std::vector<TChangeEntry>& changes, bool crlf) {
  const char* eol = crlf ? "\r\n" : "\n";
  std::string out;
  for (const TChangeEntry& e : changes) {
    out += e.Kind + " " + e.Name + " " + PastTense(e.Action);
    if (!e.Reason.empty()) out += ": " + e.Reason;
    out += eol;
  }
  return out;
}

// One object per line inside the array. The reason is always present, as an empty string when
// there is none. Statements are listed by their trimmed text in entry order.
std::string FormatSummaryJson(const std::vector<TChangeEntry>& changes,
                              const TCustomSQLExec& exec, bool crlf) {
  const std::string eol = crlf ? "\r\n" : "\n";
  std::string out = "[";
  for (size_t n = 0; n < changes.size(); ++n) {
    const TChangeEntry& e = changes[n];
    out += n ? "," + eol + "  {" : eol + "  {";
    out += "\"action\": ";
    AppendJsonString(out, e.Action);
    out += ", \"kind\": ";
    AppendJsonString(out, e.Kind);
    out += ", \"name\": ";
    AppendJsonString(out, e.Name);
    out += ", \"reason\": ";
    AppendJsonString(out, e.Reason);
    out += ", \"statements\": [";
    for (size_t k = 0; k < e.Statements.size(); ++k) {
      if (k) out += ", ";
      AppendJsonString(out, TrimmedText(*exec.Statements[e.Statements[k]]));
    }
    out += "]}";
  }
  // An empty list gives "[]" and a line end; otherwise the closing bracket stands on its own line.
  out += changes.empty() ? "]" + eol : eol + "]" + eol;
  return out;
}

// Empty when the statement loses no data. Otherwise it is the statement's own DataRisk text, or a
// default wording for tables and columns; other kinds get an empty string.
std::string DataLossReason(const TStatement& st) {
  if (!st.LosesData()) return std::string();
  if (!st.DataRisk.empty()) return st.DataRisk;
  switch (st.ObjType) {
    case dboTable:
      return "it drops table " + UnquotedName(st.ObjName) + " and its rows";
    case dboField:
      return "it drops column " + QualifiedName(st.ParentName, st.ObjName) + " and its data";
    default:
      return std::string();
  }
}

// Entry of each statement index, or null for statements outside every entry; indexes at or past
// statementCount are ignored.
std::vector<const TChangeEntry*> EntriesByStatement(const std::vector<TChangeEntry>& changes,
                                                    size_t statementCount) {
  std::vector<const TChangeEntry*> entries(statementCount, nullptr);
  for (const TChangeEntry& e : changes)
    for (size_t i : e.Statements)
      if (i < statementCount) entries[i] = &e;
  return entries;
}

// Returns empty for comments, commits and unlisted actions. Also empty for a change with no cause,
// unless it is the create of a recreation that has a reason.
std::string ExplainStatement(const TStatement& st, const TChangeEntry* entry) {
  const char* verb = nullptr;
  switch (ActOf(st)) {
    case TChangeAct::Drop: verb = "Dropped"; break;
    case TChangeAct::Create: verb = "Created"; break;
    case TChangeAct::Alter: verb = st.Action == saEmptyBody ? "Emptied" : "Altered"; break;
    case TChangeAct::None: return std::string();
  }
  const std::string object = KindWord(st.ObjType) + " " + QualifiedName(st.ParentName, st.ObjName);
  if (!st.CauseName.empty())
    return std::string(verb) + " " + object + " for " + KindWord(st.CauseKind) + " " +
           QualifiedName(st.CauseParent, st.CauseName);
  // The creation that brings back an object dropped for another one.
  if (ActOf(st) == TChangeAct::Create && entry && entry->Action == "recreate" &&
      !entry->Reason.empty())
    return "Created again " + object + ": " + entry->Reason;
  return std::string();
}
