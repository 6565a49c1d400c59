// The MySQL/MariaDB parser: column types and attributes, keys and the names
// the server gives them, scripts as users and as mariadb-dump write them,
// statements passed over, DROP, the corpus, and bad input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtMySQLScriptExtract.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"
#include "parse/kvtMySQLParser.h"
#include "parse/kvtScanTrace.h"

namespace fs = std::filesystem;

namespace {

class MyParse : public testing::Test {
 protected:
  std::unique_ptr<TObjs> Objs;
  std::unique_ptr<TMySQLParser> P;

  TMySQLParser& Parse(const std::string& text, bool caseSensitive = true,
                      TMySQLServerVersionType version = st_MariaDB_10x) {
    P.reset();
    Objs = std::make_unique<TObjs>();
    Objs->SetServerType(srvMySQL);
    Objs->MySQLServerOptions->SQLServerVersion = version;
    Objs->MySQLServerOptions->MySQLCompareOptions->CaseSensitiveIdentifiers = caseSensitive;
    P = std::make_unique<TMySQLParser>(nullptr, Objs.get());
    P->OnErrorMessage = [](void*, const std::string&) {};
    P->ScriptName = "s.sql";
    P->SetSource(text);
    P->ParseStatements();
    return *P;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> r;
    for (const auto& m : P->Messages->Items)
      if (m->Kind == mkError) r.push_back(m->Text);
    return r;
  }
  TTblData* Table(const std::string& name) const { return Objs->FindTable(name); }
  std::string Column(const std::string& table, const std::string& column) const {
    TTblData* t = Table(table);
    TFldData* f = t ? t->FindField(column) : nullptr;
    return f ? f->GetCreateSQL() : "<missing>";
  }
  // The keys of every index and constraint of the container, in list order.
  std::vector<std::string> Keys(TObjListId id) const {
    std::vector<std::string> r;
    for (const auto& e : Objs->List(id)) r.push_back(e.Key);
    return r;
  }
};

// The scanner reads plain words and punctuation on a short path of its own;
// every token must come out as the dialect's full scanner gives it, in
// either case rule.
class TScanMySQLParser : public TMySQLParser {
 public:
  using TMySQLParser::TMySQLParser;
  void UseFullScannerOnly() { SetPlainTokenStarts("", ""); }
  bool Quoted() const { return IdentQuoted; }
};

std::vector<std::string> ScanAll(TScanMySQLParser& p, const std::string& text, const std::string& term) {
  return ScanTrace(p, text, term, [](TScanMySQLParser& q) { return std::string(q.Quoted() ? "quoted" : ""); });
}

TEST(MyScanner, ShortPathReadsAsTheFullScanner) {
  std::vector<std::string> texts = {
      "SELECT a--b, c -- note\n`Quoted Name`, @v, @@x, _utf8mb4'x', x'41', b'01', N'n', @a := 1, a||b,"
      " a&&b, !c, ~d, {d '2020-01-01'} # hash\r\nFROM t $$ // /*!50001 x */ (a+b)*c/d; Xy ZZ_1$a",
      "a<=>b a<=b a>=b a<>b a=b a==b a< =b t.a `t`.`c` .5 a.5 1..2 3. . <-1 >.5 =. <\n>",
      "SELECT `a`, `b`, 'c', 1, 2.5 FROM `t` WHERE `x` = 'y';\n`Mixed Case` `a``b` @`v` @'w' 'it\\'s' \"q\" 12 0x1F 1e5 1abc 9.5e-3 `x\ny` `unterminated",
  };
  for (const char* file : {"sakila-schema.sql", "employees-objects.sql"})
    texts.push_back(ReadFileBytes(fs::path(ORVALIS_TEST_DATA) / "corpus" / "mysql" / file));
  for (const bool caseSensitive : {false, true}) {
    for (const char* term : {";", "$$", "//", "<>", "."}) {
      for (const std::string& text : texts) {
        TObjs objs;
        objs.SetServerType(srvMySQL);
        objs.MySQLServerOptions->MySQLCompareOptions->CaseSensitiveIdentifiers = caseSensitive;
        TScanMySQLParser fast(nullptr, &objs);
        TScanMySQLParser full(nullptr, &objs);
        full.UseFullScannerOnly();
        const auto expected = ScanAll(full, text, term);
        EXPECT_GT(expected.size(), 20u);
        EXPECT_EQ(ScanAll(fast, text, term), expected) << "terminator " << term;
      }
    }
  }
}

// Each column definition reads into the definition the server would show.
TEST_F(MyParse, ColumnDefinitions) {
  struct Case {
    const char* Definition;
    const char* Expected;
  };
  const Case cases[] = {
      {"id INT(11) NOT NULL AUTO_INCREMENT", "`id` INTEGER(11) NOT NULL AUTO_INCREMENT"},
      {"id INT", "`id` INTEGER(11)"},
      {"id INT UNSIGNED", "`id` INTEGER(10) UNSIGNED"},
      {"z SMALLINT ZEROFILL", "`z` SMALLINT(5) UNSIGNED ZEROFILL"},
      {"b BOOLEAN", "`b` TINYINT(1)"},
      {"b BOOL DEFAULT TRUE", "`b` TINYINT(1) DEFAULT 1"},
      {"big BIGINT DEFAULT '-5'", "`big` BIGINT(20) DEFAULT -5"},
      {"v VARCHAR(64)", "`v` VARCHAR(64)"},
      {"v VARCHAR(64) CHARACTER SET latin1 COLLATE latin1_bin",
       "`v` VARCHAR(64) CHARACTER SET latin1 COLLATE latin1_bin"},
      // A character set's default collation is what it brings anyway.
      {"v VARCHAR(5) CHARACTER SET ascii COLLATE ascii_general_ci", "`v` VARCHAR(5) CHARACTER SET ascii"},
      {"v VARCHAR(5) COLLATE latin1_swedish_ci", "`v` VARCHAR(5) CHARACTER SET latin1"},
      {"v VARCHAR(5) CHARACTER SET latin1 COLLATE latin1_general_ci",
       "`v` VARCHAR(5) CHARACTER SET latin1 COLLATE latin1_general_ci"},
      {"c CHAR", "`c` CHAR(1)"},
      // BINARY is the binary collation of the column's set, else of the table's.
      {"v VARCHAR(5) BINARY", "`v` VARCHAR(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
      {"v VARCHAR(5) CHARACTER SET latin1 BINARY", "`v` VARCHAR(5) CHARACTER SET latin1 COLLATE latin1_bin"},
      {"t TINYTEXT BINARY", "`t` TINYTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
      {"e ENUM('a') BINARY", "`e` ENUM('a') CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
      {"d DECIMAL(10,2) DEFAULT 0", "`d` DECIMAL(10,2) DEFAULT 0.00"},
      // A number with more fraction digits than the type keeps is rounded half away from zero,
      // and a number in parentheses is a literal default.
      {"i INT DEFAULT 1.5", "`i` INTEGER(11) DEFAULT 2"},
      {"i INT DEFAULT '-2.5'", "`i` INTEGER(11) DEFAULT -3"},
      {"i TINYINT DEFAULT -0.4", "`i` TINYINT(4) DEFAULT 0"},
      {"d DECIMAL(4,2) DEFAULT 9.999", "`d` DECIMAL(4,2) DEFAULT 10.00"},
      {"d DECIMAL(5,1) DEFAULT (-(-1.25))", "`d` DECIMAL(5,1) DEFAULT 1.3"},
      {"i INT DEFAULT (- -0.0)", "`i` INTEGER(11) DEFAULT 0"},
      {"d NUMERIC", "`d` DECIMAL(10)"},
      {"f DOUBLE PRECISION", "`f` DOUBLE"},
      {"ts TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP",
       "`ts` TIMESTAMP NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp()"},
      {"ts TIMESTAMP(3) NULL DEFAULT NOW(3)", "`ts` TIMESTAMP(3) DEFAULT current_timestamp(3)"},
      {"ts DATETIME ON UPDATE CURRENT_TIMESTAMP",
       "`ts` DATETIME DEFAULT NULL ON UPDATE current_timestamp()"},
      {"n INT DEFAULT NULL", "`n` INTEGER(11)"},
      {"s VARCHAR(5) DEFAULT 7", "`s` VARCHAR(5) DEFAULT '7'"},
      {"s VARCHAR(5) DEFAULT _utf8mb4'it''s'", "`s` VARCHAR(5) DEFAULT 'it\\'s'"},
      {"e ENUM('a','b') NOT NULL DEFAULT 'a'", "`e` ENUM('a', 'b') NOT NULL DEFAULT 'a'"},
      {"s SET('x', 'y')", "`s` SET('x', 'y')"},
      {"bt BIT(3) DEFAULT b'101'", "`bt` BIT(3) DEFAULT b'101'"},
      {"y YEAR", "`y` YEAR(4)"},
      {"t TEXT", "`t` TEXT"},
      {"t LONGBLOB", "`t` LONGBLOB"},
      {"g INT AS (a*2) STORED", "`g` INTEGER(11) GENERATED ALWAYS AS (`a` * 2) STORED"},
      {"g INT GENERATED ALWAYS AS (a + 1) VIRTUAL",
       "`g` INTEGER(11) GENERATED ALWAYS AS (`a` + 1) VIRTUAL"},
      {"i INT INVISIBLE", "`i` INTEGER(11) INVISIBLE"},
      {"c INT CHECK (c > 0)", "`c` INTEGER(11) CHECK (`c` > 0)"},
      {"j JSON", "`j` LONGTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin CHECK (json_valid(`j`))"},
      {"p POINT NOT NULL", "`p` Point NOT NULL"},
      {"`order` INT UNSIGNED DEFAULT '3' COMMENT 'n'", "`order` INTEGER(10) UNSIGNED DEFAULT 3 COMMENT 'n'"},
      {"`date` DATE DEFAULT '2020-01-01'", "`date` DATE DEFAULT '2020-01-01'"},
      {"l LONG", "`l` MEDIUMTEXT"},
      {"f FLOAT8", "`f` DOUBLE"},
      {"u UUID", "`u` uuid"},
      {"n NCHAR(5)", "`n` CHAR(5) CHARACTER SET utf8mb3"},
      {"c VARCHAR(9) COMPRESSED=zlib NOT NULL", "`c` VARCHAR(9) COMPRESSED NOT NULL"},
      // Literal defaults in the server's spelling for the column's type.
      {"g DOUBLE DEFAULT 1e3", "`g` DOUBLE DEFAULT 1000"},
      {"g DOUBLE DEFAULT '2e2'", "`g` DOUBLE DEFAULT 200"},
      {"g DOUBLE DEFAULT 1.5e15", "`g` DOUBLE DEFAULT 1.5e15"},
      {"g DOUBLE DEFAULT 1.5e-7", "`g` DOUBLE DEFAULT 0.00000015"},
      {"g DOUBLE DEFAULT 1e-16", "`g` DOUBLE DEFAULT 1e-16"},
      {"g DOUBLE DEFAULT 3.14159265358979323", "`g` DOUBLE DEFAULT 3.141592653589793"},
      {"g FLOAT DEFAULT 3.14159265", "`g` FLOAT DEFAULT 3.14159"},
      {"g DOUBLE DEFAULT -2.50", "`g` DOUBLE DEFAULT -2.5"},
      {"d DECIMAL(5,2) DEFAULT 1e2", "`d` DECIMAL(5,2) DEFAULT 100.00"},
      {"i INT DEFAULT 1e2", "`i` INTEGER(11) DEFAULT 100"},
      {"b BIT(4) DEFAULT 5", "`b` BIT(4) DEFAULT b'101'"},
      {"b BIT(8) DEFAULT b'0101'", "`b` BIT(8) DEFAULT b'101'"},
      {"b BIT(8) DEFAULT x'0F'", "`b` BIT(8) DEFAULT b'1111'"},
      {"b BIT(8) DEFAULT 0", "`b` BIT(8) DEFAULT b'0'"},
      {"t TIMESTAMP NULL DEFAULT '2020-01-01 10:00:00.5'", "`t` TIMESTAMP DEFAULT '2020-01-01 10:00:00'"},
      {"t DATETIME(2) DEFAULT '2020-01-01 10:00:00.5'", "`t` DATETIME(2) DEFAULT '2020-01-01 10:00:00.50'"},
      {"t DATETIME DEFAULT '2020-1-2 3:4'", "`t` DATETIME DEFAULT '2020-01-02 03:04:00'"},
      {"t DATETIME DEFAULT '2020-01-02'", "`t` DATETIME DEFAULT '2020-01-02 00:00:00'"},
      {"d DATE DEFAULT '2020-1-2'", "`d` DATE DEFAULT '2020-01-02'"},
      {"d DATE DEFAULT '2020/01/02'", "`d` DATE DEFAULT '2020-01-02'"},
      {"d DATE DEFAULT 20200102", "`d` DATE DEFAULT '2020-01-02'"},
      {"d DATE DEFAULT '0000-00-00'", "`d` DATE DEFAULT '0000-00-00'"},
      {"t TIME(3) DEFAULT '10:00'", "`t` TIME(3) DEFAULT '10:00:00.000'"},
      {"t TIME DEFAULT '-1:00:00'", "`t` TIME DEFAULT '-01:00:00'"},
      {"y YEAR DEFAULT 99", "`y` YEAR(4) DEFAULT 1999"},
      // An expression default keeps its parentheses unless it is one term.
      {"d DATE DEFAULT (CURRENT_DATE + INTERVAL 1 DAY)", "`d` DATE DEFAULT (curdate() + interval 1 day)"},
      {"n INT DEFAULT (a * 2)", "`n` INTEGER(11) DEFAULT (`a` * 2)"},
      {"n INT DEFAULT (a)", "`n` INTEGER(11) DEFAULT `a`"},
      {"n INT DEFAULT (-5)", "`n` INTEGER(11) DEFAULT -5"},
      {"s CHAR(36) DEFAULT (UUID())", "`s` CHAR(36) DEFAULT uuid()"},
      // NEXT VALUE FOR, parenthesized or inside an expression, is nextval().
      {"n INT DEFAULT (NEXT VALUE FOR s)", "`n` INTEGER(11) DEFAULT nextval(`s`)"},
      {"n INT DEFAULT (previous value for `s` + 1)", "`n` INTEGER(11) DEFAULT (lastval(`s`) + 1)"},
      // A character type in the binary set is the binary type of that size.
      {"s VARCHAR(5) CHARACTER SET binary", "`s` VARBINARY(5)"},
      {"s CHAR(2) COLLATE binary", "`s` BINARY(2)"},
      {"s TEXT CHARSET binary", "`s` BLOB"},
      // BINARY(n) fills its default up to n bytes; a hex literal is its bytes.
      {"s BINARY(4) NOT NULL DEFAULT 'x'", "`s` BINARY(4) NOT NULL DEFAULT 'x\\0\\0\\0'"},
      {"s BINARY(3) DEFAULT x'41'", "`s` BINARY(3) DEFAULT 'A\\0\\0'"},
      {"s BINARY(2) DEFAULT 5", "`s` BINARY(2) DEFAULT '5\\0'"},
      {"s BINARY(2) DEFAULT ''", "`s` BINARY(2) DEFAULT '\\0\\0'"},
      {"s BINARY(2) DEFAULT 'ab'", "`s` BINARY(2) DEFAULT 'ab'"},
      {"s VARBINARY(4) DEFAULT x'4142'", "`s` VARBINARY(4) DEFAULT 'AB'"},
      {"s VARBINARY(4) DEFAULT b'1000010'", "`s` VARBINARY(4) DEFAULT 'B'"},
      {"y YEAR DEFAULT '05'", "`y` YEAR(4) DEFAULT 2005"},
      {"y YEAR DEFAULT '1999'", "`y` YEAR(4) DEFAULT 1999"},
      {"y YEAR DEFAULT 0", "`y` YEAR(4) DEFAULT 0000"},
      // TEXT(n) holds n characters: four bytes each in utf8mb4, the default.
      {"t TEXT(63)", "`t` TINYTEXT"},
      {"t TEXT(64)", "`t` TEXT"},
      {"t TEXT(100) CHARACTER SET latin1", "`t` TINYTEXT CHARACTER SET latin1"},
      {"t TEXT(21846) CHARACTER SET utf8mb3", "`t` MEDIUMTEXT CHARACTER SET utf8mb3"},
      {"b BLOB(300)", "`b` BLOB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Definition);
    Parse(std::string("CREATE TABLE t (a INT, ") + c.Definition + ");");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    TTblData* t = Table("t");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Fields.Count(), 2);
    EXPECT_EQ(t->Fields[1]->GetCreateSQL(), c.Expected);
  }
}

// A column of its table's character set keeps it when its collation is not
// the table's: a set named alone brings its own default collation. BINARY
// without a set is the binary collation of the table's set, named after the
// column; CONVERT TO gives every column with a set the table's.
TEST_F(MyParse, ColumnCharsetAgainstTheTableDefault) {
  Parse(
      "CREATE TABLE t (a VARCHAR(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci,\n"
      "  b VARCHAR(5) COLLATE utf8mb4_unicode_ci, c VARCHAR(5) CHARACTER SET utf8mb4)\n"
      "  DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n"
      "CREATE TABLE u (a VARCHAR(5) BINARY, b TEXT BINARY) DEFAULT CHARSET=utf8;\n"
      "CREATE TABLE v (a TEXT CHARACTER SET utf8mb4, b SET('x') CHARACTER SET utf8mb4)\n"
      "  DEFAULT CHARSET=utf8mb4;\n"
      "ALTER TABLE v CONVERT TO CHARACTER SET latin1;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  TTblData* t = Table("t");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Fields[0]->GetCreateSQL(), "`a` VARCHAR(5) CHARACTER SET utf8mb4");
  EXPECT_EQ(t->Fields[1]->GetCreateSQL(), "`b` VARCHAR(5)");
  EXPECT_EQ(t->Fields[2]->GetCreateSQL(), "`c` VARCHAR(5) CHARACTER SET utf8mb4");
  EXPECT_EQ(Column("u", "a"), "`a` VARCHAR(5) CHARACTER SET utf8mb3 COLLATE utf8mb3_bin");
  EXPECT_EQ(Column("u", "b"), "`b` TEXT CHARACTER SET utf8mb3 COLLATE utf8mb3_bin");
  EXPECT_EQ(Column("v", "a"), "`a` TEXT");
  EXPECT_EQ(Column("v", "b"), "`b` SET('x')");
  // TEXT(n) counts characters of the table's set, named after the columns.
  Parse("CREATE TABLE w (a TEXT(100), b TEXT(100) CHARACTER SET utf8mb4) DEFAULT CHARSET=latin1;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Column("w", "a"), "`a` TINYTEXT");
  EXPECT_EQ(Column("w", "b"), "`b` TEXT CHARACTER SET utf8mb4");
}

// Keys: unnamed ones get the server's names, a foreign key gets the index it
// needs, a column PRIMARY KEY is the table's key.
TEST_F(MyParse, KeysAndTheirNames) {
  Parse(
      "CREATE TABLE c (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, email VARCHAR(80) UNIQUE,\n"
      "  name VARCHAR(60), KEY (name), UNIQUE (name, email), INDEX ix2 (name(10) DESC) USING BTREE,\n"
      "  FULLTEXT (email), CHECK (id < 100), CONSTRAINT chk2 CHECK (name <> 'b'));\n"
      "CREATE TABLE o (id INT PRIMARY KEY, cid INT, cid2 INT, KEY k (cid2),\n"
      "  FOREIGN KEY (cid) REFERENCES c (id) ON DELETE CASCADE ON UPDATE SET NULL,\n"
      "  CONSTRAINT fkn FOREIGN KEY (cid2) REFERENCES c ON DELETE NO ACTION ON UPDATE RESTRICT);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Keys(olIdx), (std::vector<std::string>{"c.email", "c.email_2", "c.ix2", "c.name",
                                                    "c.name_2", "o.cid", "o.k"}));
  TIdxData* ix2 = Objs->FindIndex("c.ix2");
  ASSERT_TRUE(ix2);
  EXPECT_EQ(ix2->MySQLOptions->Method, "BTREE");
  EXPECT_EQ(ix2->Fields[0]->Length, 10);
  EXPECT_EQ(ix2->Fields[0]->SortOrder, 2);
  EXPECT_TRUE(Objs->FindIndex("c.email_2")->Fulltext);
  EXPECT_TRUE(Objs->FindIndex("c.name_2")->Unique);

  TCtrData* fk = Objs->FindConstraint("o.o_ibfk_1");
  ASSERT_TRUE(fk);
  EXPECT_EQ(fk->OnDelete, raCascade);
  EXPECT_EQ(fk->OnUpdate, raSetNull);
  TCtrData* fkn = Objs->FindConstraint("o.fkn");
  ASSERT_TRUE(fkn);
  ASSERT_EQ(fkn->RefFields.Count(), 1);  // the primary key of c
  EXPECT_EQ(fkn->RefFields.Names(0), "id");
  // The server keeps an explicit NO ACTION and writes it; RESTRICT is what a
  // key does without the clause, and it writes neither.
  EXPECT_EQ(fkn->OnDelete, raNoAction);
  EXPECT_EQ(fkn->OnUpdate, raNone);
  EXPECT_NE(fkn->GetCreateSQL().find("REFERENCES `c` (`id`) ON DELETE NO ACTION"), std::string::npos)
      << fkn->GetCreateSQL();
  EXPECT_EQ(Objs->FindConstraint("c.CONSTRAINT_1")->Body, "(`id` < 100)");
  EXPECT_EQ(Objs->FindConstraint("c.chk2")->Body, "(`name` <> 'b')");
  EXPECT_FALSE(Table("c")->FindField("id")->Nullable);
}

// An index's COMMENT and IGNORED are part of its definition, in the table's
// key list and in CREATE INDEX alike; ALTER INDEX changes IGNORED.
TEST_F(MyParse, IndexCommentAndIgnored) {
  Parse("CREATE TABLE t (a INT, b INT, c INT, KEY k (a) COMMENT 'it''s', KEY k2 (b) IGNORED,\n"
        "  KEY k3 (c) USING BTREE COMMENT 'y' NOT IGNORED);\n"
        "CREATE INDEX k4 ON t (c) COMMENT 'z' IGNORED;\n"
        "ALTER TABLE t ALTER INDEX k2 NOT IGNORED, ALTER INDEX k3 IGNORED;\n"
        "ALTER TABLE t RENAME INDEX k4 TO k5;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Objs->FindIndex("t.k")->GetCreateSQL(), "CREATE INDEX `k` ON `t`(`a`) COMMENT 'it\\'s'");
  EXPECT_EQ(Objs->FindIndex("t.k2")->GetCreateSQL(), "CREATE INDEX `k2` ON `t`(`b`)");
  EXPECT_EQ(Objs->FindIndex("t.k3")->GetCreateSQL(), "CREATE INDEX `k3` USING BTREE ON `t`(`c`) COMMENT 'y' IGNORED");
  ASSERT_TRUE(Objs->FindIndex("t.k5"));
  EXPECT_EQ(Objs->FindIndex("t.k5")->GetCreateSQL(), "CREATE INDEX `k5` ON `t`(`c`) COMMENT 'z' IGNORED");
  const std::string table = Table("t")->GetCreateSQL();
  EXPECT_NE(table.find("KEY `k` (`a`) COMMENT 'it\\'s',"), std::string::npos) << table;
  EXPECT_NE(table.find("KEY `k3` USING BTREE (`c`) COMMENT 'y' IGNORED,"), std::string::npos) << table;
}

// What a user writes and what mariadb-dump writes for it read alike.
// A versioned comment is read when the script's server runs it: MySQL
// those up to its version; MariaDB its own "/*M!" ones and MySQL's before
// 5.7, never those of MySQL 5.7 and later.
TEST_F(MyParse, VersionedCommentsAsTheServerRunsThem) {
  const std::string script =
      "CREATE TABLE t (a INT /*!40101 NOT NULL */, b INT /*!50700 NOT NULL */, c INT /*!80016 NOT NULL */,"
      " d INT /*M!100300 NOT NULL */, e INT /*!100100 NOT NULL */, f INT /*M!999999 NOT NULL */);";
  struct TCase {
    TMySQLServerVersionType Version;
    const char* NotNull;  // columns read as NOT NULL
  };
  for (const TCase& c : {TCase{st_MariaDB_10x, "ade"}, TCase{st_MySQL_8x, "abc"}, TCase{st_MySQL_5x, "ab"}}) {
    Parse(script, true, c.Version);
    std::string notNull;
    for (const char* col : {"a", "b", "c", "d", "e", "f"})
      if (Column("t", col).find("NOT NULL") != std::string::npos) notNull += col;
    EXPECT_EQ(notNull, c.NotNull) << c.Version;
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(MyParse, ScriptAndItsDumpReadAlike) {
  const std::string user =
      "CREATE TABLE customer (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, email VARCHAR(80) UNIQUE,\n"
      "  name VARCHAR(60) NOT NULL DEFAULT 'x', d DECIMAL(10,2) CHECK (d >= 0), KEY (name))\n"
      "  ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n"
      "CREATE TABLE orders (id INT PRIMARY KEY, cid INT,\n"
      "  FOREIGN KEY (cid) REFERENCES customer(id) ON DELETE CASCADE);\n"
      "DELIMITER $$\n"
      "CREATE TRIGGER t1 BEFORE INSERT ON orders FOR EACH ROW SET NEW.cid = NEW.cid$$\n"
      "DELIMITER ;\n";
  const std::string dump =
      "/*M!999999\\- enable the sandbox mode */ \n"
      "/*!40101 SET NAMES utf8mb4 */;\n"
      "DROP TABLE IF EXISTS `customer`;\n"
      "CREATE TABLE `customer` (\n"
      "  `id` int(11) NOT NULL AUTO_INCREMENT,\n"
      "  `email` varchar(80) DEFAULT NULL,\n"
      "  `name` varchar(60) NOT NULL DEFAULT 'x',\n"
      "  `d` decimal(10,2) DEFAULT NULL CHECK (`d` >= 0),\n"
      "  PRIMARY KEY (`id`),\n"
      "  UNIQUE KEY `email` (`email`),\n"
      "  KEY `name` (`name`)\n"
      ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n"
      "DROP TABLE IF EXISTS `orders`;\n"
      "CREATE TABLE `orders` (\n"
      "  `id` int(11) NOT NULL,\n"
      "  `cid` int(11) DEFAULT NULL,\n"
      "  PRIMARY KEY (`id`),\n"
      "  KEY `cid` (`cid`),\n"
      "  CONSTRAINT `orders_ibfk_1` FOREIGN KEY (`cid`) REFERENCES `customer` (`id`) ON DELETE CASCADE\n"
      ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n"
      "DELIMITER ;;\n"
      "/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER t1 BEFORE INSERT ON "
      "orders FOR EACH ROW SET NEW.cid = NEW.cid */;;\n"
      "DELIMITER ;\n";
  struct TModel {
    std::vector<std::string> Tables, Indexes, Constraints;
    std::string Trigger;
  };
  auto model = [&](const std::string& text) {
    Parse(text);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    TModel m;
    for (const auto& e : Objs->TblList) {
      auto* t = e.Obj->As<TTblData>();
      std::string cols;
      for (const auto& f : t->Fields) cols += f.Obj->GetCreateSQL() + "|";
      m.Tables.push_back(e.Key + ":" + cols);
    }
    for (const auto& e : Objs->IdxList) m.Indexes.push_back(e.Obj->GetCreateSQL());
    for (const auto& e : Objs->CtrList) m.Constraints.push_back(e.Key + ":" + e.Obj->GetCreateSQL());
    TTrgData* trg = Objs->FindTrigger("t1");
    m.Trigger = trg ? trg->GetCreateSQL() : "<missing>";
    return m;
  };
  const TModel a = model(user);
  const TModel b = model(dump);
  EXPECT_EQ(a.Tables, b.Tables);
  EXPECT_EQ(a.Indexes, b.Indexes);
  EXPECT_EQ(a.Constraints, b.Constraints);
  EXPECT_EQ(a.Trigger, b.Trigger);
  EXPECT_EQ(b.Trigger.find("*/"), std::string::npos);
}

// Routine bodies run to the delimiter; with ";" a BEGIN ... END block is
// taken whole.
TEST_F(MyParse, RoutinesAndTriggers) {
  Parse(
      "DELIMITER $$\n"
      "CREATE DEFINER=`root`@`%` PROCEDURE p1(IN a INT, OUT b VARCHAR(10), c INT)\n"
      "  COMMENT 'proc' READS SQL DATA\n"
      "BEGIN\n  SELECT a INTO b; -- note\n  IF a > 1 THEN SET b = 'x'; END IF;\nEND$$\n"
      "CREATE FUNCTION f1(a INT) RETURNS INT DETERMINISTIC RETURN a + 1$$\n"
      "DELIMITER ;\n"
      "CREATE TRIGGER tr AFTER UPDATE ON t FOR EACH ROW BEGIN\n"
      "  CASE WHEN NEW.a = 1 THEN SET @x = 1; ELSE BEGIN END; END CASE;\nEND;\n"
      "CREATE TABLE after_them (id INT);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  TPrcData* p1 = Objs->FindProcedure("p1");
  ASSERT_TRUE(p1);
  EXPECT_FALSE(p1->IsFunction);
  EXPECT_EQ(p1->Description, "proc");
  EXPECT_TRUE(p1->Characteristics.test(pcReadsSqlData));
  ASSERT_EQ(p1->Params.Count(), 3);
  EXPECT_EQ(p1->Params[1]->Direction, pdOut);
  EXPECT_EQ(p1->Params[2]->Direction, pdIn);
  EXPECT_EQ(p1->Body.substr(0, 5), "BEGIN");
  EXPECT_EQ(p1->Body.substr(p1->Body.size() - 3), "END");
  TPrcData* f1 = Objs->FindProcedure("f1");
  ASSERT_TRUE(f1);
  EXPECT_TRUE(f1->IsFunction);
  EXPECT_EQ(f1->Results[0]->GetTypeText(), "INTEGER(11)");
  EXPECT_EQ(f1->Body, "RETURN a + 1");
  TTrgData* tr = Objs->FindTrigger("tr");
  ASSERT_TRUE(tr);
  EXPECT_EQ(tr->TriggerTime, ttAfter);
  EXPECT_EQ(tr->Events, teUpdate);
  EXPECT_EQ(tr->Body.substr(tr->Body.size() - 3), "END");
  EXPECT_TRUE(Table("after_them"));
}

// Each routine and trigger keeps the sql_mode the session has when it is
// created, followed through the SET statements of users and of the dump
// (version comments, a mode saved in a user variable and put back); a mode
// the script never set, or sets from an expression, is unknown.
TEST_F(MyParse, RoutinesAndTriggersKeepTheSessionSqlMode) {
  Parse(
      "CREATE TABLE t (a INT);\n"
      "CREATE PROCEDURE p0() BEGIN END;\n"
      "SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='traditional , no_zero_date,,TRADITIONAL';\n"
      "CREATE PROCEDURE p1() BEGIN END;\n"
      "/*!50003 SET @saved_sql_mode       = @@sql_mode */ ;\n"
      "/*!50003 SET sql_mode              = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO' */ ;\n"
      "DELIMITER ;;\n"
      "/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER tr BEFORE INSERT ON t "
      "FOR EACH ROW SET NEW.a = 1 */;;\n"
      "DELIMITER ;\n"
      "/*!50003 SET sql_mode              = @saved_sql_mode */ ;\n"
      "CREATE FUNCTION f1() RETURNS INT RETURN 1;\n"
      "SET SESSION sql_mode = '';\n"
      "CREATE PROCEDURE p2() BEGIN END;\n"
      "SET @@session.sql_mode := _utf8mb4'ansi_quotes';\n"
      "CREATE PROCEDURE p3() BEGIN END;\n"
      "SET GLOBAL sql_mode = 'STRICT_ALL_TABLES', @@global.sql_mode = 'NO_ZERO_DATE';\n"
      "CREATE PROCEDURE p4() BEGIN END;\n"
      "SET sql_mode = CONCAT(@@sql_mode, ',NO_ZERO_DATE'), @x = 1;\n"
      "CREATE PROCEDURE p5() BEGIN END;\n"
      "SET sql_mode = @OLD_SQL_MODE;\n"
      "CREATE PROCEDURE p6() BEGIN END;\n"
      "SET @m = 'IGNORE_SPACE', sql_mode = @m, @m = 'HIGH_NOT_PRECEDENCE';\n"
      "CREATE PROCEDURE p7() BEGIN END;\n"
      "SET @@sql_mode = TRADITIONAL;\n"
      "CREATE PROCEDURE p8() BEGIN END;\n"
      "SET sql_mode = @never_set;\n"
      "CREATE PROCEDURE p9() BEGIN END;\n"
      "SET sql_mode = 'PIPES_AS_CONCAT';\n"
      "SET TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
      "SET STATEMENT max_statement_time = 10 FOR SELECT 1;\n"
      "CREATE PROCEDURE p10() BEGIN END;\n"
      "SET sql_mode = DEFAULT;\n"
      "CREATE PROCEDURE p11() BEGIN END;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  struct TCase {
    const char* Name;
    bool Known;
    const char* Mode;
  };
  const TCase cases[] = {
      {"p0", false, ""},
      {"p1", true, "NO_ZERO_DATE,TRADITIONAL"},
      {"tr", true, "ERROR_FOR_DIVISION_BY_ZERO,STRICT_TRANS_TABLES"},
      {"f1", true, "NO_ZERO_DATE,TRADITIONAL"},
      {"p2", true, ""},
      {"p3", true, "ANSI_QUOTES"},
      {"p4", true, "ANSI_QUOTES"},
      {"p5", false, ""},
      {"p6", false, ""},
      {"p7", true, "IGNORE_SPACE"},
      {"p8", true, "TRADITIONAL"},
      {"p9", false, ""},
      {"p10", true, "PIPES_AS_CONCAT"},
      {"p11", false, ""},
  };
  for (const TCase& c : cases) {
    const TSqlMode* mode = nullptr;
    if (TPrcData* p = Objs->FindProcedure(c.Name)) mode = &p->SqlMode;
    if (TTrgData* t = Objs->FindTrigger(c.Name)) mode = &t->SqlMode;
    ASSERT_TRUE(mode) << c.Name;
    EXPECT_EQ(mode->Known(), c.Known) << c.Name;
    EXPECT_EQ(mode->Text(), c.Mode) << c.Name;
  }
  // The next script is a session of its own: the mode is unknown again.
  P->SetSource("CREATE PROCEDURE q() BEGIN END;\n");
  P->ParseStatements();
  ASSERT_TRUE(Objs->FindProcedure("q"));
  EXPECT_FALSE(Objs->FindProcedure("q")->SqlMode.Known());
}

// A sequence reads into every option with the server's defaults filled in,
// so that a script and the dump the server writes of it say the same; ALTER
// changes it, DROP removes it, and the dump's SETVAL is passed over.
TEST_F(MyParse, Sequences) {
  struct TCase {
    const char* Script;
    const char* Options;
  };
  const TCase cases[] = {
      {"CREATE SEQUENCE s",
       "start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle"},
      {"CREATE SEQUENCE IF NOT EXISTS s START WITH 1000 INCREMENT BY 10 MINVALUE 1000 MAXVALUE 999999 "
       "CACHE 20",
       "start with 1000 minvalue 1000 maxvalue 999999 increment by 10 cache 20 nocycle"},
      {"CREATE SEQUENCE s INCREMENT BY -1 NOCACHE CYCLE",
       "start with -1 minvalue -9223372036854775807 maxvalue -1 increment by -1 nocache cycle"},
      {"CREATE SEQUENCE s START = -5 INCREMENT = -1 MINVALUE = -100 MAXVALUE -1 CACHE 0",
       "start with -5 minvalue -100 maxvalue -1 increment by -1 nocache nocycle"},
      {"CREATE SEQUENCE `s` start with 7 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache "
       "1000 nocycle ENGINE=InnoDB;\nDO SETVAL(`s`, 7, 0)",
       "start with 7 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle"},
      {"CREATE SEQUENCE s MAXVALUE 50 CYCLE;\nALTER SEQUENCE s INCREMENT BY 5 NO MAXVALUE NOCYCLE RESTART WITH 3",
       "start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 5 cache 1000 nocycle"},
  };
  for (const TCase& c : cases) {
    Parse(std::string(c.Script) + ";\n");
    ASSERT_TRUE(Errors().empty()) << c.Script << ": " << Errors().front();
    TGnrData* g = Objs->FindGenerator("s");
    ASSERT_TRUE(g) << c.Script;
    EXPECT_EQ(g->MySQLOptionsText(), c.Options) << c.Script;
  }
  Parse("CREATE SEQUENCE a;\nCREATE SEQUENCE b;\nCREATE SEQUENCE c;\nDROP SEQUENCE IF EXISTS a, c, x;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Keys(olGnr), (std::vector<std::string>{"b"}));
}

// Triggers keep their header as written (the server keeps it so) without the
// FOLLOWS / PRECEDES clause, which becomes the firing order among the
// triggers of the same table, time and event.
TEST_F(MyParse, TriggerHeadersAndFiringOrder) {
  Parse(
      "CREATE TRIGGER a BEFORE UPDATE ON t FOR EACH ROW SET @x = 1;\n"
      "CREATE TRIGGER `b` BEFORE  UPDATE ON t FOR EACH ROW\n  PRECEDES a\n  SET @x = 2;\n"
      "CREATE TRIGGER c BEFORE UPDATE ON t FOR EACH ROW FOLLOWS b SET @x = 3;\n"
      "CREATE TRIGGER d AFTER UPDATE ON t FOR EACH ROW SET @x = 4;\n"
      "CREATE TRIGGER e BEFORE UPDATE ON t FOR EACH ROW PRECEDES nothere SET @x = 5;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  P->FinishParse();
  TTrgData* b = Objs->FindTrigger("b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->HeaderText, "`b` BEFORE  UPDATE ON t FOR EACH ROW");
  EXPECT_EQ(b->BodySeparator, "\r\n  ");
  EXPECT_EQ(b->GetCreateSQL(), "CREATE TRIGGER `b` BEFORE  UPDATE ON t FOR EACH ROW\r\n  SET @x = 2");
  EXPECT_EQ(Objs->FindTrigger("a")->BodySeparator, " ");
  // Firing order b, c, a, e; d fires alone after the update.
  std::vector<std::string> order;
  for (TTrgData* t = b; t; t = t->OrderNext) order.push_back(t->Name + std::to_string(t->Position));
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "c2", "a3", "e4"}));
  EXPECT_FALSE(b->OrderPrev);
  EXPECT_EQ(Objs->FindTrigger("d")->Position, 1);
  EXPECT_FALSE(Objs->FindTrigger("d")->OrderNext);
}

// The server keeps routine and trigger bodies as written: blanks at line
// ends stay (inside a string that spans lines they are part of its value),
// and so do those between FOR EACH ROW and the body.
TEST_F(MyParse, BodiesKeepBlanksAtLineEnds) {
  Parse(
      "DELIMITER $$\n"
      "CREATE FUNCTION f() RETURNS TEXT DETERMINISTIC\nBEGIN  \n  RETURN 'a   \nb';\nEND$$\n"
      "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW  \n  SET @x = 'y  \n'$$\n"
      "DELIMITER ;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Objs->FindProcedure("f")->Body, "BEGIN  \r\n  RETURN 'a   \r\nb';\r\nEND");
  TTrgData* tr = Objs->FindTrigger("tr");
  EXPECT_EQ(tr->BodySeparator, "  \r\n  ");
  EXPECT_EQ(tr->Body, "SET @x = 'y  \r\n'");
}

// MariaDB system versioning: WITH SYSTEM VERSIONING on the table or on some
// of its columns (the others are then WITHOUT), as the dump shows it; a
// table that is not versioned has no WITHOUT columns. ALTER TABLE ADD and
// DROP SYSTEM VERSIONING change it; a column may be named SYSTEM.
TEST_F(MyParse, SystemVersioning) {
  Parse(
      "CREATE TABLE a (id INT, v INT WITHOUT SYSTEM VERSIONING) WITH SYSTEM VERSIONING;\n"
      "CREATE TABLE b (id INT, v INT WITH SYSTEM VERSIONING, g INT AS (id + 1));\n"
      "CREATE TABLE c (id INT, v INT WITHOUT SYSTEM VERSIONING);\n"
      "CREATE TABLE d (id INT);\n"
      "ALTER TABLE d ADD SYSTEM VERSIONING, ADD system INT;\n"
      "ALTER TABLE a DROP SYSTEM VERSIONING;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_FALSE(Table("a")->MySQLOptions->SystemVersioned);
  EXPECT_EQ(Column("a", "v"), "`v` INTEGER(11)");
  EXPECT_TRUE(Table("b")->MySQLOptions->SystemVersioned);
  EXPECT_EQ(Column("b", "id"), "`id` INTEGER(11) WITHOUT SYSTEM VERSIONING");
  EXPECT_EQ(Column("b", "v"), "`v` INTEGER(11)");
  EXPECT_EQ(Column("b", "g"), "`g` INTEGER(11) GENERATED ALWAYS AS (`id` + 1) VIRTUAL");
  EXPECT_EQ(Table("b")->MySQLOptions->GetOptionsText(), "\r\nWITH SYSTEM VERSIONING");
  EXPECT_EQ(Column("c", "v"), "`v` INTEGER(11)");
  EXPECT_TRUE(Table("d")->MySQLOptions->SystemVersioned);
  EXPECT_EQ(Column("d", "system"), "`system` INTEGER(11)");
}

// ROW START and ROW END columns: the table is written with its period, and
// the server adds the ROW END column to the primary and unique keys.
TEST_F(MyParse, SystemTimePeriodColumns) {
  Parse(
      "CREATE TABLE t (id INT PRIMARY KEY, u INT UNIQUE, k INT, KEY ik (k),\n"
      "  rs TIMESTAMP(6) GENERATED ALWAYS AS ROW START INVISIBLE,\n"
      "  re TIMESTAMP(6) AS ROW END, PERIOD FOR SYSTEM_TIME (rs, re)) WITH SYSTEM VERSIONING;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Column("t", "rs"), "`rs` TIMESTAMP(6) GENERATED ALWAYS AS ROW START INVISIBLE");
  EXPECT_EQ(Column("t", "re"), "`re` TIMESTAMP(6) GENERATED ALWAYS AS ROW END");
  EXPECT_EQ(Table("t")->GetCreateSQL(),
            "CREATE TABLE `t`(`id` INTEGER(11) NOT NULL,\r\n"
            "`u` INTEGER(11),\r\n"
            "`k` INTEGER(11),\r\n"
            "`rs` TIMESTAMP(6) GENERATED ALWAYS AS ROW START INVISIBLE,\r\n"
            "`re` TIMESTAMP(6) GENERATED ALWAYS AS ROW END,\r\n"
            "PERIOD FOR SYSTEM_TIME (`rs`, `re`),\r\n"
            "PRIMARY KEY(`id`, `re`),\r\n"
            "UNIQUE KEY `u` (`u`, `re`),\r\n"
            "KEY `ik` (`k`))\r\n"
            "WITH SYSTEM VERSIONING");
}

// A key that has the ROW START column already is left as written, in
// CREATE TABLE and in ALTER TABLE alike; a key without it gets the ROW END.
TEST_F(MyParse, SystemTimeKeysOverRowStartKeepTheirColumns) {
  Parse(
      "CREATE TABLE t (id INT, k INT, s TIMESTAMP(6) AS ROW START, e TIMESTAMP(6) AS ROW END,\n"
      "  PRIMARY KEY (id, s), UNIQUE KEY us (s), PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM VERSIONING;\n"
      "ALTER TABLE t ADD UNIQUE KEY uks (k, s), ADD UNIQUE KEY uk (k);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  const std::string sql = Table("t")->GetCreateSQL();
  for (const char* key : {"PRIMARY KEY(`id`, `s`)", "UNIQUE KEY `us` (`s`)", "UNIQUE KEY `uks` (`k`, `s`)",
                          "UNIQUE KEY `uk` (`k`, `e`)"})
    EXPECT_NE(sql.find(key), std::string::npos) << key << " in " << sql;
}

// The unnamed primary key is listed under its text with the ROW END column
// however the table was made, so the keys of the same table pair up.
TEST_F(MyParse, SystemTimePeriodKeysListedAlike) {
  const char* const scripts[] = {
      "CREATE TABLE t (id INT PRIMARY KEY, s TIMESTAMP(6) AS ROW START, e TIMESTAMP(6) AS ROW END,"
      " PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM VERSIONING;",
      "CREATE TABLE t (id INT, s TIMESTAMP(6) AS ROW START, e TIMESTAMP(6) AS ROW END,"
      " PRIMARY KEY (id, e), PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM VERSIONING;",
      "CREATE TABLE t (id INT, PRIMARY KEY (id));\n"
      "ALTER TABLE t ADD COLUMN s TIMESTAMP(6) AS ROW START, ADD COLUMN e TIMESTAMP(6) AS ROW END,"
      " ADD PERIOD FOR SYSTEM_TIME (s, e), ADD SYSTEM VERSIONING;",
  };
  std::vector<std::string> first;
  for (const char* script : scripts) {
    Parse(script);
    ASSERT_TRUE(Errors().empty()) << script << ": " << Errors().front();
    if (first.empty()) first = Keys(olCtr);
    EXPECT_EQ(Keys(olCtr), first) << script;
  }
  EXPECT_NE(first.front().find("`e`"), std::string::npos) << first.front();
}

// A period clause that does not match the columns is an error, not a table
// read without it.
TEST_F(MyParse, PeriodClauseErrors) {
  const char* const scripts[] = {
      "CREATE TABLE t (a INT, b INT, PERIOD FOR SYSTEM_TIME (a, b)) WITH SYSTEM VERSIONING;",
      "CREATE TABLE t (s TIMESTAMP(6) AS ROW END, e TIMESTAMP(6) AS ROW START,"
      " PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM VERSIONING;",
      "CREATE TABLE t (s TIMESTAMP(6) AS ROW START, PERIOD FOR SYSTEM_TIME (s, x)) WITH SYSTEM VERSIONING;",
      "CREATE TABLE t (s TIMESTAMP(6) AS ROW BEGIN);",
      "CREATE TABLE t (d1 DATE, d2 DATE, PERIOD FOR p (d1, d2));",
      "CREATE TABLE t (d1 DATE, d2 DATE, PERIOD FOR SYSTEM_TIME d1, d2);",
  };
  for (const char* script : scripts) {
    Parse(script);
    EXPECT_FALSE(Errors().empty()) << script;
  }
}

TEST_F(MyParse, Views) {
  Parse(
      "CREATE TABLE t (a INT, b INT);\n"
      "CREATE OR REPLACE ALGORITHM=MERGE DEFINER=CURRENT_USER SQL SECURITY INVOKER VIEW v (x, y)\n"
      "  AS SELECT a, b FROM t WITH CASCADED CHECK OPTION;\n"
      "CREATE VIEW w AS SELECT x FROM v;\n"
      "CREATE OR REPLACE VIEW w AS SELECT y FROM v;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  TViwData* v = Objs->FindView("v");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Algorithm, "MERGE");
  EXPECT_EQ(v->SqlSecurity, "INVOKER");
  EXPECT_EQ(v->Columns.Count(), 2);
  EXPECT_EQ(v->Body, "SELECT a, b FROM t WITH CASCADED CHECK OPTION");
  EXPECT_EQ(Objs->FindView("w")->Body, "SELECT y FROM v");
}

// A view as the user wrote it and as the server writes it back compare equal;
// another column does not.
TEST(MyViewText, CompareForm) {
  const std::string user =
      "SELECT c.id, name AS nm, COUNT(*) cnt FROM customer c JOIN orders o ON o.cid = c.id "
      "WHERE c.id > 1 AND (name = 'x' OR name = 'y') GROUP BY c.id, name";
  const std::string dump =
      "select `c`.`id` AS `id`,`c`.`name` AS `nm`,count(0) AS `cnt` from (`customer` `c` join "
      "`orders` `o` on(`o`.`cid` = `c`.`id`)) where `c`.`id` > 1 and (`c`.`name` = 'x' or "
      "`c`.`name` = 'y') group by `c`.`id`,`c`.`name`";
  EXPECT_EQ(MySQLViewCompareForm(user), MySQLViewCompareForm(dump));
  EXPECT_NE(MySQLViewCompareForm(user), MySQLViewCompareForm("SELECT c.id, mail AS nm, COUNT(*) cnt "
                                                             "FROM customer c JOIN orders o ON "
                                                             "o.cid = c.id WHERE c.id > 1 AND "
                                                             "(name = 'x' OR name = 'y') GROUP BY "
                                                             "c.id, name"));
  EXPECT_NE(MySQLViewCompareForm("SELECT 'a' AS x"), MySQLViewCompareForm("SELECT 'b' AS x"));
  // The server names an unaliased literal after its text.
  EXPECT_EQ(MySQLViewCompareForm("SELECT id FROM t UNION ALL SELECT 0, 'None'"),
            MySQLViewCompareForm("select `t`.`id` AS `id` from `t` union all select 0 AS `0`,'None' AS `None`"));
  EXPECT_NE(MySQLViewCompareForm("SELECT 0 AS a"), MySQLViewCompareForm("SELECT 0"));
  // A literal of the select list without an alias is named after its value.
  EXPECT_EQ(MySQLViewCompareForm("SELECT name, 'dept', 5 FROM d UNION ALL SELECT name, 'Emp', 6 FROM e"),
            MySQLViewCompareForm("select `d`.`name` AS `name`,'dept' AS `dept`,5 AS `5` from `d` union all "
                                 "select `e`.`name` AS `name`,'Emp' AS `Emp`,6 AS `6` from `e`"));
  EXPECT_NE(MySQLViewCompareForm("SELECT 'dept' FROM d"), MySQLViewCompareForm("SELECT 'dept' AS kind FROM d"));
  // Items of derived tables and of CTEs are named too; a CTE's column list
  // names its first select list, over the aliases; a subquery of an
  // expression keeps its items unnamed.
  const std::pair<const char*, const char*> nested[] = {
      {"SELECT d.id FROM t JOIN (SELECT id, 1+1, 'x' FROM emp UNION SELECT 5, 6, 7) d ON d.id = t.id",
       "select `d`.`id` AS `id` from (`t` join (select `emp`.`id` AS `id`,1 + 1 AS `1+1`,'x' AS `x` from `emp` "
       "union select 5 AS `5`,6 AS `6`,7 AS `7`) `d` on(`d`.`id` = `t`.`id`))"},
      {"WITH RECURSIVE c (id, lvl) AS (SELECT id AS x, 0 FROM emp UNION ALL SELECT e.id, c.lvl + 1 FROM emp e "
       "JOIN c ON e.boss = c.id) SELECT id, lvl FROM c",
       "with recursive c(`id`,`lvl`) as (select `emp`.`id` AS `id`,0 AS `lvl` from `emp` union all select "
       "`e`.`id` AS `id`,`c`.`lvl` + 1 AS `c.lvl + 1` from (`emp` `e` join `c` on(`e`.`boss` = `c`.`id`)))"
       "select `c`.`id` AS `id`,`c`.`lvl` AS `lvl` from `c`"},
      {"WITH a AS (SELECT 1), b AS (SELECT id FROM emp) SELECT b.id FROM a, b",
       "with a as (select 1 AS `1`), b as (select `emp`.`id` AS `id` from `emp`)select `b`.`id` AS `id` from "
       "(`a` join `b`)"},
      {"SELECT (SELECT MIN(s) FROM emp), id FROM t WHERE id IN (SELECT b + 0 FROM emp)",
       "select (select min(`emp`.`s`) from `emp`) AS `(SELECT MIN(s) FROM emp)`,`t`.`id` AS `id` from `t` "
       "where `t`.`id` in (select `emp`.`b` + 0 from `emp`)"},
  };
  for (const auto& [user, dump] : nested) EXPECT_EQ(MySQLViewCompareForm(user), MySQLViewCompareForm(dump)) << user;
  EXPECT_NE(MySQLViewCompareForm("WITH c (a) AS (SELECT 1) SELECT a FROM c"),
            MySQLViewCompareForm("WITH c (b) AS (SELECT 1) SELECT b AS a FROM c"));
  // A column that is a whole condition is compared with 0; WITH CHECK OPTION
  // is the CASCADED one.
  EXPECT_EQ(MySQLViewCompareForm("SELECT a FROM t x JOIN u ON x.a WHERE a GROUP BY a HAVING (b) "
                                 "WITH CHECK OPTION"),
            MySQLViewCompareForm("select `x`.`a` AS `a` from (`t` `x` join `u` on(`x`.`a` <> 0)) where "
                                 "`x`.`a` <> 0 group by `x`.`a` having `x`.`b` <> 0\n"
                                 "WITH CASCADED CHECK OPTION"));
  EXPECT_EQ(MySQLViewCompareForm("SELECT a FROM t WHERE a WITH LOCAL CHECK OPTION"),
            MySQLViewCompareForm("select `t`.`a` AS `a` from `t` where `t`.`a` <> 0 WITH LOCAL CHECK OPTION"));
  EXPECT_NE(MySQLViewCompareForm("SELECT a FROM t WITH LOCAL CHECK OPTION"),
            MySQLViewCompareForm("SELECT a FROM t WITH CHECK OPTION"));
  EXPECT_EQ(MySQLViewCompareForm("SELECT CASE WHEN a THEN 1 END AS c FROM t"),
            MySQLViewCompareForm("select case when `t`.`a` then 1 end AS `c` from `t`"));
  // The server names the expression of an ORDER BY alias, writes ASC and
  // LENGTH as OCTET_LENGTH.
  EXPECT_EQ(MySQLViewCompareForm("SELECT c.name AS category, SUM(p.amount) AS total FROM p GROUP BY c.name "
                                 "ORDER BY total DESC, category"),
            MySQLViewCompareForm("select `c`.`name` AS `category`,sum(`p`.`amount`) AS `total` from `p` "
                                 "group by `c`.`name` order by sum(`p`.`amount`) desc,`c`.`name` ASC"));
  EXPECT_EQ(MySQLViewCompareForm("SELECT GROUP_CONCAT(a ORDER BY a SEPARATOR ';') AS g, LENGTH(b) AS n FROM t"),
            MySQLViewCompareForm("select group_concat(`a` order by `a` ASC separator ';') AS `g`,"
                                 "octet_length(`b`) AS `n` from `t`"));
  // Conditions and calls in the server's spelling, a FROM list as a join, and
  // a column list as the aliases of the select list.
  EXPECT_EQ(MySQLViewCompareForm("SELECT t.a AS a, u.z zz FROM t, u WHERE a != 1 AND NOT (b = 2) "
                                 "AND SUBSTRING(s, 1, 2) = 'x' OR TRUE"),
            MySQLViewCompareForm("select `t`.`a` AS `a`,`u`.`z` AS `zz` from (`t` join `u`) where "
                                 "`t`.`a` <> 1 and `t`.`b` <> 2 and substr(`t`.`s`,1,2) = 'x' or 1"));
  EXPECT_EQ(MySQLViewCompareForm("CREATE VIEW v2(\r\n`x`,\r\n`y`)\r\n AS \r\nSELECT a, b c FROM t"),
            MySQLViewCompareForm("CREATE VIEW `v2`\r\n AS \r\nselect `t`.`a` AS `x`,`t`.`b` AS `y` from `t`"));
  EXPECT_NE(MySQLViewCompareForm("CREATE VIEW v2(\r\n`x`,\r\n`z`)\r\n AS \r\nSELECT a, b FROM t"),
            MySQLViewCompareForm("CREATE VIEW `v2`\r\n AS \r\nselect `t`.`a` AS `x`,`t`.`b` AS `y` from `t`"));
  // A join's USING is the condition the server writes for it.
  EXPECT_EQ(MySQLViewCompareForm("SELECT t.a, u.s FROM t JOIN u USING (a) LEFT JOIN w USING (b, c)"),
            MySQLViewCompareForm("select `t`.`a` AS `a`,`u`.`s` AS `s` from ((`t` join `u` on(`t`.`a` = "
                                 "`u`.`a`)) left join `w` on(`u`.`b` = `w`.`b` and `u`.`c` = `w`.`c`))"));
  EXPECT_NE(MySQLViewCompareForm("SELECT t.a FROM t JOIN u USING (a)"),
            MySQLViewCompareForm("SELECT t.a FROM t JOIN u USING (b)"));
  // SELECT * over known tables is their column list, USING columns first.
  const auto columnsOf = [](const std::string& table) {
    if (table == "t") return std::vector<std::string>{"a", "b", "s"};
    if (table == "u") return std::vector<std::string>{"z", "a"};
    return std::vector<std::string>{};
  };
  EXPECT_EQ(MySQLViewCompareForm("SELECT * FROM t", columnsOf),
            MySQLViewCompareForm("select `t`.`a` AS `a`,`t`.`b` AS `b`,`t`.`s` AS `s` from `t`"));
  EXPECT_EQ(MySQLViewCompareForm("SELECT * FROM t JOIN u USING (a) WHERE b > 0", columnsOf),
            MySQLViewCompareForm("select `t`.`a` AS `a`,`t`.`b` AS `b`,`t`.`s` AS `s`,`u`.`z` AS `z` "
                                 "from (`t` join `u` on(`t`.`a` = `u`.`a`)) where `t`.`b` > 0"));
  // A table it does not know leaves the * as it is.
  EXPECT_EQ(MySQLViewCompareForm("SELECT * FROM t JOIN x USING (a)", columnsOf),
            MySQLViewCompareForm("SELECT * FROM t JOIN x USING (a)"));
  // "q.*" is the column list of the table named or aliased q.
  EXPECT_EQ(MySQLViewCompareForm("SELECT y.*, t.s FROM t JOIN u AS y ON y.a = t.a", columnsOf),
            MySQLViewCompareForm("select `y`.`z` AS `z`,`y`.`a` AS `a`,`t`.`s` AS `s` "
                                 "from (`t` join `u` `y` on(`y`.`a` = `t`.`a`))"));
  EXPECT_EQ(MySQLViewCompareForm("SELECT x.* FROM t x", columnsOf),
            MySQLViewCompareForm("select `x`.`a` AS `a`,`x`.`b` AS `b`,`x`.`s` AS `s` from `t` `x`"));
  // An ORDER BY name that is no alias, and an alias inside a subquery, stay.
  EXPECT_NE(MySQLViewCompareForm("SELECT a AS x, b FROM t ORDER BY b"),
            MySQLViewCompareForm("SELECT a AS x, b FROM t ORDER BY a"));
}

// Items of a select list without an alias carry the name the server gives
// them, in every SELECT of a UNION.
// NEXT VALUE FOR s and PREVIOUS VALUE FOR s are what the server writes as
// nextval(s) and lastval(s), named after the text as written; their FOR ends
// no select list.
TEST(MyViewText, SequenceCalls) {
  const std::pair<const char*, const char*> same[] = {
      {"SELECT NEXT VALUE FOR s1 AS n", "select nextval(`s1`) AS `n`"},
      {"SELECT PREVIOUS VALUE FOR s1, NEXT VALUE FOR s2 k, id FROM t",
       "select lastval(`s1`) AS `PREVIOUS VALUE FOR s1`,nextval(`s2`) AS `k`,`t`.`id` AS `id` from `t`"},
      {"SELECT nextval(s1) AS n, lastval(s1) AS l", "select nextval(`s1`) AS `n`,lastval(`s1`) AS `l`"},
      {"SELECT next value for `s1`", "select nextval(`s1`) AS `next value for ``s1```"},
      // setval writes every argument.
      {"SELECT setval(s1, 7, 0) AS z, SETVAL(s1, (1 + 2)) AS y, setval(s1, 9, 1, 2) AS x",
       "select setval(`s1`,7,0,0) AS `z`,setval(`s1`,1 + 2,1,0) AS `y`,setval(`s1`,9,1,2) AS `x`"},
  };
  for (const auto& [user, dump] : same) EXPECT_EQ(MySQLViewCompareForm(user), MySQLViewCompareForm(dump)) << user;
  EXPECT_NE(MySQLViewCompareForm("SELECT NEXT VALUE FOR s1 AS n"), MySQLViewCompareForm("SELECT NEXT VALUE FOR s2 AS n"));
  EXPECT_NE(MySQLViewCompareForm("SELECT NEXT VALUE FOR s1 AS n"),
            MySQLViewCompareForm("SELECT PREVIOUS VALUE FOR s1 AS n"));
  EXPECT_NE(MySQLViewCompareForm("SELECT NEXT VALUE FOR s1"), MySQLViewCompareForm("SELECT nextval(s1)"));
  EXPECT_NE(MySQLViewCompareForm("SELECT setval(s1, 7) AS z"), MySQLViewCompareForm("SELECT setval(s1, 7, 0) AS z"));
}

TEST(MyViewText, ItemNames) {
  const struct {
    const char* User;
    const char* Server;
  } same[] = {
      {"SELECT 1+2, v*2, id FROM p",
       "select 1 + 2 AS `1+2`,`p`.`v` * 2 AS `v*2`,`p`.`id` AS `id` from `p`"},
      {"SELECT V  *  2, CONCAT('a' , \"b\"), `v`+1, -v, NULL, 1.50, COUNT(*) FROM p",
       "select `p`.`v` * 2 AS `V  *  2`,concat('a','b') AS `CONCAT('a' , \"b\")`,`p`.`v` + 1 AS ```v``+1`,"
       "-`p`.`v` AS `-v`,NULL AS `NULL`,1.50 AS `1.50`,count(0) AS `COUNT(*)` from `p`"},
      {"SELECT v\n  + 3 FROM p UNION SELECT id + 0 FROM q",
       "select `p`.`v` + 3 AS `v\n  + 3` from `p` union select `q`.`id` + 0 AS `id + 0` from `q`"},
      {"SELECT CONCAT('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', v) FROM p",
       "select concat('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa',`p`.`v`) AS `Name_exp_1` "
       "from `p`"},
      {"SELECT 1, 1, '  x', 'y ' FROM p",
       "select 1 AS `1`,1 AS `My_exp_1`,'  x' AS `x`,'y ' AS `Name_exp_4` from `p`"},
      // The ORDER BY of a named column names the column, not DISTINCT.
      {"SELECT DISTINCT name FROM c ORDER BY name LIMIT 10",
       "select distinct `c`.`name` AS `name` from `c` order by `c`.`name` limit 10"},
  };
  for (const auto& row : same)
    EXPECT_EQ(MySQLViewCompareForm(row.User), MySQLViewCompareForm(row.Server)) << row.User;
  // Another expression's text is another column name.
  EXPECT_NE(MySQLViewCompareForm("SELECT v*2 FROM p"), MySQLViewCompareForm("SELECT v * 2 FROM p"));
  EXPECT_NE(MySQLViewCompareForm("SELECT v*2 FROM p"), MySQLViewCompareForm("SELECT v*2 AS x FROM p"));
}

// The query of EXISTS as the server writes it back: a star of its select
// list is 1, and it asks for one row at most (LIMIT 0 stays).
TEST(MyViewText, ExistsQuery) {
  const struct {
    const char* User;
    const char* Server;
  } same[] = {
      {"SELECT id FROM p WHERE EXISTS (SELECT 1 FROM q WHERE q.p_id = p.id)",
       "select `p`.`id` AS `id` from `p` where exists(select 1 from `q` where `q`.`p_id` = `p`.`id` limit 1)"},
      {"SELECT id, EXISTS (SELECT * FROM q) AS e FROM p WHERE NOT EXISTS (SELECT q.* FROM q LIMIT 5)",
       "select `p`.`id` AS `id`,exists(select 1 from `q` limit 1) AS `e` from `p` "
       "where !exists(select 1 from `q` limit 1)"},
      {"SELECT id FROM p WHERE EXISTS (SELECT id FROM q LIMIT 0) OR EXISTS (SELECT 1 FROM q LIMIT 2 OFFSET 3) "
       "OR EXISTS (SELECT 1 FROM q LIMIT 3, 2)",
       "select `p`.`id` AS `id` from `p` where exists(select `q`.`id` from `q` limit 0) or "
       "exists(select 1 from `q` limit 3,1) or exists(select 1 from `q` limit 3,1)"},
      // Nested: each EXISTS gets its own LIMIT; an IN query gets none.
      {"SELECT id FROM p WHERE EXISTS (SELECT * FROM q WHERE EXISTS (SELECT * FROM r)) AND id IN (SELECT a FROM r)",
       "select `p`.`id` AS `id` from `p` where exists(select 1 from `q` where exists(select 1 from `r` limit 1) "
       "limit 1) and `p`.`id` in (select `r`.`a` from `r`)"},
  };
  for (const auto& row : same)
    EXPECT_EQ(MySQLViewCompareForm(row.User), MySQLViewCompareForm(row.Server)) << row.User;
  const struct {
    const char* A;
    const char* B;
  } differ[] = {
      {"SELECT id FROM p WHERE EXISTS (SELECT 1 FROM q)", "SELECT id FROM p"},
      {"SELECT id FROM p WHERE EXISTS (SELECT 1 FROM q LIMIT 0)", "SELECT id FROM p WHERE EXISTS (SELECT 1 FROM q)"},
      {"SELECT id FROM p WHERE EXISTS (SELECT a FROM q)", "SELECT id FROM p WHERE EXISTS (SELECT b FROM q)"},
      {"SELECT id FROM p WHERE id IN (SELECT a FROM q)", "SELECT id FROM p WHERE id IN (SELECT a FROM q LIMIT 1)"},
  };
  for (const auto& row : differ)
    EXPECT_NE(MySQLViewCompareForm(row.A), MySQLViewCompareForm(row.B)) << row.A;
}

// A view's column names, as a SELECT * over the view sees them.
TEST(MyViewText, ColumnNames) {
  const auto columnsOf = [](const std::string& table) {
    if (table == "t") return std::vector<std::string>{"a", "B"};
    return std::vector<std::string>{};
  };
  const struct {
    const char* Text;
    std::vector<std::string> Names;
  } rows[] = {
      {"SELECT * FROM t", {"a", "b"}},
      {"SELECT t.a, b AS Bee, a + 1 c, COUNT(*) n, 'Lit', 5 FROM t", {"a", "bee", "c", "n", "lit", "5"}},
      {"CREATE VIEW v (x, y) AS SELECT a, b FROM t", {"x", "y"}},
      {"select `t`.`a` AS `a`,`t`.`B` AS `B` from `t`", {"a", "b"}},
      {"SELECT DISTINCT a FROM t UNION SELECT b FROM t", {"a"}},
      // An expression without an alias is named after its text as written
      // (comments left out), a string after its value without leading blanks.
      {"SELECT a + 1, A  *\n2, (b), t.`B`, 'x''y', '  s' FROM t", {"a + 1", "a  *\n2", "b", "b", "x'y", "s"}},
      {"SELECT a+ /* c */ 1, _utf8mb4'q' FROM t UNION SELECT 1, 2", {"a+  1", "q"}},
      // Longer than 64 characters, empty or ending in a blank: Name_exp_N;
      // an expression that repeats an earlier name: My_exp_name.
      {"SELECT a, CONCAT('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', a), '', 'y ' FROM t",
       {"a", "name_exp_2", "name_exp_3", "name_exp_4"}},
      {"SELECT 1, 1, 'a' AS x, 'x' FROM t", {"1", "my_exp_1", "x", "my_exp_x"}},
      {"SELECT * FROM unknown", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(MySQLViewColumnNames(row.Text, columnsOf), row.Names) << row.Text;
}

// The columns of the tables of the star cases below, as the server has them.
std::vector<std::string> StarTableColumns(const std::string& table) {
  if (table == "emp") return {"id", "salary", "boss", "name"};
  if (table == "dept") return {"id", "dname"};
  if (table == "a1") return {"x", "k", "y"};
  if (table == "b1") return {"k", "z", "x"};
  if (table == "c1") return {"m", "k", "w", "x"};
  if (table == "e1") return {"k", "q"};
  if (table == "f1") return {"r", "k", "s"};
  return {};
}

// A star over a derived table or a CTE is the list of its columns, as the
// server names them; a star inside a derived table, a CTE or a subquery is
// expanded too, but for the one of an EXISTS query. Each pair: a view as
// written, and as MariaDB 10.11 writes it back.
TEST(MyViewText, StarsOverDerivedTablesAndCtes) {
  const struct {
    const char* User;
    const char* Server;
  } same[] = {
      {"WITH c AS (SELECT id, 1+1, salary*2 FROM emp) SELECT * FROM c",
       "with c as (select `emp`.`id` AS `id`,1 + 1 AS `1+1`,`emp`.`salary` * 2 AS `salary*2` from `emp`)"
       "select `c`.`id` AS `id`,`c`.`1+1` AS `1+1`,`c`.`salary*2` AS `salary*2` from `c`"},
      {"SELECT * FROM (SELECT id, 1+1 FROM emp UNION SELECT 5, 6) d",
       "select `d`.`id` AS `id`,`d`.`1+1` AS `1+1` from (select `emp`.`id` AS `id`,1 + 1 AS `1+1` from `emp` "
       "union select 5 AS `5`,6 AS `6`) `d`"},
      {"WITH c AS (SELECT * FROM emp) SELECT id FROM c",
       "with c as (select `emp`.`id` AS `id`,`emp`.`salary` AS `salary`,`emp`.`boss` AS `boss`,`emp`.`name` AS "
       "`name` from `emp`)select `c`.`id` AS `id` from `c`"},
      {"WITH c (a, b) AS (SELECT id, salary FROM emp) SELECT * FROM c",
       "with c(`a`,`b`) as (select `emp`.`id` AS `a`,`emp`.`salary` AS `b` from `emp`)select `c`.`a` AS `a`,"
       "`c`.`b` AS `b` from `c`"},
      {"SELECT d.*, e.id, e.boss FROM (SELECT id x, name FROM emp) d JOIN emp e ON e.id = d.x",
       "select `d`.`x` AS `x`,`d`.`name` AS `name`,`e`.`id` AS `id`,`e`.`boss` AS `boss` from ((select `emp`.`id` "
       "AS `x`,`emp`.`name` AS `name` from `emp`) `d` join `emp` `e` on(`e`.`id` = `d`.`x`))"},
      {"SELECT * FROM (SELECT * FROM emp) d",
       "select `d`.`id` AS `id`,`d`.`salary` AS `salary`,`d`.`boss` AS `boss`,`d`.`name` AS `name` from (select "
       "`emp`.`id` AS `id`,`emp`.`salary` AS `salary`,`emp`.`boss` AS `boss`,`emp`.`name` AS `name` from `emp`) `d`"},
      {"WITH c AS (SELECT id FROM emp) SELECT * FROM c JOIN dept USING (id)",
       "with c as (select `emp`.`id` AS `id` from `emp`)select `c`.`id` AS `id`,`dept`.`dname` AS `dname` from "
       "(`c` join `dept` on(`c`.`id` = `dept`.`id`))"},
      {"WITH c AS (SELECT id, name FROM emp) SELECT * FROM c, (SELECT dname FROM dept) q",
       "with c as (select `emp`.`id` AS `id`,`emp`.`name` AS `name` from `emp`)select `c`.`id` AS `id`,`c`.`name` "
       "AS `name`,`q`.`dname` AS `dname` from (`c` join (select `dept`.`dname` AS `dname` from `dept`) `q`)"},
      {"WITH a AS (SELECT id, name FROM emp), b AS (SELECT * FROM a) SELECT * FROM b",
       "with a as (select `emp`.`id` AS `id`,`emp`.`name` AS `name` from `emp`), b as (select `a`.`id` AS `id`,"
       "`a`.`name` AS `name` from `a`)select `b`.`id` AS `id`,`b`.`name` AS `name` from `b`"},
      {"SELECT * FROM (SELECT 1, 'x', 2) d",
       "select `d`.`1` AS `1`,`d`.`x` AS `x`,`d`.`2` AS `2` from (select 1 AS `1`,'x' AS `x`,2 AS `2`) `d`"},
      {"WITH c AS (SELECT id FROM emp) SELECT c.*, emp.name FROM c JOIN emp ON c.id=emp.boss",
       "with c as (select `emp`.`id` AS `id` from `emp`)select `c`.`id` AS `id`,`emp`.`name` AS `name` from (`c` "
       "join `emp` on(`c`.`id` = `emp`.`boss`))"},
      {"WITH RECURSIVE r AS (SELECT 1 AS n UNION ALL SELECT n+1 FROM r WHERE n < 5) SELECT * FROM r",
       "with recursive r as (select 1 AS `n` union all select `r`.`n` + 1 AS `n+1` from `r` where `r`.`n` < 5)"
       "select `r`.`n` AS `n` from `r`"},
      {"SELECT * FROM (WITH c AS (SELECT id FROM emp) SELECT * FROM c) d",
       "select `d`.`id` AS `id` from (with c as (select `emp`.`id` AS `id` from `emp`)select `c`.`id` AS `id` "
       "from `c`) `d`"},
      {"WITH c AS (SELECT id FROM emp) SELECT * FROM (SELECT * FROM c) d",
       "with c as (select `emp`.`id` AS `id` from `emp`)select `d`.`id` AS `id` from (select `c`.`id` AS `id` "
       "from `c`) `d`"},
      {"SELECT * FROM emp e, (SELECT 1 AS k) AS d WHERE e.id = d.k",
       "select `e`.`id` AS `id`,`e`.`salary` AS `salary`,`e`.`boss` AS `boss`,`e`.`name` AS `name`,`d`.`k` AS "
       "`k` from (`emp` `e` join (select 1 AS `k`) `d`) where `e`.`id` = `d`.`k`"},
      {"SELECT * FROM a1 STRAIGHT_JOIN (SELECT 1 AS u) d",
       "select `a1`.`x` AS `x`,`a1`.`k` AS `k`,`a1`.`y` AS `y`,`d`.`u` AS `u` from (`a1` straight_join "
       "(select 1 AS `u`) `d`)"},
      {"WITH c AS (SELECT x FROM a1) SELECT c.* FROM c AS cc1 JOIN c ON 1",
       "with c as (select `a1`.`x` AS `x` from `a1`)select `c`.`x` AS `x` from (`c` `cc1` join `c` on(1))"},
      // A parenthesized join is one source; its USING columns lead.
      {"SELECT * FROM a1 JOIN (e1 JOIN f1 USING (k)) USING (k)",
       "select `a1`.`k` AS `k`,`a1`.`x` AS `x`,`a1`.`y` AS `y`,`e1`.`q` AS `q`,`f1`.`r` AS `r`,`f1`.`s` AS `s` "
       "from (`a1` join (`e1` join `f1` on(`e1`.`k` = `f1`.`k`)) on(`a1`.`k` = `e1`.`k`))"},
      // A star's columns count in the names of the list: Name_exp_N is the
      // place after them, and an expression named like one is renamed.
      {"SELECT *, '', 'id', 1+1 FROM a1",
       "select `a1`.`x` AS `x`,`a1`.`k` AS `k`,`a1`.`y` AS `y`,'' AS `Name_exp_4`,'id' AS `id`,1 + 1 AS `1+1` "
       "from `a1`"},
      {"SELECT 'x', '', a1.* FROM a1",
       "select 'x' AS `My_exp_x`,'' AS `Name_exp_2`,`a1`.`x` AS `x`,`a1`.`k` AS `k`,`a1`.`y` AS `y` from `a1`"},
      {"SELECT 'k', a1.* FROM a1 UNION SELECT * FROM (SELECT 1,2,3,4) z",
       "select 'k' AS `My_exp_k`,`a1`.`x` AS `x`,`a1`.`k` AS `k`,`a1`.`y` AS `y` from `a1` union select `z`.`1` "
       "AS `1`,`z`.`2` AS `2`,`z`.`3` AS `3`,`z`.`4` AS `4` from (select 1 AS `1`,2 AS `2`,3 AS `3`,4 AS `4`) `z`"},
      // Stars of subqueries: columns without aliases; EXISTS keeps its own.
      {"SELECT * FROM emp WHERE id IN (SELECT * FROM (SELECT id FROM dept) z)",
       "select `emp`.`id` AS `id`,`emp`.`salary` AS `salary`,`emp`.`boss` AS `boss`,`emp`.`name` AS `name` from "
       "`emp` where `emp`.`id` in (select `z`.`id` from (select `dept`.`id` AS `id` from `dept`) `z`)"},
      {"SELECT id FROM emp WHERE id IN (SELECT * FROM dept WHERE 0)",
       "select `emp`.`id` AS `id` from `emp` where `emp`.`id` in (select `dept`.`id`,`dept`.`dname` from `dept` "
       "where 0)"},
      {"SELECT id FROM emp WHERE EXISTS (SELECT * FROM (SELECT * FROM dept) z)",
       "select `emp`.`id` AS `id` from `emp` where exists(select 1 from (select `dept`.`id` AS `id`,`dept`.`dname` "
       "AS `dname` from `dept`) `z` limit 1)"},
      {"SELECT (SELECT * FROM (SELECT 1) q) AS s", "select (select `q`.`1` from (select 1 AS `1`) `q`) AS `s`"},
      // The view's column list names the main select list, after any WITH,
      // and that of its query in parentheses.
      {"CREATE VIEW `w4`(\r\n`p`,\r\n`q`)\r\n AS \r\nWITH c AS (SELECT id, name FROM emp) SELECT * FROM c",
       "CREATE VIEW `w4`\r\n AS \r\nwith c as (select `emp`.`id` AS `id`,`emp`.`name` AS `name` from `emp`)"
       "select `c`.`id` AS `p`,`c`.`name` AS `q` from `c`"},
      {"CREATE VIEW `x9`(\r\n`p`,\r\n`q`,\r\n`r`)\r\n AS \r\n(SELECT * FROM a1)",
       "CREATE VIEW `x9`\r\n AS \r\n(select `a1`.`x` AS `p`,`a1`.`k` AS `q`,`a1`.`y` AS `r` from `a1`)"},
  };
  for (const auto& row : same)
    EXPECT_EQ(MySQLViewCompareForm(row.User, StarTableColumns), MySQLViewCompareForm(row.Server, StarTableColumns))
        << row.User;
  const struct {
    const char* A;
    const char* B;
  } differ[] = {
      // The star stands for all the columns, in their order.
      {"WITH c AS (SELECT id, name FROM emp) SELECT * FROM c",
       "WITH c AS (SELECT id, name FROM emp) SELECT name, id FROM c"},
      {"SELECT * FROM (SELECT id, name FROM emp) d", "SELECT d.id FROM (SELECT id, name FROM emp) d"},
      // A star over a source it does not know stays.
      {"SELECT * FROM (SELECT * FROM nowhere) d", "SELECT d.id FROM (SELECT nowhere.id FROM nowhere) d"},
  };
  for (const auto& row : differ)
    EXPECT_NE(MySQLViewCompareForm(row.A, StarTableColumns), MySQLViewCompareForm(row.B, StarTableColumns))
        << row.A;
  // A CTE hides the table of its name.
  EXPECT_EQ(MySQLViewCompareForm("WITH emp AS (SELECT 1 AS one) SELECT * FROM emp", StarTableColumns),
            MySQLViewCompareForm("with emp as (select 1 AS `one`)select `emp`.`one` AS `one` from `emp`"));
}

// The column names of views with stars over joins, CTEs and derived tables,
// in the server's order: a RIGHT JOIN puts the joined table's columns first
// (MariaDB writes it as a LEFT JOIN of the two swapped), USING and NATURAL
// columns lead in the order of the first table.
TEST(MyViewText, StarColumnNames) {
  const struct {
    const char* Text;
    std::vector<std::string> Names;
  } rows[] = {
      {"WITH c AS (SELECT id AS q FROM emp) SELECT q, 1+1 FROM c", {"q", "1+1"}},
      {"WITH c (a, b) AS (SELECT id, salary FROM emp) SELECT * FROM c", {"a", "b"}},
      {"CREATE VIEW v (p, q) AS WITH c AS (SELECT id, name FROM emp) SELECT * FROM c", {"p", "q"}},
      {"CREATE VIEW v AS (SELECT * FROM a1)", {"x", "k", "y"}},
      {"SELECT * FROM a1 RIGHT JOIN c1 USING (k, x)", {"k", "x", "m", "w", "y"}},
      {"SELECT * FROM (a1 JOIN b1 USING (k, x)) JOIN emp ON emp.id = a1.y",
       {"x", "k", "y", "z", "id", "salary", "boss", "name"}},
      {"SELECT * FROM a1 NATURAL JOIN b1", {"x", "k", "y", "z"}},
      {"SELECT * FROM a1 NATURAL RIGHT JOIN c1", {"k", "x", "m", "w", "y"}},
      {"SELECT * FROM a1 JOIN e1 USING (k) RIGHT JOIN f1 USING (k)", {"k", "r", "s", "x", "y", "q"}},
      {"SELECT * FROM a1 AS t CROSS JOIN emp AS u USE INDEX (i) WHERE t.k = 1",
       {"x", "k", "y", "id", "salary", "boss", "name"}},
      {"SELECT * FROM a1 USE INDEX FOR JOIN (i), b1 NATURAL JOIN c1", {"x", "k", "y", "k", "x", "z", "m", "w"}},
      {"SELECT *, '', 'Id', 1+1 FROM a1", {"x", "k", "y", "name_exp_4", "id", "1+1"}},
      {"WITH emp AS (SELECT 1 AS one) SELECT * FROM emp", {"one"}},
      {"SELECT * FROM (SELECT * FROM nowhere) d", {}},
      {"SELECT * FROM a1 JOIN nowhere USING (k)", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(MySQLViewColumnNames(row.Text, StarTableColumns), row.Names) << row.Text;
}

// Tables of the joins below, as MariaDB 10.11 has them.
std::vector<std::string> JoinTableColumns(const std::string& table) {
  if (table == "a") return {"id", "k", "x", "p"};
  if (table == "b") return {"x", "q", "k", "bid"};
  if (table == "c") return {"k", "z", "x"};
  if (table == "n1") return {"u", "v"};
  return {};
}

// Joins as the server writes them back: USING and NATURAL as the condition
// they stand for, a RIGHT JOIN as a LEFT JOIN of the two swapped, and the
// parts of a UNION in parentheses with their items named. Each pair: a view
// as written, and as MariaDB 10.11 writes it back.
TEST(MyViewText, JoinsInServerSpelling) {
  const struct {
    const char* User;
    const char* Server;
  } same[] = {
      // USING: the condition lists the columns in the order of the sources before the join.
      {"select * from a join b using (x, k)",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`b`.`q` AS `q`,`b`.`bid` AS `bid` from (`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select a.id from a join b using (x, k)",
       "select `a`.`id` AS `id` from (`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select b.q from b join a using (x, k)",
       "select `b`.`q` AS `q` from (`b` join `a` on(`b`.`x` = `a`.`x` and `b`.`k` = `a`.`k`))"},
      {"select a.id from a join b using (x, k) join c using (x)",
       "select `a`.`id` AS `id` from ((`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`)) join `c` on(`a`.`x` = `c`.`x`))"},
      {"select * from (select x, id, k from a) d join b using (k, x)",
       "select `d`.`x` AS `x`,`d`.`k` AS `k`,`d`.`id` AS `id`,`b`.`q` AS `q`,`b`.`bid` AS `bid` from ((select `a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`k` AS `k` from `a`) `d` join `b` on(`d`.`x` = `b`.`x` and `d`.`k` = `b`.`k`))"},
      {"select * from b join a using (x, k)",
       "select `b`.`x` AS `x`,`b`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`a`.`id` AS `id`,`a`.`p` AS `p` from (`b` join `a` on(`b`.`x` = `a`.`x` and `b`.`k` = `a`.`k`))"},
      {"select * from b join c using (x, k)",
       "select `b`.`x` AS `x`,`b`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`c`.`z` AS `z` from (`b` join `c` on(`b`.`x` = `c`.`x` and `b`.`k` = `c`.`k`))"},
      {"select * from a right join b using (x, k)",
       "select `b`.`x` AS `x`,`b`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`a`.`id` AS `id`,`a`.`p` AS `p` from (`b` left join `a` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select a.id from a right join b using (x, k)",
       "select `a`.`id` AS `id` from (`b` left join `a` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      // NATURAL: a join on the columns both sides have; a plain join without one (a LEFT or RIGHT one on 1).
      {"select * from a natural join c",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`c`.`z` AS `z` from (`a` join `c` on(`a`.`k` = `c`.`k` and `a`.`x` = `c`.`x`))"},
      {"select * from c natural join a",
       "select `c`.`k` AS `k`,`c`.`x` AS `x`,`c`.`z` AS `z`,`a`.`id` AS `id`,`a`.`p` AS `p` from (`c` join `a` on(`c`.`k` = `a`.`k` and `c`.`x` = `a`.`x`))"},
      {"select a.id from a natural join b",
       "select `a`.`id` AS `id` from (`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select * from a natural join b natural join c",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`c`.`z` AS `z` from ((`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`)) join `c` on(`a`.`k` = `c`.`k` and `a`.`x` = `c`.`x`))"},
      {"select * from a natural join n1",
       "select `a`.`id` AS `id`,`a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`p` AS `p`,`n1`.`u` AS `u`,`n1`.`v` AS `v` from (`a` join `n1`)"},
      {"select * from a natural right join n1",
       "select `n1`.`u` AS `u`,`n1`.`v` AS `v`,`a`.`id` AS `id`,`a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`p` AS `p` from (`n1` left join `a` on(1))"},
      {"select * from b natural join (a join n1 on n1.u = a.id)",
       "select `b`.`x` AS `x`,`b`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`a`.`id` AS `id`,`a`.`p` AS `p`,`n1`.`u` AS `u`,`n1`.`v` AS `v` from (`b` join (`a` join `n1` on(`n1`.`u` = `a`.`id`)) on(`b`.`x` = `a`.`x` and `b`.`k` = `a`.`k`))"},
      {"select * from (a join n1 on n1.u = a.id) natural join b",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`n1`.`u` AS `u`,`n1`.`v` AS `v`,`b`.`q` AS `q`,`b`.`bid` AS `bid` from ((`a` join `n1` on(`n1`.`u` = `a`.`id`)) join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select * from b natural join (select k, id, x from a) d",
       "select `b`.`x` AS `x`,`b`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid`,`d`.`id` AS `id` from (`b` join (select `a`.`k` AS `k`,`a`.`id` AS `id`,`a`.`x` AS `x` from `a`) `d` on(`b`.`x` = `d`.`x` and `b`.`k` = `d`.`k`))"},
      {"select a.id from a natural join b natural right join c",
       "select `a`.`id` AS `id` from (`c` left join (`a` join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`)) on(`a`.`k` = `c`.`k` and `a`.`x` = `c`.`x`))"},
      {"select * from a natural left outer join b",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`b`.`q` AS `q`,`b`.`bid` AS `bid` from (`a` left join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"with q as (select x, k from a) select * from q natural join b",
       "with q as (select `a`.`x` AS `x`,`a`.`k` AS `k` from `a`)select `q`.`x` AS `x`,`q`.`k` AS `k`,`b`.`q` AS `q`,`b`.`bid` AS `bid` from (`q` join `b` on(`q`.`x` = `b`.`x` and `q`.`k` = `b`.`k`))"},
      {"select a.id from a natural left join n1",
       "select `a`.`id` AS `id` from (`a` left join `n1` on(1))"},
      {"select * from a natural left join c",
       "select `a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`p` AS `p`,`c`.`z` AS `z` from (`a` left join `c` on(`a`.`k` = `c`.`k` and `a`.`x` = `c`.`x`))"},
      {"select * from a natural right join c",
       "select `c`.`k` AS `k`,`c`.`x` AS `x`,`c`.`z` AS `z`,`a`.`id` AS `id`,`a`.`p` AS `p` from (`c` left join `a` on(`a`.`k` = `c`.`k` and `a`.`x` = `c`.`x`))"},
      {"select * from a natural join (select x, k + 1 from b) d",
       "select `a`.`x` AS `x`,`a`.`id` AS `id`,`a`.`k` AS `k`,`a`.`p` AS `p`,`d`.`k + 1` AS `k + 1` from (`a` join (select `b`.`x` AS `x`,`b`.`k` + 1 AS `k + 1` from `b`) `d` on(`a`.`x` = `d`.`x`))"},
      // DISTINCTROW, string aliases, MATCH's column list; an alias after IS TRUE or CURRENT_DATE.
      {"select distinctrow id as 'the id', k \"kay\", x is true xt, current_date cd, match (x, p) against ('w') m from a",
       "select distinct `a`.`id` AS `the id`,`a`.`k` AS `kay`,`a`.`x` is true AS `xt`,curdate() AS `cd`,(match `a`.`x`,`a`.`p` against ('w')) AS `m` from `a`"},
      // A frame of its start alone runs to the current row; EXCLUDE NO OTHERS goes; a keyword alias after AS.
      {"select id, sum(k) over (order by id rows unbounded preceding) as second, max(x) over (order by id range 1 preceding exclude no others) as date from a",
       "select `a`.`id` AS `id`,sum(`a`.`k`) over ( order by `a`.`id` rows between  unbounded  preceding  and  current row ) AS `second`,max(`a`.`x`) over ( order by `a`.`id` range between 1 preceding  and  current row ) AS `date` from `a`"},
      // A named window is written into each OVER; LIMIT n OFFSET m is "limit m,n".
      {"select id, sum(k) over w2 s, max(x) over (w1) m from a window w1 as (partition by p), w2 as (w1 order by x) order by id limit 5 offset 2",
       "select `a`.`id` AS `id`,sum(`a`.`k`) over ( partition by `a`.`p` order by `a`.`x`) AS `s`,max(`a`.`x`) over ( partition by `a`.`p`) AS `m` from `a` order by `a`.`id` limit 2,5"},
      // FROM DUAL goes but before a WHERE.
      {"select 1 + 1 from dual union select 2 from dual", "select 1 + 1 AS `1 + 1` union select 2 AS `2`"},
      {"select 1 a from dual where 1 = 1", "select 1 AS `a` from DUAL  where 1 = 1"},
      // MEDIAN is a PERCENTILE_CONT of one half; a view's own header leaves its prefix operators be.
      {"create view m as select k, median(x) over (partition by k) as md, !!x nx, -(-x) mx from a",
       "CREATE VIEW `m` AS select `a`.`k` AS `k`,percentile_cont(0.5) within group ( order by `a`.`x` desc) over ( partition by `a`.`k`) AS `md`,`a`.`x` <> 0 AS `nx`,--`a`.`x` AS `mx` from `a`"},
      // FOR SYSTEM_TIME: each bound with TIMESTAMP, a string one as a TIMESTAMP literal; a NATURAL join after it.
      {"select a.id from a for system_time as of '2024-01-01 00:00:00' natural join b",
       "select `a`.`id` AS `id` from (`a` FOR SYSTEM_TIME AS OF TIMESTAMP TIMESTAMP'2024-01-01 00:00:00' join `b` on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`))"},
      {"select id from a for system_time from timestamp '2020-01-01 00:00:00' to now() - interval 1 day",
       "select `a`.`id` AS `id` from `a` FOR SYSTEM_TIME FROM TIMESTAMP TIMESTAMP'2020-01-01 00:00:00' TO TIMESTAMP current_timestamp() - interval 1 day"},
      // A comma binds looser than a join: the join after it joins the source after it alone.
      {"select a.id from c, b natural join a",
       "select `a`.`id` AS `id` from (`c` join (`b` join `a` on(`b`.`x` = `a`.`x` and `b`.`k` = `a`.`k`)))"},
      // Index hints: one per index, INDEX for KEY, no FOR part; a NATURAL join's condition follows them.
      {"select c.z, a.* from c, a natural join b use index (bx)",
       "select `c`.`z` AS `z`,`a`.`id` AS `id`,`a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`p` AS `p` from (`c` join (`a` join `b` USE INDEX (`bx`) on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`)))"},
      {"select a.id from a natural join b force key for join (bx, bk), c",
       "select `a`.`id` AS `id` from ((`a` join `b` FORCE INDEX (`bx`) FORCE INDEX (`bk`) on(`a`.`k` = `b`.`k` and `a`.`x` = `b`.`x`)) join `c`)"},
      {"select a.id from b ignore index for order by (bx) natural left join a use key () natural join c",
       "select `a`.`id` AS `id` from ((`b` IGNORE INDEX (`bx`) left join `a` USE INDEX () on(`b`.`x` = `a`.`x` and `b`.`k` = `a`.`k`)) join `c` on(`b`.`x` = `c`.`x` and `b`.`k` = `c`.`k`))"},
      // RIGHT JOIN: a LEFT JOIN of the two swapped, whatever joins, lists and parentheses are around it.
      {"select a.id, b.q from a right join b on a.id = b.bid",
       "select `a`.`id` AS `id`,`b`.`q` AS `q` from (`b` left join `a` on(`a`.`id` = `b`.`bid`))"},
      {"select a.id, b.q, c.z from a right join b on a.id = b.bid right join c on c.k = b.k",
       "select `a`.`id` AS `id`,`b`.`q` AS `q`,`c`.`z` AS `z` from (`c` left join (`b` left join `a` on(`a`.`id` = `b`.`bid`)) on(`c`.`k` = `b`.`k`))"},
      {"select a.id from a join (b right join c on b.k = c.k) on a.x = c.x",
       "select `a`.`id` AS `id` from (`a` join (`c` left join `b` on(`b`.`k` = `c`.`k`)) on(`a`.`x` = `c`.`x`))"},
      {"select a.id from a right join b on a.id=b.bid join c on c.k=a.k",
       "select `a`.`id` AS `id` from ((`b` left join `a` on(`a`.`id` = `b`.`bid`)) join `c` on(`c`.`k` = `a`.`k`))"},
      {"select a.id from a left join b on a.id=b.bid right join c on c.k=a.k",
       "select `a`.`id` AS `id` from (`c` left join (`a` left join `b` on(`a`.`id` = `b`.`bid`)) on(`c`.`k` = `a`.`k`))"},
      {"select a.id from (a right join b on a.id = b.bid) right join c on c.z = a.p",
       "select `a`.`id` AS `id` from (`c` left join (`b` left join `a` on(`a`.`id` = `b`.`bid`)) on(`c`.`z` = `a`.`p`))"},
      {"select a.id from a right outer join b on a.id = b.bid, c",
       "select `a`.`id` AS `id` from ((`b` left join `a` on(`a`.`id` = `b`.`bid`)) join `c`)"},
      {"select a.id from a right join (b join c on b.k=c.k) on a.id = b.bid",
       "select `a`.`id` AS `id` from ((`b` join `c` on(`b`.`k` = `c`.`k`)) left join `a` on(`a`.`id` = `b`.`bid`))"},
      {"select a.id from a right join b on a.id = b.bid where a.id > 1",
       "select `a`.`id` AS `id` from (`b` left join `a` on(`a`.`id` = `b`.`bid`)) where `a`.`id` > 1"},
      {"select a.id from a straight_join b on a.id = b.bid",
       "select `a`.`id` AS `id` from (`a` straight_join `b` on(`a`.`id` = `b`.`bid`))"},
      {"select a.id from a right join b on a.id=b.bid, c right join n1 on n1.u=c.z",
       "select `a`.`id` AS `id` from ((`b` left join `a` on(`a`.`id` = `b`.`bid`)) join (`n1` left join `c` on(`n1`.`u` = `c`.`z`)))"},
      {"select a.id from a cross join b",
       "select `a`.`id` AS `id` from (`a` join `b`)"},
      // Queries in parentheses: the parts of a UNION are named as the query they are part of.
      {"(select id from a) union (select q from b)",
       "(select `a`.`id` AS `id` from `a`) union (select `b`.`q` AS `q` from `b`)"},
      {"(select id, 1 from a) union all (select q, 2 from b) order by 1",
       "(select `a`.`id` AS `id`,1 AS `1` from `a`) union all (select `b`.`q` AS `q`,2 AS `2` from `b`) order by 1"},
      {"(select id from a) union (select q from b) union (select z from c)",
       "(select `a`.`id` AS `id` from `a`) union (select `b`.`q` AS `q` from `b`) union (select `c`.`z` AS `z` from `c`)"},
      {"select id from a union (select q from b)",
       "select `a`.`id` AS `id` from `a` union (select `b`.`q` AS `q` from `b`)"},
      {"(select id from a order by id limit 2) union (select q from b)",
       "(select `a`.`id` AS `id` from `a` order by `a`.`id` limit 2) union (select `b`.`q` AS `q` from `b`)"},
      {"(select id+1 from a) union (select q*2 from b)",
       "(select `a`.`id` + 1 AS `id+1` from `a`) union (select `b`.`q` * 2 AS `q*2` from `b`)"},
      {"select * from ((select id, k from a) union (select q, k from b)) d",
       "select `d`.`id` AS `id`,`d`.`k` AS `k` from ((select `a`.`id` AS `id`,`a`.`k` AS `k` from `a`) union (select `b`.`q` AS `q`,`b`.`k` AS `k` from `b`)) `d`"},
      {"select * from ((select id, k+1 from a) union (select q, k from b)) d",
       "select `d`.`id` AS `id`,`d`.`k+1` AS `k+1` from ((select `a`.`id` AS `id`,`a`.`k` + 1 AS `k+1` from `a`) union (select `b`.`q` AS `q`,`b`.`k` AS `k` from `b`)) `d`"},
      {"with q as ((select x+1 from a) union (select k from b)) select * from q",
       "with q as ((select `a`.`x` + 1 AS `x+1` from `a`) union (select `b`.`k` AS `k` from `b`))select `q`.`x+1` AS `x+1` from `q`"},
      {"select * from a where id in ((select q+1 from b) union (select z from c))",
       "select `a`.`id` AS `id`,`a`.`k` AS `k`,`a`.`x` AS `x`,`a`.`p` AS `p` from `a` where `a`.`id` in ((select `b`.`q` + 1 from `b`) union (select `c`.`z` from `c`))"},
      {"(select id+1, 'x' from a) union all (select q*2, p from a join b on a.x = b.x) order by 1",
       "(select `a`.`id` + 1 AS `id+1`,'x' AS `x` from `a`) union all (select `b`.`q` * 2 AS `q*2`,`a`.`p` AS `p` from (`a` join `b` on(`a`.`x` = `b`.`x`))) order by 1"},
      {"select * from ((select 1) union (select 2) union all (select 3)) d",
       "select `d`.`1` AS `1` from ((select 1 AS `1`) union (select 2 AS `2`) union all (select 3 AS `3`)) `d`"},
      {"select * from (select id from a union select q from b) d",
       "select `d`.`id` AS `id` from (select `a`.`id` AS `id` from `a` union select `b`.`q` AS `q` from `b`) `d`"},
  };
  for (const auto& row : same)
    EXPECT_EQ(MySQLViewCompareForm(row.User, JoinTableColumns), MySQLViewCompareForm(row.Server, JoinTableColumns))
        << row.User;
  const struct {
    const char* A;
    const char* B;
  } differ[] = {
      // The columns a USING or NATURAL join is on count, as does its kind.
      {"select a.id from a join b using (x, k)", "select a.id from a join b on a.k = b.k"},
      {"select a.id from a natural join b", "select a.id from a join b on a.k = b.k"},
      {"select a.id from a natural left join b", "select a.id from a join b on a.k = b.k and a.x = b.x"},
      {"select a.id from a natural join n1", "select a.id from a left join n1 on 1"},
      // A RIGHT JOIN is no LEFT JOIN of the same order.
      {"select a.id from a right join b on a.id = b.bid", "select a.id from a left join b on a.id = b.bid"},
      {"select a.id from a left join b on a.id = b.bid right join c on c.k = a.k",
       "select a.id from b left join a on a.id = b.bid left join c on c.k = a.k"},
      // Two minus signs are no comment: what follows them counts.
      {"select - -id as m, k from a", "select - -id as m, x from a"},
      // Which moment FOR SYSTEM_TIME names.
      {"select id from a for system_time as of '2024-01-01 00:00:00'",
       "select id from a for system_time as of '2024-01-02 00:00:00'"},
      // Where a frame starts.
      {"select sum(k) over (order by id rows 1 preceding) from a",
       "select sum(k) over (order by id rows between 2 preceding and current row) from a"},
      // Which window an OVER names.
      {"select sum(k) over w from a window w as (partition by p), v as (partition by x)",
       "select sum(k) over (partition by x) from a"},
      // Which index a hint names, and how.
      {"select a.id from a join b use index (bx) on a.x = b.x", "select a.id from a join b use index (bk) on a.x = b.x"},
      {"select a.id from a join b use index (bx) on a.x = b.x", "select a.id from a join b force index (bx) on a.x = b.x"},
      // A NATURAL join of a table it does not know stays as written.
      {"select a.id from a natural join nowhere", "select a.id from a join nowhere"},
      // The parts of a UNION keep their names.
      {"(select id+1 from a) union (select q from b)", "(select id+1 AS n from a) union (select q from b)"},
      {"select * from ((select id, k+1 from a) union (select q, k from b)) d",
       "select d.id from ((select id, k+1 from a) union (select q, k from b)) d"},
  };
  for (const auto& row : differ)
    EXPECT_NE(MySQLViewCompareForm(row.A, JoinTableColumns), MySQLViewCompareForm(row.B, JoinTableColumns))
        << row.A;
  // The view's column names come from the first part of a UNION in parentheses.
  EXPECT_EQ(MySQLViewColumnNames("(select id+1 from a) union (select q from b)", JoinTableColumns),
            (std::vector<std::string>{"id+1"}));
  EXPECT_EQ(MySQLViewColumnNames("select * from a natural right join c", JoinTableColumns),
            (std::vector<std::string>{"k", "x", "z", "id", "p"}));
}

// Long views whose stars name many sources, nest joins or derived tables, or
// stand for a wide table many times: the work stays linear in the text (a
// text that would list columns a number of times its length squared keeps
// its stars), unclosed parentheses too.
TEST(MyViewText, StarsOfLongViewsStayFast) {
  const auto columnsOf = [](const std::string& table) {
    std::vector<std::string> names;
    if (table == "a1") names = {"x", "k", "y"};
    for (int i = 0; table == "wide" && i < 4096; ++i) names.push_back("c" + std::to_string(i));
    return names;
  };
  const auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const int n = 20000;  // about 100 000 tokens
  const struct {
    const char* What;
    std::string Text;
  } shapes[] = {
      {"USING joins", "SELECT * FROM a1" + repeat(" RIGHT JOIN a1 USING (k, x)", n)},
      {"RIGHT joins", "SELECT a1.x FROM a1" + repeat(" RIGHT JOIN a1 ON 1", n)},
      {"nested RIGHT joins", "SELECT a1.x FROM a1" + repeat(" RIGHT JOIN (a1", n) + repeat(" ON 1)", n)},
      {"NATURAL joins", "SELECT * FROM a1" + repeat(" NATURAL JOIN a1", n)},
      {"UNION parts", repeat("(SELECT 1+1) UNION ", n) + "(SELECT 2)"},
      {"nested joins", "SELECT * FROM a1" + repeat(" JOIN (a1", n) + repeat(")", n)},
      {"nested derived tables", "SELECT * FROM " + repeat("(SELECT * FROM a1 JOIN ", n) + "a1" + repeat(") d", n)},
      {"one wide table", "SELECT *, wide.*" + repeat(", wide.*", n / 2) + " FROM wide" + repeat(", wide", n / 2)},
      {"unclosed", "SELECT * FROM " + repeat("((SELECT * FROM a1 JOIN ", n / 2)},
  };
  for (const auto& shape : shapes) {
    const auto start = std::chrono::steady_clock::now();
    const std::string form = MySQLViewCompareForm(shape.Text, columnsOf);
    MySQLViewColumnNames(shape.Text, columnsOf);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A generous bound for a debug build that still catches work growing
    // with the square of the text.
    EXPECT_LT(seconds, 30.0) << shape.What;
    EXPECT_LT(form.size(), 20 * shape.Text.size()) << shape.What;
  }
}

// An expression as a user writes it and as the server writes it back reduce
// to one text; parentheses the operators need, and other meanings, stay.
TEST(MyExpressionText, UserAndServerSpellingsAgree) {
  const struct {
    const char* User;
    const char* Server;
  } same[] = {
      {"a != b", "`a` <> `b`"},
      {"(a > 0 && b > 0) || !(a = 1)", "`a` > 0 and `b` > 0 or `a` <> 1"},
      {"NOT (a = b)", "`a` <> `b`"},
      {"NOT a IN (1,2) AND NOT s LIKE 'q'", "`a` not in (1,2) and `s`  not like 'q'"},
      {"NOT (a IS NULL)", "`a` is not null"},
      {"SUBSTRING(s FROM 2 FOR 3) <> 'y'", "substr(`s`,2,3) <> 'y'"},
      {"MID(s, 1, 2) = SUBSTR(s, 1, 2)", "substr(`s`,1,2) = substr(`s`,1,2)"},
      {"POSITION('a' IN s) > 0", "locate('a',`s`) > 0"},
      {"TRIM(LEADING FROM s)", "ltrim(`s`)"},
      {"MOD(a, 2) = 0 OR a % 3 = 0", "`a` MOD 2 = 0 or `a` MOD 3 = 0"},
      {"MOD(a + 1, 2)", "(`a` + 1) MOD 2"},
      {"MOD(a * 2, 3)", "`a` * 2 MOD 3"},
      {"DATE_ADD(d, INTERVAL 1 DAY) > d AND ADDDATE(d, 3) > d",
       "`d` + interval 1 day > `d` and `d` + interval 3 day > `d`"},
      {"DATE_SUB(d, INTERVAL 1 MONTH)", "`d` - interval 1 month"},
      {"DATEDIFF(e, d + INTERVAL 1 DAY) < 30", "to_days(`e`) - to_days(`d` + interval 1 day) < 30"},
      {"TIMESTAMPADD(HOUR, a + 1, d)", "`d` + interval `a` + 1 hour"},
      {"TRUE AND a IS NOT FALSE", "1 and `a` is not false"},
      {"ISNULL(b) = 0", "`b` is null = 0"},
      {"LOWER(s) = UPPER(s) AND s RLIKE 'b'", "lcase(`s`) = ucase(`s`) and `s` regexp 'b'"},
      {"CHARACTER_LENGTH(s) + LENGTH(s)", "char_length(`s`) + octet_length(`s`)"},
      {".5 > 0 AND \"dq\" <> 'it''s'", "0.5 > 0 and 'dq' <> 'it\\'s'"},
      {"a>-1", "`a` > -1"},
      {"((a > 0))", "`a` > 0"},
      {"CURRENT_DATE", "curdate()"},
      // A cast to characters names the connection's character set.
      {"CAST(a AS CHAR) <> ''", "cast(`a` as char charset utf8mb4) <> ''"},
      {"CONVERT(s, CHAR(5)) <> ''", "cast(`s` as char(5) charset utf8mb4) <> ''"},
      {"CAST(s AS CHAR(3) CHARACTER SET latin1)", "cast(`s` as char(3) charset latin1)"},
      {"CAST(a AS NCHAR(2))", "cast(`a` as char(2) charset utf8mb3)"},
      {"CAST(a AS BINARY)", "cast(`a` as char charset binary)"},
      {"charset <> '' AND nchar <> ''", "`charset` <> '' and `nchar` <> ''"},
      {"CAST(a AS SIGNED INTEGER) + CAST(b AS INT) + CONVERT(s, UNSIGNED INT)",
       "cast(`a` as signed) + cast(`b` as signed) + cast(`s` as unsigned)"},
      {"BINARY s = 'x' AND - BINARY (a)", "cast(`s` as char charset binary) = 'x' and -cast(`a` as char charset binary)"},
      // NOT REGEXP (RLIKE) is the negation of a REGEXP.
      {"s NOT REGEXP '^z' OR s NOT RLIKE 'q' OR NOT (s REGEXP 'r')",
       "!(`s` regexp '^z') or !(`s` regexp 'q') or !(`s` regexp 'r')"},
      // IN of one value is a comparison; of a subquery it stays.
      {"a IN (1) AND b + 1 NOT IN ((2)) AND NOT a IN (3) AND (a, b) IN ((1, 2))",
       "`a` = 1 and `b` + 1 <> 2 and `a` <> 3 and (`a`,`b`) = (1,2)"},
      {"a IN (SELECT 1) AND b IN (1, 2)", "`a` in (select 1) and `b` in (1,2)"},
      // Quantified comparisons and row constructors.
      {"a = ANY (SELECT 1) AND a = SOME (SELECT 2) AND a <> ALL (SELECT 3) AND a > SOME (SELECT 4)",
       "`a` in (select 1) and `a` in (select 2) and !(`a` in (select 3)) and `a` > any (select 4)"},
      {"ROW(a, b) = (1, 2) AND a IS NOT UNKNOWN AND b IS UNKNOWN AND a <> 007",
       "(`a`,`b`) = (1,2) and `a` is not null and `b` is null and `a` <> 7"},
      // Function names the server knows by another one.
      {"SESSION_USER() = SYSTEM_USER() AND NVL(s, 'x') <> ''", "user() = user() and ifnull(`s`,'x') <> ''"},
      {"STDDEV(a) + STDDEV_POP(a) + VAR_POP(a) + CEIL(a)", "std(`a`) + std(`a`) + variance(`a`) + ceiling(`a`)"},
      {"DATE(d) = CAST(d AS DECIMAL) + CAST(e AS DEC(5))",
       "cast(`d` as date) = cast(`d` as decimal(10,0)) + cast(`e` as decimal(5,0))"},
      // Bit literals as their bytes in hex; hex numbers in lower case; a prefix + is nothing.
      {"b'1' + B'100000001' + 0xAB + +a", "0x01 + 0x0101 + 0xab + `a`"},
      {"- -a + - - b", "--`a` + --`b`"},
      // A column read as a truth value is compared with 0.
      {"a && b", "`a` <> 0 and `b` <> 0"},
      {"!a OR b", "`a` = 0 or `b` <> 0"},
      {"NOT a", "`a` = 0"},
      {"NOT NOT a", "`a` <> 0"},
      {"!a + 1", "(`a` = 0) + 1"},
      {"(a OR b) AND s", "(`a` <> 0 or `b` <> 0) and `s` <> 0"},
      {"a AND b = 1 XOR s", "`a` <> 0 and `b` = 1 xor `s`"},
      {"a XOR b OR s", "`a` xor `b` or `s` <> 0"},
      {"NOT a AND b", "`a` = 0 and `b` <> 0"},
      {"t.a OR t.b > 0", "`t`.`a` <> 0 or `t`.`b` > 0"},
      {"a AND 1 AND -b AND abs(a)", "`a` <> 0 and 1 and -`b` and abs(`a`)"},
      {"NOT abs(a)", "!abs(`a`)"},
      {"NOT (a + 1)", "!(`a` + 1)"},
      {"IF(a AND b, 1, 0)", "if(`a` <> 0 and `b` <> 0,1,0)"},
      // NOT over AND, OR and XOR.
      {"NOT (a > 0 AND b > 0)", "`a` <= 0 or `b` <= 0"},
      {"NOT (a > 0 OR b IS NULL)", "`a` <= 0 and `b` is not null"},
      {"NOT (a BETWEEN 1 AND 2 AND b)", "`a` not between 1 and 2 or `b` = 0"},
      {"NOT (a AND b > 0)", "`a` = 0 or `b` <= 0"},
      {"NOT (a XOR b)", "`a` = 0 xor `b`"},
      {"NOT (a = 1 XOR b = 2)", "`a` <> 1 xor `b` = 2"},
      {"NOT (a > 0 AND b > 0 AND s LIKE 'x')", "`a` <= 0 or `b` <= 0 or `s`  not like 'x'"},
      {"NOT (a <=> b)", "!(`a` <=> `b`)"},
      // An interval first is written after the other operand.
      {"INTERVAL 1 DAY + d", "`d` + interval 1 day"},
      {"d < INTERVAL 1 DAY + '2020-01-01'", "`d` < '2020-01-01' + interval 1 day"},
      {"INTERVAL 1 DAY + d > '2000-01-01' OR b", "(`d` > '2000-01-01') + interval 1 day or `b` <> 0"},
      {"d + INTERVAL 1 DAY + e > 0", "(`d` + interval 1 day) + `e` > 0"},
      {"NOT (e > 0 AND e < 5) = 1", "(`e` > 0 and `e` < 5) <> 1"},
      {"NOT (a = b) IS NULL", "`a` = `b` is not null"},
      {"NOT a IS NULL", "`a` is not null"},
      // SOUNDS LIKE is an equality of SOUNDEX calls.
      {"s SOUNDS LIKE 'y' OR CONCAT(s, 'x') SOUNDS LIKE s", "soundex(`s`) = soundex('y') or soundex(concat(`s`,'x')) = soundex(`s`)"},
      {"NOT s SOUNDS LIKE 'y'", "soundex(`s`) <> soundex('y')"},
      {"(s SOUNDS LIKE 'y') = 1", "soundex(`s`) = soundex('y') = 1"},
      // A prefix operation under one as strong loses its parentheses; a
      // minus goes into the number it stands before.
      {"!!a", "`a` <> 0"},
      {"!(!a) + 1", "(`a` <> 0) + 1"},
      {"-(-a) + -(~a)", "--`a` + -~`a`"},
      {"-(-1) + - - -2.5 + -(0) + -0.0", "1 + -2.5 + 0 + 0.0"},
      {"2 - (-(-1)) + -(-1) * a", "2 - 1 + 1 * `a`"},
      {"a > -(-(-100))", "`a` > -100"},
      // Comparisons and IS bind less strongly than BETWEEN, and BETWEEN less than LIKE and IN.
      {"(a BETWEEN 1 AND 5) IS NULL OR (a BETWEEN 1 AND 5) = 1", "`a` between 1 and 5 is null or `a` between 1 and 5 = 1"},
      {"a = (b BETWEEN 1 AND 5) AND (s LIKE 'x') BETWEEN 0 AND 1", "`a` = `b` between 1 and 5 and `s` like 'x' between 0 and 1"},
      {"(a = 1) LIKE 'x' AND a IN (1, 2) BETWEEN 0 AND 1", "(`a` = 1) like 'x' and `a` in (1,2) between 0 and 1"},
      // A CASE is one operand; the NOT of IS NOT belongs to it.
      {"(CASE a WHEN 1 THEN 'x' END) IS NOT NULL AND (a IS NOT TRUE) IS NOT NULL",
       "case `a` when 1 then 'x' end is not null and `a` is not true is not null"},
      {"((CASE WHEN (a > 1) THEN (b + 1) END) + 1) * 2", "(case when `a` > 1 then `b` + 1 end + 1) * 2"},
      // Numbers as the server writes them; calls it writes in full.
      {"0b101 + 00.10 + 1. + 000", "0x05 + 0.10 + 1 + 0"},
      {"OCT(a) + YEARWEEK(d) + (CURRENT_ROLE = '')", "conv(`a`,10,8) + yearweek(`d`,0) + (current_role() = '')"},
      {"TIME(d) = CAST(d AS TIME(0)) AND TIMESTAMP(d + INTERVAL 1 DAY) > CAST(d AS DATETIME(0))",
       "cast(`d` as time) = cast(`d` as time) and cast(`d` + interval 1 day as datetime) > cast(`d` as datetime)"},
      // Columns named like units, types and truth values stay columns; the
      // words are keywords only where they are units, types or truth values.
      {"day + INTERVAL hour HOUR > date AND year = YEAR(day)",
       "`day` + interval `hour` hour > `date` and `year` = year(`day`)"},
      {"EXTRACT(MONTH FROM timestamp) = month AND CAST(time AS DATE) = DATE '2020-01-01'",
       "extract(month from `timestamp`) = `month` and cast(`time` as date) = DATE'2020-01-01'"},
      {"json_valid(json) AND unknown IS NOT UNKNOWN AND escape LIKE 'a!%' ESCAPE '!'",
       "json_valid(`json`) and `unknown` is not unknown and `escape` like 'a!%' escape '!'"},
  };
  for (const auto& c : same)
    EXPECT_EQ(MySQLCanonicalExpression(c.User), MySQLCanonicalExpression(c.Server)) << c.User;
  // Groups the operators need are kept.
  EXPECT_EQ(MySQLCanonicalExpression("a - (b - 1)"), "`a` - (`b` - 1)");
  EXPECT_EQ(MySQLCanonicalExpression("(a + b) * 2"), "(`a` + `b`) * 2");
  EXPECT_EQ(MySQLCanonicalExpression("a > 0 AND (b > 0 OR a < 0)"), "`a` > 0 and (`b` > 0 or `a` < 0)");
  EXPECT_EQ(MySQLCanonicalExpression("a BETWEEN 1 AND (2 OR 3)"), "`a` between 1 and (2 or 3)");
  EXPECT_NE(MySQLCanonicalExpression("NOT (a > 0 AND b > 0)"), MySQLCanonicalExpression("a <= 0 and b > 0"));
  EXPECT_NE(MySQLCanonicalExpression("a % 3 = 0"), MySQLCanonicalExpression("a MOD 3 = 1"));
  EXPECT_NE(MySQLCanonicalExpression("a IN (1, 2)"), MySQLCanonicalExpression("a = 1"));
  EXPECT_NE(MySQLCanonicalExpression("b'10'"), MySQLCanonicalExpression("b'100'"));
  EXPECT_EQ(MySQLCanonicalExpression("PARTITION pb VALUES IN (3)"), "partition `pb` `VALUES` in (3)");
  EXPECT_NE(MySQLCanonicalExpression("CAST(a AS UNSIGNED)"), MySQLCanonicalExpression("CAST(a AS SIGNED)"));
  // A column alone, or in a call or a CASE, is no truth value the server rewrites.
  EXPECT_EQ(MySQLCanonicalExpression("s"), "`s`");
  EXPECT_EQ(MySQLCanonicalExpression("CASE WHEN a THEN 1 END"), "case when `a` then 1 end");
  EXPECT_EQ(MySQLCanonicalExpression("a XOR b"), "`a` xor `b`");
  EXPECT_NE(MySQLCanonicalExpression("CAST(a AS CHAR CHARACTER SET latin1)"),
            MySQLCanonicalExpression("CAST(a AS CHAR)"));
  EXPECT_NE(MySQLCanonicalExpression("NOT (a > 0 OR b > 0)"), MySQLCanonicalExpression("a <= 0 OR b <= 0"));
  // What binds more strongly than NOT belongs to it; an INTERVAL after + is its operand.
  EXPECT_NE(MySQLCanonicalExpression("NOT (a > 0 AND b < 5) = 1"),
            MySQLCanonicalExpression("(a <= 0 OR b >= 5) = 1"));
  EXPECT_EQ(MySQLCanonicalExpression("d + INTERVAL 1 DAY + e > 0"), "`d` + interval 1 day + `e` > 0");
  // The minus of a hex literal, of an operation and of a float's exponent stays; an equality of
  // SOUNDEX calls that a stronger operator splits is none of SOUNDS LIKE.
  EXPECT_EQ(MySQLCanonicalExpression("-0x10 + -(1 + 1) + -1.5e0"), "-0x10 + -(1 + 1) + -1.5e0");
  EXPECT_NE(MySQLCanonicalExpression("-(-1)"), MySQLCanonicalExpression("-1"));
  EXPECT_NE(MySQLCanonicalExpression("(a = b) BETWEEN 1 AND 5"), MySQLCanonicalExpression("a = b BETWEEN 1 AND 5"));
  EXPECT_NE(MySQLCanonicalExpression("(a BETWEEN 0 AND 1) LIKE 'x'"), MySQLCanonicalExpression("a BETWEEN 0 AND 1 LIKE 'x'"));
  EXPECT_NE(MySQLCanonicalExpression("soundex(a) = soundex(b) + 1"), MySQLCanonicalExpression("a SOUNDS LIKE b + 1"));
  EXPECT_NE(MySQLCanonicalExpression("x = soundex(a) = soundex(b)"), MySQLCanonicalExpression("x = (a SOUNDS LIKE b)"));
  // TIME(n) of a CAST is its type.
  EXPECT_NE(MySQLCanonicalExpression("CAST(a AS TIME(3))"), MySQLCanonicalExpression("CAST(a AS TIME)"));
}

// Temporal literals and ODBC escapes as the server stores them (its SHOW
// CREATE VIEW output on the right): a valid value in full form, an escape of
// anything else as the expression inside.
TEST(MyExpressionText, TemporalLiteralsAndOdbcEscapes) {
  struct Case {
    const char* User;
    const char* Server;
  };
  const Case same[] = {
      {"DATE '2020-1-1'", "DATE'2020-01-01'"},
      {"TIME '1:2:3' + TIME '10:00'", "TIME'01:02:03' + TIME'10:00:00'"},
      {"TIMESTAMP '2021-1-1 1:2:3'", "TIMESTAMP'2021-01-01 01:02:03'"},
      {"{d '2020-01-01'}", "DATE'2020-01-01'"},
      {"{ d '20-1-1' }", "DATE'2020-01-01'"},
      {"{ts '2021-01-01 10:00'}", "TIMESTAMP'2021-01-01 10:00:00'"},
      {"{ts '2021-01-01 10:00:00.5'}", "TIMESTAMP'2021-01-01 10:00:00.5'"},
      {"{t '25:00:00'} + {t '-1:00:00'}", "TIME'25:00:00' + TIME'-01:00:00'"},
      {"{d '0000-00-00'}", "DATE'0000-00-00'"},
      // Not a value of the type, or no escape the server knows: the inside.
      {"{d '2020-02-30'}", "'2020-02-30'"},
      {"{ts '2021-01-01'}", "'2021-01-01'"},
      {"{D '2020-01-01'}", "'2020-01-01'"},
      {"{d '2020-01-01 10:00:00'}", "'2020-01-01 10:00:00'"},
      {"{fn concat(a, 'b')}", "concat(a,'b')"},
      {"{x 'abc'} = s", "'abc' = s"},
  };
  for (const auto& c : same)
    EXPECT_EQ(MySQLCanonicalExpression(c.User), MySQLCanonicalExpression(c.Server)) << c.User;
  EXPECT_NE(MySQLCanonicalExpression("{d '2020-01-01'}"), MySQLCanonicalExpression("'2020-01-01'"));
  EXPECT_NE(MySQLCanonicalExpression("DATE '2020-1-1'"), MySQLCanonicalExpression("DATE '2020-1-2'"));
  EXPECT_NE(MySQLCanonicalExpression("{t '10:00'}"), MySQLCanonicalExpression("{ts '2020-01-01 10:00'}"));
}

// A dump drops each table before creating it; a script that creates and then
// drops a table has none; ALTER TABLE changes what CREATE made.
// IF NOT EXISTS leaves an object of that name as the script made it before,
// where a plain or OR REPLACE definition takes its place.
TEST_F(MyParse, IfNotExistsKeepsTheEarlierObject) {
  Parse(
      "CREATE TABLE t (id INT, a INT);\n"
      "ALTER TABLE t ADD COLUMN IF NOT EXISTS a BIGINT FIRST, ADD COLUMN IF NOT EXISTS b INT;\n"
      "CREATE INDEX ia ON t (a);\nCREATE INDEX IF NOT EXISTS ia ON t (id);\n"
      "CREATE SEQUENCE s START WITH 5;\nCREATE SEQUENCE IF NOT EXISTS s START WITH 9;\n"
      "CREATE VIEW v AS SELECT a FROM t;\nCREATE VIEW IF NOT EXISTS v AS SELECT id FROM t;\n"
      "CREATE VIEW w AS SELECT a FROM t;\nCREATE OR REPLACE VIEW w AS SELECT id FROM t;\n"
      "CREATE FUNCTION f() RETURNS INT RETURN 1;\nCREATE FUNCTION IF NOT EXISTS f() RETURNS INT RETURN 2;\n"
      "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1;\n"
      "CREATE TRIGGER IF NOT EXISTS tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 2;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  TTblData* t = Table("t");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->Fields.Count(), 3);
  EXPECT_EQ(t->Fields.Names(0), "id");
  EXPECT_EQ(Column("t", "a"), "`a` INTEGER(11)");
  EXPECT_EQ(Objs->FindIndex("t.ia")->Fields.Names(0), "a");
  EXPECT_EQ(Objs->FindGenerator("s")->StartWith, "5");
  EXPECT_EQ(Objs->FindView("v")->Body, "SELECT a FROM t");
  EXPECT_EQ(Objs->FindView("w")->Body, "SELECT id FROM t");
  EXPECT_NE(Objs->FindProcedure("f")->Body.find("RETURN 1"), std::string::npos);
  EXPECT_NE(Objs->FindTrigger("tr")->Body.find("= 1"), std::string::npos);
  // ALTER TABLE ADD INDEX or ADD CONSTRAINT IF NOT EXISTS of a name the table has.
  Parse("CREATE TABLE t (a INT, b INT, KEY ix (a), CONSTRAINT ck CHECK (a > 0));\n"
        "ALTER TABLE t ADD INDEX IF NOT EXISTS ix (a, b), ADD CONSTRAINT IF NOT EXISTS ck CHECK (a > 5),\n"
        "  ADD KEY IF NOT EXISTS iy (b), ADD CONSTRAINT IF NOT EXISTS ix UNIQUE (b);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Objs->FindIndex("t.ix")->Fields.Count(), 1);
  EXPECT_TRUE(Objs->FindIndex("t.iy"));
  EXPECT_NE(Objs->FindConstraint("t.ck")->GetCreateSQL().find("> 0"), std::string::npos);
  // Without IF NOT EXISTS a column of the same name is an error.
  Parse("CREATE TABLE t (id INT);\nALTER TABLE t ADD COLUMN id INT;\n");
  EXPECT_FALSE(Errors().empty());
}

// Table options as a script writes them and as the dump writes them back:
// DEFAULT is an option left out; an engine attribute keeps its text.
TEST_F(MyParse, TableOptionsAsWrittenAndAsDumped) {
  const struct {
    const char* User;
    const char* Dump;
  } same[] = {
      {"PACK_KEYS=DEFAULT STATS_PERSISTENT=DEFAULT", ""},
      {"PAGE_COMPRESSED=1 PAGE_COMPRESSION_LEVEL=3", "`PAGE_COMPRESSED`='1' `PAGE_COMPRESSION_LEVEL`='3'"},
      {"page_compressed='ON'", "`page_compressed`='ON'"},
      {"PAGE_COMPRESSED=DEFAULT", ""},
  };
  auto options = [&](const std::string& text) {
    Parse("CREATE TABLE t (id INT) ENGINE=InnoDB " + text + ";\n");
    EXPECT_TRUE(Errors().empty()) << text << ": " << Errors().front();
    return Table("t") ? Table("t")->MySQLOptions->GetOptionsText() : std::string("<missing>");
  };
  for (const auto& c : same) EXPECT_EQ(options(c.User), options(c.Dump)) << c.User;
  EXPECT_NE(options("PAGE_COMPRESSED=1"), options("PAGE_COMPRESSED='ON'"));
  EXPECT_NE(options("PAGE_COMPRESSED=1"), options(""));
}

TEST_F(MyParse, DropAndAlter) {
  Parse(
      "DROP TABLE IF EXISTS `a`;\nCREATE TABLE a (id INT, x INT, KEY (x));\n"
      "CREATE TABLE gone (id INT);\nCREATE INDEX ig ON gone (id);\nDROP TABLE gone, nothere;\n"
      "ALTER TABLE a ADD COLUMN y INT AFTER id, MODIFY x BIGINT NOT NULL, ADD PRIMARY KEY (id),\n"
      "  ADD CONSTRAINT fk FOREIGN KEY (y) REFERENCES a (id), DROP INDEX x, ENGINE=MyISAM,\n"
      "  AUTO_INCREMENT=5;\n"
      "ALTER TABLE a CHANGE COLUMN y yy INT, ALTER COLUMN x SET DEFAULT 3;\n"
      "CREATE VIEW v AS SELECT 1;\nDROP VIEW IF EXISTS v;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_FALSE(Table("gone"));
  EXPECT_FALSE(Objs->FindIndex("gone.ig"));
  EXPECT_FALSE(Objs->FindView("v"));
  TTblData* a = Table("a");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->Fields.Count(), 3);
  EXPECT_EQ(a->Fields.Names(1), "yy");
  EXPECT_EQ(Column("a", "x"), "`x` BIGINT(20) NOT NULL DEFAULT 3");
  EXPECT_EQ(a->MySQLOptions->Engine, "MyISAM");
  EXPECT_EQ(Keys(olIdx), (std::vector<std::string>{"a.fk"}));  // the foreign key's own index
  EXPECT_TRUE(Objs->FindConstraint("a.fk"));
}

// A script's ALTERs change the keys as the server does: a key column is
// NOT NULL, a renamed column is renamed in the keys, a dropped one leaves
// them. A renamed table would be lost to the model: an error.
TEST_F(MyParse, ScriptAltersFollowColumns) {
  Parse("CREATE TABLE t (id INT, a INT, b INT, c INT, PRIMARY KEY (id), KEY k (a, b), KEY kc (c));\n"
        "ALTER TABLE t RENAME COLUMN a TO a2, DROP COLUMN b, DROP COLUMN c;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Column("t", "id"), "`id` INTEGER(11) NOT NULL");
  EXPECT_EQ(Keys(olIdx), (std::vector<std::string>{"t.k"}));
  EXPECT_EQ(Objs->FindIndex("t.k")->GetColumnList(), "`a2`");
  Parse("CREATE TABLE r (a INT);\nRENAME TABLE r TO r2;\n");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Renaming a table is not supported: r");
}

// A table's partitioning is kept as written and compared in the server's
// spelling, without the engine the dump names for every partition.
TEST_F(MyParse, PartitioningAsWrittenAndAsDumped) {
  Parse("CREATE TABLE r (id INT, d DATE) PARTITION BY RANGE (YEAR(d))\n"
        "(PARTITION p0 VALUES LESS THAN (2000), PARTITION pmax VALUES LESS THAN MAXVALUE);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  const TMySQLTableOptions user = *Table("r")->MySQLOptions;
  EXPECT_EQ(user.Partitioning.rfind("PARTITION BY RANGE (YEAR(d))", 0), 0u);
  Parse("CREATE TABLE `r` (`id` int(11) DEFAULT NULL, `d` date DEFAULT NULL)\n"
        " /*!50100 PARTITION BY RANGE (year(`d`))\n"
        "(PARTITION `p0` VALUES LESS THAN (2000) ENGINE = InnoDB,\n"
        " PARTITION `pmax` VALUES LESS THAN MAXVALUE ENGINE = InnoDB) */;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Table("r")->MySQLOptions->PartitioningKey, user.PartitioningKey);
  Parse("CREATE TABLE h (id INT) PARTITION BY HASH (id) PARTITIONS 3;\n");
  EXPECT_NE(Table("h")->MySQLOptions->PartitioningKey, user.PartitioningKey);
  // A script's ALTER TABLE partitions a table or takes its partitioning away.
  Parse("CREATE TABLE h (id INT);\nALTER TABLE h PARTITION BY HASH (id) PARTITIONS 3;\n"
        "CREATE TABLE g (id INT) PARTITION BY HASH (id) PARTITIONS 3;\nALTER TABLE g REMOVE PARTITIONING;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Table("h")->MySQLOptions->Partitioning, "PARTITION BY HASH (id) PARTITIONS 3");
  EXPECT_EQ(Table("g")->MySQLOptions->Partitioning, "");
}

// Statements a dump or a user script holds besides DDL are passed over.
TEST_F(MyParse, StatementsPassedOver) {
  Parse(
      "# a comment\n-- another\nUSE shop;\nSET NAMES utf8mb4;\nSET @OLD = @@SQL_MODE, SQL_MODE = '';\n"
      "LOCK TABLES `t` WRITE;\nINSERT INTO t VALUES (1, 'a;b'), (2, 'c');\nUNLOCK TABLES;\n"
      "SELECT 'LOADING' AS 'INFO';\nsource load_departments.dump ;\nCOMMIT;\n"
      "CREATE DATABASE IF NOT EXISTS shop DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;\n"
      "CREATE TABLE t (id INT, s VARCHAR(3)) ENGINE=InnoDB AUTO_INCREMENT=17 DEFAULT CHARSET=latin1;\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(P->Options->DatabaseName, "shop");
  EXPECT_EQ(Objs->MySQLServerOptions->Names, "utf8mb4");
  ASSERT_TRUE(Table("t"));
  EXPECT_EQ(Table("t")->MySQLOptions->DefaultCharset, "latin1");
  EXPECT_EQ(Table("t")->MySQLOptions->AutoIncrementStart, 17);
  // utf8 is the server's utf8mb3, as a dump writes it.
  Parse("CREATE TABLE u (s VARCHAR(3) CHARACTER SET utf8 COLLATE utf8_bin) DEFAULT CHARSET=utf8;\n");
  ASSERT_TRUE(Table("u"));
  EXPECT_EQ(Table("u")->MySQLOptions->DefaultCharset, "utf8mb3");
  EXPECT_EQ(Table("u")->FindField("s")->Collation, "utf8mb3_bin");
}

TEST_F(MyParse, IdentifierCase) {
  Parse("CREATE TABLE `Orders` (id INT);\nCREATE TABLE orders (id INT);\n", true);
  EXPECT_EQ(Objs->TblList.Count(), 2);
  Parse("CREATE TABLE `Orders` (id INT);\nCREATE TABLE orders (ID INT);\n", false);
  EXPECT_EQ(Objs->TblList.Count(), 1);
  EXPECT_TRUE(Table("ORDERS"));
}

// Errors carry script, line and column; the parse goes on with the next
// statement.
TEST_F(MyParse, ErrorsAndRecovery) {
  Parse("CREATE TABLE a (id INT);\nCREATE TABLE b (id FOO);\nBOGUS STATEMENT here;\n"
        "CREATE TABLE c (id INT);\n");
  const auto& items = P->Messages->Items;
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[0].find("Invalid field-type"), std::string::npos);
  EXPECT_EQ(items[0]->ScriptName, "s.sql");
  EXPECT_EQ(items[0]->Line, 2);
  EXPECT_EQ(items[1]->Line, 3);
  EXPECT_TRUE(Table("a"));
  EXPECT_FALSE(Table("b"));
  EXPECT_TRUE(Table("c"));
}

// CREATE TABLE ... SELECT reads the columns of a plain select list; any other
// list is an error that names the statement, and the script reads on.
TEST_F(MyParse, CreateTableFromSelect) {
  const char* unread[] = {
      "CREATE TABLE x AS SELECT id + 1 AS n FROM t;\n",
      "CREATE TABLE x AS SELECT t.id FROM t JOIN t u ON u.id = t.id;\n",
      "CREATE TABLE x SELECT 1 AS one;\n",
      "CREATE TABLE x SELECT COUNT(*) FROM t;\n",
      "CREATE TABLE x SELECT id FROM nowhere;\n",
  };
  for (const char* statement : unread) {
    Parse(std::string("CREATE TABLE t (id INT NOT NULL PRIMARY KEY);\n") + statement +
          "CREATE TABLE after_it (a INT);\n");
    ASSERT_EQ(Errors().size(), 1u) << statement;
    EXPECT_NE(Errors()[0].find("CREATE TABLE ... SELECT"), std::string::npos) << Errors()[0];
    EXPECT_FALSE(Table("x")) << statement;
    EXPECT_TRUE(Table("after_it")) << statement;
  }
  Parse("CREATE TABLE t (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, s VARCHAR(5) INVISIBLE);\n"
        "CREATE TABLE x (s CHAR(2)) SELECT t.s AS s, id FROM t WHERE id > 1;\n"
        "CREATE TABLE y AS SELECT * FROM t;\nCREATE TABLE after_it (a INT);\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(Column("x", "s"), "`s` CHAR(2)");
  EXPECT_EQ(Column("x", "id"), "`id` INTEGER(11) NOT NULL DEFAULT 0");
  EXPECT_EQ(Column("y", "s"), "<missing>");
  EXPECT_TRUE(Table("after_it"));
}

// Garbage, truncated statements and random bytes end with errors, never with
// a crash or a hang.
TEST_F(MyParse, GarbageAndTruncatedInput) {
  const std::string full =
      "CREATE TABLE t (id INT NOT NULL DEFAULT '1', s ENUM('a','b'), KEY k (s(3)),\n"
      " CONSTRAINT f FOREIGN KEY (id) REFERENCES u (id) ON DELETE SET NULL) ENGINE=InnoDB;\n"
      "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 'x'; END$$\nDELIMITER ;\n"
      "/*!50001 CREATE VIEW v AS SELECT 1 */;\n"
      "CREATE TABLE c IGNORE AS SELECT t.id AS x, s FROM t WHERE id > {d '2020-1-1'};\n"
      "SET STATEMENT sql_mode='' FOR ALTER TABLE t ADD FOREIGN KEY IF NOT EXISTS k (id) REFERENCES t (id);\n"
      "SET @s = @@session.sql_mode, sql_mode := _utf8mb4'a,b', @@global.x = CONCAT(1, (2)), y = DEFAULT;\n";
  for (size_t n = 0; n <= full.size(); ++n) Parse(full.substr(0, n));
  std::mt19937 rng(7);
  const std::string alphabet = "CREATE TABLE ( ) , ; ' \" ` /* */ -- # @ _ DELIMITER $ \\ x1\n";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += alphabet[rng() % alphabet.size()];
    Parse(text);
  }
  Parse(std::string("CREATE TABLE t (\x01\xff\x80 INT);\n\0\0", 24));
  SUCCEED();
}

// The MySQL corpus reads without error into the objects its statements make.
TEST(MyExtract, CorpusScripts) {
  struct Case {
    const char* File;
    int Tables, Views, Routines, Triggers, Indexes, Constraints;
  };
  const Case cases[] = {
      {"sakila-schema.sql", 16, 7, 6, 3, 25, 38},
      {"employees-schema.sql", 6, 2, 0, 0, 3, 12},
      {"employees-objects.sql", 0, 2, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    TDBStructure db;
    TMySQLScriptExtract x;
    x.SetDBStructure(&db);
    x.OnErrorMessage = [](void*, const std::string&) {};
    x.ScriptFiles.push_back((fs::path(ORVALIS_TEST_DATA) / "corpus" / "mysql" / c.File).string());
    EXPECT_TRUE(x.Extract()) << x.GetMessages()->GetErrorText();
    TObjs& o = *db.Objs;
    EXPECT_EQ(o.TblList.Count(), c.Tables);
    EXPECT_EQ(o.ViwList.Count(), c.Views);
    EXPECT_EQ(o.PrcList.Count(), c.Routines);
    EXPECT_EQ(o.TrgList.Count(), c.Triggers);
    EXPECT_EQ(o.IdxList.Count(), c.Indexes);
    EXPECT_EQ(o.CtrList.Count(), c.Constraints);
  }
}

}  // namespace
