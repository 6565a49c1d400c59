#include "script/kvtSQL_Exec.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "core/kvtClasses.h"
#include "core/kvtDBOptions.h"

namespace {

// Splits at CR LF, CR and LF, each ending one line. A text that ends in a line
// break has no empty line after it; the empty text has no lines.
TStringList SplitLines(const std::string& text) {
  TStringList lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text, start, i - start);
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
  return lines;
}

// Leading and trailing blanks and control characters (line breaks included) removed.
std::string TrimControls(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

// Cuts the text at every CR LF and appends each piece, including the piece
// after the last CR LF (empty when the text ends in CR LF).
void Emit(TStringList& lines, const std::string& text) {
  size_t start = 0;
  for (;;) {
    const size_t pos = text.find("\r\n", start);
    if (pos == std::string::npos) {
      lines.emplace_back(text, start, std::string::npos);
      return;
    }
    lines.emplace_back(text, start, pos - start);
    start = pos + 2;
  }
}

const char* const kStatementEnd = ";\r\n";

// Kinds that share one name space (all key types are constraints).
int KindGroup(TDbObject kind) {
  switch (kind) {
    case dboConstraint:
    case dboPKey:
    case dboFKey:
    case dboUnique:
    case dboCheck:
    case dboReferences:
    case dboCtrDefault:
      return dboConstraint;
    default:
      return kind;
  }
}

}  // namespace

std::string UnquotedName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (c != '"' && c != '`' && c != '[' && c != ']') out += c;
  return out;
}

std::string LocalObjectName(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string ObjectKey(TDbObject kind, const std::string& parent, const std::string& name) {
  return std::to_string(KindGroup(kind)) + '\x01' + LocalObjectName(UnquotedName(parent)) +
         '\x01' + LocalObjectName(UnquotedName(name));
}

namespace {

// The key under which --safe holds an object back. A table and a view share
// one name: a view cannot take the name of a table whose drop waits, nor a
// table that of a view that stays.
std::string HoldKey(TDbObject kind, const std::string& parent, const std::string& name) {
  return ObjectKey(kind == dboView ? dboTable : kind, parent, name);
}

std::string HoldKey(const TObjRef& r) { return HoldKey(r.Kind, r.Parent, r.Name); }

// The key of the object a statement changes; empty for statements of no
// object (comments, commits, settings without a name).
std::string SubjectKey(const TStatement& st) {
  if (st.Kind == skComment || st.Action == saCommit) return std::string();
  if (st.Subject.Kind != dboUnknown) return HoldKey(st.Subject);
  if (st.ObjName.empty() && st.ParentName.empty()) return std::string();
  return HoldKey(st.ObjType, st.ParentName, st.ObjName);
}

// Whether the statement makes or removes its object, rather than altering
// a part of it: a drop must wait when the creation after it does, and a
// creation when its drop does. Routine bodies emptied and restored around
// the changes are not: the restore brings the master's body back whatever
// waits.
bool MakesOrRemoves(const TStatement& st) {
  return st.Action == saCreate || st.Action == saCreateEmpty || st.Action == saDrop ||
         st.Action == saEmptyBeforeDrop;
}

// Whether the statement writes a body that replaces one emptied earlier:
// the restore itself, or a routine's or package's new definition.
bool RestoresBody(const TStatement& st) {
  if (st.Action == saRestoreBody) return true;
  return (st.Kind == skProcedure || st.Kind == skPackage) &&
         (st.Action == saAlter || st.Action == saCreate);
}

// Whether the statement rewrites rows, which are meant for the new shape of
// its object.
bool RewritesRows(const TStatement& st) {
  return st.Action == saUpdate || st.Action == saInsert || st.Action == saDelete;
}

// Whether the statement remakes its object, rewrites its rows or changes its
// parameters: what builds on the object must wait while the statement does.
bool Remakes(const TStatement& st) { return MakesOrRemoves(st) || RewritesRows(st) || st.Reshapes; }

// The keys of the objects the statement was forced by or builds on. A plain
// alteration forced by another change (a domain's check taken off and put
// back around a column's rebuild) still runs whole when that change waits,
// and is left out.
std::vector<std::string> ReliedOnKeys(const TStatement& st) {
  std::vector<std::string> keys;
  if (!st.CauseName.empty() && (MakesOrRemoves(st) || RewritesRows(st)))
    keys.push_back(HoldKey(st.CauseKind, st.CauseParent, st.CauseName));
  for (const TObjRef& r : st.RestsOn) keys.push_back(HoldKey(r));
  return keys;
}

}  // namespace

void HoldBackWithKeptChanges(TCustomSQLExec& exec) {
  std::unordered_map<std::string, std::vector<size_t>> statementsOf;
  // Each object's key to the keys of the objects changed because of it or
  // built on it.
  std::unordered_map<std::string, std::vector<std::string>> dependents;
  // Each object with a statement kept back, to the change it waits for as
  // the script names it.
  std::unordered_map<std::string, std::string> heldFor;
  // The objects whose making and removal wait: one reached from a kept-back
  // change, or one whose own drop or creation is kept back. An object kept
  // back only in an alteration (a column's type) is still created or
  // dropped by statements of its own.
  std::unordered_set<std::string> whole;
  // The columns an object that stays reads: every change of theirs waits.
  std::unordered_set<std::string> untouched;
  std::unordered_set<std::string> standingDone;
  // The objects held because a change of theirs waits or rests on one that
  // does; the others are held only because something that stays reads them.
  std::unordered_set<std::string> changed;
  // Each column that is added or dropped, to the key of its table's set of
  // columns, on which what reads every column by position rests.
  std::unordered_map<std::string, std::string> columnSetOf;
  std::deque<std::string> queue;
  auto hold = [&](const std::string& key, const std::string& origin, bool change) {
    const bool added = heldFor.emplace(key, origin).second;
    if (added || (change && changed.insert(key).second) || !standingDone.count(key))
      queue.push_back(key);
    if (change) changed.insert(key);
  };
  // Whether what builds on a held object must wait with it: the object
  // changes, or keeps what the script would change of it. An object only
  // read by one that stays, and not changed by the script, is found as it
  // is by what builds on it.
  auto kept = [&](const std::string& key) {
    if (changed.count(key)) return true;
    const auto own = statementsOf.find(key);
    if (own == statementsOf.end()) return false;
    const bool all = untouched.count(key) > 0;
    for (size_t i : own->second) {
      const TStatement& st = *exec.Statements[i];
      if (all ? !st.MovesOnly : Remakes(st)) return true;
    }
    return false;
  };
  for (size_t i = 0; i < exec.Statements.size(); ++i) {
    const TStatement& st = *exec.Statements[i];
    const std::string key = SubjectKey(st);
    if (key.empty()) continue;
    statementsOf[key].push_back(i);
    if (st.ObjType == dboField && !st.ParentName.empty() && MakesOrRemoves(st))
      columnSetOf.emplace(key, HoldKey(dboField, st.ParentName, std::string()));
    for (const std::string& used : ReliedOnKeys(st))
      if (used != key) dependents[used].push_back(key);
    // What goes only because a table it stands on goes (the table's keys,
    // checks and indexes, the views over it) stays while the table does.
    if (st.Action == saDrop)
      for (const TObjRef& r : st.StandsOn)
        if (r.Kind == dboTable && HoldKey(r) != key) dependents[HoldKey(r)].push_back(key);
    if (!st.LosesData()) continue;
    if (MakesOrRemoves(st)) whole.insert(key);
    if (heldFor.count(key)) continue;
    const std::string name = UnquotedName(st.ObjName);
    hold(key, st.ParentName.empty() ? name : UnquotedName(st.ParentName) + "." + name, true);
  }
  // Each object goes through the queue once for what depends on it, once it
  // is kept, and once more when it turns out to stay whole, for what it reads.
  std::unordered_set<std::string> dependentsDone;
  for (; !queue.empty(); queue.pop_front()) {
    const std::string key = queue.front();
    const std::string origin = heldFor[key];
    if (!dependentsDone.count(key) && kept(key)) {
      dependentsDone.insert(key);
      const auto users = dependents.find(key);
      if (users != dependents.end())
        for (const std::string& user : users->second) {
          whole.insert(user);
          hold(user, origin, true);
        }
      const auto set = columnSetOf.find(key);
      if (set != columnSetOf.end()) hold(set->second, origin, true);
    }
    if (!whole.count(key) || !standingDone.insert(key).second) continue;
    for (size_t i : statementsOf[key]) {
      for (const TObjRef& r : exec.Statements[i]->StandsOn) {
        // A column is rebuilt by alterations; any other object only
        // breaks what reads it by going.
        const std::string read = HoldKey(r);
        if (r.Kind == dboField ? untouched.insert(read).second : whole.insert(read).second)
          hold(read, origin, false);
      }
    }
  }
  for (const auto& [key, origin] : heldFor) {
    const bool all = untouched.count(key) > 0;
    const bool makes = all || whole.count(key) > 0;
    auto waits = [&](const TStatement& st) {
      bool w = all || (makes && Remakes(st));
      for (const std::string& used : ReliedOnKeys(st)) w = w || dependentsDone.count(used) > 0;
      return w;
    };
    const std::string risk = "it goes with the change of " + origin + ", which is kept back";
    // A body emptied before a change is decided last: with nothing that
    // runs to restore it (a trigger whose new body waits), it keeps the old
    // body instead.
    bool restored = false;
    std::vector<TStatement*> emptied;
    for (size_t i : statementsOf[key]) {
      TStatement& st = *exec.Statements[i];
      if (st.LosesData()) continue;
      if (st.Action == saEmptyBody && !st.Reshapes) {
        emptied.push_back(&st);
      } else if (waits(st)) {
        st.DataRisk = risk;
      } else {
        restored = restored || RestoresBody(st);
      }
    }
    for (TStatement* st : emptied)
      if (waits(*st) || (makes && !restored)) st->DataRisk = risk;
  }
}

bool TStatement::LosesData() const {
  if (!DataRisk.empty()) return true;
  return Action == saDrop && Kind != skComment && !KeepsData &&
         (ObjType == dboTable || ObjType == dboField);
}

std::string TStatement::GetText() const {
  std::string text;
  for (const std::string& line : Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

TCustomSQLExec::~TCustomSQLExec() = default;

void TCustomSQLExec::DoLogLine(const std::string& text) {
  if (OnLogNextLine) OnLogNextLine(this, text);
}

void TCustomSQLExec::DoProgress(int value, int maxValue) {
  if (OnProgressUpdate) OnProgressUpdate(this, value, maxValue);
}

void TCustomSQLExec::DoError(const std::string& text) {
  if (OnErrorMessage)
    OnErrorMessage(this, text);
  else
    ShowErrorText(text);
  Messages.Add(text, mkError);
}

std::unique_ptr<TStatement> TCustomSQLExec::CreateStatement() {
  return std::make_unique<TStatement>(this);
}

void TCustomSQLExec::SetCurrentSchema(const std::string& text) { CurrentSchema = text; }

TStatement* TCustomSQLExec::AddStatement(const std::string& sql, TStatementKind kind,
                                         const std::string& objName, TDbObject objType,
                                         uint8_t action, const std::string& parentName,
                                         const std::string& terminator) {
  if (sql.empty() && kind != skComment) return nullptr;
  std::unique_ptr<TStatement> st = CreateStatement();
  st->Lines = SplitLines(sql);
  st->Kind = kind;
  st->ObjName = objName;
  st->ObjType = objType;
  st->Action = action;
  st->ParentName = parentName;
  st->LineCount = static_cast<int32_t>(st->Lines.size());
  if (!terminator.empty())
    st->Terminator = terminator;
  else if (kind != skComment)
    st->Terminator = kStatementEnd;
  if (!Causes.empty() && kind != skComment) {
    const TCause& c = Causes.back();
    if (c.Name != objName || c.Kind != objType || c.Parent != parentName) {
      st->CauseName = c.Name;
      st->CauseParent = c.Parent;
      st->CauseKind = c.Kind;
    }
  }
  Statements.push_back(std::move(st));
  return Statements.back().get();
}

TCauseScope::TCauseScope(TCustomSQLExec* exec, const TDbObj& obj) : Exec(exec) {
  if (!Exec) return;
  Exec->Causes.push_back(TCustomSQLExec::TCause{
      obj.Name.empty() ? obj.AutoName.str() : obj.Name,
      obj.IsColumn() ? obj.GetParentName() : std::string(), obj.ObjType});
}

TCauseScope::~TCauseScope() {
  if (Exec && !Exec->Causes.empty()) Exec->Causes.pop_back();
}

TStatement* TCustomSQLExec::AddComment(const std::string& text) {
  return AddStatement(text, skComment, "/*  */", dboUnknown, saComment);
}

void TCustomSQLExec::Clear() {
  Statements.clear();
  Causes.clear();
}

void TCustomSQLExec::DeleteStatement(int index) {
  if (index >= 0 && index < Count()) Statements.erase(Statements.begin() + index);
}

TStatement* TCustomSQLExec::AddDescription(TDbObj* obj) {
  if (!obj) return nullptr;
  const std::string sql = obj->GetDescriptionSQL();
  if (sql.empty()) return nullptr;
  std::string parent;
  if (obj->ObjType == dboField || obj->ObjType == dboParam) {
    if (TDbObj* owner = obj->IsFieldObject() ? obj->GetParentObj() : nullptr) {
      const TDbObject ownerKind = owner->ObjType;
      if (ownerKind == dboTable || ownerKind == dboView || ownerKind == dboProcedure)
        parent = owner->Name;
    }
  }
  TStatement* st = AddStatement(sql, skDescription, obj->Name, obj->ObjType, saDescription, parent);
  if (st) st->Description = obj->Description;
  return st;
}

void TCustomSQLExec::RenderScript(TStringList& lines, bool recordPositions) {
  for (const auto& st : Statements) {
    if (recordPositions) st->FirstLine = static_cast<int32_t>(lines.size());
    const std::string text = TrimControls(st->GetText());
    switch (st->Kind) {
      case skProcedure:
      case skTrigger:
      case skPackage:
      case skDescription:
        Emit(lines, text + kStatementEnd);
        continue;
      default:
        break;
    }
    if (st->Kind == skStatement && st->ObjType == dboPackage && st->Action == saCreate) {
      Emit(lines, text + kStatementEnd);
    } else if (st->ObjType == dboView) {
      Emit(lines, text);
      Emit(lines, kStatementEnd);
    } else {
      switch (st->Kind) {
        case skConnect:
        case skCreateDb:
        case skSet:
        case skStatement:
        case skSetNames:
        case skCharSet:
        case skSqlDialect:
          Emit(lines, text + st->Terminator);
          break;
        case skReConnect:
        case skBlobFile:
        case skInsert:
        case skUpdate:
        case skDelete:
          Emit(lines, text + kStatementEnd);
          break;
        default:  // Commit, Comment, Select, ExecuteBlock
          Emit(lines, text);
          break;
      }
    }
  }
}

TStatement* TCustomSQLExec::GetStatement(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Statements[static_cast<size_t>(index)].get();
}

TSQLExec::TSQLExec()
    : ConnectionOptions(std::make_unique<TConnectionOptions>()),
      IBOptions(std::make_unique<TIBSQLExecOptions>()),
      ASAOptions(std::make_unique<TASAServerOptions>()),
      ASEOptions(std::make_unique<TASEServerOptions>()),
      MySQLOptions(std::make_unique<TMySQLServerOptions>()),
      MSSQLOptions(std::make_unique<TMSSQLServerOptions>()),
      OracleOptions(std::make_unique<TOracleServerOptions>()),
      PGSQLOptions(std::make_unique<TPGSQLServerOptions>()),
      DB2Options(std::make_unique<TDB2ServerOptions>()) {}

TSQLExec::~TSQLExec() = default;

void TSQLExec::Clear() {
  TCustomSQLExec::Clear();
  ConnectionOptions->Clear();
  IBOptions->Clear();
  ASAOptions->Clear();
  ASEOptions->Clear();
  MySQLOptions->Clear();
  MSSQLOptions->Clear();
  OracleOptions->Clear();
  PGSQLOptions->Clear();
  DB2Options->Clear();
}
