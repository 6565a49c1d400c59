/*
 * Runs the command line from its argument list to an exit status. ParseCliArguments fills a
 * TCliOptions. RunOrvalis then checks that the output file is neither script, takes the dialect
 * from the first mebibyte of each script when no option names one, applies the settings, and gives
 * one extractor per side to a TVeltrane, whose callbacks bind each extractor to its structure and
 * file just before it reads. CompareAndWrite renders either the update script or a summary, writes
 * it to standard output or atomically to a file, and maps the result to 0, 1, 2 or 3. Errors from
 * every component go through one shared TRunReporter, which counts them.
 */
#include "OrvalisCli.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <thread>

#include "DialectDetect.h"
#include "OptionSettings.h"
#include "PipelineReport.h"
#include "RunnableScript.h"
#include "ScriptOutput.h"
#include "compare/kvtVeltrane.h"
#include "core/kvtClasses.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtASAScriptExtract.h"
#include "extract/kvtCustomScriptExtract.h"
#include "extract/kvtIBScriptExtract.h"
#include "extract/kvtMSSQLScriptExtract.h"
#include "extract/kvtMySQLScriptExtract.h"
#include "extract/kvtOracleScriptExtract.h"
#include "script/kvtSQL_Exec.h"

const char* const OrvalisVersion = "0.1.0";

// Each entry has the same NAME=VALUE form as a --set argument and goes through ApplyOptionSetting
// in the same loop, ahead of the user's settings.
const char* const CliDefaultSettings[] = {"IB.SQLServerVersion=st_Firebird_30",
                                          "MySQL.SQLServerVersion=st_MariaDB_10x"};

// Printed unchanged to the output stream for -h or --help, after which RunOrvalis returns
// ExitEqual without reading any script.
const char* const OrvalisUsage =
    "orvalis [options] MASTER TARGET\n"
    "  -d, --dialect NAME          dialect of both scripts: firebird (also: interbase, ib), "
    "sqlanywhere (asa), mysql, oracle, mssql; default: mysql when the scripts show MySQL-only "
    "syntax (backquoted names, /*! comments, DELIMITER, ENGINE=, AUTO_INCREMENT) and no "
    "Firebird-only syntax, else firebird\n"
    "      --master-dialect NAME   dialect of the master script only (cross-dialect: the master "
    "is converted to the target's)\n"
    "      --target-dialect NAME   dialect of the target script only\n"
    "  -o, --output FILE           write the update script to FILE instead of standard output\n"
    "      --objects LIST          compare only these object families (comma list of the "
    "TCmpObjType names without \"co\", case-insensitive; default: all)\n"
    "      --include PATTERN       take only objects whose name matches (repeatable); a pattern "
    "is PREFIX% or %SUFFIX (or PREFIX*, *SUFFIX), matched case-sensitively. Objects left "
    "out are not read at all: a change that needs one of them to give way (a foreign key, "
    "view or grant on a changed table) is not seen, so prefer --objects for that\n"
    "      --exclude PATTERN       leave out objects whose name matches (repeatable)\n"
    "      --set NAME=VALUE        set a server or compare option by its published name, e.g. "
    "IB.SQLServerVersion=st_Firebird_30, IB.SQLDialect=1, IB.UpdateFieldPosition=false, "
    "MSSQL.CaseSensitiveIdentifiers=true (repeatable; an unknown name or value is an error that "
    "lists the valid ones); the server versions default to IB.SQLServerVersion=st_Firebird_30 "
    "and MySQL.SQLServerVersion=st_MariaDB_10x\n"
    "      --crlf                  end output lines with CR LF (default: LF)\n"
    "      --runnable              write the script so that the target server's own client runs "
    "it as it is: each statement with a body (procedure, function, trigger, package, EXECUTE "
    "BLOCK, also their empty stubs and restored bodies) is put between \"SET TERM ^ ;\" and "
    "\"SET TERM ; ^\" and ended by \"^\" (firebird, for isql), or between \"DELIMITER $$\" and "
    "\"DELIMITER ;\" and ended by \"$$\" (mysql, for the mysql/mariadb client); a longer "
    "terminator (\"^^\", \"$$$\") is taken when the body holds the short one. Firebird and mysql "
    "targets only\n"
    "      --summary[=text|json]   instead of the script, one line per changed object: kind, "
    "name, what happens to it (created, altered, dropped, recreated) and, when another object "
    "forces it, which (\"view V_ORDERS recreated: column ORDERS.AMOUNT altered\"); =json writes "
    "the same as a JSON array of {action, kind, name, reason, statements}\n"
    "      --safe                  write statements that destroy data (DROP TABLE, DROP COLUMN, "
    "type changes that can truncate or fail on existing rows) as comments marked with why, and "
    "exit with 3 when any was commented out\n"
    "      --explain               put before each statement that drops, empties or re-creates "
    "an object because of another one a comment naming that object\n"
    "  -v, --verbose               also print the log lines on standard error\n"
    "  -h, --help / --version\n"
    "Exit status: 0 when the schemas are equal, 1 when they differ, 2 on any error, 3 when --safe "
    "commented out a statement.\n";

namespace {

// Several names may map to one server type; the table below relies on that.
struct TDialectName {
  const char* Name;
  TServerType Type;
};

// Order matters: DialectDisplayName takes the first entry of a type, so srvInterBase shows as
// "firebird", and ValidDialects lists the names in this order.
const TDialectName DialectNames[] = {
    {"firebird", srvInterBase}, {"interbase", srvInterBase}, {"ib", srvInterBase},
    {"sqlanywhere", srvASA},    {"asa", srvASA},             {"mysql", srvMySQL},
    {"oracle", srvOracle},      {"mssql", srvMSSQL}};

// Builds "firebird, interbase, ib, sqlanywhere, asa, mysql, oracle, mssql" for the unknown-dialect
// error.
std::string ValidDialects() {
  std::string text;
  for (const TDialectName& d : DialectNames) {
    if (!text.empty()) text += ", ";
    text += d.Name;
  }
  return text;
}

// The first command-line name of a dialect.
std::string DialectDisplayName(TServerType type) {
  // First match wins. A type with no entry, such as srvNone, falls through to "dialect " followed
  // by its integer value.
  for (const TDialectName& d : DialectNames)
    if (d.Type == type) return d.Name;
  return "dialect " + std::to_string(static_cast<int>(type));
}

// Strips only spaces and tabs, so " views\t" becomes "views" and a line break is kept.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Starts from an empty set, so the result holds only the families listed. An empty item, as in
// "a,,b" or a trailing comma, is skipped. A list that is all empty items therefore gives an empty
// set and no error. Names are matched with SameTextAscii against CmpObjTypeName, and the first
// unknown item stops the parse.
bool ParseObjects(const std::string& list, TCmpObjSetType& set, std::string& error) {
  set = TCmpObjSetType::Empty();
  size_t start = 0;
  // "<=" lets the item after the last comma be read. For "a,b": the comma at 1 gives "a" and start
  // 2; no further comma, so comma is 3, the item is "b", start becomes 4 and the loop ends.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string item = Trim(list.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) continue;
    bool found = false;
    for (int i = 0; i < TCmpObjTypeCount; ++i) {
      const auto t = static_cast<TCmpObjType>(i);
      if (SameTextAscii(item, CmpObjTypeName(t))) {
        set.Include(t);
        found = true;
        break;
      }
    }
    // The error text lists every family name, built from the same CmpObjTypeName calls that the
    // match uses.
    if (!found) {
      std::string valid;
      for (int i = 0; i < TCmpObjTypeCount; ++i) {
        if (!valid.empty()) valid += ", ";
        valid += CmpObjTypeName(static_cast<TCmpObjType>(i));
      }
      error = "unknown object family '" + item + "' in --objects; valid families: " + valid;
      return false;
    }
  }
  return true;
}

// Library texts end lines in CR LF; the console gets plain line feeds.
std::string ToLF(const std::string& text) {
  // Each CR or CR LF becomes one LF, and a lone LF is kept: "a\r\nb\rc" becomes "a\nb\nc".
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Routes the components' log and error reports to standard error and
// remembers whether anything went wrong. As in the window, errors raised
// during the run are printed as they come (the first parse error carries the
// script position), and the collected error text follows under "Errors:";
// log lines are printed only with --verbose.
// The text without leading and trailing line breaks.
std::string TrimLineBreaks(const std::string& text) {
  // Error appends its own "\n", so trailing breaks are cut here to avoid blank lines on standard
  // error.
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == '\n' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == '\n' || text[e - 1] == '\r')) --e;
  return text.substr(b, e - b);
}

// The constructor installs a show-error-text handler and the destructor puts back the one it
// replaced, so reporters nest. CompareAndWrite makes its own reporter inside the one RunOrvalis
// holds, and restores the outer handler when it returns. Copying is deleted because two objects
// would restore the same handler. The handlers capture this, so the reporter must outlive every
// component given them.
class TRunReporter {
 public:
  // Members are initialised in declaration order, so Err and both counters are set before the
  // handler that uses them is installed as PreviousShowError's initialiser.
  TRunReporter(std::ostream& err, bool verbose)
      : Err(err), Verbose(verbose),
        PreviousShowError(SetShowErrorTextHandler([this](const std::string& text) {
          Err << ToLF(text) << "\n";
          // Counted apart from LiveErrors; HadErrors treats both alike.
          ++BoxErrors;
        })) {}
  ~TRunReporter() { SetShowErrorTextHandler(PreviousShowError); }
  TRunReporter(const TRunReporter&) = delete;
  TRunReporter& operator=(const TRunReporter&) = delete;

  // No handler without --verbose: the components then skip composing the
  // lines (a line per object of the scripts) that nobody would see.
  TLogNextLineEvent LogHandler() {
    // An empty event, not a lambda that discards the text.
    if (!Verbose) return {};
    return [this](void*, const std::string& text) { Log(text); };
  }
  // Always installed, unlike the log handler: errors reach standard error and count toward
  // HadErrors even without --verbose.
  TErrorMessageEvent ErrorHandler() {
    return [this](void*, const std::string& text) { Error(text); };
  }

  void Log(const std::string& text) {
    if (Verbose) Err << ToLF(text) << "\n";
  }
  void Error(const std::string& text) {
    ++LiveErrors;
    Err << TrimLineBreaks(ToLF(text)) << "\n";
  }
  bool HadErrors() const { return BoxErrors > 0 || LiveErrors > 0; }

  // The collected errors under "Errors:", as the window prints them after a
  // run.
  void ReportErrors(const TMsgManager& collected) {
    // Prints nothing when the manager holds no error, so a failure reported only through the live
    // handlers adds no empty "Errors:" heading.
    if (collected.HasErrors()) Err << "Errors:\n" << ToLF(collected.GetErrorText()) << "\n";
  }

 private:
  std::ostream& Err;
  bool Verbose;
  int BoxErrors = 0;
  int LiveErrors = 0;
  TShowErrorTextHandler PreviousShowError;
};

// srvInterBase shares its branch with default, so any other value, srvNone included, gets the
// Firebird extractor.
std::unique_ptr<TCustomScriptExtract> MakeExtractor(TServerType dialect) {
  std::unique_ptr<TCustomScriptExtract> ex;
  switch (dialect) {
    case srvInterBase:
    default:
      ex = std::make_unique<TIBScriptExtract>();
      ex->Name = "IBScriptExtract";
      break;
    case srvASA:
      ex = std::make_unique<TASAScriptExtract>();
      ex->Name = "SAWScriptExtract";
      break;
    case srvMySQL:
      ex = std::make_unique<TMySQLScriptExtract>();
      ex->Name = "MySQLScriptExtract";
      break;
    case srvOracle:
      ex = std::make_unique<TOracleScriptExtract>();
      ex->Name = "OracleScriptExtract";
      break;
    case srvMSSQL:
      ex = std::make_unique<TMSSQLScriptExtract>();
      ex->Name = "MSSQLScriptExtract";
      break;
  }
  return ex;
}

}  // namespace

// Compared with SameTextAscii against each table name; srvNone means no name matched, which
// takeDialect turns into an error.
TServerType DialectByName(const std::string& name) {
  for (const TDialectName& d : DialectNames)
    if (SameTextAscii(name, d.Name)) return d.Type;
  return srvNone;
}

namespace {
// The start of a script, enough to tell its dialect; empty when unreadable
// (the extraction reports that).
std::string ScriptHead(const std::string& path) {
  // Reads at most 1 MiB (1 << 20 bytes).
  std::ifstream in(path, std::ios::binary);
  std::string head(1 << 20, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A shorter file hits end of file, which fails the stream, so the text is cut to gcount: a
  // 300-byte script gives 300 bytes. A file that cannot be opened gives gcount 0 and an empty
  // head. A file of 1 MiB or more leaves the stream good and keeps the full buffer.
  head.resize(in ? head.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}
}  // namespace

// Every argument that is not an option counts as a file, and exactly two are required, in
// master-then-target order. Options are handled in the order given, so a later one overwrites an
// earlier one where both set the same field.
bool ParseCliArguments(const std::vector<std::string>& args, TCliOptions& opts,
                       std::string& error) {
  TStringList files;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is shorter than two characters and so is a file name. After "--" every argument
    // is a file, which allows a script whose name starts with "-".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::string inlineValue;
    bool hasInlineValue = false;
    // Only long options split at "=". "-o=out.sql" keeps the whole text as its name and fails as
    // an unknown option.
    if (arg.rfind("--", 0) == 0) {
      if (size_t eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
        hasInlineValue = true;
      }
    }
    // The value of an option that takes one: after "=" or the next argument.
    auto takeValue = [&](std::string& value) {
      if (hasInlineValue) {
        value = inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    auto takeDialect = [&](TServerType& dialect) {
      std::string value;
      if (!takeValue(value)) return false;
      dialect = DialectByName(value);
      if (dialect == srvNone) {
        error = "unknown dialect '" + value + "'; valid dialects: " + ValidDialects();
        return false;
      }
      return true;
    };

    std::string value;
    if (name == "-h" || name == "--help") {
      opts.Help = true;
    } else if (name == "--version") {
      opts.Version = true;
    } else if (name == "-v" || name == "--verbose") {
      opts.Verbose = true;
    } else if (name == "--crlf") {
      opts.Crlf = true;
    } else if (name == "--runnable") {
      opts.Runnable = true;
    } else if (name == "--safe") {
      opts.Safe = true;
    } else if (name == "--explain") {
      opts.Explain = true;
    } else if (name == "--summary") {
      // --summary never takes the next argument. Bare or "=text" gives text, "=json" gives JSON,
      // and anything else is an error.
      if (!hasInlineValue || inlineValue == "text") {
        opts.Summary = TSummaryMode::Text;
      } else if (inlineValue == "json") {
        opts.Summary = TSummaryMode::Json;
      } else {
        error = "unknown summary format '" + inlineValue + "'; valid formats: text, json";
        return false;
      }
    } else if (name == "-d" || name == "--dialect") {
      TServerType dialect = srvNone;
      if (!takeDialect(dialect)) return false;
      // Sets both sides. With "-d mysql --master-dialect firebird" the master ends up Firebird;
      // with the options in the other order both are MySQL.
      opts.MasterDialect = opts.TargetDialect = dialect;
      opts.DialectGiven = true;
    } else if (name == "--master-dialect") {
      if (!takeDialect(opts.MasterDialect)) return false;
      opts.DialectGiven = true;
    } else if (name == "--target-dialect") {
      if (!takeDialect(opts.TargetDialect)) return false;
      opts.DialectGiven = true;
    } else if (name == "-o" || name == "--output") {
      if (!takeValue(opts.OutputFile)) return false;
      // Catches "--output=", whose inline value is empty.
      if (opts.OutputFile.empty()) {
        error = "option '" + name + "' needs a file name";
        return false;
      }
    } else if (name == "--objects") {
      // ParseObjects empties the set first, so with two --objects only the last one counts.
      if (!takeValue(value) || !ParseObjects(value, opts.Objects, error)) return false;
      opts.HasObjects = true;
    } else if (name == "--include" || name == "--exclude") {
      if (!takeValue(value)) return false;
      // A pattern the rules cannot match with would silently select nothing
      // (--include) or leave the named object in the compare (--exclude).
      if (!IsObjectNamePattern(value)) {
        error = "pattern '" + value + "' of '" + name + "' matches no name: write PREFIX% or %SUFFIX " +
                "(or PREFIX*, *SUFFIX), one wildcard at the start or the end; names are matched " +
                "case-sensitively";
        return false;
      }
      (name == "--include" ? opts.Include : opts.Exclude).push_back(value);
    } else if (name == "--set") {
      if (!takeValue(value)) return false;
      opts.Settings.push_back(value);
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
    // Checked after the flag was already set, but the parse still fails. Short flags never reach
    // here with a value, because only long options split at "=".
    if (hasInlineValue && (name == "-h" || name == "--help" || name == "--version" ||
                           name == "--verbose" || name == "--crlf" ||
                           name == "--runnable" || name == "--safe" || name == "--explain")) {
      error = "option '" + name + "' takes no value";
      return false;
    }
  }
  // Help and version need no files, so "orvalis --help" alone is accepted.
  if (opts.Help || opts.Version) return true;
  // Checked on the options alone, before RunOrvalis reads any script.
  if (opts.Runnable && !RunnableScriptSupported(opts.TargetDialect)) {
    error = "--runnable supports firebird and mysql targets only, not " +
            DialectDisplayName(opts.TargetDialect);
    return false;
  }
  if (files.size() < 2) {
    error = files.empty() ? "missing MASTER and TARGET script arguments"
                          : "missing TARGET script argument";
    return false;
  }
  if (files.size() > 2) {
    error = "too many arguments: '" + files[2] + "'";
    return false;
  }
  opts.MasterFile = files[0];
  opts.TargetFile = files[1];
  return true;
}

namespace {
// A comment's text on one line, without its markers.
std::string WarningText(const TStatement& st) {
  std::string text;
  for (const std::string& line : st.Lines) {
    std::string_view part(line);
    auto trim = [&part] {
      while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
      while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r')) part.remove_suffix(1);
    };
    trim();
    if (part.starts_with("/*") || part.starts_with("--")) part.remove_prefix(2);
    if (part.ends_with("*/")) part.remove_suffix(2);
    trim();
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// A comment that reports a difference the script leaves as it is ("/*
// WARNING: Array domain ... is not changed ..."): the schemas still differ.
bool IsWarningComment(const TStatement& st) { return WarningText(st).starts_with("WARNING:"); }
}  // namespace

// Any statement other than none, comment or commit means the schemas differ. So does a comment
// whose text starts "WARNING:". A script of plain comments and commits alone counts as equal.
bool ScriptHasActions(const TCustomSQLExec& exec) {
  for (const auto& st : exec.Statements) {
    if (st->Action != saNone && st->Action != saComment && st->Action != saCommit) return true;
    if (st->Action == saComment && IsWarningComment(*st)) return true;
  }
  return false;
}

// Every line, the last included, ends with the chosen terminator.
std::string RenderScriptText(TCustomSQLExec& exec, bool crlf) {
  TStringList lines;
  exec.RenderScript(lines, false);
  const char* eol = crlf ? "\r\n" : "\n";
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += eol;
  }
  return text;
}

// With no output file nothing can be overwritten. fs::equivalent sets ec when either path does not
// exist, so an output file not yet created never conflicts.
bool OutputSparesScripts(const TCliOptions& opts, std::string& error) {
  namespace fs = std::filesystem;
  if (opts.OutputFile.empty()) return true;
  const std::pair<const std::string*, const char*> scripts[] = {{&opts.MasterFile, "MASTER"},
                                                                {&opts.TargetFile, "TARGET"}};
  for (const auto& [file, role] : scripts) {
    // The same file under another name (a relative path, a link) counts.
    std::error_code ec;
    if (fs::equivalent(opts.OutputFile, *file, ec) && !ec) {
      error = "the output file '" + opts.OutputFile + "' is the " + role +
              " script; the update script would replace it";
      return false;
    }
  }
  return true;
}

// The text goes to a hidden temporary file in the destination's own directory, which is then
// renamed over the destination. The rename stays on one filesystem, and a failure at any step
// leaves the old file as it was and removes the temporary one.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  // A link is written through, so that it stays a link to the file it names.
  std::error_code linkError;
  fs::path dest(path);
  // When the link cannot be resolved, dest stays the link's own path, and the rename then replaces
  // the link with a plain file.
  if (fs::is_symlink(dest, linkError)) {
    const fs::path resolved = fs::weakly_canonical(dest, linkError);
    if (!linkError) dest = resolved;
  }
  const fs::path dir = dest.has_parent_path() ? dest.parent_path() : fs::path(".");
  std::string pattern = (dir / ("." + dest.filename().string() + ".XXXXXX")).string();
  auto fail = [&](const std::string& what) {
    error = "cannot write '" + path + "': " + what;
    return false;
  };

  // mkstemp creates the file with mode 0600 and fills in the XXXXXX in pattern, which is why the
  // mode is computed and set with fchmod below.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return fail(std::strerror(errno));
  const std::string tmp = pattern;
  auto failAndRemove = [&](const std::string& what) {
    ::unlink(tmp.c_str());
    return fail(what);
  };

  // The file gets the permissions a plain new file would get, or keeps those
  // of the file it replaces.
  struct stat st {};
  mode_t mode;
  if (::stat(dest.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once. With a
    // umask of 022 the new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  size_t done = 0;
  // write may write fewer bytes than asked, or be interrupted before writing any (EINTR), so it is
  // repeated until every byte is out.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      return failAndRemove(why);
    }
    done += static_cast<size_t>(n);
  }
  // fsync runs before the rename, so that the name never points at content not yet on disk.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    return failAndRemove(why);
  }
  if (::close(fd) != 0) return failAndRemove(std::strerror(errno));
  // rename replaces an existing destination in one step, so readers see either the old file or the
  // whole new one.
  if (std::rename(tmp.c_str(), dest.c_str()) != 0) return failAndRemove(std::strerror(errno));
  return true;
}

// Needs a TVeltrane whose extraction succeeded. Returns ExitUnsafe when --safe commented out
// statements, else ExitDifferent or ExitEqual from ScriptHasActions, and ExitError on any failure.
int CompareAndWrite(TVeltrane& veltrane, const TCliOptions& opts, std::ostream& out,
                    std::ostream& err) {
  if (!veltrane.CanCompare) {
    err << "orvalis: nothing to compare: the extraction failed\n";
    return ExitError;
  }
  TRunReporter reporter(err, opts.Verbose);
  // The comparer is the caller's: its handlers are restored afterwards.
  const TLogNextLineEvent oldLog = veltrane.OnLogNextLine;
  const TErrorMessageEvent oldError = veltrane.OnErrorMessage;
  veltrane.OnLogNextLine = reporter.LogHandler();
  veltrane.OnErrorMessage = reporter.ErrorHandler();
  veltrane.Compare();
  veltrane.OnLogNextLine = oldLog;
  veltrane.OnErrorMessage = oldError;

  TCustomSQLExec* exec = veltrane.GetSQLExec();
  // Errors in the manager, errors seen by the reporter, or no produced script all end the run here
  // with ExitError, before anything is written.
  if (veltrane.MsgManager.HasErrors() || reporter.HadErrors() || !exec) {
    reporter.ReportErrors(veltrane.MsgManager);
    if (!exec) err << "orvalis: no update script was produced\n";
    return ExitError;
  }
  reporter.Log("< Comparing finished. Loading script... >");

  std::string text;
  int commentedOut = 0;
  // The summary path never sets commentedOut, so --safe cannot make a summary run exit with 3;
  // --runnable, --safe and --explain shape only the script.
  if (opts.Summary != TSummaryMode::None) {
    // The summary lists changed objects only: a difference the script can
    // only warn of is told on standard error, so the exit status 1 it gives
    // is explained.
    for (const auto& st : exec->Statements)
      if (st->Action == saComment && IsWarningComment(*st)) err << "orvalis: " << WarningText(*st) << "\n";
    const std::vector<TChangeEntry> changes = SummarizeChanges(*exec);
    text = opts.Summary == TSummaryMode::Json ? FormatSummaryJson(changes, *exec, opts.Crlf)
                                              : FormatSummaryText(changes, opts.Crlf);
  } else {
    TScriptOutputOptions output;
    output.Dialect = opts.TargetDialect;
    output.Crlf = opts.Crlf;
    output.Runnable = opts.Runnable;
    output.Safe = opts.Safe;
    output.Explain = opts.Explain;
    const TScriptOutput rendered = RenderScriptOutput(*exec, output);
    text = rendered.Text;
    commentedOut = rendered.CommentedOut;
  }
  if (opts.OutputFile.empty()) {
    // Flushed and then tested, so a failed write to standard output becomes ExitError rather than
    // a silent exit 0 or 1.
    out << text;
    out.flush();
    if (!out) {
      err << "orvalis: cannot write the update script to standard output\n";
      return ExitError;
    }
  } else {
    std::string error;
    if (!WriteFileAtomically(opts.OutputFile, text, error)) {
      err << "orvalis: " << error << "\n";
      return ExitError;
    }
  }
  reporter.Log("< Process finished. >");
  // Checked before ScriptHasActions, so exit 3 takes precedence over 1.
  if (commentedOut > 0) {
    err << "orvalis: --safe left " << commentedOut
        << (commentedOut == 1 ? " statement" : " statements")
        << " that would destroy data as comments\n";
    return ExitUnsafe;
  }
  return ScriptHasActions(*exec) ? ExitDifferent : ExitEqual;
}

// The two structures of a run. A big schema is millions of objects, and
// freeing them takes a good part of a second: at the end of the run the two
// sides are freed on two threads at once, or, when the process exits right
// after the run, not at all (the system takes the memory back in one step).
// Declared before every component that refers to them, so that those are
// gone first; the two containers are unlinked before, so neither side's
// teardown touches the other's objects.
class TRunStructures {
 public:
  // End comes from the caller of RunOrvalis and decides in the destructor whether the models are
  // freed or kept to the exit.
  explicit TRunStructures(TRunEnd end)
      : Master(std::make_unique<TDBStructure>()), Target(std::make_unique<TDBStructure>()), End(end) {}
  ~TRunStructures() {
    for (TDBStructure* s : {Master.get(), Target.get()}) s->Objs->Partner = nullptr;
    if (End == TRunEnd::LeaveModels) {
      // Held by a pointer that lives to the exit, so leak checkers see the
      // models as reachable rather than lost.
      static auto* const kept = new std::vector<std::unique_ptr<TDBStructure>>();
      try {
        // Reserving first means neither push_back allocates. Either both models are kept, or
        // reserve throws and neither has been moved yet.
        kept->reserve(kept->size() + 2);
        kept->push_back(std::move(Master));
        kept->push_back(std::move(Target));
        return;
      } catch (...) {
        // No room to keep them: they are freed below.
      }
    }
    std::thread masterSide;
    try {
      // The master side is freed on a new thread while this thread frees the target.
      masterSide = std::thread([this] { Master.reset(); });
    } catch (...) {
      // No second thread: both are freed here.
    }
    Target.reset();
    // Joined before the destructor ends, since the thread uses this. When no thread started,
    // Master is still non-null and its member destructor frees it after this body.
    if (masterSide.joinable()) masterSide.join();
  }
  TRunStructures(const TRunStructures&) = delete;
  TRunStructures& operator=(const TRunStructures&) = delete;

  std::unique_ptr<TDBStructure> Master;
  std::unique_ptr<TDBStructure> Target;

 private:
  TRunEnd End;
};

// Returns ExitError for bad arguments, ExitEqual for help or version, and otherwise the status of
// the extraction and CompareAndWrite. Every exception from the run is caught and also ends in
// ExitError.
int RunOrvalis(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TRunEnd end) {
  TCliOptions opts;
  std::string error;
  if (!ParseCliArguments(args, opts, error)) {
    err << "orvalis: " << error << "\nTry 'orvalis --help' for more information.\n";
    return ExitError;
  }
  if (opts.Help) {
    out << OrvalisUsage;
    return ExitEqual;
  }
  if (opts.Version) {
    out << "orvalis " << OrvalisVersion << "\n";
    return ExitEqual;
  }
  if (!OutputSparesScripts(opts, error)) {
    err << "orvalis: " << error << "\n";
    return ExitError;
  }
  // Only when no dialect option was given, and then both sides get the same dialect. A master with
  // backquoted names and a target showing neither dialect's syntax gives MySQL; any Firebird-only
  // syntax on either side gives Firebird.
  if (!opts.DialectGiven)
    opts.MasterDialect = opts.TargetDialect =
        DetectRunDialect(ScriptHead(opts.MasterFile), ScriptHead(opts.TargetFile));

  try {
    // Declared first so that it outlives every component reporting to it.
    TRunReporter reporter(err, opts.Verbose);
    TRunStructures structures(end);
    TDBStructure& master = *structures.Master;
    TDBStructure& target = *structures.Target;
    TVeltrane veltrane;
    veltrane.Name = "Veltrane";
    veltrane.SetDBStructureMaster(&master);
    veltrane.SetDBStructureTarget(&target);
    // The server versions of the platform's own servers (Firebird 3, MariaDB)
    // come first, so that their scripts read and their updates run without
    // options; a --set of the same name overrides them.
    std::vector<std::string> settings(std::begin(CliDefaultSettings), std::end(CliDefaultSettings));
    settings.insert(settings.end(), opts.Settings.begin(), opts.Settings.end());
    // The first setting that fails stops the run with ExitError before any script is read. Both
    // sides' object containers and the comparer receive each setting.
    for (const std::string& setting : settings)
      if (!ApplyOptionSetting(setting, {master.Objs, target.Objs}, &veltrane, error)) {
        err << "orvalis: " << error << "\n";
        return ExitError;
      }
    // Without --objects the comparer keeps its own CompareObjects.
    if (opts.HasObjects) veltrane.CompareObjects = opts.Objects;

    // One extractor per side, so that the comparer can read both scripts at
    // the same time; the master side's reports still come after the target
    // side's, on this thread.
    std::unique_ptr<TCustomScriptExtract> masterExtract = MakeExtractor(opts.MasterDialect);
    std::unique_ptr<TCustomScriptExtract> targetOwn = MakeExtractor(opts.TargetDialect);
    TCustomScriptExtract* targetExtract = targetOwn.get();
    veltrane.RunSidesInParallel = true;
    // Both extractors get the same include and exclude patterns and the same reporter handlers.
    for (TCustomScriptExtract* ex : {masterExtract.get(), targetExtract}) {
      ex->IncludeObjsNames = opts.Include;
      ex->ExcludeObjsNames = opts.Exclude;
      ex->SetOnLogNextLine(reporter.LogHandler());
      ex->SetOnErrorMessage(reporter.ErrorHandler());
    }

    veltrane.OnLogNextLine = reporter.LogHandler();
    veltrane.OnErrorMessage = reporter.ErrorHandler();
    // The three callbacks are called by veltrane.Extract, not here. They capture locals by
    // reference, which stay alive because Extract runs within this scope.
    veltrane.OnBeforeExtract = [&](void*) {
      veltrane.ExtractorMaster = masterExtract.get();
      veltrane.ExtractorTarget = targetExtract;
    };
    veltrane.OnBeforeExtractMaster = [&](void*) {
      masterExtract->SetDBStructure(&master);
      masterExtract->ScriptFiles = {opts.MasterFile};
    };
    veltrane.OnBeforeExtractTarget = [&](void*) {
      targetExtract->SetDBStructure(&target);
      targetExtract->ScriptFiles = {opts.TargetFile};
    };

    const bool extracted = veltrane.Extract();
    reporter.Log("< Extracting finished... >");
    // Extraction errors were already printed live by the handlers; the collected text follows, and
    // CompareAndWrite is never reached.
    if (!extracted) {
      reporter.ReportErrors(veltrane.MsgManager);
      return ExitError;
    }
    return CompareAndWrite(veltrane, opts, out, err);
  } catch (const std::exception& e) {
    err << "orvalis: " << e.what() << "\n";
  } catch (...) {
    err << "orvalis: unexpected failure\n";
  }
  return ExitError;
}
