/*
 * Exercises the command-line front end at three depths. Most tests call RunOrvalis in process
 * through RunTool, feed it script files written into a TTempDir, and check its exit status and the
 * exact text it wrote to each stream. Tests that need particular structures skip parsing: TCodeRun
 * builds two InterBase structures in code, and CompareAndWrite is called on its comparer with a
 * TCliOptions set by hand. ParseCliArguments and ApplyOptionSetting are also tested on their own,
 * and one test starts the built executable through the shell to see the status a real process
 * returns.
 */
#include "OrvalisCli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "OptionSettings.h"
#include "compare/kvtVeltrane.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Tbl.h"

namespace fs = std::filesystem;

namespace {

// The outcome of one in-process run: the status RunOrvalis returned and what it wrote to standard
// output and standard error, kept apart so a test can require one of them to be empty.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Runs the tool on an argument list with no program name in front, writing into string streams
// instead of the process's own. Tests can then compare exact output and make several runs in one
// test.
TRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunOrvalis(args, out, err);
  return {status, out.str(), err.str()};
}

// A scratch directory removed at the end of the test.
struct TTempDir {
  fs::path Path;
  TTempDir() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so the pattern must
    // sit in a writable buffer; each test gets a directory of its own.
    std::string pattern = (fs::temp_directory_path() / "orvalis-cli-XXXXXX").string();
    Path = mkdtemp(pattern.data());
  }
  ~TTempDir() {
    // The error_code overload of remove_all reports failure instead of throwing, since a throw
    // from a destructor ends the program.
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    // Binary mode writes the text byte for byte, with no line-end translation; the stream is a
    // temporary, so it is flushed and closed at the end of the statement, before the path is
    // handed to the tool.
    std::ofstream(Path / name, std::ios::binary) << text;
    return (Path / name).string();
  }
};

std::string ReadFile(const fs::path& p) {
  // Reads the whole file in binary mode, so line ends are compared as they are on disk.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Adds a table to objs with one column per name, in the given order. Each column has the table as
// its owner and type dtInteger, which the expected scripts show as INTEGER.
void AddTable(TObjs& objs, const std::string& name, const std::vector<std::string>& columns) {
  auto tbl = std::make_unique<TTblData>(&objs);
  tbl->SetName(name);
  for (const std::string& c : columns) {
    auto f = std::make_unique<TFldData>(&objs, tbl.get());
    f->SetName(c);
    f->DataType = dtInteger;
    tbl->AddField(std::move(f));
  }
  objs.AddObj(tbl, true);
}

// Two InterBase structures built in code, compared the way the tool does.
struct TCodeRun {
  // The generated script turns Target into Master: a column only Master has is added, and one only
  // Target has is dropped.
  TDBStructure Master, Target;
  TVeltrane Veltrane;
  TCodeRun() {
    Veltrane.SetDBStructureMaster(&Master);
    Veltrane.SetDBStructureTarget(&Target);
    // Both structures use InterBase, the dialect the expected statements are written in; it is set
    // before any table is added.
    Master.Objs->SetServerType(srvInterBase);
    Target.Objs->SetServerType(srvInterBase);
  }
};

}  // namespace

// Every argument mistake ends with ExitError, a message on standard error and nothing on standard
// output; the messages concern the arguments, not the named files.
TEST(OrvalisCli, ArgumentErrorsExitWithTwo) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  };
  // Messages are matched as substrings. The pattern cases show that a name pattern without %, with
  // % only in the middle, or with % alone is refused. --runnable is checked against the target
  // dialect whether it comes from -d or --target-dialect.
  const TCase cases[] = {
      {{"--bogus", "a.sql", "b.sql"}, "unknown option '--bogus'"},
      {{}, "missing MASTER and TARGET script arguments"},
      {{"a.sql"}, "missing TARGET script argument"},
      {{"a.sql", "b.sql", "c.sql"}, "too many arguments"},
      {{"-d", "sybase", "a.sql", "b.sql"},
       "unknown dialect 'sybase'; valid dialects: firebird, interbase, ib, sqlanywhere, asa, "
       "mysql, oracle, mssql"},
      {{"a.sql", "b.sql", "-o"}, "option '-o' needs a value"},
      {{"--objects", "Table,Tables", "a.sql", "b.sql"}, "unknown object family 'Tables'"},
      {{"--exclude", "ORDERS", "a.sql", "b.sql"},
       "pattern 'ORDERS' of '--exclude' matches no name: write PREFIX% or %SUFFIX"},
      {{"--include=O%S", "a.sql", "b.sql"}, "pattern 'O%S' of '--include' matches no name"},
      {{"--include", "%", "a.sql", "b.sql"}, "pattern '%' of '--include' matches no name"},
      {{"--set", "IB.NoSuchOption=1", "a.sql", "b.sql"},
       "unknown option name 'IB.NoSuchOption'; valid names: IB.SQLServerVersion, IB.SQLDialect"},
      {{"--set", "IB.SQLDialect=4", "a.sql", "b.sql"},
       "invalid value '4' for IB.SQLDialect; valid values: 1, 2, 3"},
      {{"--set=IB.UpdateFieldPosition=maybe", "a.sql", "b.sql"},
       "valid values: false, true"},
      {{"--set", "IB.SQLDialect", "a.sql", "b.sql"}, "--set expects NAME=VALUE"},
      {{"--runnable", "-d", "oracle", "a.sql", "b.sql"},
       "--runnable supports firebird and mysql targets only, not oracle"},
      {{"--runnable", "--master-dialect", "mysql", "--target-dialect", "mssql", "a.sql", "b.sql"},
       "--runnable supports firebird and mysql targets only, not mssql"},
      {{"--runnable=yes", "a.sql", "b.sql"}, "option '--runnable' takes no value"},
  };
  for (const TCase& c : cases) {
    // SCOPED_TRACE adds the expected message to any failure in the loop body, naming the failing
    // case.
    SCOPED_TRACE(c.Message);
    const TRun r = RunTool(c.Args);
    EXPECT_EQ(r.Status, ExitError);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

TEST(OrvalisCli, HelpAndVersion) {
  TRun r = RunTool({"--help"});
  EXPECT_EQ(r.Status, ExitEqual);
  // rfind at position 0 tests that the help text starts with the usage line.
  EXPECT_EQ(r.Out.rfind("orvalis [options] MASTER TARGET\n", 0), 0u);
  r = RunTool({"--version"});
  EXPECT_EQ(r.Status, ExitEqual);
  EXPECT_EQ(r.Out, std::string("orvalis ") + OrvalisVersion + "\n");
}

TEST(OrvalisCli, EqualScriptsExitWithZero) {
  TTempDir dir;
  const std::string empty1 = dir.Write("m.sql", "");
  const std::string empty2 = dir.Write("t.sql", "");
  // Empty scripts show no dialect marker, so the run is taken as InterBase; with nothing to
  // compare, the status is ExitEqual and the output is only that dialect's header.
  TRun r = RunTool({empty1, empty2});
  EXPECT_EQ(r.Status, ExitEqual) << r.Err;
  // Only the header, which changes nothing.
  EXPECT_EQ(r.Out, "SET SQL DIALECT 3;\n\nSET AUTODDL ON;\n\n");

  // A script compared with itself must also come out equal, whatever it contains.
  const std::string example = std::string(ORVALIS_SOURCE_DIR) + "/examples/master.sql";
  r = RunTool({example, example});
  EXPECT_EQ(r.Status, ExitEqual) << r.Err;
}

// A difference the script can only warn of (Firebird converts no array)
// still makes the schemas differ; the summary, which lists changed objects,
// tells the warning on standard error.
TEST(OrvalisCli, WarningOnlyScriptExitsWithOne) {
  TTempDir dir;
  const std::string master = dir.Write("m.sql", "CREATE DOMAIN D AS NUMERIC(9,2)[2];\nCREATE TABLE T (A D);\n");
  const std::string target = dir.Write("t.sql", "CREATE DOMAIN D AS NUMERIC(12,2)[2];\nCREATE TABLE T (A D);\n");
  // The domains differ only in precision, but their array part keeps Firebird from altering them.
  // The script therefore holds a warning comment and no ALTER, yet the status is ExitDifferent.
  TRun r = RunTool({"--dialect", "firebird", master, target});
  EXPECT_EQ(r.Status, ExitDifferent) << r.Err;
  EXPECT_NE(r.Out.find("/* WARNING:\nArray domain D is not changed"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("ALTER"), std::string::npos) << r.Out;

  // With --summary no script is written. The warning goes to standard error with the tool's prefix
  // and names the target's type as the one changed from.
  r = RunTool({"--dialect", "firebird", "--summary", master, target});
  EXPECT_EQ(r.Status, ExitDifferent) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("orvalis: WARNING: Array domain D is not changed from NUMERIC(12,2) [1:2] to NUMERIC(9,2)"),
            std::string::npos)
      << r.Err;
}

// Without options the tool reads and writes for Firebird 3 and MariaDB, the
// servers of the platform; --set takes an older version back.
TEST(OrvalisCli, ServerVersionsDefaultToFirebird3AndMariaDB) {
  TTempDir dir;
  const std::string fb = dir.Write("fb.sql", "CREATE SEQUENCE S START WITH 5;\nCREATE TABLE T (B BOOLEAN);");
  const std::string fbEmpty = dir.Write("fb0.sql", "");
  // The master declares a sequence and a BOOLEAN column; with the default server version the
  // script creates them.
  TRun r = RunTool({"--dialect", "firebird", fb, fbEmpty});
  EXPECT_EQ(r.Status, ExitDifferent) << r.Err;
  EXPECT_NE(r.Out.find("B BOOLEAN"), std::string::npos) << r.Out;
  // With the version set back to Firebird 2.5, the same comparison ends with ExitError; standard
  // output is shown on failure.
  r = RunTool({"--dialect", "firebird", "--set", "IB.SQLServerVersion=st_Firebird_25", fb, fbEmpty});
  EXPECT_EQ(r.Status, ExitError) << r.Out;

  // MariaDB stores JSON as LONGTEXT with a json_valid check, as its dump writes it.
  const std::string json = dir.Write("j.sql", "CREATE TABLE t (j JSON);");
  const std::string dump = dir.Write(
      "d.sql", "CREATE TABLE `t` (`j` longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL "
               "CHECK (json_valid(`j`))) ENGINE=InnoDB DEFAULT CHARSET=latin1;");
  // The JSON column and the dump's LONGTEXT with a json_valid check read as the same column, so
  // the pair is equal.
  r = RunTool({"--dialect", "mysql", json, dump});
  EXPECT_EQ(r.Status, ExitEqual) << r.Out;
}

// Without --dialect, MySQL scripts are read and written as MySQL.
TEST(OrvalisCli, DialectFollowsTheScriptsWhenNotGiven) {
  TTempDir dir;
  const std::string master = dir.Write("m.sql", "CREATE TABLE t (id INT);");
  const std::string dump = dir.Write("t.sql", "CREATE TABLE `t` (`id` int(11) DEFAULT NULL) ENGINE=InnoDB;");
  // No --dialect is given: the backquotes and ENGINE in the dump mark the run as MySQL, and the
  // plain and backquoted tables compare equal.
  TRun r = RunTool({master, dump});
  EXPECT_EQ(r.Status, ExitEqual) << r.Err << r.Out;
  const std::string other = dir.Write("o.sql", "CREATE TABLE `u` (`id` int(11) DEFAULT NULL) ENGINE=InnoDB;");
  // Neither script shows Firebird, so --runnable accepts the detected MySQL target, and the table
  // only the master has is created under a backquoted name.
  r = RunTool({"--runnable", master, other});
  EXPECT_EQ(r.Status, ExitDifferent) << r.Err;
  EXPECT_NE(r.Out.find("CREATE TABLE `t`"), std::string::npos) << r.Out;
}

TEST(OrvalisCli, UnreadableScriptIsAnError) {
  TTempDir dir;
  const std::string master = dir.Write("m.sql", "");
  const std::string missing = (dir.Path / "missing.sql").string();
  // The message gives the missing path after an Errors: heading, and nothing reaches standard
  // output.
  const TRun r = RunTool({master, missing});
  EXPECT_EQ(r.Status, ExitError);
  EXPECT_NE(r.Err.find("Errors:\nFile not found: " + missing), std::string::npos) << r.Err;
  EXPECT_EQ(r.Out, "");
}

TEST(OrvalisCli, DifferingStructuresExitWithOne) {
  TCodeRun run;
  AddTable(*run.Master.Objs, "T", {"A", "B"});
  AddTable(*run.Target.Objs, "T", {"A"});
  TCliOptions opts;
  std::ostringstream out, err;
  // Default options write the script; the added column B becomes one ALTER TABLE statement ending
  // in a bare LF.
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, out, err), ExitDifferent) << err.str();
  EXPECT_NE(out.str().find("ALTER TABLE T ADD B INTEGER;\n"), std::string::npos) << out.str();

  // The same comparison with CR LF line ends.
  opts.Crlf = true;
  std::ostringstream crlf;
  // The same comparer is run a second time, now with Crlf set; err is reused because only the
  // status and output are checked.
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, crlf, err), ExitDifferent);
  const std::string text = crlf.str();
  EXPECT_NE(text.find("ALTER TABLE T ADD B INTEGER;\r\n"), std::string::npos);
  // Counts every LF and those preceded by CR; equal counts mean no line of the output ends in a
  // bare LF.
  size_t lf = 0, crlfCount = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ++lf;
      if (i > 0 && text[i - 1] == '\r') ++crlfCount;
    }
  EXPECT_EQ(lf, crlfCount);
}

// The structures hold only tables, which have no bodies. --runnable must therefore leave the
// script exactly as the plain run writes it, including the created table U.
TEST(OrvalisCli, RunnableLeavesStatementsWithoutBodiesAlone) {
  TCodeRun run;
  AddTable(*run.Master.Objs, "T", {"A", "B"});
  AddTable(*run.Master.Objs, "U", {"A"});
  AddTable(*run.Target.Objs, "T", {"A"});
  TCliOptions opts;
  std::ostringstream plain, runnable, err;
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, plain, err), ExitDifferent) << err.str();
  opts.Runnable = true;
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, runnable, err), ExitDifferent) << err.str();
  EXPECT_NE(plain.str().find("CREATE TABLE U"), std::string::npos) << plain.str();
  EXPECT_EQ(runnable.str(), plain.str());
}

// Exit 3 only when --safe wrote something as a comment; a summary replaces
// the script.
TEST(OrvalisCli, SafeSummaryAndExplainOnAComparison) {
  // Target has a column and a whole table that Master lacks, so the script drops both and adds B.
  TCodeRun run;
  AddTable(*run.Master.Objs, "T", {"A", "B"});
  AddTable(*run.Target.Objs, "T", {"A", "OLD"});
  AddTable(*run.Target.Objs, "GONE", {"A"});
  TCliOptions opts;
  opts.Safe = true;
  std::ostringstream out, err;
  // With Safe, the two drops are written as comments behind --, the add stays runnable at the
  // start of a line, the count goes to standard error, and the status is ExitUnsafe.
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, out, err), ExitUnsafe) << err.str();
  EXPECT_NE(out.str().find("-- DROP TABLE GONE;"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("-- ALTER TABLE T DROP OLD;"), std::string::npos);
  EXPECT_NE(out.str().find("\nALTER TABLE T ADD B INTEGER;"), std::string::npos);
  EXPECT_NE(err.str().find("--safe left 2 statements"), std::string::npos) << err.str();

  TCodeRun adding;
  AddTable(*adding.Master.Objs, "T", {"A", "B"});
  AddTable(*adding.Target.Objs, "T", {"A"});
  std::ostringstream safeOut, safeErr;
  // A comparison that only adds a column has nothing to comment out, so Safe still gives
  // ExitDifferent.
  EXPECT_EQ(CompareAndWrite(adding.Veltrane, opts, safeOut, safeErr), ExitDifferent);

  opts.Safe = false;
  opts.Summary = TSummaryMode::Text;
  std::ostringstream summary;
  // The text summary replaces the script with one line per changed object, in the order the
  // expected text fixes, with nothing else written.
  EXPECT_EQ(CompareAndWrite(run.Veltrane, opts, summary, err), ExitDifferent);
  // Column A's position is written again after the column changes.
  EXPECT_EQ(summary.str(),
            "column T.B created\n"
            "column T.OLD dropped\n"
            "table GONE dropped\n"
            "column T.A altered\n");
}

TEST(OrvalisCli, PipelineOptionsAreParsed) {
  TCliOptions opts;
  std::string error;
  // --summary takes an optional format, json here, while --safe and --explain are plain flags.
  ASSERT_TRUE(ParseCliArguments({"--summary=json", "--safe", "--explain", "m", "t"}, opts, error))
      << error;
  EXPECT_EQ(opts.Summary, TSummaryMode::Json);
  EXPECT_TRUE(opts.Safe && opts.Explain);
  TCliOptions text;
  // A bare --summary selects the text format.
  ASSERT_TRUE(ParseCliArguments({"--summary", "m", "t"}, text, error));
  EXPECT_EQ(text.Summary, TSummaryMode::Text);
  TCliOptions bad;
  // An unknown format is refused with the valid ones listed, and a value given to the flag --safe
  // is refused too.
  EXPECT_FALSE(ParseCliArguments({"--summary=xml", "m", "t"}, bad, error));
  EXPECT_NE(error.find("valid formats: text, json"), std::string::npos);
  EXPECT_FALSE(ParseCliArguments({"--safe=yes", "m", "t"}, bad, error));
}

TEST(OrvalisCli, CrlfOptionOnTheWholeRun) {
  TTempDir dir;
  const std::string m = dir.Write("m.sql", "");
  // --crlf applies to the whole run, not only inside CompareAndWrite: every line end of the header
  // becomes CR LF.
  const TRun r = RunTool({"--crlf", m, m});
  EXPECT_EQ(r.Status, ExitEqual) << r.Err;
  EXPECT_EQ(r.Out, "SET SQL DIALECT 3;\r\n\r\nSET AUTODDL ON;\r\n\r\n");
}

TEST(OrvalisCli, OutputFileIsWrittenWholeOrNotAtAll) {
  TTempDir dir;
  const std::string m = dir.Write("m.sql", "");
  const std::string outFile = (dir.Path / "update.sql").string();
  // With -o the script goes only to the file, and standard output stays empty.
  TRun r = RunTool({"-o", outFile, m, m});
  EXPECT_EQ(r.Status, ExitEqual) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(ReadFile(outFile), "SET SQL DIALECT 3;\n\nSET AUTODDL ON;\n\n");

  // The destination cannot be replaced (it is a directory): an error, and no
  // temporary file is left beside it.
  const fs::path blocked = dir.Path / "out";
  // The destination is an existing directory holding sub, so no file can replace it.
  fs::create_directories(blocked / "sub");
  r = RunTool({"--output=" + (blocked / "sub").string(), m, m});
  EXPECT_EQ(r.Status, ExitError);
  EXPECT_NE(r.Err.find("cannot write"), std::string::npos) << r.Err;
  // After the failed write, the directory beside the destination holds one entry, sub itself, so
  // no temporary file was left there.
  EXPECT_EQ(std::distance(fs::directory_iterator(blocked), fs::directory_iterator()), 1);

  // A directory that does not exist.
  r = RunTool({"-o", (dir.Path / "nowhere" / "update.sql").string(), m, m});
  // A missing parent directory is an error, and the tool does not create it.
  EXPECT_EQ(r.Status, ExitError);
  EXPECT_FALSE(fs::exists(dir.Path / "nowhere"));
}

TEST(OrvalisCli, OutputNeverReplacesAScript) {
  TTempDir dir;
  const std::string m = dir.Write("m.sql", "CREATE TABLE A (ID INTEGER);\n");
  const std::string t = dir.Write("t.sql", "");
  // link.sql points at the target script, so writing through it would overwrite t.sql.
  fs::create_symlink(dir.Path / "t.sql", dir.Path / "link.sql");
  // The same file under its own name, another spelling of it, or a link.
  const std::string names[] = {m, (dir.Path / "." / "t.sql").string(), (dir.Path / "link.sql").string()};
  for (const std::string& out : names) {
    SCOPED_TRACE(out);
    const TRun r = RunTool({"-o", out, m, t});
    EXPECT_EQ(r.Status, ExitError);
    EXPECT_NE(r.Err.find("script; the update script would replace it"), std::string::npos) << r.Err;
  }
  // Both scripts are unchanged after the three refused runs.
  EXPECT_EQ(ReadFile(m), "CREATE TABLE A (ID INTEGER);\n");
  EXPECT_EQ(ReadFile(t), "");

  // A link to another file is written through and stays a link.
  const std::string update = dir.Write("update.sql", "old");
  fs::create_symlink(update, dir.Path / "to-update.sql");
  // A link to a file that is not an input is accepted: the update is written into update.sql, and
  // the link itself stays in place.
  const TRun r = RunTool({"-o", (dir.Path / "to-update.sql").string(), m, t});
  EXPECT_EQ(r.Status, ExitDifferent) << r.Err;
  EXPECT_TRUE(fs::is_symlink(dir.Path / "to-update.sql"));
  EXPECT_NE(ReadFile(update).find("CREATE TABLE A"), std::string::npos);
}

TEST(OrvalisCli, SetAppliesToBothStructuresAndTheComparer) {
  TDBStructure master, target;
  TVeltrane v;
  std::string error;
  const std::vector<TObjs*> both{master.Objs, target.Objs};
  // Names and enumeration values are matched without regard to case, as the lower-case
  // st_firebird_30 and the spelling ib.updatefieldposition=FALSE show.
  ASSERT_TRUE(ApplyOptionSetting("IB.SQLServerVersion=st_firebird_30", both, &v, error)) << error;
  ASSERT_TRUE(ApplyOptionSetting("ib.updatefieldposition=FALSE", both, &v, error)) << error;
  ASSERT_TRUE(ApplyOptionSetting("IB.SQLDialect=1", both, &v, error)) << error;
  ASSERT_TRUE(ApplyOptionSetting("MSSQL.Collation=Latin1", both, &v, error)) << error;
  // Each setting lands in the option objects of both structures, and a compare option also reaches
  // the comparer, so master, target and Veltrane agree.
  for (TObjs* objs : both) {
    EXPECT_EQ(objs->IBServerOptions->SQLServerVersion, st_Firebird_30);
    EXPECT_EQ(objs->IBServerOptions->SQLDialect, 1);
    EXPECT_FALSE(objs->IBServerOptions->IBCompareOptions->UpdateFieldPosition);
    EXPECT_EQ(objs->MSSQLServerOptions->Collation, "Latin1");
  }
  EXPECT_FALSE(v.IBCompareOptions->UpdateFieldPosition);

  // Every version enumeration is offered with all its values.
  const std::pair<const char*, TServerType> versions[] = {
      {"IB", srvInterBase}, {"MSSQL", srvMSSQL},       {"MySQL", srvMySQL}, {"ASA", srvASA},
      {"Oracle", srvOracle}, {"PG", srvPostgreSQL}, {"DB2", srvDB2},     {"ASE", srvASE}};
  // For every server family, SQLServerVersion offers exactly as many values as
  // GetServerVersionCount reports.
  for (const auto& [prefix, type] : versions)
    EXPECT_EQ(PublishedOptionValues(std::string(prefix) + ".SQLServerVersion").size(),
              static_cast<size_t>(GetServerVersionCount(type)))
        << prefix;
}

// Every server and compare option field is reachable under the name its class
// uses, and each name lands on its own field (a value away from the default,
// checked in both containers and, for compare options, in the comparer).
TEST(OrvalisCli, SetReachesEveryOptionField) {
  using ObjsCheck = std::function<bool(TObjs&)>;
  using CmpCheck = std::function<bool(TVeltrane&)>;
  // Assignment is a NAME=VALUE text; InObjs checks the field in one structure; InComparer, null
  // for server options, checks the comparer's copy of a compare option.
  struct TCase {
    std::string Assignment;
    ObjsCheck InObjs;
    CmpCheck InComparer;  // compare options only
  };
  // Shorthands that reach the option objects nested in a TObjs, so each check reads one field.
  auto ib = [](TObjs& o) -> TIBServerOptions& { return *o.IBServerOptions; };
  auto ibc = [](TObjs& o) -> TIBCompareOptions& { return *o.IBServerOptions->IBCompareOptions; };
  auto ms = [](TObjs& o) -> TMSSQLServerOptions& { return *o.MSSQLServerOptions; };
  auto msc = [](TObjs& o) -> TMSSQLCompareOptions& {
    return *o.MSSQLServerOptions->MSSQLCompareOptions;
  };
  auto ase = [](TObjs& o) -> TASECompareOptions& { return *o.ASEServerOptions->ASECompareOptions; };
  // IB.DBCharSet is expected back upper-cased, while MSSQL.DBCharSet keeps the case it was given.
  const TCase cases[] = {
      {"IB.SQLServerVersion=st_InterBase_2020",
       [&](TObjs& o) { return ib(o).SQLServerVersion == st_InterBase_2020; }, nullptr},
      {"IB.SQLDialect=2", [&](TObjs& o) { return ib(o).SQLDialect == 2; }, nullptr},
      {"IB.DBCharSet=win1252", [&](TObjs& o) { return ib(o).DBCharSet == "WIN1252"; }, nullptr},
      {"IB.DbCharsetCompare=true", [&](TObjs& o) { return ibc(o).DbCharsetCompare; },
       [](TVeltrane& v) { return v.IBCompareOptions->DbCharsetCompare; }},
      {"IB.FldCharsetCompare=true", [&](TObjs& o) { return ibc(o).FldCharsetCompare; },
       [](TVeltrane& v) { return v.IBCompareOptions->FldCharsetCompare; }},
      {"IB.UpdateDescriptionMode=udComment",
       [&](TObjs& o) { return ibc(o).UpdateDescriptionMode == udComment; },
       [](TVeltrane& v) { return v.IBCompareOptions->UpdateDescriptionMode == udComment; }},
      {"IB.ModifySystemTables=true", [&](TObjs& o) { return ibc(o).ModifySystemTables; },
       [](TVeltrane& v) { return v.IBCompareOptions->ModifySystemTables; }},
      {"IB.GenerateCOMMIT=true", [&](TObjs& o) { return ibc(o).GenerateCOMMIT; },
       [](TVeltrane& v) { return v.IBCompareOptions->GenerateCOMMIT; }},
      {"IB.UseRECONNECT=false", [&](TObjs& o) { return !ibc(o).UseRECONNECT; },
       [](TVeltrane& v) { return !v.IBCompareOptions->UseRECONNECT; }},
      {"IB.AllowDataTypeConversion=true", [&](TObjs& o) { return ibc(o).AllowDataTypeConversion; },
       [](TVeltrane& v) { return v.IBCompareOptions->AllowDataTypeConversion; }},
      {"IB.UpdateFieldPosition=false", [&](TObjs& o) { return !ibc(o).UpdateFieldPosition; },
       [](TVeltrane& v) { return !v.IBCompareOptions->UpdateFieldPosition; }},
      {"IB.ExtractOnlyComparedObjects=false",
       [&](TObjs& o) { return !ibc(o).ExtractOnlyComparedObjects; },
       [](TVeltrane& v) { return !v.IBCompareOptions->ExtractOnlyComparedObjects; }},
      {"IB.IgnoreIBEObjects=false", [&](TObjs& o) { return !ibc(o).IgnoreIBEObjects; },
       [](TVeltrane& v) { return !v.IBCompareOptions->IgnoreIBEObjects; }},
      {"MSSQL.SQLServerVersion=st_MSSQL2019",
       [&](TObjs& o) { return ms(o).SQLServerVersion == st_MSSQL2019; }, nullptr},
      {"MSSQL.DBCharSet=cp1252", [&](TObjs& o) { return ms(o).DBCharSet == "cp1252"; }, nullptr},
      {"MSSQL.Collation=Latin1", [&](TObjs& o) { return ms(o).Collation == "Latin1"; }, nullptr},
      {"MSSQL.IgnoreFileGroup=true", [&](TObjs& o) { return msc(o).IgnoreFileGroup; },
       [](TVeltrane& v) { return v.MSSQLCompareOptions->IgnoreFileGroup; }},
      {"MSSQL.IgnoreSysName=false", [&](TObjs& o) { return !msc(o).IgnoreSysName; },
       [](TVeltrane& v) { return !v.MSSQLCompareOptions->IgnoreSysName; }},
      {"MSSQL.CaseSensitiveIdentifiers=true",
       [&](TObjs& o) { return msc(o).CaseSensitiveIdentifiers; },
       [](TVeltrane& v) { return v.MSSQLCompareOptions->CaseSensitiveIdentifiers; }},
      {"MSSQL.UpdateColumnPosition=true", [&](TObjs& o) { return msc(o).UpdateColumnPosition; },
       [](TVeltrane& v) { return v.MSSQLCompareOptions->UpdateColumnPosition; }},
      {"MySQL.SQLServerVersion=st_MariaDB_10x",
       [](TObjs& o) { return o.MySQLServerOptions->SQLServerVersion == st_MariaDB_10x; }, nullptr},
      {"MySQL.CharSet=latin1", [](TObjs& o) { return o.MySQLServerOptions->CharSet == "latin1"; },
       nullptr},
      {"MySQL.Names=utf8", [](TObjs& o) { return o.MySQLServerOptions->Names == "utf8"; }, nullptr},
      {"MySQL.CaseSensitiveIdentifiers=false",
       [](TObjs& o) { return !o.MySQLServerOptions->MySQLCompareOptions->CaseSensitiveIdentifiers; },
       [](TVeltrane& v) { return !v.MySQLCompareOptions->CaseSensitiveIdentifiers; }},
      {"ASA.SQLServerVersion=st_ASA5",
       [](TObjs& o) { return o.ASAServerOptions->SQLServerVersion == st_ASA5; }, nullptr},
      {"ASA.CaseSensitiveIdentifiers=true",
       [](TObjs& o) { return o.ASAServerOptions->ASACompareOptions->CaseSensitiveIdentifiers; },
       [](TVeltrane& v) { return v.ASACompareOptions->CaseSensitiveIdentifiers; }},
      {"Oracle.SQLServerVersion=st_Oracle_21x",
       [](TObjs& o) { return o.OracleServerOptions->SQLServerVersion == st_Oracle_21x; }, nullptr},
      {"PG.SQLServerVersion=st_PostgreSQL_14x",
       [](TObjs& o) { return o.PGSQLServerOptions->SQLServerVersion == st_PostgreSQL_14x; },
       nullptr},
      {"DB2.SQLServerVersion=st_DB2_11x",
       [](TObjs& o) { return o.DB2ServerOptions->SQLServerVersion == st_DB2_11x; }, nullptr},
      {"ASE.SQLServerVersion=st_ASE12",
       [](TObjs& o) { return o.ASEServerOptions->SQLServerVersion == st_ASE12; }, nullptr},
      {"ASE.IgnoreFileGroup=true", [&](TObjs& o) { return ase(o).IgnoreFileGroup; },
       [](TVeltrane& v) { return v.ASECompareOptions->IgnoreFileGroup; }},
      {"ASE.IgnoreSysName=false", [&](TObjs& o) { return !ase(o).IgnoreSysName; },
       [](TVeltrane& v) { return !v.ASECompareOptions->IgnoreSysName; }},
      {"ASE.CaseSensitiveIdentifiers=true", [&](TObjs& o) { return ase(o).CaseSensitiveIdentifiers; },
       [](TVeltrane& v) { return v.ASECompareOptions->CaseSensitiveIdentifiers; }},
      {"ASE.CompareDBOptions=false", [&](TObjs& o) { return !ase(o).CompareDBOptions; },
       [](TVeltrane& v) { return !v.ASECompareOptions->CompareDBOptions; }},
  };

  // Collects the NAME part of each assignment in table order. It is later compared with
  // PublishedOptionNames as a whole vector, so the table must also follow the published order.
  std::vector<std::string> tested;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Assignment);
    tested.push_back(c.Assignment.substr(0, c.Assignment.find('=')));
    // Each case gets fresh structures and a fresh comparer, so a field set by an earlier case
    // cannot make a later check pass.
    TDBStructure master, target;
    TVeltrane v;
    std::string error;
    ASSERT_TRUE(ApplyOptionSetting(c.Assignment, {master.Objs, target.Objs}, &v, error)) << error;
    EXPECT_TRUE(c.InObjs(*master.Objs));
    EXPECT_TRUE(c.InObjs(*target.Objs));
    if (c.InComparer) {
      EXPECT_TRUE(c.InComparer(v));
    }
  }
  // No published name is left out of the table above, and none is missing.
  EXPECT_EQ(PublishedOptionNames(), tested);
}

TEST(OrvalisCli, ExecutableReportsStatus) {
  TTempDir dir;
  const std::string m = dir.Write("m.sql", "");
  const std::string out = (dir.Path / "out.sql").string();
  // std::system returns a wait status; WIFEXITED and WEXITSTATUS recover the exit code, -1 stands
  // for a process that ended otherwise, and the tool's output is discarded.
  auto status = [](const std::string& cmd) {
    const int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  // The executable path is single-quoted so the shell keeps it as one word even with spaces; the
  // file paths are quoted the same way.
  const std::string tool = std::string("'") + ORVALIS_CLI_PATH + "'";
  EXPECT_EQ(status(tool + " --bogus"), ExitError);
  EXPECT_EQ(status(tool + " -o '" + out + "' '" + m + "' '" + m + "'"), ExitEqual);
  // The real process also writes the output file before exiting with ExitEqual.
  EXPECT_TRUE(fs::exists(out));
}
