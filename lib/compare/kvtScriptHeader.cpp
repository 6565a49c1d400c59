/*
 * Builds the opening of an update script and two InterBase/Firebird database-level updates,
 * appending each piece to the given exec in the order the server needs it.
 * WriteScriptHeaderStatements picks one helper by the target's server type. Each helper reads the
 * target's server and connection options, and some also compare the master's options. Every
 * optional setting is skipped when its text is empty. The charset and description updates write a
 * statement only when master and target differ.
 */
#include "compare/kvtScriptHeader.h"

#include <string>

#include "core/kvtClasses.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtTypes.h"
#include "kinds/kvtComp_Tbl.h"
#include "script/kvtSQL_Exec.h"

namespace {

// Empty text counts as blank, as does any byte at or below a space, control characters included;
// the unsigned cast keeps bytes above 127 counting as text.
bool IsBlank(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

void InterBaseHeader(TCustomSQLExec& exec, TObjs& target) {
  const TIBServerOptions& opts = *target.IBServerOptions;
  const std::string info = opts.GetDatabaseInfoText();
  if (!IsBlank(info)) exec.AddComment(info + "\r\n");
  // Tagged skSetNames with the charset name as its argument, and written before the dialect and
  // the connect.
  exec.AddStatement(opts.GetSetNamesText(), skSetNames, opts.DBCharSet.str());
  // Dialect 2 has no statement of its own; dialect 1 is the server's default.
  if (opts.SQLDialect == 2 || opts.SQLDialect == 3)
    exec.AddStatement(opts.GetDialectText(), skSqlDialect, std::to_string(opts.SQLDialect));
  // The connect follows the names and dialect settings so that the session opens with them.
  exec.AddStatement(opts.GetConnectText(*target.ConnectionOptions), skConnect);
  // Only a script written without COMMITs switches AUTODDL on.
  if (!opts.IBCompareOptions->GenerateCOMMIT) exec.AddStatement("SET AUTODDL ON", skSet);
}

// Only tables whose data is a TTblData are checked; the first system-versioned one ends the scan.
bool HasVersionedTable(const TObjs& objs) {
  for (const auto& e : objs.TblList)
    if (auto* t = e.Obj->As<TTblData>(); t && t->MySQLOptions->SystemVersioned) return true;
  return false;
}

// Order is character set, then names, then USE; each is left out when its option is empty.
void MySQLHeader(TCustomSQLExec& exec, TObjs& master, TObjs& target) {
  const TMySQLServerOptions& opts = *target.MySQLServerOptions;
  const std::string& db = target.ConnectionOptions->DatabaseName;
  if (!opts.CharSet.empty()) exec.AddStatement("SET CHARACTER SET " + opts.CharSet, skCharSet);
  if (!opts.Names.empty()) exec.AddStatement("SET NAMES " + opts.Names, skSetNames);
  if (!db.empty()) exec.AddStatement("USE " + db, skConnect);
  // MariaDB refuses to ALTER a system-versioned table unless told to keep its
  // history rows as they are.
  if (HasVersionedTable(master) || HasVersionedTable(target))
    exec.AddStatement("SET @@system_versioning_alter_history = KEEP", skSet);
}

void MSSQLHeader(TCustomSQLExec& exec, TObjs& master, TObjs& target) {
  const TMSSQLServerOptions& opts = *target.MSSQLServerOptions;
  const std::string& db = target.ConnectionOptions->DatabaseName;
  if (!opts.DBCharSet.empty()) exec.AddComment("-- Default character set: " + opts.DBCharSet + "\r\n");
  if (!opts.Collation.empty()) exec.AddComment("-- Default collation: " + opts.Collation + "\r\n");
  if (!db.empty()) exec.AddStatement("USE " + db, skConnect);
  // Only master on and target off writes the statement; a target that has recursive triggers while
  // the master lacks them gets nothing.
  if (master.MSSQLServerOptions->MSSQLDatabaseOptions->RecursiveTriggers &&
      !opts.MSSQLDatabaseOptions->RecursiveTriggers) {
    // The name is quoted the way the target writes every identifier.
    TDbObj quoter(&target);
    exec.AddStatement("ALTER DATABASE " + quoter.QuoteName(db) + " SET RECURSIVE_TRIGGERS ON",
                      skStatement, db, dboDatabase, saAlter);
  }
}

void ASEHeader(TCustomSQLExec& exec, TObjs& master, TObjs& target, bool compareDBOptions) {
  const TASEDatabaseOptions& opts = *target.ASEServerOptions->ASEDatabaseOptions;
  const std::string& db = target.ConnectionOptions->DatabaseName;
  if (!opts.DeviceText.empty()) exec.AddComment("-- " + opts.DeviceText);
  if (!db.empty()) exec.AddComment("-- Database: " + db);
  if (!opts.SizeText.empty()) exec.AddComment("-- Size    : " + opts.SizeText);
  if (!opts.OwnerText.empty()) exec.AddComment("-- Owner   : " + opts.OwnerText);
  if (!opts.CreatedText.empty()) exec.AddComment("-- Created : " + opts.CreatedText);
  if (!opts.OptionsText.empty()) exec.AddComment("-- Options : " + opts.OptionsText);
  if (!opts.DeviceText.empty()) exec.AddComment("\r\n");
  if (!db.empty()) exec.AddStatement("use " + db, skConnect);

  // The option comparison needs both the compare option and a database name, since sp_dboption
  // names the database.
  if (!compareDBOptions || db.empty()) return;
  const TASEDatabaseOptions& masterOpts = *master.ASEServerOptions->ASEDatabaseOptions;
  // One sp_dboption per differing bit: with bit 3 on in the master and off in the target, the call
  // ends in ", True"; matching bits write nothing.
  for (int bit = 0; bit < ASEDBOptionCount; ++bit) {
    const bool on = masterOpts.HasDBOption(bit);
    if (on == opts.HasDBOption(bit)) continue;
    exec.AddStatement("exec master.dbo.sp_dboption " + db + ", " +
                          QuoteLiteral(GetASEDBOptionName(bit), srvASE) + ", " +
                          (on ? "True" : "False"),
                      skStatement, db, dboDatabase, saAlter);
  }
  // A single checkpoint follows when the option sets differ.
  if (masterOpts.DBOptions != opts.DBOptions)
    exec.AddStatement("checkpoint", skStatement, db, dboDatabase);
}

void OracleHeader(TCustomSQLExec& exec, TObjs& target) {
  const TConnectionOptions& conn = *target.ConnectionOptions;
  // The password is masked and the line is only a comment, so the script never connects by itself.
  if (!conn.UserName.empty())
    exec.AddComment("-- CONNECT " + conn.UserName + "/*****" + "@" + conn.DatabaseName + ";");
  // A database name equal to the host name, including both empty, names no schema to switch to.
  if (!conn.DatabaseName.empty() && conn.DatabaseName != conn.HostName)
    exec.AddStatement("ALTER SESSION SET CURRENT_SCHEMA = " + conn.DatabaseName, skSet);
}

}  // namespace

void WriteScriptHeaderStatements(TCustomSQLExec& exec, TObjs& master, TObjs& target,
                                 bool compareASEDBOptions) {
  switch (target.ServerType) {
    case srvInterBase:
      InterBaseHeader(exec, target);
      break;
    case srvMySQL:
      MySQLHeader(exec, master, target);
      break;
    case srvOracle:
      OracleHeader(exec, target);
      break;
    case srvMSSQL:
      MSSQLHeader(exec, master, target);
      break;
    case srvASE:
      ASEHeader(exec, master, target, compareASEDBOptions);
      break;
    default:  // SQL Anywhere, PostgreSQL, DB2: no header
      break;
  }
}

void WriteDatabaseCharsetUpdate(TCustomSQLExec& exec, TObjs& master, TObjs& target) {
  const TIBServerOptions& targetOpts = *target.IBServerOptions;
  std::string charset = master.IBServerOptions->DBCharSet.str();
  // Equal names, including both empty, mean no statements at all.
  if (charset == targetOpts.DBCharSet.str()) return;

  const TIBSQLServerVersionType version = targetOpts.SQLServerVersion;
  // Firebird 3.0 brought ALTER DATABASE SET DEFAULT CHARACTER SET and made the
  // system tables read-only; before it (and on InterBase) the system table is
  // updated directly.
  const bool alterDatabase = version == st_Firebird_30 || version == st_Firebird_40;
  // An empty master charset is written as NONE on Firebird 3.0/4.0 and as Null in the system table
  // otherwise.
  if (!charset.empty()) {
    if (alterDatabase) {
      exec.AddStatement("ALTER DATABASE SET DEFAULT CHARACTER SET " + charset, skStatement);
      exec.AddComment("/* Database charset: " + charset + " */\r\n");
    } else {
      exec.AddStatement(
          "UPDATE RDB$DATABASE SET RDB$CHARACTER_SET_NAME = " + QuoteLiteral(charset, srvInterBase),
          skStatement);
    }
  } else {
    if (alterDatabase) {
      exec.AddStatement("ALTER DATABASE SET DEFAULT CHARACTER SET NONE", skStatement);
      exec.AddComment("/* Database charset: <none> */\r\n");
    } else {
      exec.AddStatement("UPDATE RDB$DATABASE SET RDB$CHARACTER_SET_NAME = Null", skStatement);
    }
    // The empty case is renamed so that the SET NAMES below gets a real charset name.
    charset = "NONE";
  }
  // Both branches end with SET NAMES and then a reconnect, in that order.
  exec.AddStatement("SET NAMES " + charset, skCharSet);
  exec.AddReconnect();
}

void WriteDatabaseDescriptionUpdate(TCustomSQLExec& exec, TObjs& master, TObjs& target) {
  if (target.ServerType != srvInterBase) return;
  const std::string& text = master.DatabaseDescription;
  if (text == target.DatabaseDescription) return;
  const std::string value = QuoteLiteral(text, srvInterBase);
  std::string sql;
  // The target's options choose the form; udDescribe writes nothing.
  switch (IBDescriptionMode(target.IBServerOptions.get())) {
    case udComment:
      sql = "COMMENT ON DATABASE IS\r\n" + value;
      break;
    case udSysTables:
      sql = "UPDATE RDB$DATABASE SET RDB$DESCRIPTION = \r\n" + value;
      break;
    case udDescribe:
      return;  // DESCRIBE has no form for the database itself
  }
  TStatement* st = exec.AddStatement(sql, skDescription, std::string(), dboUnknown, saDescription);
  // AddStatement may return null, and then no description is attached.
  if (st) st->Description = text;
}
