/*
 * Parses InterBase, Firebird and Yaffil DDL scripts into the schema model held by TObjs, and
 * decides which names need double quotes for a given server version. Two version-bitmask tables
 * drive both jobs: keyword rows tell the scanner which token kinds read as plain names, and
 * NeedsQuotes merges those rows with the extra reserved-word rows into one hash table. TIbParser
 * runs a statement loop in which ScanToken and NextToken produce tokens under the current
 * terminator and version, ParseStatement dispatches on the first word, and each Parse routine
 * builds or updates an object and hands it to AddObject, which clears cross-records when the
 * container rejects it. Bodies and expressions are cut straight from Source by ScanToTerminator
 * and ScanParenthesized rather than tokenised. FinishParse runs once after all statements and adds
 * what needs the whole schema: grant classes, removal of indexes that duplicate constraints, named
 * key columns and domain dependencies.
 */
#include "parse/kvtIBParser.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "core/kvtDBStructure.h"
#include "core/kvtMsgMngr.h"
#include "extract/kvtCustomScriptExtract.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtComp_Ctr.h"
#include "kinds/kvtComp_Def.h"
#include "kinds/kvtComp_Dmn.h"
#include "kinds/kvtComp_Exc.h"
#include "kinds/kvtComp_Fnc.h"
#include "kinds/kvtComp_Gnr.h"
#include "kinds/kvtComp_Idx.h"
#include "kinds/kvtComp_Pkg.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Rol.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Trg.h"
#include "kinds/kvtComp_Viw.h"

namespace {

// One bit per server version, in the order of TIBSQLServerVersionType.
constexpr uint16_t Bit(TIBSQLServerVersionType v) { return static_cast<uint16_t>(1u << v); }
// Each constant here is one bit from Bit, placed by the version's enum value, so a uint16_t holds
// them only while every enum value used is below 16.
constexpr uint16_t vIB4 = Bit(st_InterBase_4x);
constexpr uint16_t vIB5 = Bit(st_InterBase_5x);
constexpr uint16_t vIB6 = Bit(st_InterBase_6x);
constexpr uint16_t vFB1 = Bit(st_FireBird_1x);
constexpr uint16_t vYaffil = Bit(st_Yaffil_1x);
constexpr uint16_t vFB15 = Bit(st_FireBird_15);
constexpr uint16_t vIB7 = Bit(st_InterBase_7x);
constexpr uint16_t vIB75 = Bit(st_InterBase_75);
constexpr uint16_t vFB20 = Bit(st_Firebird_20);
constexpr uint16_t vFB21 = Bit(st_Firebird_21);
constexpr uint16_t vFB25 = Bit(st_Firebird_25);
constexpr uint16_t vFB30 = Bit(st_Firebird_30);
constexpr uint16_t vFB40 = Bit(st_Firebird_40);
constexpr uint16_t vIB2020 = Bit(st_InterBase_2020);
// The union of every known version. VersionBit answers vAll for an unknown version, and
// MakeKindBits starts every kind at vAll.
constexpr uint16_t vAll = vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75 | vFB20 | vFB21 |
                          vFB25 | vFB30 | vFB40 | vIB2020;

// Keywords: reserved in every version except the given ones. For quoting,
// InterBase 2020 treats every keyword as InterBase 7.5 does (the words 7.5
// does not reserve, such as BIGINT, RECREATE or USING, stay unreserved).
constexpr uint16_t NotIn(uint16_t versions) {
  // InterBase 2020 is first cleared, then set again exactly when the InterBase 7.5 bit survives.
  // For NotIn(vFB30 | vFB40) the 7.5 bit stays, so 2020 reserves the word too; BIGINT's list
  // removes vIB75, so 2020 does not reserve BIGINT.
  const uint16_t bits = static_cast<uint16_t>(vAll & ~versions & ~vIB2020);
  return static_cast<uint16_t>((bits & vIB75) ? (bits | vIB2020) : bits);
}
// Keywords reserved only in the given versions (and as above for InterBase 2020).
constexpr uint16_t OnlyIn(uint16_t versions) { return NotIn(static_cast<uint16_t>(vAll & ~versions)); }

// Sorted by spelling, as the static_assert below checks at compile time, so FindKeywordRow can
// search it; each row maps a spelling to its token kind and to the versions that reserve it.
// Example: OnlyIn(vIB7 | vIB75) passes every other version to NotIn, which leaves IB7 and IB7.5,
// and since IB7.5 is set IB2020 is added, so BOOLEAN reads as a keyword in those three. The last
// row sorts after every letter because '_' follows 'Z' in ASCII.
constexpr TIbKeywordRow KeywordRows[] = {
    {"ACTION", ibACTION, NotIn(vIB4 | vFB20 | vFB21 | vFB25 | vFB30 | vFB40)},
    {"ACTIVE", ibACTIVE, NotIn(vFB30 | vFB40)},
    {"ADD", ibADD, vAll},
    {"ADMIN", ibADMIN, NotIn(vIB4)},
    {"AFTER", ibAFTER, NotIn(vFB30 | vFB40)},
    {"ALL", ibALL, vAll},
    {"ALTER", ibALTER, vAll},
    {"AND", ibAND, vAll},
    {"ANY", ibANY, vAll},
    {"AS", ibAS, vAll},
    {"ASC", ibASC, NotIn(vFB30 | vFB40)},
    {"ASCENDING", ibASCENDING, NotIn(vFB30 | vFB40)},
    {"AT", ibAT, vAll},
    {"AUTO", ibAUTO, NotIn(vFB30 | vFB40)},
    {"AVG", ibAVG, vAll},
    {"BEFORE", ibBEFORE, NotIn(vFB30 | vFB40)},
    {"BEGIN", ibBEGIN, vAll},
    {"BETWEEN", ibBETWEEN, vAll},
    {"BIGINT", ibBIGINT, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vIB7 | vIB75)},
    {"BINARY", ibBINARY, OnlyIn(vYaffil | vFB40)},
    {"BLOB", ibBLOB, vAll},
    {"BOOLEAN", ibBOOLEAN, OnlyIn(vIB7 | vIB75)},
    {"BY", ibBY, vAll},
    {"CACHE", ibCACHE, NotIn(vFB20 | vFB21 | vFB25)},
    {"CASCADE", ibCASCADE, NotIn(vIB4 | vFB20 | vFB21 | vFB25 | vFB30 | vFB40)},
    {"CASE", ibCASE, NotIn(vIB4 | vIB5 | vIB6 | vFB1)},
    {"CAST", ibCAST, vAll},
    {"CHAR", ibCHAR, vAll},
    {"CHARACTER", ibCHARACTER, vAll},
    {"CHECK", ibCHECK, vAll},
    {"CHECK_POINT_LENGTH", ibCHECK_POINT_LENGTH, NotIn(vFB20 | vFB21 | vFB25)},
    {"CLOSE", ibCLOSE, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75)},
    {"COLLATE", ibCOLLATE, vAll},
    {"COLUMN", ibCOLUMN, NotIn(vIB4 | vIB5 | vYaffil)},
    {"COMMIT", ibCOMMIT, vAll},
    {"COMPUTED", ibCOMPUTED, NotIn(vFB30 | vFB40)},
    {"CONDITIONAL", ibCONDITIONAL, NotIn(vFB30 | vFB40)},
    {"CONSTRAINT", ibCONSTRAINT, vAll},
    {"CONTAINING", ibCONTAINING, NotIn(vFB30 | vFB40)},
    {"COUNT", ibCOUNT, vAll},
    {"CREATE", ibCREATE, vAll},
    {"CROSS", ibCROSS, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75)},
    {"CSTRING", ibCSTRING, NotIn(vFB30 | vFB40)},
    {"CURRENT", ibCURRENT, vAll},
    {"CURRENT_DATE", ibCURRENT_DATE, NotIn(vIB4 | vIB5 | vYaffil)},
    {"CURRENT_TIME", ibCURRENT_TIME, NotIn(vIB4 | vIB5 | vYaffil)},
    {"CURRENT_TIMESTAMP", ibCURRENT_TIMESTAMP, NotIn(vIB4 | vIB5 | vYaffil)},
    {"CURSOR", ibCURSOR, vAll},
    {"CURSOR", ibCURSOR, vAll},
    {"DATABASE", ibDATABASE, NotIn(vFB30 | vFB40)},
    {"DATE", ibDATE, vAll},
    {"DEC", ibDEC, vAll},
    {"DECIMAL", ibDECIMAL, vAll},
    {"DECLARE", ibDECLARE, vAll},
    {"DEFAULT", ibDEFAULT, vAll},
    {"DELETE", ibDELETE, vAll},
    {"DESC", ibDESC, NotIn(vFB30 | vFB40)},
    {"DESCENDING", ibDESCENDING, NotIn(vFB30 | vFB40)},
    {"DESCRIBE", ibDESCRIBE, OnlyIn(vYaffil)},
    {"DESCRIPTOR", ibDESCRIPTOR, OnlyIn(vYaffil)},
    {"DISTINCT", ibDISTINCT, vAll},
    {"DO", ibDO, NotIn(vFB30 | vFB40)},
    {"DOMAIN", ibDOMAIN, NotIn(vFB30 | vFB40)},
    {"DOUBLE", ibDOUBLE, vAll},
    {"DROP", ibDROP, vAll},
    {"ELSE", ibELSE, vAll},
    {"END", ibEND, vAll},
    {"ENTRY_POINT", ibENTRY_POINT, NotIn(vFB30 | vFB40)},
    {"ESCAPE", ibESCAPE, vAll},
    {"EXCEPTION", ibEXCEPTION, NotIn(vFB30 | vFB40)},
    {"EXECUTE", ibEXECUTE, vAll},
    {"EXISTS", ibEXISTS, vAll},
    {"EXIT", ibEXIT, NotIn(vFB30 | vFB40)},
    {"EXTERNAL", ibEXTERNAL, vAll},
    {"EXTRACT", ibEXTRACT, NotIn(vIB4 | vIB5 | vYaffil)},
    {"FETCH", ibFETCH, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75)},
    {"FILE", ibFILE, NotIn(vFB30 | vFB40)},
    {"FILTER", ibFILTER, vAll},
    {"FLOAT", ibFLOAT, vAll},
    {"FOR", ibFOR, vAll},
    {"FOREIGN", ibFOREIGN, vAll},
    {"FREE_IT", ibFREE_IT, NotIn(vIB4 | vFB20 | vFB21 | vFB25 | vFB30 | vFB40)},
    {"FROM", ibFROM, vAll},
    {"FULL", ibFULL, vAll},
    {"FUNCTION", ibFUNCTION, vAll},
    {"GDSCODE", ibGDSCODE, vAll},
    {"GENERATOR", ibGENERATOR, NotIn(vFB30 | vFB40)},
    {"GEN_ID", ibGEN_ID, NotIn(vFB30 | vFB40)},
    {"GLOBAL", ibGLOBAL, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vFB20 | vFB21 | vFB25)},
    {"GLOBAL", ibGLOBAL, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vFB20 | vFB21 | vFB25)},
    {"GRANT", ibGRANT, vAll},
    {"GROUP", ibGROUP, vAll},
    {"HAVING", ibHAVING, vAll},
    {"IF", ibIF, NotIn(vFB30 | vFB40)},
    {"IN", ibIN, vAll},
    {"INACTIVE", ibINACTIVE, NotIn(vFB30 | vFB40)},
    {"INDEX", ibINDEX, vAll},
    {"INNER", ibINNER, vAll},
    {"INSERT", ibINSERT, vAll},
    {"INT", ibINT, vAll},
    {"INTEGER", ibINTEGER, vAll},
    {"INTO", ibINTO, vAll},
    {"IS", ibIS, vAll},
    {"JOIN", ibJOIN, vAll},
    {"KEY", ibKEY, NotIn(vFB30)},
    {"LEFT", ibLEFT, vAll},
    {"LIKE", ibLIKE, vAll},
    {"MAX", ibMAX, vAll},
    {"MERGE", ibMERGE, vAll},
    {"MIN", ibMIN, vAll},
    {"MODULE_NAME", ibMODULE_NAME, NotIn(vFB30 | vFB40)},
    {"NAMES", ibNAMES, NotIn(vFB30 | vFB40)},
    {"NATIONAL", ibNATIONAL, vAll},
    {"NATURAL", ibNATURAL, vAll},
    {"NCHAR", ibNCHAR, vAll},
    {"NO", ibNO, vAll},
    {"NOT", ibNOT, vAll},
    {"NULL", ibNULL, vAll},
    {"NUMERIC", ibNUMERIC, vAll},
    {"OF", ibOF, vAll},
    {"ON", ibON, vAll},
    {"OPEN", ibOPEN, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75)},
    {"OPTION", ibOPTION, NotIn(vFB30 | vFB40)},
    {"OR", ibOR, vAll},
    {"ORDER", ibORDER, vAll},
    {"OUTER", ibOUTER, vAll},
    {"PAGE_SIZE", ibPAGE_SIZE, NotIn(vFB30 | vFB40)},
    {"PAGE_SIZE", ibPAGE_SIZE, NotIn(vFB30 | vFB40)},
    {"PARAMETER", ibPARAMETER, vAll},
    {"PASSWORD", ibPASSWORD, NotIn(vFB30 | vFB40)},
    {"PERCENT", ibPERCENT, OnlyIn(vIB7 | vIB75)},
    {"PLAN", ibPLAN, vAll},
    {"POSITION", ibPOSITION, vAll},
    {"POST_EVENT", ibPOST_EVENT, vAll},
    {"PRECISION", ibPRECISION, vAll},
    {"PRESERVE", ibPRESERVE, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vFB30 | vFB40)},
    {"PRIMARY", ibPRIMARY, vAll},
    {"PRIVILEGES", ibPRIVILEGES, NotIn(vFB30)},
    {"PROCEDURE", ibPROCEDURE, vAll},
    {"RDB$DB_KEY", ibRDB_DB_KEY, vAll},
    {"REAL", ibREAL, vAll},
    {"RECREATE", ibRECREATE, NotIn(vIB4 | vIB5 | vIB6 | vYaffil | vIB7 | vIB75)},
    {"REFERENCES", ibREFERENCES, vAll},
    {"RELEASE", ibRELEASE, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB30 | vFB40)},
    {"RELEASE", ibRELEASE, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB30 | vFB40)},
    {"RETURNING_VALUES", ibRETURNING_VALUES, vAll},
    {"RETURNS", ibRETURNS, vAll},
    {"REVOKE", ibREVOKE, vAll},
    {"RIGHT", ibRIGHT, vAll},
    {"ROLE", ibROLE, NotIn(vIB4 | vFB20 | vFB21 | vFB25 | vFB30 | vFB40)},
    {"ROWS", ibROWS, NotIn(vIB4 | vIB5 | vFB1 | vYaffil | vFB15)},
    {"SAVEPOINT", ibSAVEPOINT, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil)},
    {"SEGMENT", ibSEGMENT, NotIn(vFB30 | vFB40)},
    {"SELECT", ibSELECT, vAll},
    {"SET", ibSET, vAll},
    {"SIMILAR", ibSIMILAR, vAll},
    {"SINGULAR", ibSINGULAR, NotIn(vFB30 | vFB40)},
    {"SIZE", ibSIZE, NotIn(vFB30 | vFB40)},
    {"SMALLINT", ibSMALLINT, vAll},
    {"SOME", ibSOME, vAll},
    {"SORT", ibSORT, NotIn(vFB30 | vFB40)},
    {"SQLCODE", ibSQLCODE, vAll},
    {"STARTING", ibSTARTING, NotIn(vFB30 | vFB40)},
    {"STARTS", ibSTARTS, NotIn(vFB30 | vFB40)},
    {"STATISTICS", ibSTATISTICS, NotIn(vFB30 | vFB40)},
    {"SUB_TYPE", ibSUB_TYPE, NotIn(vFB30 | vFB40)},
    {"SUM", ibSUM, vAll},
    {"SUSPEND", ibSUSPEND, NotIn(vFB30 | vFB40)},
    {"TABLE", ibTABLE, vAll},
    {"TEMPORARY", ibTEMPORARY, OnlyIn(vIB7 | vIB75)},
    {"THEN", ibTHEN, vAll},
    {"TIES", ibTIES, OnlyIn(vIB7 | vIB75)},
    {"TIME", ibTIME, NotIn(vIB4 | vIB5)},
    {"TIMESTAMP", ibTIMESTAMP, NotIn(vIB4 | vIB5)},
    {"TO", ibTO, vAll},
    {"TRIGGER", ibTRIGGER, vAll},
    {"TYPE", ibTYPE, NotIn(vIB4 | vIB5 | vYaffil | vFB30 | vFB40)},
    {"UNION", ibUNION, vAll},
    {"UNIQUE", ibUNIQUE, vAll},
    {"UPDATE", ibUPDATE, vAll},
    {"UPPER", ibUPPER, vAll},
    {"USER", ibUSER, vAll},
    {"USING", ibUSING, NotIn(vIB4 | vIB5 | vIB6 | vFB1 | vYaffil | vFB15 | vIB7 | vIB75 | vFB30 | vFB40)},
    {"VALUE", ibVALUE, vAll},
    {"VALUES", ibVALUES, vAll},
    {"VARBINARY", ibVARBINARY, OnlyIn(vYaffil | vFB40)},
    {"VARCHAR", ibVARCHAR, vAll},
    {"VARIABLE", ibVARIABLE, vAll},
    {"VARYING", ibVARYING, vAll},
    {"VIEW", ibVIEW, vAll},
    {"WHEN", ibWHEN, vAll},
    {"WHERE", ibWHERE, vAll},
    {"WHILE", ibWHILE, vAll},
    {"WITH", ibWITH, vAll},
    {"WORK", ibWORK, NotIn(vFB30 | vFB40)},
    {"YEAR", ibYEAR, NotIn(vIB4 | vIB5)},
    {"YEARDAY", ibYEARDAY, NotIn(vIB4 | vIB5 | vFB30 | vFB40)},
    {"_<charset>", ibCharsetIntroducer, vAll},
};
// An edit that breaks the order fails the build instead of silently breaking the binary search.
static_assert(KeywordRowsSorted(KeywordRows), "keyword rows must be sorted");

// Versions whose additional reserved-word lists hold a word. The lists grow
// from InterBase 4 (InterBase 5, 6, 7/7.5, 2020 each add words; Firebird 1
// builds on InterBase 6, and each later Firebird on the one before, with
// Firebird 1.5 and 2.0 dropping some words). Yaffil has no list.
constexpr uint16_t xUntilFb15 = vIB4 | vIB5 | vIB6 | vIB7 | vIB75 | vIB2020 | vFB1 | vFB15;
constexpr uint16_t xAllButYaffil = vAll & ~vYaffil;
constexpr uint16_t xIB5UntilFb15 = xUntilFb15 & ~vIB4;
constexpr uint16_t xIB6On = vIB6 | vIB7 | vIB75 | vIB2020 | vFB1 | vFB15 | vFB20 | vFB21 | vFB25 | vFB30 | vFB40;
constexpr uint16_t xIB6UntilFb15 = vIB6 | vIB7 | vIB75 | vIB2020 | vFB1 | vFB15;
constexpr uint16_t xIB7On = vIB7 | vIB75 | vIB2020;
constexpr uint16_t xFB30On = vFB30 | vFB40;
constexpr uint16_t xIB7AndFb3On = xIB7On | xFB30On;
constexpr uint16_t xFB25On = vFB25 | xFB30On;
constexpr uint16_t xFB20On = vFB20 | vFB21 | xFB25On;
constexpr uint16_t xFB15On = vFB15 | xFB20On;
// Each "from here on" set is built from the next later one, so a version added to xFB30On is
// carried into xFB25On, xFB20On, xFB15On and xFB1On as well.
constexpr uint16_t xFB1On = vFB1 | xFB15On;

// Words that need quoting in the given versions but are not tested as keyword kinds; NeedsQuotes
// merges them with KeywordRows. A word in both tables ends up with the union of both masks.
// Example: BIGINT is in neither mask for InterBase 6, so it stays unquoted there, while from
// Firebird 1.5 on both masks reserve it.
constexpr TIbReservedRow ReservedRows[] = {
    {"BASE_NAME", xUntilFb15},
    {"BIGINT", xFB15On},
    {"BINARY", vFB40},
    {"BIT_LENGTH", xFB20On},
    {"BOOLEAN", xFB30On},
    {"BOTH", xFB20On},
    {"BREAK", vFB1},
    {"CASE", xFB15On},
    {"CHARACTER_LENGTH", xFB20On},
    {"CHAR_LENGTH", xFB20On},
    {"CLOSE", xFB20On},
    {"COALESCE", xIB7On},
    {"CORR", xFB30On},
    {"COVAR_POP", xFB30On},
    {"COVAR_SAMP", xFB30On},
    {"CROSS", xFB20On},
    {"CURRENT_CONNECTION", xFB15On},
    {"CURRENT_ROLE", xFB1On},
    {"CURRENT_TRANSACTION", xFB15On},
    {"CURRENT_USER", xFB1On},
    {"DAY", xIB6On},
    {"DEBUG", xAllButYaffil},
    {"DELETING", xFB30On},
    {"DESCRIPTION", vIB2020},
    {"DESCRIPTOR", vFB1},
    {"DETERMINISTIC", xFB30On},
    {"FALSE", xIB7AndFb3On},
    {"FETCH", xFB20On},
    {"FIRST", vFB1},
    {"HOUR", xIB6On},
    {"INPUT_TYPE", xAllButYaffil},
    {"INSERTING", xFB30On},
    {"ISOLATION", xAllButYaffil},
    {"LEADING", xFB20On},
    {"LENGTH", xAllButYaffil},
    {"LEVEL", xAllButYaffil},
    {"LOGFILE", xUntilFb15},
    {"LOG_BUFFER_SIZE", xUntilFb15},
    {"LONG", xAllButYaffil},
    {"LOWER", xFB20On},
    {"MANUAL", xAllButYaffil},
    {"MAXIMUM_SEGMENT", xUntilFb15},
    {"MESSAGE", xAllButYaffil},
    {"MINUTE", xIB6On},
    {"MONTH", xIB6On},
    {"NAME", vIB2020},
    {"NULLIF", xIB7On},
    {"NUM_LOG_BUFFERS", xUntilFb15},
    {"OCTET_LENGTH", xFB20On},
    {"OFFSET", xFB30On},
    {"ONLY", xAllButYaffil},
    {"OPEN", xFB20On},
    {"OUTPUT_TYPE", xAllButYaffil},
    {"OVER", xFB25On},
    {"OVERFLOW", xAllButYaffil},
    {"PAGE", xAllButYaffil},
    {"PAGES", xAllButYaffil},
    {"PROTECTED", xAllButYaffil},
    {"RAW_PARTITIONS", xUntilFb15},
    {"RDB$RECORD_VERSION", xFB30On},
    {"READ", xAllButYaffil},
    {"RECORD_VERSION", xAllButYaffil},
    {"RECREATE", xFB1On},
    {"REGR_AVGX", xFB30On},
    {"REGR_AVGY", xFB30On},
    {"REGR_COUNT", xFB30On},
    {"REGR_INTERCEPT", xFB30On},
    {"REGR_R2", xFB30On},
    {"REGR_SLOPE", xFB30On},
    {"REGR_SXX", xFB30On},
    {"REGR_SXY", xFB30On},
    {"REGR_SYY", xFB30On},
    {"RELEASE", xFB15On},
    {"RESERV", xAllButYaffil},
    {"RESERVING", xAllButYaffil},
    {"RESTRICT", xIB5UntilFb15},
    {"RETAIN", xAllButYaffil},
    {"RETURN", xFB30On},
    {"ROLLBACK", xAllButYaffil},
    {"ROW", xFB30On},
    {"ROWS", xFB20On},
    {"ROW_COUNT", xFB15On},
    {"SAVEPOINT", xFB15On},
    {"SCHEMA", xAllButYaffil},
    {"SCROLL", xFB30On},
    {"SECOND", xIB6On},
    {"SHADOW", xAllButYaffil},
    {"SHARED", xAllButYaffil},
    {"SKIP", vFB1},
    {"SNAPSHOT", xAllButYaffil},
    {"SQLSTATE", xFB30On},
    {"STABILITY", xAllButYaffil},
    {"STARTS", xAllButYaffil},
    {"STDDEV_POP", xFB30On},
    {"STDDEV_SAMP", xFB30On},
    {"SUBSCRIBE", vIB2020},
    {"SUBSTRING", vFB1},
    {"SYSTEM", vIB2020},
    {"TIMEZONE_HOUR", vFB40},
    {"TIMEZONE_MINUTE", vFB40},
    {"TRAILING", xFB20On},
    {"TRANSACTION", xAllButYaffil},
    {"TRIM", xFB20On},
    {"TRUE", xIB7AndFb3On},
    {"UNKNOWN", xIB7AndFb3On},
    {"UPDATING", xFB30On},
    {"USING", xFB20On},
    {"VARBINARY", vFB40},
    {"VAR_POP", xFB30On},
    {"VAR_SAMP", xFB30On},
    {"WAIT", xAllButYaffil},
    {"WEEKDAY", xIB6UntilFb15},
    {"WITHOUT", vFB40},
    {"WRITE", xAllButYaffil},
    {"YEAR", xIB6On},
    {"YEARDAY", xIB6UntilFb15},
};
// Checked at compile time like the keyword table.
static_assert(WordRowsSorted(ReservedRows), "reserved rows must be sorted and unique");

// Reserved bits by kind, so that a word found in the reserved-word list can be
// filtered by its kind alone. Kinds without a row are never filtered.
constexpr std::array<uint16_t, 256> MakeKindBits() {
  // Every entry starts at vAll, so a kind without a keyword row counts as reserved in every
  // version; each keyword row then writes its own mask at its kind's index. The array is indexed
  // by kind, so every keyword kind must be below 256.
  std::array<uint16_t, 256> bits{};
  bits.fill(vAll);
  for (const TIbKeywordRow& row : KeywordRows) bits[row.Kind] = row.Reserved;
  return bits;
}
// Built at compile time, so IbKindReserved costs one array read and one mask test.
constexpr std::array<uint16_t, 256> KindBits = MakeKindBits();

// The bit of a version; a value beyond the known versions counts as every
// version, so that names are rather quoted once too often than not at all.
uint16_t VersionBit(TIBSQLServerVersionType version) {
  // The range test assumes st_InterBase_4x and st_InterBase_2020 are the lowest and highest
  // version values. Example: st_Firebird_30 gives its own bit; any value outside that range gives
  // vAll, so every version-limited word is quoted.
  return (version >= st_InterBase_4x && version <= st_InterBase_2020) ? Bit(version) : vAll;
}

// Precondition: name is not empty, since name[0] is read unchecked; NeedsQuotes tests that first.
// True only for an upper-case letter followed by upper-case letters, digits, '_' or '$': "ORDER_2"
// passes, while "Order", "2X" and "A-B" do not.
bool IsPlainUpperName(const std::string& name) {
  if (name[0] < 'A' || name[0] > 'Z') return false;
  for (size_t i = 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) return false;
  }
  return true;
}

}  // namespace

// Hands out the table with its row count, so code outside this file, and InitReservedWords below,
// can walk it without seeing its definition.
const TIbKeywordRow* IbKeywordRows(size_t& count) {
  count = std::size(KeywordRows);
  return KeywordRows;
}

// Same as IbKeywordRows, for the reserved-word table.
const TIbReservedRow* IbReservedRows(size_t& count) {
  count = std::size(ReservedRows);
  return ReservedRows;
}

// The version's bit is tested against the kind's mask in KindBits; for InterBase 2020 the answer
// is true for every kind without looking at the table.
bool IbKindReserved(TTokenKind kind, TIBSQLServerVersionType version) {
  if (version == st_InterBase_2020) return true;
  return (KindBits[kind] & VersionBit(version)) != 0;
}

// A binary search by spelling; a word with no row, or whose row does not reserve it in this
// version, comes back as a plain identifier. Example: "BOOLEAN" under Firebird 2.5 gives tkIdent,
// under InterBase 7 it gives ibBOOLEAN.
TTokenKind IsIbKeyword(const std::string& word, TIBSQLServerVersionType version) {
  const TIbKeywordRow* row = FindKeywordRow(KeywordRows, std::size(KeywordRows), word);
  return (row && (row->Reserved & VersionBit(version))) ? row->Kind : TTokenKind(tkIdent);
}

namespace {

// Every word that needs quotes in some version, with the versions that
// reserve it (keyword rows and reserved-word rows merged). Every name the
// scripts write passes here, so the lookup is one hash probe rather than two
// binary searches. The words are upper-case, and so is every name that gets
// here (see NeedsQuotes), so a byte comparison decides.
class TQuotedWords {
 public:
  // Filled once from both arrays; a word found in both keeps the union of its two masks, because
  // Add ORs into a slot that already holds the word, so the order of the rows does not matter.
  TQuotedWords() {
    for (const TIbKeywordRow& row : KeywordRows) Add(row.Word, row.Reserved);
    for (const TIbReservedRow& row : ReservedRows) Add(row.Word, row.Versions);
  }
  // Linear probing from the word's hash; an empty slot ends the search with 0, meaning no version
  // reserves the word. The static_assert keeps Capacity at least twice the total row count, so at
  // least half the slots stay empty and the loop always ends.
  uint16_t VersionsOf(std::string_view word) const {
    for (size_t slot = Hash(word) & Mask;; slot = (slot + 1) & Mask) {
      const TSlot& s = Slots[slot];
      if (s.Word.empty()) return 0;
      if (s.Word == word) return s.Versions;
    }
  }

 private:
  struct TSlot {
    std::string_view Word;
    uint16_t Versions = 0;
  };
  static constexpr size_t Capacity = 1024;  // a power of two, well over twice the rows
  // Masking the hash gives a slot index only because Capacity is a power of two.
  static constexpr size_t Mask = Capacity - 1;
  static_assert(Capacity >= 2 * (std::size(KeywordRows) + std::size(ReservedRows)));
  // 32-bit FNV-1a over the bytes, read as unsigned; the caller masks the widened result to pick
  // the first slot.
  static size_t Hash(std::string_view word) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }
  // Probes the same way as VersionsOf. A new word takes the first empty slot; a word already
  // present gets the new versions ORed in.
  void Add(std::string_view word, uint16_t versions) {
    for (size_t slot = Hash(word) & Mask;; slot = (slot + 1) & Mask) {
      TSlot& s = Slots[slot];
      if (s.Word.empty() || s.Word == word) {
        s.Word = word;
        s.Versions |= versions;
        return;
      }
    }
  }
  // Value-initialised, so every slot starts with an empty view and no versions.
  std::array<TSlot, Capacity> Slots{};
};

}  // namespace

// Examples for Firebird 3: "Order" needs quotes because it is not plain upper case; "ORDER" needs
// them because its keyword row reserves it in every version; "ROW" needs them through
// ReservedRows; "CUSTOMER" does not. An empty name is never quoted.
bool NeedsQuotes(const std::string& name, TIBSQLServerVersionType version) {
  if (name.empty()) return false;
  if (!IsPlainUpperName(name)) return true;
  // Built on first use and then shared by every later call; C++ runs this initialisation once even
  // when several threads arrive together.
  static const TQuotedWords words;
  return (words.VersionsOf(name) & VersionBit(version)) != 0;
}

// Dialect 1 has no delimited identifiers, so only dialect 3 quotes; any other dialect number
// returns the name unchanged.
std::string IbFormatName(const std::string& name, TIBSQLServerVersionType version, int sqlDialect) {
  if (sqlDialect == 3 && NeedsQuotes(name, version)) return QuoteWith(name, '"', '"');
  return name;
}

// ===========================================================================
// TIbParser

namespace {

// The names an expression's text mentions: unquoted words upper-cased,
// quoted identifiers as written; string literals and comments are passed over.
template <class F>
void ForEachNameIn(std::string_view text, F&& f) {
  // Letters of either case, digits, '_' and '$', the same set as IsWordChar below.
  auto wordChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
  };
  // A single pass from left to right; each branch leaves i just past what it consumed, so every
  // character is looked at once.
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Both quote kinds are read alike, a doubled quote standing for one and an unclosed quote
    // running to the end. Only double-quoted text is reported, as a name with its case kept;
    // single-quoted text is a literal and is dropped. Example: "A""B" is reported as A"B.
    if (c == '\'' || c == '"') {
      std::string quoted;
      size_t j = i + 1;
      for (; j < text.size(); ++j) {
        if (text[j] != c) {
          quoted += text[j];
        } else if (j + 1 < text.size() && text[j + 1] == c) {
          quoted += c;
          ++j;
        } else {
          break;
        }
      }
      if (c == '"') f(quoted);
      // j stands on the closing quote, or at the end when there was none, so i lands just past it.
      i = j + 1;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      const size_t end = text.find('\n', i);
      // A line comment stops at its newline, which the next round skips as an ordinary character.
      i = end == std::string_view::npos ? text.size() : end;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      // An unclosed block comment swallows the rest of the text.
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (wordChar(c)) {
      size_t j = i;
      while (j < text.size() && wordChar(text[j])) ++j;
      // A run that starts with a digit is a number, not a name: "12ab" is skipped whole, while
      // "ab12" is reported as AB12.
      if (!(c >= '0' && c <= '9')) f(UpperAscii(std::string(text.substr(i, j - i))));
      i = j;
    } else {
      ++i;
    }
  }
}

// ASCII hexadecimal digits of either case.
inline bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Meant for characters that pass IsHexDigit; any other character gives a meaningless number.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The same character set as the wordChar lambda in ForEachNameIn: a character that may continue a
// word.
inline bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$';
}

// ASCII letters only; ScanToTerminator uses it to tell where a word may begin.
inline bool IsLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Delphi-style trimming: every character up to the blank counts as white space.
std::string Trimmed(std::string_view s) {
  // Every byte up to 32 counts as blank, tabs and line breaks included. Example: "\t (a) \r\n"
  // becomes "(a)".
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Words that Yaffil writes as plain identifiers where a data type stands.
struct TTypeWord {
  const char* Word;
  TTokenKind Kind;
};
// Consulted by DataTypeKind for Yaffil only, where these words arrive as identifiers. Several
// spellings map to one kind: DEC and DECIMAL, INT and INTEGER, NUM and NUMERIC, CHARACTER and
// CHAR.
constexpr TTypeWord YaffilTypeWords[] = {
    {"BIGINT", ibBIGINT},     {"BLOB", ibBLOB},       {"CHAR", ibCHAR},         {"CHARACTER", ibCHAR},
    {"CSTRING", ibCSTRING},   {"DATE", ibDATE},       {"DEC", ibDECIMAL},       {"DECIMAL", ibDECIMAL},
    {"FLOAT", ibFLOAT},       {"INT", ibINTEGER},     {"INTEGER", ibINTEGER},   {"NCHAR", ibNCHAR},
    {"NUM", ibNUMERIC},       {"NUMERIC", ibNUMERIC}, {"REAL", ibREAL},         {"SMALLINT", ibSMALLINT},
    {"TIME", ibTIME},         {"TIMESTAMP", ibTIMESTAMP}};

// Named BLOB sub-types.
struct TSubTypeName {
  const char* Word;
  int32_t Code;
};
// ParseBlobOptions compares the upper-cased word with each entry; the code is what a numeric
// SUB_TYPE would give for the same sub-type.
constexpr TSubTypeName BlobSubTypes[] = {
    {"BINARY", 0}, {"TEXT", 1}, {"BLR", 2}, {"ACL", 3}, {"RANGES", 4}, {"SUMMARY", 5},
    {"FORMAT", 6}, {"TRANSACTION_DESCRIPTION", 7}, {"EXTERNAL_FILE_DESCRIPTION", 8},
    {"DEBUG_INFORMATION", 9}};

// A field parsed into a temporary object hands what it recorded to the
// object that keeps the result (or to nobody): no record may outlive the
// temporary.
void HandOverDependencies(TObjs* objs, TDbObj& from, TDbObj* to) {
  // With no container there are no records to move. Each record of `from` that names an object
  // other than `from` itself is copied once onto `to`, with its column and line; afterwards every
  // record of `from` is removed, whether or not there was a `to`, so nothing refers to the
  // temporary once it is gone.
  if (!objs) return;
  if (to)
    for (const auto& r : from.UseOfList)
      if (r->Obj && r->Obj != &from) AddDependencyOnce(objs, to, r->Obj, "", r->Column, r->Line);
  objs->RemoveFieldDependencies(&from);
}

// A signed integer's text without a plus sign; empty for zero.
std::string SignedText(const std::string& text) {
  // Examples: "+5" gives "5" and "-12" stays "-12", while "0", "-0", "+000" and "" all give an
  // empty text, because nothing but '-' and '0' is left in them.
  std::string t = (!text.empty() && text[0] == '+') ? text.substr(1) : text;
  const bool zero = t.find_first_not_of("-0") == std::string::npos;
  return zero ? std::string() : t;
}

// A blob given a character set holds text: the server makes it SUB_TYPE TEXT
// and writes it back so (in a routine header as "BLOB CHARACTER SET ...").
void BlobTakesCharacterSet(TFldData& field) {
  // Only sub-type 0 is changed; a blob that already names another sub-type keeps it.
  if (field.DataType == dtBlob && field.SubType == 0) field.SubType = 1;
}

}  // namespace

TIbParser::TIbParser(TCustomExtract* aExtract, TObjs* aObjs)
    : TCustomSQLParser(aExtract, aObjs), ServerOptions(std::make_unique<TIBServerOptions>()) {
  // The container's dialect is set by the extractor when it starts; the
  // parser only needs its own.
  ServerType = srvInterBase;
  // The word list gets every keyword row before any token is read; which of them count as names is
  // decided later, per version, in NextToken.
  TIbParser::InitReservedWords();
  // The parser starts from the container's options when it has them, so it reads with the
  // container's dialect and character set.
  if (Objs && Objs->IBServerOptions) ServerOptions->Assign(*Objs->IBServerOptions);
  // Words starting with X may be binary literals (X'41'), ":" may start
  // ":=": the scanner sees to those.
  // Not "0" (0x1F is a number in hexadecimal) nor the double quote (a
  // delimited identifier in SQL dialect 3).
  SetPlainTokenStarts("ABCDEFGHIJKLMNOPQRSTUVWYZabcdefghijklmnopqrstuvwyz", "(),+-*/;[]", "123456789", "'", "<>=.");
}

TIbParser::~TIbParser() = default;

// The keyword rows are added after the base class's words, all of them whatever the current
// version; NextToken later tells the list which kinds read as plain names.
void TIbParser::InitReservedWords() {
  TCustomParser::InitReservedWords();
  size_t count = 0;
  const TIbKeywordRow* rows = IbKeywordRows(count);
  for (size_t i = 0; i < count; ++i) ResWords->AddWord(rows[i].Word, rows[i].Kind);
}

// Copies into this parser's own options; the container's copy is left as it is.
void TIbParser::SetServerOptions(const TIBServerOptions& options) { ServerOptions->Assign(options); }

// Tests by exact enum values, not by ordering: any version outside these lists, InterBase 2020
// included, is never "Firebird 3 and up".
bool TIbParser::IsFirebird3Up() const {
  return Version() == st_Firebird_30 || Version() == st_Firebird_40;
}

bool TIbParser::IsFirebird4() const { return Version() == st_Firebird_40; }

bool TIbParser::IsFirebird25Up() const { return Version() == st_Firebird_25 || IsFirebird3Up(); }

bool TIbParser::IsFirebird20Up() const {
  return Version() == st_Firebird_20 || Version() == st_Firebird_21 || IsFirebird25Up();
}

// Accepts either the keyword token or the same word arriving as an identifier, which happens where
// the version does not reserve it; in every other case the result and any report come from Check.
bool TIbParser::CheckKeyword(TTokenKind kind, const char* word) {
  if (IsKeyword(kind, word)) return true;
  return Check(kind);
}

// Uses the parser's current version and dialect, so a SET SQL DIALECT earlier in the script
// changes the result.
std::string TIbParser::FormatName(const std::string& name) {
  return IbFormatName(name, Version(), SQLDialect());
}

// Set in both option objects, so parsers that later copy the container's options start in the same
// dialect.
void TIbParser::SetDatabaseDialect(int dialect) {
  ServerOptions->SQLDialect = dialect;
  if (Objs && Objs->IBServerOptions) Objs->IBServerOptions->SQLDialect = dialect;
}

// Kept in both option objects, like the dialect.
void TIbParser::SetDatabaseCharSet(const std::string& charset) {
  ServerOptions->DBCharSet = charset;
  if (Objs && Objs->IBServerOptions) Objs->IBServerOptions->DBCharSet = charset;
}

// ---- Scanner ----------------------------------------------------------------


std::string TIbParser::TokenSourceText() const {
  // CurrentIndex() is where the scanner stands after the token, so this is the token's exact
  // source spelling, quotes and case included.
  return SourceCopy(TokenStart, CurrentIndex() - TokenStart);
}

void TIbParser::ScanToken() {
  // TokenStart is set before anything else so that every branch, the terminator included, reports
  // where its token began; QuoteChar is cleared because only string branches set it again.
  TokenStart = Pos - 1;
  QuoteChar = 0;
  // The terminator is tried first, so a terminator such as "^" or ";;" wins over any token
  // starting with the same character. TermCount lets ParseStatements and the look-ahead routines
  // see whether a terminator was passed.
  if (MayBeTerminator() && CheckTerminator()) {
    ++TermCount;
    return;
  }
  const char c = CurChar;
  if (c == '_') {
    // A character-set introducer: the underscore and the set's name.
    ReadIdentifier();
    // Any word starting with '_' takes this path: _UTF8 'abc' reads as ibCharsetIntroducer
    // followed by a string token.
    Token = ibCharsetIntroducer;
    return;
  }
  // These three forms are read here only from Firebird 2.5 on; for older versions 0x1F, X'41' and
  // := go through the base scanner.
  if (IsFirebird25Up()) {
    if (c == '0' && (PeekChar() == 'x' || PeekChar() == 'X') && IsHexDigit(PeekChar2())) {
      // 0x1F: an integer written in hexadecimal.
      const long n = static_cast<long>(Source.size());
      long k = Pos;  // 0-based index of the first digit
      uint64_t value = 0;
      bool fits = true;
      while (k < n && IsHexDigit(Source[static_cast<size_t>(k)])) {
        value = value * 16 + static_cast<uint64_t>(HexValue(Source[static_cast<size_t>(k)]));
        // Reading goes on to the last digit; only IntValue is affected. Example: 0x7FFFFFFF gives
        // 2147483647, while 0x80000000 does not fit and gives IntValue 0; LiteralText keeps the
        // digits in both cases.
        if (value > static_cast<uint64_t>(INT32_MAX)) fits = false;
        ++k;
      }
      // The digits alone, without the 0x prefix.
      LiteralText.assign(Source, static_cast<size_t>(Pos), static_cast<size_t>(k - Pos));
      IntValue = fits ? static_cast<int32_t>(value) : 0;
      FloatValue = static_cast<double>(IntValue);
      Token = tkInteger;
      // Moves the scanner to the first character after the digits; the line start stays, since the
      // digits hold no line break.
      LandAt(k, LineStartIndex());
      return;
    }
    if ((c == 'x' || c == 'X') && PeekChar() == '\'') {
      // X'41FF': a binary string given as hexadecimal digits.
      NextChar();
      std::string hex;
      ReadQuoted(hex);
      for (char& h : hex) h = static_cast<char>(AsciiUpper[h] == h && h >= 'A' && h <= 'Z' ? h + 32 : h);
      LiteralText.clear();
      // Each pair of digits becomes one byte, high digit first; an odd last digit stands alone and
      // a non-hex character counts as 0. Example: X'41F' gives the bytes 0x41 and 0x0F.
      for (size_t i = 0; i < hex.size(); i += 2) {
        int byte = IsHexDigit(hex[i]) ? HexValue(hex[i]) : 0;
        if (i + 1 < hex.size()) byte = byte * 16 + (IsHexDigit(hex[i + 1]) ? HexValue(hex[i + 1]) : 0);
        LiteralText += static_cast<char>(byte);
      }
      // The result is an ordinary string token, so every parser that takes a string literal
      // accepts it.
      QuoteChar = '\'';
      Token = tkString;
      return;
    }
    if (c == ':' && PeekChar() == '=') {
      NextChar();
      NextChar();
      // Both characters are consumed, so ":=" reads as one assignment token rather than a colon
      // and an equals sign.
      Token = tkAssign;
      return;
    }
  }
  // Every other token, and every form above for versions before Firebird 2.5, comes from the base
  // scanner.
  ScanTokenPastTerminator();
  // Only in dialect 3 and only when the quotes hold something: "" stays a string token, and in
  // dialect 1 a double-quoted text stays a string literal.
  if (Token == tkString && QuoteChar == '"' && SQLDialect() == 3 && !LiteralText.empty()) {
    // A delimited identifier keeps its spelling.
    Token = tkIdent;
    TokenText = LiteralText;
  }
}

void TIbParser::NextToken() {
  // A keyword reads as a keyword only where the server version reserves
  // it. The word list knows which kinds read as names; it is told again
  // whenever the version the script is read with changed.
  if (Version() != WordsVersion) {
    // The bitset is rebuilt only when the version changed since the last call, so a version change
    // mid-script takes effect at the next token while ordinary calls cost one comparison.
    WordsVersion = Version();
    std::bitset<256> plain;
    // Every kind from tkFirstKeyword through 255: a kind not reserved in this version is marked
    // plain, and the word list then hands that word back as an identifier.
    for (int kind = tkFirstKeyword; kind < 256; ++kind)
      plain[static_cast<size_t>(kind)] = !IbKindReserved(static_cast<TTokenKind>(kind), Version());
    ResWords->SetPlainKinds(plain);
  }
  // The token itself is read by NextTokenInStatement.
  NextTokenInStatement();
}

bool TIbParser::IsNameKeyword() const {
  // The test uses Firebird 4, not the current version: a keyword Firebird 4 does not reserve may
  // stand where a name is expected. Example: ACTIVE is reserved for InterBase 6 yet not for
  // Firebird 4, so a column named ACTIVE is still accepted when the script is read for InterBase
  // 6.
  return Token >= tkFirstKeyword && Token <= ibYEARDAY && !IbKindReserved(Token, st_Firebird_40);
}

bool TIbParser::Check(TTokenKind kind) {
  if (Token == kind) return true;  // what the base answers at once
  // Only when an identifier is wanted: the token becomes one in place, its text upper-cased as an
  // unquoted name would be and its name reference switched to the identifier's, before the base
  // check runs.
  if (kind == tkIdent && Token != tkIdent && IsNameKeyword()) {
    Token = tkIdent;
    TokenText = UpperAscii(TokenText);
    TokenName = TTokenNameRef(ResWords->WordOf(tkIdent));
  }
  return TCustomSQLParser::Check(kind);
}

void TIbParser::Error(const std::string& text) {
  // One message per statement: what follows the first error is noise.
  if (InStatement && StmtErrors++ > 0) return;
  TCustomSQLParser::Error(text);
}

bool TIbParser::AddObject(std::unique_ptr<TDbObj>& obj, bool freeIfRejected) {
  // A null object is refused without calling the base class.
  if (!obj) return false;
  // The records other objects hold about obj and its columns, so that an
  // object the container does not take leaves nothing pointing at it.
  std::vector<TDbObj*> parts = std::move(AddedParts);
  // The member buffers are moved in and cleared, so their storage is reused from call to call;
  // they are moved back only when the object is taken.
  std::vector<std::pair<const TDbObj*, TDbObj*>> links = std::move(AddedLinks);
  parts.clear();
  links.clear();
  // The object's parts and, for each part, every object its records name in either direction; they
  // are captured before the base call, because a refused object may be freed by it.
  CollectParts(obj.get(), parts);
  for (TDbObj* part : parts) {
    for (const auto& r : part->UseOfList) links.emplace_back(part, r->Obj);
    for (const auto& r : part->UseInList) links.emplace_back(part, r->Obj);
  }
  // freeIfRejected is passed on: with it set, a refused object may already be gone when the base
  // returns.
  const bool taken = TCustomSQLParser::AddObject(obj, freeIfRejected);
  if (taken) {
    AddedParts = std::move(parts);
    AddedLinks = std::move(links);
    return true;
  }
  // Only a rejected object needs its parts as a set (as addresses: the
  // object may be gone by now).
  std::vector<const TDbObj*> own(parts.begin(), parts.end());
  std::sort(own.begin(), own.end());
  // Every outside object loses its records pointing at a part; objects that are parts themselves
  // are skipped, because their records leave with them. Only addresses are compared, so a freed
  // part is never dereferenced.
  for (const auto& [part, other] : links) {
    if (!other || std::binary_search(own.begin(), own.end(), other)) continue;
    EraseRecordsTo(other->UseOfList, part);
    EraseRecordsTo(other->UseInList, part);
  }
  // obj is still set only when the base did not free it; its parts then lose their own records as
  // well, so nothing inside points outward.
  if (obj)
    for (TDbObj* part : parts) {
      part->UseOfList.clear();
      part->UseInList.clear();
    }
  return false;
}

// ---- Statement loop ---------------------------------------------------------

void TIbParser::ParseScript(const TStringList& lines, TObjs* objs) {
  // Each script starts with AUTODDL on and dialect 1, so a SET SQL DIALECT in one script does not
  // carry into the next.
  AutoDDL = true;
  ServerOptions->SQLDialect = 1;
  TCustomSQLParser::ParseScript(lines, objs);
}

void TIbParser::ParseStatements() {
  // The per-statement flags are reset before the first token is read, so errors while reading it
  // are not counted against any statement.
  HeldAtTerm = false;
  InStatement = false;
  StmtErrors = 0;
  NextToken();
  while (Token != tkEOF) {
    // StmtStart marks where the statement began for the base class's reporting.
    StmtStart = TokenStart;
    // A terminator alone is an empty statement and is stepped over without parsing.
    if (Token == tkTerm) {
      NextToken();
      continue;
    }
    // termsBefore and startPos let the recovery below see whether the statement passed a
    // terminator, or consumed anything at all.
    const uint64_t termsBefore = TermCount;
    const int startPos = Pos;
    InStatement = true;
    StmtErrors = 0;
    // Exceptions from the statement parsers become one error for that statement, so a bad
    // statement does not end the script.
    try {
      ParseStatement();
    } catch (const std::exception& e) {
      Error(std::string("Statement not parsed: ") + e.what());
    }
    InStatement = false;
    const bool failed = StmtErrors > 0;
    StmtErrors = 0;
    // Recovery in order: a parser that stopped on its terminator on purpose has it stepped over; a
    // failed statement standing on a terminator steps over it, or skips to the end of the
    // statement when no terminator was passed since it began; a failed statement that already
    // passed a terminator is left where it stopped.
    if (HeldAtTerm) {
      HeldAtTerm = false;
      NextToken();
    } else if (failed) {
      if (Token == tkTerm)
        NextToken();
      else if (TermCount == termsBefore)
        SkipStatement();
    } else if (Pos == startPos && Token != tkEOF) {
      NextToken();  // a statement parser that took nothing must not stall the loop
    }
  }
}

void TIbParser::EndStatement() {
  if (Token == tkEOF) return;  // the last statement may end the input
  // Check reports a missing terminator; a terminator that is there is consumed, so the loop starts
  // on the next statement.
  if (Check(tkTerm)) NextToken();
}

void TIbParser::PassOver(TStatementKind kind, const std::string& name) {
  // Everything up to the terminator is skipped unread, and the statement is still recorded under
  // kind and name before the terminator is consumed.
  SkipTo({tkEOF, tkTerm});
  StatementFound(kind, name);
  if (Token == tkTerm) NextToken();
}

void TIbParser::ParseStatement() {
  // Words that are not keywords in the current version arrive as tkIdent and are told apart by
  // spelling; keyword kinds go straight to their parser. Each branch starts with the statement's
  // first word current and must reach the terminator or report an error.
  switch (Token) {
    case tkIdent:
      // CONNECT [DATABASE] 'file' with options, read by the same code as CREATE DATABASE.
      if (IsWord("CONNECT")) {
        NextToken();
        if (IsKeyword(ibDATABASE, "DATABASE")) NextToken();
        ParseDatabaseClause(false);
      } else if (IsWord("RECONNECT")) {
        NextToken();
        StatementFound(skReConnect);
        EndStatement();
      } else if (IsWord("DESCRIBE")) {
        ParseDescribe();
      } else if (IsWord("COMMENT")) {
        ParseComment();
      } else if (IsWord("INPUT")) {
        ParseInput();
      } else if (IsWord("REINSERT") || IsWord("ROLLBACK") || IsWord("SAVEPOINT") ||
                 IsWord("RELEASE") || IsWord("SHOW") || IsWord("OUTPUT") || IsWord("QUIT") ||
                 IsWord("EXIT") || IsWord("EDIT") || IsWord("HELP") || IsWord("SHELL") ||
                 IsWord("BLOBDUMP") || IsWord("BLOBVIEW") || IsWord("COPY") ||
                 IsWord("MERGE") || IsWord("WORK")) {
        // isql commands and transaction control: nothing to model.
        PassOver(skStatement);
      } else {
        Error("Unknown statement: " + TokenName);
      }
      return;
    case ibDESCRIBE: ParseDescribe(); return;
    case ibALTER: ParseAlter(); return;
    case ibCOMMIT:
      NextToken();
      if (IsKeyword(ibWORK, "WORK")) NextToken();
      if (IsWord("RETAIN")) {
        NextToken();
        if (IsWord("SNAPSHOT")) NextToken();
      }
      StatementFound(skCommit);
      EndStatement();
      return;
    case ibCREATE:
    case ibRECREATE: ParseCreate(); return;
    case ibDECLARE:
      NextToken();
      if (IsWord("FILTER")) {
        PassOver(skStatement);
        return;
      }
      // Only DECLARE EXTERNAL FUNCTION is modelled; any other word after DECLARE fails one of
      // these checks and is reported there.
      if (!Check(ibEXTERNAL) || !NextCheck(ibFUNCTION)) return;
      ParseExternalFunction();
      return;
    case ibDELETE:
      // DELETE FROM t, INSERT INTO t and UPDATE t are recorded with the table's name and otherwise
      // skipped; a statement not in that shape fails its check.
      if (NextCheck(ibFROM) && NextCheck(tkIdent)) PassOver(skDelete, TokenText);
      return;
    case ibDROP: ParseDrop(); return;
    case ibEXECUTE:
      NextToken();
      if (IsWord("BLOCK")) {
        // The block's parameters and body are read and then discarded.
        ParseExecuteBlock();
      } else if (IsWord("STATEMENT") || Token == ibPROCEDURE) {
        PassOver(skStatement);
      }
      // Anything else is left for the next round of the loop.
      return;
    case ibGRANT: ParseGrant(false); return;
    case ibINSERT:
      if (NextCheck(ibINTO) && NextCheck(tkIdent)) PassOver(skInsert, TokenText);
      return;
    case ibREVOKE: ParseGrant(true); return;
    case ibSELECT:
    // Queries change nothing in the schema and are skipped whole.
    case ibWITH: PassOver(skSelect); return;
    case ibSET: ParseSet(); return;
    case ibUPDATE:
      NextToken();
      if (Token == ibOR) {  // UPDATE OR INSERT INTO t ...
        PassOver(skInsert);
        return;
      }
      if (Check(tkIdent)) PassOver(skUpdate, TokenText);
      return;
    case ibMERGE:
    case ibEXIT: PassOver(skStatement); return;
    default:
      // Any keyword without a statement of its own here is reported by name.
      Error("Missing/unknown: DDL-statement: " + TokenName);
      return;
  }
}

// ---- Connection, database and SET ----------------------------------------------

void TIbParser::ParseDatabaseClause(bool create) {
  // The database file name must come first as a string; without it the statement is given up at
  // the failed check.
  if (!Check(tkString)) return;
  // The file name, user, password and role go into the parser's Options, not into the model.
  Options->DatabaseName = LiteralText;
  DoLog("Database connect: " + LiteralText);
  NextToken();
  // Reads an optional "=" and an integer; the token after it is current.
  auto number = [this](int& value) {
    NextToken();
    if (Token == tkEqual) NextToken();
    if (!Check(tkInteger)) return false;
    value = IntValue;
    NextToken();
    return true;
  };
  // The word PAGE or PAGES after LENGTH n or CACHE n is optional and dropped.
  auto pages = [this]() {
    if (IsWord("PAGE") || IsWord("PAGES")) NextToken();
  };
  // Options in any order until the terminator; an unknown word ends the statement with an error,
  // and every failed check returns without recording it.
  while (Token != tkTerm && Token != tkEOF) {
    int value = 0;
    if (IsKeyword(ibPAGE_SIZE, "PAGE_SIZE")) {
      if (!number(value)) return;
      // The page size goes into both option objects, as the dialect and character set do.
      ServerOptions->IBDatabaseOptions->PageSize = value;
      if (Objs && Objs->IBServerOptions) Objs->IBServerOptions->IBDatabaseOptions->PageSize = value;
    } else if (Token == ibDEFAULT) {
      if (!NextCheck(ibCHARACTER) || !NextCheck(ibSET) || !NextCheck(tkIdent)) return;
      // The default character set is stored upper-cased.
      SetDatabaseCharSet(UpperAscii(TokenText));
      NextToken();
    } else if (IsWord("COLLATION")) {
      // COLLATION name is read and not kept.
      if (!NextCheck(tkIdent)) return;
      NextToken();
    } else if (Token == ibUSER) {
      if (!NextCheck(tkString)) return;
      Options->UserName = LiteralText;
      NextToken();
    } else if (IsKeyword(ibPASSWORD, "PASSWORD")) {
      if (!NextCheck(tkString)) return;
      Options->Password = LiteralText;
      NextToken();
    } else if (IsKeyword(ibROLE, "ROLE")) {
      NextToken();
      if (Token != tkIdent && !Check(tkString)) return;
      // ROLE takes a bare name or a string; a string's text is kept without its quotes.
      Options->RoleName = Token == tkString ? LiteralText : TokenText;
      NextToken();
    } else if (IsWord("LENGTH")) {
      if (!number(value)) return;
      pages();
    } else if (IsKeyword(ibCACHE, "CACHE")) {
      if (!number(value)) return;
      pages();
    } else if (IsKeyword(ibFILE, "FILE") || IsWord("DIFFERENCE")) {
      // Secondary files and the difference file are not modelled.
      if (IsWord("DIFFERENCE")) NextToken();
      // After DIFFERENCE the word FILE is required; FILE 'name' [STARTING [AT] [PAGE] n] is then
      // read and dropped.
      if (!CheckKeyword(ibFILE, "FILE") || !NextCheck(tkString)) return;
      NextToken();
      if (IsKeyword(ibSTARTING, "STARTING")) {
        NextToken();
        if (Token == ibAT) NextToken();
        if (IsWord("PAGE")) NextToken();
        if (!Check(tkInteger)) return;
        NextToken();
      }
    } else if (Token == ibSET && create) {
      // SET NAMES 'charset' of CREATE DATABASE: the client's character set.
      NextToken();
      if (!CheckKeyword(ibNAMES, "NAMES")) return;
      // NAMES and the token after it, the character set, are both stepped over without being
      // stored.
      NextToken();
      NextToken();
    } else {
      Error("Unknown token in DB-declaration.");
      return;
    }
  }
  // Recorded only when the loop reached the terminator or the end of the input.
  StatementFound(create ? skCreateDb : skConnect);
  EndStatement();
}

void TIbParser::ParseSet() {
  NextToken();
  // SET AUTODDL ON|OFF; any other word after AUTODDL is an error.
  if (IsWord("AUTODDL")) {
    NextToken();
    if (Token == ibON) {
      AutoDDL = true;
    } else if (IsWord("OFF")) {
      AutoDDL = false;
    } else {
      Error("Missing: ON/OFF in \"SET AUTODDL...\"");
      return;
    }
    NextToken();
    StatementFound(skSet);
    EndStatement();
  } else if (IsWord("SQL")) {
    NextToken();
    if (!CheckWord("DIALECT")) return;
    NextToken();
    if (Token == tkEqual) NextToken();
    if (!Check(tkInteger)) return;
    // SetDatabaseDialect stores the dialect in this parser's and the container's options; the
    // statement is recorded with the dialect number as its name.
    SetDatabaseDialect(IntValue);
    const std::string dialect = std::to_string(IntValue);
    NextToken();
    StatementFound(skSqlDialect, dialect);
    EndStatement();
  } else if (IsWord("BLOBFILE")) {
    if (!NextCheck(tkString)) return;
    NextToken();
    StatementFound(skBlobFile);
    EndStatement();
  } else if (IsWord("TERM")) {
    ParseSetTerm();
  } else if (Token == ibGENERATOR) {
    // The current value of a generator is not part of the model.
    if (!NextCheck(tkIdent)) return;
    DoLog("Generator: " + TokenText);
    if (!NextCheck(ibTO)) return;
    NextToken();
    std::string value;
    // The value must be a signed integer; it is read and discarded.
    if (!ReadSignedInteger(value)) return;
    NextToken();
    StatementFound(skSet);
    EndStatement();
  } else if (Token == ibNAMES) {
    if (!NextCheck(tkIdent)) return;
    // SET NAMES stores the character set as spelled, without upper-casing.
    SetDatabaseCharSet(TokenText);
    NextToken();
    StatementFound(skSetNames);
    EndStatement();
  } else if (Token == ibSTATISTICS) {
    // SET STATISTICS INDEX name is read and ended without recording a statement.
    if (!NextCheck(ibINDEX) || !NextCheck(tkIdent)) return;
    NextToken();
    EndStatement();
  } else {
    // Any other SET is skipped up to its terminator and recorded as a SET.
    PassOver(skSet);
  }
}

void TIbParser::ParseSetTerm() {
  // The new terminator is raw text: usually a character the scanner does not
  // know. It ends at a blank or where the current terminator begins, so both
  // "SET TERM ^ ;" and "SET TERM ^;" switch to "^".
  const std::string oldTerm = Term;
  // Blanks after TERM are skipped, so the new terminator begins at the scanner's position; from is
  // that position as a 0-based index, or the end when nothing is left.
  SkipSeparators();
  const long n = static_cast<long>(Source.size());
  const long from = AtEnd() ? n : Pos - 2;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  long k = from;
  // Stops at a blank or at the old terminator's first character. Example: with ";" current, both
  // "SET TERM ^ ;" and "SET TERM ^;" give "^".
  while (k < n && !blank(Source[static_cast<size_t>(k)]) &&
         (oldTerm.empty() || Source[static_cast<size_t>(k)] != oldTerm[0]))
    ++k;
  if (k == from) {
    // The new terminator starts like the old one ("^^" after "^"): it runs to
    // the next blank, less an old terminator written right after it.
    while (k < n && !blank(Source[static_cast<size_t>(k)])) ++k;
    const long len = k - from;
    const long oldLen = static_cast<long>(oldTerm.size());
    // Only a trailing copy of the old terminator is cut, and only when more remains. Example:
    // after "^", "SET TERM ^^^" runs three characters, ends in "^", and yields "^^".
    if (len > oldLen && oldLen > 0 &&
        Source.compare(static_cast<size_t>(k - oldLen), static_cast<size_t>(oldLen), oldTerm) == 0)
      k -= oldLen;
  }
  const std::string newTerm = Source.substr(static_cast<size_t>(from), static_cast<size_t>(k - from));
  // The scanner resumes right after the new terminator's text, where the old terminator that ends
  // this statement should stand.
  MoveTo(static_cast<int>(k + 1));
  // Nothing between TERM and the old terminator: reported, and the terminator stays as it was.
  if (newTerm.empty()) {
    Error("Missing: <TERM>");
    return;
  }
  // The old terminator must follow; without it the terminator is not changed.
  if (!NextCheck(tkTerm)) return;
  TokenStart = CurrentIndex();
  StatementFound(skSet);
  // The token after the statement is still read with the old terminator.
  NextToken();
  // From here on both the scanner and ScanToTerminator use the new terminator.
  SetTerm(newTerm);
}

void TIbParser::ParseInput() {
  if (!NextCheck(tkString)) return;
  const std::string name = LiteralText;
  NextToken();
  // INPUT 'file' may stand without its terminator.
  if (Token == tkTerm) NextToken();
  // Only the parser of an extractor reads INPUT files, so nesting is one level deep.
  if (OwnerParser || !Extract || name.empty()) return;
  namespace fs = std::filesystem;
  std::string path = name;
  // A bare file name is looked up next to the current script; a name with any directory part is
  // used as given, whether relative or absolute.
  if (!fs::path(name).has_parent_path()) {
    const fs::path dir = fs::path(ScriptName).parent_path();
    if (!dir.empty()) path = (dir / name).string();
  }
  // The sub-parser is created once and reused for every INPUT of this parser.
  if (!SubParser) {
    SubParser = CreateSubParser();
    if (!SubParser) return;
    // OwnerParser marks it as nested, so its own INPUT statements stop at the check above.
    SubParser->OwnerParser = this;
  }
  TIbParser& sub = *SubParser;
  // It reports through this parser's callbacks, shows no progress of its own, starts from this
  // parser's options and has no messages left over from an earlier file.
  sub.OnErrorMessage = OnErrorMessage;
  sub.OnLogNextLine = OnLogNextLine;
  sub.OnDebugMessage = OnDebugMessage;
  sub.ProgressEnabled = false;
  sub.SetServerOptions(*ServerOptions);
  sub.Messages->Clear();
  sub.ScriptName = path;
  // The file's objects go into the same container as this parser's.
  sub.ParseFile(path, Objs);
  // Clears the sub-parser's copy of the file's text once it has been parsed.
  sub.Source.clear();
  // What the file set (dialect, character set) holds on afterwards, as in isql.
  ServerOptions->Assign(*sub.ServerOptions);
  // Its errors fail the extraction like this parser's own.
  Messages->AppendFrom(sub.Messages.get());
}

std::unique_ptr<TIbParser> TIbParser::CreateSubParser() {
  // No extractor is passed; together with OwnerParser this makes the nested parser skip INPUT
  // statements.
  return std::make_unique<TIbParser>(nullptr, Objs);
}

// ---- CREATE, ALTER, DROP ----------------------------------------------------------

TTokenKind TIbParser::PeekToken(std::string* text) {
  // Reads one token ahead and puts the parser back: the context is restored, TermCount is reset
  // because a terminator read ahead must not count, and TokenName is refreshed for the restored
  // token. Returns the kind ahead, and its text when text is given.
  TParseContext saved(this);
  const uint64_t terms = TermCount;
  NextToken();
  const TTokenKind next = Token;
  if (text) *text = TokenText;
  saved.Restore();
  TermCount = terms;
  TokenName = TTokenNameRef(ResWords->WordOf(Token));
  return next;
}

std::string TIbParser::PeekName() {
  std::string name;
  // Empty when the next token is not an identifier, which makes DropObject find nothing.
  return PeekToken(&name) == tkIdent ? name : std::string();
}

void TIbParser::ParseCreate() {
  // For RECREATE the old object is dropped before the new one is parsed, so the new one does not
  // merge with it.
  const bool recreate = Token == ibRECREATE;
  NextToken();
  if (recreate) {
    // RECREATE drops the object of that name first: nothing of the old one stays.
    TDbObject kind = DescribedKind();
    // RECREATE GLOBAL TEMPORARY TABLE names a table although its current word is not TABLE.
    if (Token == ibGLOBAL || IsWord("GLOBAL")) kind = dboTable;
    if (kind == dboTable && Token != ibTABLE) {
      // Looks past GLOBAL and TEMPORARY to the name after TABLE, then restores the position
      // exactly as PeekToken does, so the create branch below starts at GLOBAL again.
      TParseContext saved(this);
      const uint64_t terms = TermCount;
      NextToken();
      NextToken();
      const std::string name = PeekName();
      saved.Restore();
      TermCount = terms;
      TokenName = TTokenNameRef(ResWords->WordOf(Token));
      DropObject(kind, name);
    } else if (kind != dboUnknown) {
      // For any other kind, the name is the token just after the kind word.
      DropObject(kind, PeekName());
    }
  }
  if (Token == ibTABLE) {
    ParseCreateTable(false);
  } else if (Token == ibGLOBAL || (IsWord("GLOBAL") && IsFirebird20Up())) {
    NextToken();
    if (Token != ibTEMPORARY && !IsWord("TEMPORARY")) {
      Error("TEMPORARY expected, but " + UpperAscii(TokenText) + " found.");
      return;
    }
    if (!NextCheck(ibTABLE)) return;
    ParseCreateTable(true);
  } else if (IsKeyword(ibASC, "ASC") || IsKeyword(ibASCENDING, "ASCENDING") ||
             IsKeyword(ibDESC, "DESC") || IsKeyword(ibDESCENDING, "DESCENDING") ||
             Token == ibINDEX || Token == ibUNIQUE) {
    ParseCreateIndex();
  } else if (Token == ibPROCEDURE || (Token == ibFUNCTION && IsFirebird3Up())) {
    ParseRoutine(TRoutineScope::Schema);
  } else if (Token == ibTRIGGER) {
    ParseTrigger(true);
  } else if (Token == ibVIEW) {
    ParseView();
  } else if (IsWord("PACKAGE")) {
    ParsePackage();
  } else if (IsKeyword(ibROLE, "ROLE")) {
    ParseRole();
  } else if (Token == ibOR) {
    ParseCreateOrAlter();
  } else if (IsKeyword(ibGENERATOR, "GENERATOR") || IsWord("SEQUENCE")) {
    ParseGenerator(false);
  } else if (IsKeyword(ibDOMAIN, "DOMAIN")) {
    ParseCreateDomain();
  } else if (IsKeyword(ibDATABASE, "DATABASE") || IsWord("SCHEMA")) {
    NextToken();
    ParseDatabaseClause(true);
  } else if (Token == ibEXCEPTION || (IsWord("EXCEPTION") && IsFirebird3Up())) {
    NextToken();
    ParseException(false);
  } else if (IsWord("COLLATION") && (Version() == st_Firebird_21 || IsFirebird25Up() || IsInterBase2020())) {
    ParseCollation();
  } else if (IsWord("SHADOW") || Token == ibUSER || IsWord("MAPPING") || IsWord("FILTER")) {
    PassOver(skStatement);  // server administration: not part of the schema model
  } else {
    Error("Unknown CREATE-statement");
  }
}

void TIbParser::ParseCreateOrAlter() {
  // Entered on OR; ALTER must follow, and the token after it picks the kind.
  if (!NextCheck(ibALTER)) return;
  NextToken();
  if (Token == ibPROCEDURE || Token == ibFUNCTION) {
    ParseRoutine(TRoutineScope::Schema);
  } else if (Token == ibTRIGGER) {
    // With false, ParseTrigger looks up an existing trigger of that name and changes it in place.
    ParseTrigger(false);
  } else if (Token == ibVIEW) {
    // The view is defined anew: its old columns and their descriptions go;
    // the privileges on it stay, as the server alters the view.
    DropObject(dboView, PeekName(), true);
    ParseView();
  } else if (IsWord("PACKAGE")) {
    ParsePackage();
  } else if (IsKeyword(ibEXCEPTION, "EXCEPTION")) {
    NextToken();
    ParseException(true);
  } else if (IsKeyword(ibGENERATOR, "GENERATOR") || IsWord("SEQUENCE")) {
    ParseGenerator(true);
  } else if (Token == ibUSER || IsWord("MAPPING") || Token == ibGLOBAL || IsWord("GLOBAL")) {
    PassOver(skStatement);
  } else {
    Error("Unknown ALTER-statement");
  }
}

void TIbParser::ParseAlter() {
  NextToken();
  if (Token == ibTABLE) {
    ParseAlterTable();
  } else if (Token == ibPROCEDURE || Token == ibFUNCTION) {
    ParseRoutine(TRoutineScope::Schema);
  } else if (IsWord("PACKAGE")) {
    ParsePackage();
  } else if (Token == ibINDEX) {
    ParseAlterIndex();
  } else if (Token == ibTRIGGER) {
    ParseTrigger(false);
  } else if (IsKeyword(ibDOMAIN, "DOMAIN")) {
    ParseAlterDomain();
  } else if (IsWord("SEQUENCE") || IsKeyword(ibGENERATOR, "GENERATOR")) {
    // Before Firebird 3, ALTER SEQUENCE or ALTER GENERATOR is recorded by name and skipped.
    if (IsFirebird3Up())
      ParseGenerator(true);
    else if (NextCheck(tkIdent))
      PassOver(skStatement, TokenText);
  } else if (Token == ibEXCEPTION || (IsWord("EXCEPTION") && IsFirebird3Up())) {
    // ParseException is entered on the name, with reuse set so that an existing exception gets the
    // new message.
    if (NextCheck(tkIdent)) ParseException(true);
  } else if (Token == ibVIEW) {
    // ALTER VIEW goes through the same code as CREATE VIEW.
    ParseView();
  } else if (IsWord("SESSION") && IsFirebird4()) {
    NextToken();
    if (!CheckWord("RESET")) return;
    NextToken();
    EndStatement();
  } else if (IsKeyword(ibDATABASE, "DATABASE") || IsWord("SCHEMA") || Token == ibEXTERNAL ||
             IsWord("CHARACTER") || Token == ibCHARACTER || IsKeyword(ibROLE, "ROLE") ||
             Token == ibUSER || IsWord("MAPPING") || Token == ibGLOBAL || IsWord("GLOBAL") ||
             IsWord("CURRENT")) {
    PassOver(skStatement);  // database and server settings: not part of the schema model
  } else {
    Error("Unknown ALTER statement.");
  }
}

void TIbParser::ParseDrop() {
  NextToken();
  if (Token == ibEXTERNAL) {
    // DROP EXTERNAL FUNCTION: the kind is a function, and the shared code below reads its name.
    if (!NextCheck(ibFUNCTION)) return;
  } else if (IsWord("PACKAGE")) {
    NextToken();
    const bool body = IsWord("BODY");
    if (body) NextToken();
    if (!Check(tkIdent)) return;
    // Without its body a package keeps its header; dropping the header drops both.
    if (TPkgData* pkg = Objs ? Objs->FindPackage(TokenText) : nullptr) {
      if (body)
        pkg->IsBody = false;
      else
        DropObject(dboPackage, TokenText);
    }
    NextToken();
    StatementFound(skStatement);
    EndStatement();
    return;
  } else if (IsWord("SHADOW") || Token == ibUSER || IsWord("MAPPING") || IsWord("FILTER") ||
             Token == ibGLOBAL || IsWord("GLOBAL") || IsWord("COLLATION")) {
    PassOver(skStatement);
    return;
  }
  TDbObject kind = Token == ibEXTERNAL ? dboFunction : DescribedKind();
  if (kind == dboUnknown && (IsKeyword(ibGENERATOR, "GENERATOR") || IsWord("SEQUENCE")))
    kind = dboGenerator;
  if (kind == dboUnknown || kind == dboPackage) {
    Error("Unknown DROP statement");
    return;
  }
  if (!NextCheck(tkIdent)) return;
  // A name that matches no object drops nothing; the statement is still recorded.
  DropObject(kind, TokenText);
  NextToken();
  StatementFound(skStatement);
  EndStatement();
}

void TIbParser::DropObject(TDbObject kind, const std::string& name, bool keepGrants) {
  TDbObj* obj = FindObjectOfKind(kind, name);
  if (!obj) return;
  // The server drops the privileges on the object and those granted to it
  // with the object: one created again under the name starts without them.
  if (!keepGrants) Objs->RemoveGrantsOf(name);
  // Tables go through RemoveTable with their list key, every other kind through RemoveObject.
  if (kind == dboTable)
    RemoveTable(obj->GetListKey());
  else
    RemoveObject(obj);
}

// ---- Routines, packages, blocks ---------------------------------------------------

std::unique_ptr<TPrcData> TIbParser::ParseRoutine(TRoutineScope scope, TPkgData* /*package*/) {
  const bool isFunction = Token == ibFUNCTION;
  if (!NextCheck(tkIdent)) return nullptr;
  const std::string name = TokenText;
  std::unique_ptr<TPrcData> owned;
  // For a schema routine, an existing procedure of that name is reused whatever the statement
  // (CREATE, ALTER or CREATE OR ALTER), with its body cleared; routines in every other scope are
  // always new.
  TPrcData* proc = scope == TRoutineScope::Schema && Objs ? Objs->FindProcedure(name) : nullptr;
  if (proc) {
    proc->SetBody(std::string());
  } else {
    owned = std::make_unique<TPrcData>(Objs);
    owned->SetName(name);
    proc = owned.get();
  }
  proc->IsFunction = isFunction;
  // Local and block routines are not logged.
  if (scope != TRoutineScope::Local && scope != TRoutineScope::Block)
    DoLog((isFunction ? "Function: " : "Procedure: ") + name);
  NextToken();
  // The parameters are read afresh; those that keep their name keep their description.
  TNamedObjList<TFldData> oldParams = std::move(proc->Params);
  TNamedObjList<TFldData> oldResults = std::move(proc->Results);
  proc->Params.Clear();
  proc->Results.Clear();
  ParseRoutineParameters(proc);
  // A package header declares routines without bodies; elsewhere a body follows unless the
  // declaration ends here. With AS current the text starts after AS (start -1), otherwise at the
  // current token, as with EXTERNAL NAME.
  if (scope != TRoutineScope::PackageHeader && Token != tkSemicolon && Token != tkTerm &&
      Token != tkEOF)
    ReadBodyText(proc, Token == ibAS ? -1 : TokenStart);
  // A new parameter takes the old description only when it has none of its own. Example: after
  // ALTER PROCEDURE P (A INT, C INT), A keeps its earlier description, C starts with none, and
  // what the old B had is gone.
  auto keepDescriptions = [](TNamedObjList<TFldData>& now, TNamedObjList<TFldData>& before) {
    for (const auto& e : now)
      if (TFldData* old = before.Find(e.Name); old && e.Obj && e.Obj->Description.empty())
        e.Obj->Description = old->Description;
  };
  keepDescriptions(proc->Params, oldParams);
  keepDescriptions(proc->Results, oldResults);
  // The old parameter lists are destroyed when they leave scope; their dependency records are
  // removed first so that none outlives them.
  if (Objs) {
    for (auto* list : {&oldParams, &oldResults})
      for (const auto& e : *list)
        if (e.Obj) Objs->RemoveFieldDependencies(e.Obj.get());
  }
  if (scope == TRoutineScope::Schema) {
    StatementFound(skStatement, name);
    // A reused procedure is already in the container; only a new one is added, and a refused one
    // is freed.
    if (owned) AddObject(owned, true);
  }
  if (Token == tkSemicolon) NextToken();
  if (Token == tkTerm) NextToken();
  // For scopes other than Schema the caller receives the new routine to keep; a reused schema
  // procedure returns nothing here, and for a new schema routine owned has already been handed to
  // AddObject.
  return owned;
}

void TIbParser::ParseRoutineParameters(TPrcData* proc) {
  // Entered on '('; reads columns until ')', numbering them from 0 in order and marking their
  // direction; a column that fails to parse ends the list.
  auto parameterList = [this, proc](TNamedObjList<TFldData>& list, uint8_t direction) {
    NextToken();
    while (Token != tkRParen && Token != tkTerm && Token != tkEOF) {
      std::unique_ptr<TFldData> p = ParseColumn(proc);
      if (!p) return;
      p->Direction = direction;
      p->Position = list.Count();
      const std::string pname = p->Name;
      list.Add(pname, std::move(p));
      if (Token != tkComma) break;
      NextToken();
    }
    CheckNext(tkRParen);
  };
  if (Token == tkLParen) parameterList(proc->Params, pdIn);
  if (Token != ibRETURNS) return;
  NextToken();
  // A function returns one unnamed result parsed as a data type; DETERMINISTIC after it is taken
  // for Firebird 3 and 4 and for InterBase 2020.
  if (proc->IsFunction) {
    auto result = std::make_unique<TFldData>(Objs, proc);
    result->TableName = proc->Name;
    result->Direction = pdOut;
    ParseDataType(result.get(), nullptr);
    if (IsWord("DETERMINISTIC") && (IsFirebird3Up() || IsInterBase2020())) {
      result->MutExt().Deterministic = true;
      NextToken();
    }
    proc->Results.Add(std::string(), std::move(result));
  } else if (Check(tkLParen)) {
    parameterList(proc->Results, pdOut);
  }
}

void TIbParser::ParsePackage() {
  NextToken();
  const bool body = IsWord("BODY");
  if (body) NextToken();
  if (!Check(tkIdent)) return;
  const std::string name = TokenText;
  std::unique_ptr<TPkgData> owned;
  TPkgData* pkg = Objs ? Objs->FindPackage(name) : nullptr;
  if (!pkg) {
    owned = std::make_unique<TPkgData>(Objs);
    owned->SetName(name);
    pkg = owned.get();
  }
  // PACKAGE and PACKAGE BODY share one object; the flag tells StoreBody which text it gets. A body
  // for a package not yet known creates the package.
  pkg->IsBody = body;
  NextToken();
  // The text runs from the token after the name to the terminator.
  ReadBodyText(pkg, TokenStart);
  StatementFound(skPackage, name);
  if (owned) AddObject(owned, true);
  EndStatement();
}

void TIbParser::ParseExecuteBlock() {
  NextToken();
  // The block is parsed into a throwaway object so its parameters and body are checked and stepped
  // over.
  auto block = std::make_unique<TPrcData>(Objs);
  ParseRoutineParameters(block.get());
  if (Token != tkTerm && Token != tkEOF) ReadBodyText(block.get(), Token == ibAS ? -1 : TokenStart);
  StatementFound(skExecuteBlock);
  block.reset();  // nothing of a block goes into the model
  EndStatement();
}

// ---- Triggers, views, generators, exceptions, roles ----------------------------------

void TIbParser::ParseTrigger(bool creating) {
  if (!NextCheck(tkIdent)) return;
  const std::string name = TokenText;
  std::unique_ptr<TTrgData> owned;
  // CREATE TRIGGER always builds a new object; ALTER and CREATE OR ALTER change the trigger of
  // that name, creating one when there is none.
  TTrgData* trg = !creating && Objs ? Objs->FindTrigger(name) : nullptr;
  if (!trg) {
    owned = std::make_unique<TTrgData>(Objs);
    trg = owned.get();
  }
  trg->SetName(name);
  NextToken();
  // Entered on FOR or ON; reads the table name and records a dependency only when naming the table
  // resolved it.
  auto onTable = [this, trg]() {
    if (!NextCheck(tkIdent)) return;
    trg->SetTableName(TokenText);
    if (trg->Table) AddDepend(trg, trg->Table, std::string());
    NextToken();
  };
  if (Token == ibFOR) {
    onTable();
  } else if (owned) {
    // A new trigger without FOR belongs to the database; an altered one keeps its table.
    trg->SetTableName("DATABASE");
  }
  if (IsKeyword(ibACTIVE, "ACTIVE")) {
    trg->Active = true;
    NextToken();
  } else if (IsKeyword(ibINACTIVE, "INACTIVE")) {
    trg->Active = false;
    NextToken();
  }
  const bool before = IsKeyword(ibBEFORE, "BEFORE");
  const bool after = IsKeyword(ibAFTER, "AFTER");
  // ON CONNECT, ON DISCONNECT, ON TRANSACTION START, COMMIT or ROLLBACK make a database trigger,
  // its event kept as upper-case text.
  if (Token == ibON) {
    NextToken();
    if (IsWord("CONNECT") || IsWord("DISCONNECT")) {
      trg->DatabaseEvent = UpperAscii(TokenText);
    } else if (IsWord("TRANSACTION")) {
      NextToken();
      if (IsWord("START") || Token == ibCOMMIT || IsWord("ROLLBACK")) {
        trg->DatabaseEvent = "TRANSACTION " + UpperAscii(TokenText);
      } else {
        Error("Unknown event for database trigger");
      }
    } else {
      Error("Unknown event for database trigger");
    }
    NextToken();
  } else if (owned || before || after) {
    if (!before && !after) {
      Error("Must be: BEFORE / AFTER");
      return;
    }
    trg->TriggerTime = before ? ttBefore : ttAfter;
    NextToken();
    if (Token == ibINSERT || Token == ibUPDATE || Token == ibDELETE) {
      uint8_t events = 0;
      int code = 0;
      // Up to three events joined by OR. Each event's code 1, 2 or 3 goes into its own two-bit
      // slot, then the time is added: BEFORE INSERT gives 2 - 1 = 1, AFTER UPDATE gives 1 + 4 - 1
      // = 4, and BEFORE INSERT OR UPDATE gives 2 + 16 - 1 = 17.
      for (int i = 1; i <= 3; ++i) {
        const int c = Token == ibINSERT ? 1 : Token == ibUPDATE ? 2 : Token == ibDELETE ? 3 : 0;
        if (c == 0) {
          Error("Must be: INSERT / UPDATE / DELETE");
          break;
        }
        events |= c == 1 ? teInsert : c == 2 ? teUpdate : teDelete;
        code += c << (2 * i - 1);
        NextToken();
        if (Token != ibOR) break;
        NextToken();
      }
      trg->Events = events;
      trg->TypeCode = (after ? 1 : 0) + code - 1;
    } else {
      // A DDL trigger (BEFORE CREATE TABLE OR ALTER TABLE, ANY DDL STATEMENT):
      // its time and events are kept as written.
      std::string text = before ? "BEFORE" : "AFTER";
      // The event words are copied up to AS, POSITION, ACTIVE, INACTIVE or the terminator, each in
      // upper case and separated by one blank.
      while (Token != tkTerm && Token != tkEOF && Token != ibAS && Token != ibPOSITION &&
             !IsKeyword(ibACTIVE, "ACTIVE") && !IsKeyword(ibINACTIVE, "INACTIVE")) {
        if (!text.empty()) text += ' ';
        text += UpperAscii(TokenSourceText());
        NextToken();
      }
      trg->DatabaseEvent = text;
    }
  }
  if (Token == ibPOSITION) {
    if (!NextCheck(tkInteger)) return;
    trg->Position = IntValue;
    NextToken();
  }
  // The SQL:2003 form names the table after the events.
  if (Token == ibON) onTable();
  DoLog("Trigger: " + name);
  // The body runs from the current token to the terminator.
  if (Token != tkTerm && Token != tkEOF) ReadBodyText(trg, TokenStart);
  StatementFound(skStatement, name);
  if (owned) AddObject(owned, true);
  EndStatement();
}

void TIbParser::ParseView() {
  NextToken();
  if (!Check(tkIdent)) return;
  auto view = std::make_unique<TViwData>(Objs);
  view->SetName(TokenText);
  const std::string name = TokenText;
  NextToken();
  if (Token == tkLParen) {
    NextToken();
    // An optional column list; each name becomes a column numbered from 0.
    while (IsName() && Check(tkIdent)) {
      auto col = std::make_unique<TFldData>(Objs, view.get());
      col->SetName(TokenText);
      col->TableName = name;
      col->Position = view->Columns.Count();
      view->Columns.Add(TokenText, std::move(col));
      NextToken();
      if (Token != tkComma) break;
      NextToken();
    }
    if (!CheckNext(tkRParen)) return;
  }
  DoLog("View: " + name);
  // AS is required; the query text after it is the view's body.
  if (!Check(ibAS)) return;
  ReadBodyText(view.get(), -1);
  StatementFound(skStatement, name);
  AddObject(view, true);
  EndStatement();
}

void TIbParser::ParseGenerator(bool reuse) {
  if (!NextCheck(tkIdent)) return;
  std::unique_ptr<TGnrData> owned;
  // reuse is set for ALTER and CREATE OR ALTER; a name not found still creates a new generator.
  TGnrData* gen = reuse && Objs ? Objs->FindGenerator(TokenText) : nullptr;
  if (!gen) {
    owned = std::make_unique<TGnrData>(Objs);
    owned->SetName(TokenText);
    gen = owned.get();
  }
  NextToken();
  // Options are read only for Firebird 3 and 4; for other versions the name alone makes the
  // statement.
  if (IsFirebird3Up()) {
    // ALTER SEQUENCE s RESTART WITH n: the extract shows n as its start.
    if (IsWord("RESTART")) NextToken();
    std::string start, increment;
    // hadStart records START WITH or RESTART WITH; a plain RESTART leaves an existing generator's
    // start unchanged.
    const bool hadStart = IsWord("START") || Token == ibWITH;
    if (Token == ibWITH) {
      // RESTART WITH n
      NextToken();
      if (!ReadSignedInteger(start)) return;
      NextToken();
    }
    if (!ParseSequenceOptions(start, increment)) return;
    // A new generator always gets both values, an existing one only those given. Example: START
    // WITH 0 and INCREMENT BY 1 both store an empty text, while INCREMENT BY -1 stores "-1".
    if (owned || hadStart) gen->StartWith = SignedText(start);
    if (owned || !increment.empty())
      gen->IncrementBy = increment.empty() || increment == "1" ? std::string() : SignedText(increment);
  }
  DoLog("Generator: " + gen->Name);
  if (owned) AddObject(owned, true);
  EndStatement();
}

bool TIbParser::ParseSequenceOptions(std::string& start, std::string& increment) {
  // START WITH n and INCREMENT [BY] n in any order until another word; a repeated clause
  // overwrites the earlier value, and a leading '+' is dropped. Returns false only when a clause
  // is malformed.
  for (;;) {
    std::string* value = nullptr;
    if (IsWord("START")) {
      if (!NextCheck(ibWITH)) return false;
      value = &start;
    } else if (IsWord("INCREMENT")) {
      value = &increment;
    } else {
      return true;
    }
    NextToken();
    if (value == &increment && Token == ibBY) NextToken();
    if (!ReadSignedInteger(*value)) return false;
    if (!value->empty() && (*value)[0] == '+') value->erase(0, 1);
    NextToken();
  }
}

void TIbParser::ParseException(bool reuse) {
  // Entered on the exception's name; the message string must follow.
  if (!Check(tkIdent)) return;
  std::unique_ptr<TExcData> owned;
  TExcData* exc = reuse && Objs ? Objs->FindException(TokenText) : nullptr;
  if (!exc) {
    owned = std::make_unique<TExcData>(Objs);
    exc = owned.get();
  }
  exc->SetName(TokenText);
  if (!NextCheck(tkString)) return;
  // The message as a literal, without its quotes.
  exc->Message = LiteralText;
  NextToken();
  DoLog("Exception: " + exc->Name);
  if (owned) AddObject(owned, true);
  EndStatement();
}

void TIbParser::ParseRole() {
  if (!NextCheck(tkIdent)) return;
  auto role = std::make_unique<TRolData>(Objs);
  role->SetName(TokenText);
  role->RoleKind = rkRole;
  NextToken();
  AddObject(role, true);
  EndStatement();
}

void TIbParser::ParseExternalFunction() {
  if (!NextCheck(tkIdent)) return;
  auto udf = std::make_unique<TUdfData>(Objs);
  udf->SetName(TokenText);
  const std::string name = TokenText;
  NextToken();
  // Arguments are data types without names, numbered from 0; a comma between them is optional, and
  // the loop stops at the first token that does not start a built-in type.
  while (IsDataTypeStart()) {
    auto arg = std::make_unique<TFldData>(Objs, udf.get());
    arg->TableName = name;
    arg->Position = udf->Arguments.Count();
    ParseDataType(arg.get(), nullptr);
    udf->Arguments.Add(std::string(), std::move(arg));
    if (Token == tkComma) NextToken();
  }
  if (!CheckNext(ibRETURNS)) return;
  udf->ReturnField->TableName = name;
  // RETURNS PARAMETER n returns through argument n instead of a type.
  if (Token == ibPARAMETER) {
    if (!NextCheck(tkInteger)) return;
    udf->ReturnField->MutExt().ParameterNumber = IntValue;
    NextToken();
  } else {
    ParseDataType(udf->ReturnField.get(), nullptr);
  }
  if (IsKeyword(ibFREE_IT, "FREE_IT")) {
    udf->FreeIt = true;
    NextToken();
  }
  // Firebird 3 and later and InterBase 2020 want the words; older servers
  // take any token in their place.
  const bool strict = IsFirebird3Up() || IsInterBase2020();
  // Both clauses are required, in this order. In strict mode the keyword must be present;
  // otherwise whatever token stands there is stepped over before the string.
  auto clause = [this, strict](TTokenKind kind, const char* word, std::string& value) {
    if (strict && !CheckKeyword(kind, word)) return false;
    if (!NextCheck(tkString)) return false;
    value = LiteralText;
    NextToken();
    return true;
  };
  if (!clause(ibENTRY_POINT, "ENTRY_POINT", udf->EntryPoint)) return;
  if (!clause(ibMODULE_NAME, "MODULE_NAME", udf->ModuleName)) return;
  DoLog("External function: " + name);
  AddObject(udf, true);
  EndStatement();
}

namespace {

// A collation's attribute string without the COLL-VERSION item, which the
// server adds itself.
std::string WithoutCollVersion(const std::string& attributes) {
  // Items are split at ';', empty ones dropped and COLL-VERSION matched regardless of case.
  // Example: "A=1;;coll-version=x;B=2" becomes "A=1;B=2"; an empty input gives an empty output.
  std::string out;
  size_t start = 0;
  while (start <= attributes.size()) {
    size_t end = attributes.find(';', start);
    if (end == std::string::npos) end = attributes.size();
    const std::string item = attributes.substr(start, end - start);
    if (!item.empty() && UpperAscii(item).rfind("COLL-VERSION=", 0) != 0) {
      if (!out.empty()) out += ';';
      out += item;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

void TIbParser::ParseCollation() {
  if (!NextCheck(tkIdent)) return;
  auto coll = std::make_unique<TCltData>(Objs);
  coll->SetName(TokenText);
  // CREATE COLLATION name FOR charset is required before any option.
  if (!NextCheck(ibFOR) || !NextCheck(tkIdent)) return;
  coll->CharacterSet = TokenText;
  NextToken();
  if (Token == ibFROM) {
    NextToken();
    if (Token == ibEXTERNAL) {
      if (!NextCheck(tkLParen) || !NextCheck(tkString)) return;
      coll->ExternalName = LiteralText;
      NextToken();
      if (!CheckNext(tkRParen)) return;
    } else if (Token == tkIdent) {
      coll->FromCollation = TokenText;
      NextToken();
    } else {
      Error("Must be: FROM basecoll | FROM EXTERNAL ('extname')");
      return;
    }
  }
  // The *Given flags record which attributes the statement spells out, so the defaults below fill
  // in only the rest.
  bool padGiven = false, caseGiven = false, accentGiven = false;
  auto sensitivity = [this](bool& flag, bool& given) {
    given = true;
    NextToken();
    if (IsWord("SENSITIVE")) {
      flag = true;
    } else if (IsWord("INSENSITIVE")) {
      flag = false;
    } else {
      Error("Must be: SENSITIVE / INSENSITIVE");
      return false;
    }
    NextToken();
    return true;
  };
  // Attributes in any order until the terminator; an unknown token ends the loop and EndStatement
  // reports it.
  while (Token != tkTerm && Token != tkEOF) {
    if (Token == ibNO) {
      NextToken();
      if (!CheckWord("PAD")) return;
      coll->PadSpace = false;
      padGiven = true;
      NextToken();
    } else if (IsWord("PAD")) {
      NextToken();
      if (!CheckWord("SPACE")) return;
      coll->PadSpace = true;
      padGiven = true;
      NextToken();
    } else if (Token == ibCASE || IsWord("CASE")) {
      if (!sensitivity(coll->CaseSensitive, caseGiven)) return;
    } else if (IsWord("ACCENT")) {
      if (!sensitivity(coll->AccentSensitive, accentGiven)) return;
    } else if (Token == tkString) {
      // A quoted string is the attribute list; a later one replaces an earlier one.
      coll->Attributes = LiteralText;
      NextToken();
    } else {
      break;
    }
  }
  // One form for both ways of naming the base: the server takes what FROM
  // base leaves unsaid from the base collation (its own collations pad
  // spaces; a name ending in _CI or _CI_AI says what it ignores, and the
  // Brazilian ones ignore both), writes every collation back as FROM
  // EXTERNAL, and adds the version of the ICU library to the attributes
  // of a UNICODE one.
  if (!coll->FromCollation.empty()) {
    const std::string base = UpperAscii(coll->FromCollation);
    auto endsWith = [&base](std::string_view tail) {
      return base.size() >= tail.size() &&
             base.compare(base.size() - tail.size(), tail.size(), tail) == 0;
    };
    const bool brazilian = base == "PT_BR" || base == "WIN_PTBR";
    if (!padGiven) coll->PadSpace = true;
    // Examples: FROM UNICODE_CI is case-insensitive and accent-sensitive; FROM UNICODE_CI_AI is
    // insensitive to both; FROM PT_BR is insensitive to both; FROM UNICODE is sensitive to both.
    if (!caseGiven) coll->CaseSensitive = !(brazilian || endsWith("_CI") || endsWith("_CI_AI"));
    if (!accentGiven) coll->AccentSensitive = !(brazilian || endsWith("_AI"));
    coll->ExternalName = base;
    coll->FromCollation.clear();
  }
  // Applied to every collation, so a script that spells COLL-VERSION out compares equal to one
  // that does not.
  coll->Attributes = WithoutCollVersion(coll->Attributes);
  DoLog("Collation: " + coll->Name);
  AddObject(coll, true);
  EndStatement();
}

// ---- Grants and descriptions ----------------------------------------------------------

void TIbParser::ParseGrant(bool revoke) {
  NextToken();
  // REVOKE GRANT OPTION FOR / ADMIN OPTION FOR: the privileges stay, the option goes.
  bool optionOnly = false;
  // REVOKE GRANT OPTION FOR and REVOKE ADMIN OPTION FOR are read here; optionOnly is passed to
  // RevokeGrant at the end.
  if (revoke && (Token == ibGRANT || Token == ibADMIN)) {
    NextToken();
    if (!CheckKeyword(ibOPTION, "OPTION")) return;
    NextToken();
    if (!CheckKeyword(ibFOR, "FOR")) return;
    NextToken();
    optionOnly = true;
  }
  auto proto = std::make_unique<TGntData>(Objs);
  // UPDATE (a), REFERENCES (b) are grants of their own, each on its columns;
  // the privileges without columns go together in `proto`.
  std::vector<std::pair<uint8_t, TStringList>> columnGrants;
  const bool privileges = Token == ibALL || Token == ibDELETE || Token == ibEXECUTE ||
                          Token == ibINSERT || Token == ibREFERENCES || Token == ibSELECT ||
                          Token == ibUPDATE || IsWord("USAGE");
  if (privileges) {
    for (;;) {
      const TTokenKind t = Token;
      if (t == ibALL) {
        // ALL stands for insert, update, delete, select and references; EXECUTE and USAGE are not
        // part of it.
        for (uint8_t p : {pvInsert, pvUpdate, pvDelete, pvSelect, pvReferences}) proto->Privileges.set(p);
        NextToken();
        if (IsKeyword(ibPRIVILEGES, "PRIVILEGES")) NextToken();
      } else if (t == ibDELETE || t == ibEXECUTE || t == ibINSERT || t == ibSELECT ||
                 t == ibUPDATE || t == ibREFERENCES || IsWord("USAGE")) {
        const uint8_t privilege = t == ibDELETE    ? pvDelete
                                  : t == ibEXECUTE ? pvExecute
                                  : t == ibINSERT  ? pvInsert
                                  : t == ibSELECT  ? pvSelect
                                  : t == ibUPDATE  ? pvUpdate
                                  : t == ibREFERENCES ? pvReferences
                                                      : pvUsage;
        NextToken();
        if ((t == ibUPDATE || t == ibREFERENCES) && Token == tkLParen) {
          // Column privileges.
          NextToken();
          TStringList columns;
          // Column names are kept once each, in the order first seen: UPDATE (A, B, A) is UPDATE
          // (A, B).
          while (IsName() && Check(tkIdent)) {
            if (std::find(columns.begin(), columns.end(), TokenText) == columns.end())
              columns.push_back(TokenText);
            NextToken();
            if (Token != tkComma) break;
            NextToken();
          }
          if (!CheckNext(tkRParen)) return;
          columnGrants.emplace_back(privilege, std::move(columns));
        } else {
          proto->Privileges.set(privilege);
        }
      } else {
        // A token that is no privilege ends the list; Check reports what stands where ON was
        // expected.
        Check(ibON);
        return;
      }
      if (Token != tkComma) break;
      NextToken();
    }
    if (!CheckNext(ibON)) return;
    // The granted object's kind comes from its keyword, when there is one; the keyword is then
    // stepped over.
    TDbObject kind = dboUnknown;
    if (Token == ibTABLE) kind = dboTable;
    else if (Token == ibVIEW) kind = dboView;
    else if (Token == ibPROCEDURE) kind = dboProcedure;
    else if (Token == ibTRIGGER) kind = dboTrigger;
    else if (Token == ibFUNCTION) kind = dboFunction;
    else if (IsWord("PACKAGE")) kind = dboPackage;
    else if (IsKeyword(ibGENERATOR, "GENERATOR") || IsWord("SEQUENCE")) kind = dboGenerator;
    else if (IsKeyword(ibEXCEPTION, "EXCEPTION")) kind = dboException;
    else if (IsKeyword(ibDOMAIN, "DOMAIN")) kind = dboDomain;
    if (kind != dboUnknown) NextToken();
    if (revoke && Token == ibALL) {
      // REVOKE ALL ON ALL FROM grantee: every privilege of the grantee.
      TokenText.clear();
    } else if (!Check(tkIdent)) {
      return;
    }
    proto->ObjectName = TokenText;
    // Without a keyword, a known table or view decides; a name starting with RDB$ granted with
    // SELECT counts as a table; anything else stays of unknown kind.
    if (kind == dboUnknown && Objs) {
      if (Objs->FindTable(TokenText))
        kind = dboTable;
      else if (Objs->FindView(TokenText))
        kind = dboView;
      else if (UpperAscii(TokenText.substr(0, 4)) == "RDB$" && proto->Privileges.test(pvSelect))
        kind = dboTable;
    }
    proto->ObjectKind = kind;
  } else if (Token == ibCREATE || Token == ibALTER || Token == ibDROP) {
    // Metadata privileges such as CREATE TABLE or ALTER ANY VIEW, stored as words.
    if (!ReadMetadataPrivilege(proto->Metadata)) return;
  } else {
    // Anything else is a role being granted, as in GRANT r TO u.
    if (!Check(tkIdent)) return;
    proto->ObjectName = TokenText;
    proto->ObjectKind = dboRole;
  }
  // Every branch above leaves the last word of the granted part current; this steps past it.
  NextToken();
  if (!CheckNext(revoke ? ibFROM : ibTO)) return;
  std::vector<std::unique_ptr<TGntData>> grants;
  for (;;) {
    // One grant per grantee, each starting from a copy of proto.
    auto grant = std::make_unique<TGntData>(Objs);
    grant->Privileges = proto->Privileges;
    grant->ObjectName = proto->ObjectName;
    grant->ObjectKind = proto->ObjectKind;
    grant->Metadata = proto->Metadata;
    TDbObject kind = dboUnknown;
    TCmpObjType grantClass = coGrant;
    if (Token == ibVIEW) kind = dboView;
    else if (Token == ibPROCEDURE) kind = dboProcedure;
    else if (Token == ibTRIGGER) kind = dboTrigger;
    else if (Token == ibFUNCTION) kind = dboFunction;
    else if (IsWord("PACKAGE")) kind = dboPackage;
    else if (Token == ibUSER) kind = dboUser;
    else if (IsKeyword(ibROLE, "ROLE")) kind = dboRole;
    else if (IsWord("GROUP") || Token == ibGROUP) kind = dboUserGroup;
    if (kind != dboUnknown) {
      // Users and groups make user grants, roles make role grants, views, procedures, triggers,
      // functions and packages make object grants; a grantee without a keyword stays coGrant until
      // ClassifyGrants settles it in FinishParse.
      grantClass = kind == dboUser || kind == dboUserGroup ? coUserGrant
                   : kind == dboRole                       ? coRoleGrant
                                                           : coObjGrant;
      NextToken();
    }
    if (!Check(tkIdent)) return;
    grant->Grantee = TokenText;
    // A privilege given to a name goes to the role of that name when there is
    // one; a role given to a name goes to the user of that name (a role
    // takes a role only with the ROLE keyword).
    if (kind == dboUnknown)
      kind = proto->ObjectKind != dboRole && Objs && Objs->FindRole(TokenText) ? dboRole : dboUser;
    grant->GranteeKind = kind == dboUserGroup ? dboUser : kind;
    grant->GrantClass = grantClass;
    for (const auto& [privilege, columns] : columnGrants)
      grants.push_back(grant->WithPrivileges(TPrivileges().set(privilege), columns));
    // Example: GRANT SELECT, UPDATE (A, B) ON T TO U gives two grants, UPDATE on (A, B) and
    // SELECT; GRANT UPDATE (A) ON T TO U gives only the column grant, since proto then holds no
    // privilege.
    if (grant->Privileges.any() || columnGrants.empty()) grants.push_back(std::move(grant));
    NextToken();
    if (Token != tkComma) break;
    NextToken();
  }
  if (Token == ibWITH) {
    NextToken();
    if (Token != ibADMIN && Token != ibGRANT) {
      Error("Must be: with GRANT/ADMIN option");
      return;
    }
    NextToken();
    if (!CheckKeyword(ibOPTION, "OPTION")) return;
    NextToken();
    // The option applies to every grant of the statement.
    for (auto& g : grants) g->GrantOption = 1;
  }
  if (IsWord("GRANTED") || Token == ibAS) {
    // GRANTED BY / AS grantor: who granted is not compared.
    NextToken();
    if (Token == ibBY) NextToken();
    if (Token == ibUSER) NextToken();
    if (!Check(tkIdent)) return;
    NextToken();
  }
  // Every return above leaves the container untouched; grants are applied only once the statement
  // is complete.
  EndStatement();
  if (!Objs) return;
  if (revoke) {
    // REVOKE removes grants matching each one built here; with optionOnly only their grant or
    // admin option goes.
    for (auto& g : grants) Objs->RevokeGrant(*g, optionOnly);
    return;
  }
  const bool ignoreIBE = Objs->IBServerOptions->IBCompareOptions->IgnoreIBEObjects;
  for (auto& g : grants) {
    if (LogWanted()) DoLog("Grant: " + g->GetCreateSQL());
    // With IgnoreIBEObjects set, a grant on an object whose name starts with IBE$ is logged and
    // then dropped.
    if (ignoreIBE && g->ObjectName.rfind("IBE$", 0) == 0) continue;
    Objs->MergeGrant(g);  // a grant merged into an earlier one is freed here
  }
}

// CREATE <kind>, ALTER ANY <kind>, DROP ANY <kind>, or ALTER / DROP DATABASE,
// in the words the server's extract writes (a SEQUENCE is a GENERATOR there).
// Leaves the last word as the current token.
bool TIbParser::ReadMetadataPrivilege(std::string& words) {
  // Examples: CREATE TABLE gives "CREATE TABLE", ALTER ANY SEQUENCE gives "ALTER ANY GENERATOR",
  // DROP DATABASE gives "DROP DATABASE"; ALTER or DROP without ANY fails.
  words = Token == ibCREATE ? "CREATE" : Token == ibALTER ? "ALTER" : "DROP";
  NextToken();
  if (IsKeyword(ibDATABASE, "DATABASE")) {
    words += " DATABASE";
    return true;
  }
  if (words != "CREATE") {
    if (!CheckKeyword(ibANY, "ANY")) return false;
    words += " ANY";
    NextToken();
  }
  static constexpr std::pair<const char*, const char*> kKinds[] = {
      {"TABLE", "TABLE"},         {"VIEW", "VIEW"},           {"PROCEDURE", "PROCEDURE"},
      {"FUNCTION", "FUNCTION"},   {"PACKAGE", "PACKAGE"},     {"GENERATOR", "GENERATOR"},
      {"SEQUENCE", "GENERATOR"},  {"DOMAIN", "DOMAIN"},       {"EXCEPTION", "EXCEPTION"},
      {"ROLE", "ROLE"},           {"COLLATION", "COLLATION"}, {"FILTER", "FILTER"}};
  // Most of these words are keywords: the token's text decides.
  for (const auto& [word, written] : kKinds)
    if (SameTextAscii(TokenText, word)) {
      words += std::string(" ") + written;
      return true;
    }
  if (IsKeyword(ibCHARACTER, "CHARACTER")) {
    NextToken();
    if (!CheckKeyword(ibSET, "SET")) return false;
    words += " CHARACTER SET";
    return true;
  }
  Error("Must be: the kind of object of a metadata privilege");
  return false;
}

TDbObject TIbParser::DescribedKind() {
  // Looks at the current token without advancing. Words that may arrive as identifiers are tested
  // by spelling first, then the kinds that are always keywords.
  if (IsKeyword(ibDOMAIN, "DOMAIN")) return dboDomain;
  if (IsKeyword(ibEXCEPTION, "EXCEPTION")) return dboException;
  if (IsKeyword(ibGENERATOR, "GENERATOR") || IsWord("SEQUENCE")) return dboGenerator;
  if (IsKeyword(ibROLE, "ROLE")) return dboRole;
  if (IsWord("PACKAGE")) return dboPackage;
  switch (Token) {
    case ibFUNCTION: return dboFunction;
    case ibINDEX: return dboIndex;
    case ibPROCEDURE: return dboProcedure;
    case ibTABLE: return dboTable;
    case ibTRIGGER: return dboTrigger;
    case ibVIEW: return dboView;
    default: return dboUnknown;
  }
}

void TIbParser::ParseDescribe() {
  // DESCRIBE FIELD c TABLE|VIEW t 'text', DESCRIBE PARAMETER p PROCEDURE x 'text', or DESCRIBE
  // kind name 'text'.
  NextToken();
  TDbObj* target = nullptr;
  auto next = [this]() { return NextCheck(tkIdent); };
  if (IsWord("FIELD")) {
    if (!next()) return;
    const std::string column = TokenText;
    NextToken();
    if (Token == ibTABLE) {
      if (!next()) return;
      target = Objs ? Objs->FindTableField(TokenText, column) : nullptr;
    } else if (Token == ibVIEW) {
      if (!next()) return;
      target = Objs ? Objs->FindViewField(TokenText, column) : nullptr;
    } else {
      Error("Unknown DESCRIBE statement.");
      return;
    }
  } else if (Token == ibPARAMETER) {
    if (!next()) return;
    const std::string param = TokenText;
    if (!NextCheck(ibPROCEDURE) || !next()) return;
    if (TPrcData* proc = Objs ? Objs->FindProcedure(TokenText) : nullptr) target = proc->FindParam(param);
  } else {
    const TDbObject kind = DescribedKind();
    if (kind == dboUnknown || kind == dboPackage) {
      Error("Unknown DESCRIBE statement.");
      return;
    }
    if (!next()) return;
    target = FindObjectOfKind(kind, TokenText);
  }
  if (!NextCheck(tkString)) return;
  // A target not in the model is passed over silently; the statement is still recorded.
  if (target) target->SetDescription(LiteralText);
  NextToken();
  StatementFound(skDescription);
  EndStatement();
}

bool TIbParser::IsParameterComment() {
  // Unlike PeekToken, a PARAMETER ahead is kept: the parser stays on it and the caller reads on
  // from there. Otherwise the position is restored and the caller still stands on PROCEDURE or
  // FUNCTION.
  TParseContext saved(this);
  const uint64_t terms = TermCount;
  NextToken();
  if (Token == ibPARAMETER) return true;
  saved.Restore();
  TermCount = terms;
  TokenName = TTokenNameRef(ResWords->WordOf(Token));
  return false;
}

void TIbParser::ParseComment() {
  if (!NextCheck(ibON)) return;
  NextToken();
  TDbObj* target = nullptr;
  auto next = [this]() { return NextCheck(tkIdent); };
  // Reads "a.b" and leaves the token on b. A parameter of a packaged routine
  // ("pkg.routine.param") is read with `packaged` set.
  bool packaged = false;
  std::string routine;  // of a packaged routine's parameter
  // Example: COLUMN T.C gives a = T and b = C; PARAMETER PKG.P.X gives a = PKG, routine = P and b
  // = X, with packaged set.
  auto qualified = [this, &packaged, &routine](std::string& a, std::string& b) {
    if (!NextCheck(tkIdent)) return false;
    a = TokenText;
    if (!NextCheck(tkDot) || !NextCheck(tkIdent)) return false;
    b = TokenText;
    // The third part is looked for with PeekToken, so a two-part name leaves the token on b.
    if (PeekToken() == tkDot) {
      packaged = true;
      routine = b;
      NextToken();
      if (!NextCheck(tkIdent)) return false;
      b = TokenText;
    }
    return true;
  };
  // The description of a packaged routine or parameter, kept by its package.
  TPkgData* package = nullptr;
  TPkgData::TRoutineNoteKey packageKey;
  // The key is the kind word, the routine's name and, for a parameter, the parameter's name; the
  // package stays null when it is not in the model.
  auto packagedNote = [&](const std::string& pkg, std::string word, const std::string& name,
                          const std::string& param) {
    package = Objs ? Objs->FindPackage(pkg) : nullptr;
    packageKey = {std::move(word), name, param};
  };
  std::string a, b;
  bool database = false;
  if (IsKeyword(ibCOLUMN, "COLUMN")) {
    if (!qualified(a, b)) return;
    if (Objs) {
      target = Objs->FindTableField(a, b);
      // A column of a table is looked for first, then a view column of that name.
      if (!target) target = Objs->FindViewField(a, b);
    }
  } else if (Token == ibPARAMETER || ((Token == ibPROCEDURE || Token == ibFUNCTION) && IsParameterComment())) {
    // [PROCEDURE | FUNCTION] PARAMETER p.x, as isql writes it; pkg.p.x for
    // a routine of a package (the server finds it by name, of either kind).
    if (!qualified(a, b)) return;
    if (packaged)
      packagedNote(a, "PARAMETER", routine, b);
    else if (TPrcData* proc = Objs ? Objs->FindProcedure(a) : nullptr)
      target = proc->FindParam(b);
  } else if (Token == ibEXTERNAL) {
    if (!NextCheck(ibFUNCTION) || !next()) return;
    if (Objs) target = Objs->FindFunction(TokenText);
  } else if (IsWord("DATABASE") || Token == ibDATABASE) {
    database = true;
  } else if (IsWord("CHARACTER") || Token == ibCHARACTER || IsWord("COLLATION") ||
             IsWord("FILTER") || IsWord("MAPPING") || Token == ibUSER) {
    // Comments on character sets, collations, filters, mappings and users are read and not kept.
    if (Token == ibCHARACTER || IsWord("CHARACTER")) NextCheck(ibSET);
    if (!next()) return;
  } else {
    const TDbObject kind = DescribedKind();
    if (kind == dboUnknown) {
      Error("Unknown Comment-statement");
      return;
    }
    if (!next()) return;
    // A routine name followed by a dot is a packaged routine, pkg.routine.
    if ((kind == dboProcedure || kind == dboFunction) && PeekToken() == tkDot) {
      // A routine of a package ("pkg.routine").
      const std::string pkg = TokenText;
      NextToken();
      if (!NextCheck(tkIdent)) return;
      packagedNote(pkg, kind == dboFunction ? "FUNCTION" : "PROCEDURE", TokenText, std::string());
    } else {
      target = FindObjectOfKind(kind, TokenText);
    }
  }
  if (!NextCheck(ibIS)) return;
  NextToken();
  std::string text;
  // IS NULL leaves text empty, which clears the description.
  if (Token == tkString) {
    text = LiteralText;
  } else if (Token != ibNULL) {
    Error("Invalid comment text");
    return;
  }
  NextToken();
  // At most one of target, package and database is set by the branches above; a name that matched
  // nothing changes nothing, yet the statement is recorded.
  if (target) target->SetDescription(text);
  if (package) package->RoutineDescriptions[packageKey] = NormalizeText(text);
  if (database && Objs) Objs->DatabaseDescription = NormalizeText(text);
  StatementFound(skDescription);
  EndStatement();
}

// ---- Bodies ---------------------------------------------------------------------

long TIbParser::SkipLiteralOrComment(long k) const {
  const char* s = Source.data();
  const long n = static_cast<long>(Source.size());
  const char c = s[k];
  // A quote followed by a second one is skipped as a pair, so 'it''s' is one literal.
  if (c == '\'' || c == '"') {
    // A doubled quote stands for itself; an unclosed literal runs to the end.
    ++k;
    while (k < n && !(s[k] == c && (k + 1 >= n || s[k + 1] != c))) k += (s[k] == c) ? 2 : 1;
    return std::min(k + 1, n);
  }
  if (c == '/' && k + 1 < n && s[k + 1] == '*') {
    const size_t close = Source.find("*/", static_cast<size_t>(k + 2));
    return close == std::string::npos ? n : static_cast<long>(close) + 2;
  }
  if (c == '-' && k + 1 < n && s[k + 1] == '-') {
    const size_t lf = Source.find('\n', static_cast<size_t>(k + 2));
    return lf == std::string::npos ? n : static_cast<long>(lf);
  }
  return k;
}

// from is 1-based like TokenStart and must point at the opening '('; the result is the 1-based
// position just past the matching ')', or one past the end when it never closes. Parentheses in
// literals and comments do not count: in "(a(b)')')" the quoted ')' is skipped and the scan ends
// after the last one.
int TIbParser::ScanParenthesized(int from) const {
  const char* s = Source.data();
  const long n = static_cast<long>(Source.size());
  long k = from - 1;
  int depth = 0;
  while (k < n) {
    const char c = s[k];
    if (const long past = SkipLiteralOrComment(k); past > k) {
      k = past;
    } else {
      if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth <= 0) {
        // A ')' with nothing open also ends the scan, since depth is then not above zero.
        return static_cast<int>(k + 2);
      }
      ++k;
    }
  }
  return static_cast<int>(n + 1);
}

// from is 1-based; the result is the terminator's 1-based position, or one past the end when there
// is none. Literals and comments never end the scan.
int TIbParser::ScanToTerminator(int from, bool routine) const {
  const char* s = Source.data();
  const long n = static_cast<long>(Source.size());
  const long termLen = static_cast<long>(Term.size());
  // With ";" as terminator a body holds semicolons of its own: the one that
  // ends the statement stands outside every BEGIN ... END (and CASE ... END),
  // and in a routine after its block, since declarations end in ";" too.
  const bool blocks = Term == ";";
  int depth = 0;
  // blockClosed starts true for anything but a routine, so only block depth holds back its first
  // terminator.
  bool blockClosed = !routine;
  bool firstWord = true;
  long k = from - 1;
  while (k < n) {
    const char c = s[k];
    if (const long past = SkipLiteralOrComment(k); past > k) {
      k = past;
    } else if (termLen > 0 && depth == 0 && (blockClosed || !blocks) && c == Term[0] &&
               k + termLen <= n &&
               Source.compare(static_cast<size_t>(k), static_cast<size_t>(termLen), Term) == 0) {
      return static_cast<int>(k + 1);
    } else if (blocks && IsLetterChar(c) && (k == 0 || !IsWordChar(s[k - 1]))) {
      long e = k;
      while (e < n && IsWordChar(s[e])) ++e;
      const std::string_view word(s + k, static_cast<size_t>(e - k));
      // Example for a routine with ";": in "AS DECLARE VARIABLE V INT; BEGIN X = 1; END;" AS is
      // skipped, DECLARE keeps the block open so the first ';' does not end it, BEGIN opens depth
      // 1, END closes it and the last ';' ends the scan. "EXTERNAL NAME 'x' ENGINE udr;" closes at
      // its first word and ends at the ';'.
      if (firstWord && !SameTextAscii(word, "AS")) {
        // A routine body that is not a block (EXTERNAL NAME ...) ends at the
        // first terminator.
        firstWord = false;
        if (!SameTextAscii(word, "BEGIN") && !SameTextAscii(word, "DECLARE")) blockClosed = true;
      }
      if (SameTextAscii(word, "BEGIN") || SameTextAscii(word, "CASE")) {
        ++depth;
      } else if (SameTextAscii(word, "END") && depth > 0) {
        // An END with nothing open is ignored.
        if (--depth == 0) blockClosed = true;
      }
      k = e;
    } else {
      ++k;
    }
  }
  return static_cast<int>(n + 1);
}

void TIbParser::StoreBody(TDbObj* obj, const std::string& text) {
  // A package's header text is normalised into Header; a package body and every other object get
  // SetBody.
  TPkgData* pkg = obj->As<TPkgData>();
  if (pkg && !pkg->IsBody)
    pkg->Header = NormalizeText(text);
  else
    obj->SetBody(text);
}

void TIbParser::ReadBodyText(TDbObj* obj, int start) {
  if (!obj) return;
  // start -1 means the text begins where the scanner stands, just after the current token.
  int from = start >= 0 ? start : CurrentIndex();
  // Fields (computed columns), constraints and indexes hold one parenthesised expression; every
  // other object runs to the terminator.
  const bool expression =
      obj->IsFieldObject() || obj->GetListId() == olCtr || obj->GetListId() == olIdx;
  // A field is entered on its '(' already; other objects on the word before their text, so one
  // token is read first.
  if (!obj->IsFieldObject()) NextToken();
  // A package's text starts at the token after the name, whatever start says.
  if (obj->As<TPkgData>()) from = TokenStart;
  if (Token == tkEOF) return;  // the end of the input, or a statement given up after an error
  if (expression) {
    if (!Check(tkLParen)) return;
    const int end = ScanParenthesized(TokenStart);
    // The expression, parentheses included, from `from` through the closing ')', trimmed; the
    // token after it is then current.
    obj->SetBody(Trimmed(SourceCopy(from, end - from)));
    MoveTo(end);
    NextToken();
    return;
  }
  // The terminator stands right here: the body is whatever lies between from and it, possibly
  // empty.
  if (Token == tkTerm) {
    StoreBody(obj, Trimmed(SourceCopy(from, TokenStart - from)));
    return;
  }
  // Procedures, triggers and packages hold declarations ending in ';', so ScanToTerminator must
  // wait for their block to close.
  const bool routine = obj->GetListId() == olPrc || obj->GetListId() == olTrg || obj->As<TPkgData>() ||
                       obj->IsProcedure();
  const int end = ScanToTerminator(TokenStart, routine);
  StoreBody(obj, Trimmed(SourceCopy(from, end - from)));
  // Onto the terminator, which the caller finds as the current token.
  MoveTo(end);
  NextToken();
}

bool TIbParser::ReadParenthesizedText(std::string& text) {
  // Returns false without consuming anything when the current token is not '('. The text keeps its
  // outer parentheses as written; debug bit 4 logs it.
  text.clear();
  if (!Check(tkLParen)) return false;
  const int end = ScanParenthesized(TokenStart);
  text = SourceCopy(TokenStart, end - TokenStart);
  if (DebugFlags & 4) DoDebug("Expression: " + text);
  MoveTo(end);
  NextToken();
  return true;
}

void TIbParser::ParseDefaultClause(TFldData* field) {
  // from marks the DEFAULT keyword or the '='.
  const int from = TokenStart;
  NextToken();
  std::string written;
  // The server keeps the clause as written: a keyword spelled otherwise than
  // the usual form ("DEFAULT " for columns and domains, "= " for routine
  // parameters) is kept for the DDL that creates the object.
  if (field) written = SourceCopy(from, TokenStart - from);
  std::string text;
  ParseDefaultValue(field, text);
  if (!field) return;
  field->DefaultValue = text;
  const bool parameter = field->Owner && field->Owner->IsProcedure();
  // Example: "DEFAULT 0" on a column and "= 0" on a parameter leave DefaultKeyword empty; "default
  // 0" or "DEFAULT  0" with two blanks keep their exact keyword text.
  field->DefaultKeyword = written == (parameter ? "= " : "DEFAULT ") ? std::string() : written;
}

void TIbParser::ParseDefaultValue(TFldData* /*field*/, std::string& text) {
  text.clear();
  const int from = TokenStart;
  switch (Token) {
    case tkIdent:
      // A hexadecimal string, x'0A0B': the letter and the quoted digits
      // written together.
      if (QuoteChar == 0 && TokenText == "X" && CurChar == '\'') {
        NextToken();
        text = SourceCopy(from, CurrentIndex() - from);
        break;
      }
      // Any other identifier, such as CURRENT_USER, is kept as spelled.
      text = TokenSourceText();
      break;
    case ibDATE:
    case ibTIME:
    case ibTIMESTAMP:
      // A typed literal, DATE '2020-01-01'.
      if (!NextCheck(tkString)) return;
      text = SourceCopy(from, CurrentIndex() - from);
      break;
    case tkFloat:
    case tkString:
    case tkInteger:
    case ibCURRENT_DATE:
    case ibNULL:
    case ibUSER:
      text = TokenSourceText();
      break;
    // A sign and the number after it make one value, kept as written, blanks included.
    case tkMinus:
    case tkPlus:
      NextToken();
      text = SourceCopy(from, CurrentIndex() - from);
      break;
    // _UTF8 'x' keeps the introducer together with its string.
    case ibCharsetIntroducer:
      if (!NextCheck(tkString)) return;
      text = SourceCopy(from, CurrentIndex() - from);
      break;
    case ibCURRENT_TIME:
    case ibCURRENT_TIMESTAMP: {
      text = TokenSourceText();
      // A precision in parentheses belongs to the value.
      const long n = static_cast<long>(Source.size());
      // Looks at the raw text after the keyword, past blanks, tabs and line breaks; a '(' there is
      // scanned and appended, so CURRENT_TIMESTAMP (3) is stored as CURRENT_TIMESTAMP(3).
      long k = CurrentIndex() - 1;
      while (k < n && (Source[static_cast<size_t>(k)] == ' ' || Source[static_cast<size_t>(k)] == '\t' ||
                       Source[static_cast<size_t>(k)] == '\r' || Source[static_cast<size_t>(k)] == '\n'))
        ++k;
      if (k < n && Source[static_cast<size_t>(k)] == '(') {
        const int end = ScanParenthesized(static_cast<int>(k + 1));
        text += SourceCopy(static_cast<int>(k + 1), end - static_cast<int>(k + 1));
        // Jumps past ')' so the NextToken below reads what follows the value.
        MoveTo(end);
      }
      break;
    }
    default:
      Error("DEFAUT <value> error...");
      return;
  }
  // Every case leaves the value's last token current; this steps past it.
  NextToken();
}

// ---- Data types and columns -------------------------------------------------------

TTokenKind TIbParser::DataTypeKind() const {
  // Only unquoted identifiers are reinterpreted; keyword tokens and quoted names are returned as
  // they are. Example: under Yaffil an identifier BIGINT reads as ibBIGINT, under Firebird 3
  // BOOLEAN does, and TYPE reads as ibTYPE in every version.
  if (Token != tkIdent || QuoteChar != 0) return Token;
  const std::string& w = TokenText;  // upper case
  if (IsYaffil()) {
    for (const TTypeWord& t : YaffilTypeWords)
      if (w == t.Word) return t.Kind;
  }
  if (IsFirebird3Up()) {
    if (w == "CSTRING") return ibCSTRING;
    if (w == "TYPE") return ibTYPE;
    if (w == "BOOLEAN") return ibBOOLEAN;
  }
  if (IsFirebird4() && w == "DECFLOAT") return ibDECFLOAT;
  if (w == "TYPE") return ibTYPE;
  return Token;
}

bool TIbParser::IsDataTypeStart() {
  // Decided on the reinterpreted kind; a domain name stays tkIdent and does not count as a start.
  switch (DataTypeKind()) {
    case ibBLOB: case ibCHAR: case ibCSTRING: case ibDATE: case ibDECFLOAT: case ibBINARY:
    case ibDECIMAL: case ibDOUBLE: case ibFLOAT: case ibVARBINARY: case ibINTEGER: case ibNUMERIC:
    case ibREAL: case ibSMALLINT: case ibTIME: case ibTIMESTAMP: case ibTYPE: case ibVARCHAR:
    case ibNCHAR: case ibBIGINT: case ibBOOLEAN: case ibNATIONAL:
      return true;
    default:
      return false;
  }
}

bool TIbParser::ReadNumberInParens(int32_t& value) {
  // Returns false without reading when the current token is not '('; on success the token after
  // ')' is current. A failed check inside leaves the parser where it stopped.
  if (Token != tkLParen) return false;
  NextToken();
  if (!CheckSize()) return false;
  value = IntValue;
  if (!NextCheck(tkRParen)) return false;
  NextToken();
  return true;
}

void TIbParser::ParseLength(TFldData* field) {
  // Without a length in parentheses the length is 1, so CHAR and VARCHAR alone both give 1.
  field->Length = field->ByteLength = 1;
  int32_t length = 0;
  if (ReadNumberInParens(length)) field->Length = field->ByteLength = length;
}

void TIbParser::ParseArrayDims(TFldData* field) {
  if (Token != tkLBracket) return;
  // Earlier dimensions are replaced, so a type read again, as in ALTER COLUMN TYPE, starts clean.
  field->MutExt().Dimensions.clear();
  NextToken();
  for (;;) {
    TDimension dim;
    std::string text;
    if (!ReadSignedInteger(text)) return;
    // [n] is the range 1 to n, as the server stores it: written back as
    // lower:upper it must mean the same.
    dim.Lower = 1;
    dim.Upper = IntValue;
    NextToken();
    if (Token == tkColon) {
      // Examples: [10] gives 1 to 10, [0:9] gives 0 to 9, and [1:5, 0:2] gives two dimensions.
      dim.Lower = dim.Upper;
      NextToken();
      if (!ReadSignedInteger(text)) return;
      dim.Upper = IntValue;
      NextToken();
    }
    field->MutExt().Dimensions.push_back(dim);
    if (Token != tkComma) break;
    NextToken();
  }
  CheckNext(tkRBracket);
}

void TIbParser::ParseBlobOptions(TFldData* field) {
  for (;;) {
    if (IsKeyword(ibSUB_TYPE, "SUB_TYPE")) {
      NextToken();
      bool named = false;
      if (Token == tkIdent || Token == ibBINARY) {
        const std::string w = UpperAscii(TokenText);
        // SUB_TYPE TEXT gives 1 and SUB_TYPE BINARY 0; BINARY may arrive as its keyword kind,
        // hence the second test.
        for (const TSubTypeName& t : BlobSubTypes)
          if (w == t.Word) {
            field->SubType = t.Code;
            named = true;
          }
      }
      std::string text;
      if (!named) {
        // A name outside the list is an error; otherwise a signed integer gives the sub-type.
        if (Token != tkInteger && Token != tkMinus && Token != tkPlus) {
          Error("Unknown blob-subtype.");
          return;
        }
        if (!ReadSignedInteger(text)) return;
        field->SubType = IntValue;
      }
      NextToken();
    } else if (IsKeyword(ibSEGMENT, "SEGMENT")) {
      NextToken();
      if (!IsKeyword(ibSIZE, "SIZE") && !CheckWord("SIZE")) return;
      if (!NextCheck(tkInteger)) return;
      field->SegmentSize = IntValue;
      NextToken();
    } else {
      break;
    }
  }
  // The short form BLOB(segment[, subtype]): BLOB(80, 1) gives segment size 80 and sub-type 1.
  if (Token != tkLParen) return;
  if (!NextCheck(tkInteger)) return;
  field->SegmentSize = IntValue;
  NextToken();
  if (Token == tkComma) {
    NextToken();
    std::string text;
    if (!ReadSignedInteger(text)) return;
    field->SubType = IntValue;
    NextToken();
  }
  CheckNext(tkRParen);
}

void TIbParser::ParseTypeName(TFldData* f) {
  switch (DataTypeKind()) {
    case ibBLOB:
      f->DataType = dtBlob;
      // The segment size a BLOB gets when none is given; SEGMENT SIZE or the short form overwrites
      // it.
      f->SegmentSize = 80;
      NextToken();
      ParseBlobOptions(f);
      return;
    case ibNATIONAL:
      // NATIONAL CHARACTER [VARYING]: as NCHAR.
      NextToken();
      if (!Check(ibCHAR)) return;
      [[fallthrough]];
    case ibNCHAR:
      // NCHAR and NATIONAL CHARACTER are CHAR with this character set, falling through to the CHAR
      // case.
      f->CharacterSet = "ISO8859_1";
      [[fallthrough]];
    case ibCHAR:
      f->DataType = dtChar;
      NextToken();
      if (Token == ibVARYING) {
        f->DataType = dtVarchar;
        NextToken();
      }
      ParseLength(f);
      return;
    case ibVARCHAR:
      f->DataType = dtVarchar;
      NextToken();
      ParseLength(f);
      return;
    case ibCSTRING:
      f->DataType = dtCString;
      NextToken();
      ParseLength(f);
      return;
    case ibBINARY:
      f->DataType = dtBinary;
      NextToken();
      if (Token == ibVARYING) {
        f->DataType = dtVarBinary;
        NextToken();
      }
      ParseLength(f);
      return;
    case ibVARBINARY:
      f->DataType = dtVarBinary;
      NextToken();
      ParseLength(f);
      return;
    case ibDATE: f->DataType = dtDate; break;
    case ibDECFLOAT:
      f->DataType = dtDecFloat;
      NextToken();
      if (Token == tkLParen) {
        ParsePrecision(f);
      } else {
        // DECFLOAT without a precision is DECFLOAT(34).
        f->Precision = 34;
        f->Scale = 0;
      }
      return;
    case ibDECIMAL:
    case ibNUMERIC:
      // DataTypeKind is asked again because the shared case does not say which word it was.
      f->DataType = DataTypeKind() == ibDECIMAL ? dtDecimal : dtNumeric;
      NextToken();
      ParsePrecision(f);
      return;
    case ibDOUBLE:
      f->DataType = dtDoublePrecision;
      if (!NextCheck(ibPRECISION)) return;
      break;
    case ibFLOAT:
      f->DataType = dtFloat;
      NextToken();
      ReadNumberInParens(f->Precision);  // FLOAT(binary precision)
      return;
    case ibINTEGER: f->DataType = dtInteger; break;
    case ibREAL: f->DataType = dtReal; break;
    case ibSMALLINT: f->DataType = dtSmallInt; break;
    case ibBIGINT: f->DataType = dtBigInt; break;
    case ibBOOLEAN: f->DataType = dtBoolean; break;
    case ibTIME:
    case ibTIMESTAMP:
      f->DataType = DataTypeKind() == ibTIME ? dtTime : dtTimestamp;
      NextToken();
      // A fractional precision, which no server version writes, stands right
      // after the type word and before WITH TIME ZONE.
      ReadNumberInParens(f->Precision);
      return;
    case tkIdent:
      // COMPUTED BY or GENERATED where a type should stand: the column takes its type from the
      // expression, and nothing is consumed.
      if (IsWord("COMPUTED") || IsWord("GENERATED")) return;  // a computed column without a type
      // Any other name is a domain.
      f->DataType = dtDomain;
      f->DomainName = TokenText;
      break;
    case tkString:
      f->DataType = dtDomain;
      // A quoted name that the scanner left as a string, such as a double-quoted one outside
      // dialect 3.
      f->DomainName = LiteralText;
      break;
    default:
      return;  // no data type: nothing is taken
  }
  // Cases that break leave the type word current and are stepped past here; cases that return have
  // already moved on.
  NextToken();
}

void TIbParser::ParseDataType(TFldData* field, TDmnData* domain) {
  if (!field) return;
  // TYPE OF COLUMN t.c takes another column's type and TYPE OF d a domain's; TypeOf marks both.
  if (DataTypeKind() == ibTYPE) {
    if (!NextCheck(ibOF)) return;
    NextToken();
    field->TypeOf = true;
    if (IsKeyword(ibCOLUMN, "COLUMN")) {
      field->DataType = dtDomain;
      NextToken();
      field->MutExt().TypeOfTable = TokenText;
      if (!CheckNext(tkIdent) || !Check(tkDot)) return;
      NextToken();
      field->MutExt().TypeOfColumn = TokenText;
      if (!Check(tkIdent)) return;
      // A field with no owner gets the named table as its owner when the table is known.
      if (Objs)
        if (TTblData* table = Objs->FindTable(field->Ext().TypeOfTable); table && !field->Owner)
          field->Owner = table;
      NextToken();
    } else {
      ParseTypeName(field);  // TYPE OF domain
    }
  } else {
    ParseTypeName(field);
  }
  ParseArrayDims(field);
  if (Token == ibCHARACTER) {
    if (!NextCheck(ibSET) || !NextCheck(tkIdent)) return;
    field->CharacterSet = TokenText;
    BlobTakesCharacterSet(*field);
    // The database's own character set is implied; a database without one has NONE.
    const std::string dbCharSet = ServerOptions->DBCharSet.empty() ? std::string("NONE")
                                                                    : ServerOptions->DBCharSet.str();
    // Example: in a UTF8 database a column declared CHARACTER SET UTF8 keeps no character set of
    // its own, so it compares equal to a column declared without one.
    if (SameTextAscii(field->CharacterSet, dbCharSet)) field->CharacterSet.clear();
    NextToken();
    // Dimensions may stand after the character set as well as before it.
    ParseArrayDims(field);
  }
  // WITH or WITHOUT TIME ZONE is read only for Firebird 4.
  if ((field->DataType == dtTime || field->DataType == dtTimestamp) && IsFirebird4() &&
      (Token == ibWITH || IsWord("WITHOUT"))) {
    field->MutExt().WithTimeZone = Token == ibWITH;
    NextToken();
    if (Token != ibTIME && !CheckWord("TIME")) return;
    NextToken();
    if (!CheckWord("ZONE")) return;
    NextToken();
  }
  // In domain mode CONSTRAINT and CHECK are read as a domain's check, and key constraints end the
  // options.
  ParseColumnOptions(field, domain != nullptr);
  if (IsKeyword(ibCOMPUTED, "COMPUTED")) {
    NextToken();
    if (Token == ibBY) NextToken();
    if (!Check(tkLParen)) return;
    ReadBodyText(field, TokenStart);
    // Constraints and NOT NULL may follow the expression.
    ParseColumnOptions(field, domain != nullptr);
  }
}

void TIbParser::ParseIdentity(TFldData* field) {
  // Token on IDENTITY.
  field->MutExt().Identity = true;
  // Example: GENERATED BY DEFAULT AS IDENTITY (START WITH 10 INCREMENT BY 5) gives seed 10 and
  // increment 5; without parentheses neither is set.
  NextToken();
  if (Token != tkLParen) return;
  NextToken();
  std::string start, increment;
  if (!ParseSequenceOptions(start, increment)) return;
  int32_t value = 0;
  // A value that was not given is left unset.
  if (TryParseInt(start, value)) field->MutExt().IdentitySeed = value;
  if (TryParseInt(increment, value)) field->MutExt().IdentityIncrement = value;
  CheckNext(tkRParen);
}

void TIbParser::ParseColumnOptions(TFldData* field, bool forDomain) {
  // GENERATED BY DEFAULT AS IDENTITY, GENERATED ALWAYS AS IDENTITY, or GENERATED ALWAYS AS
  // (expression).
  if (IsWord("GENERATED")) {
    NextToken();
    if (Token == ibBY) {
      if (!NextCheck(ibDEFAULT) || !NextCheck(ibAS)) return;
      NextToken();
      if (!CheckWord("IDENTITY")) return;
      ParseIdentity(field);
    } else if (IsWord("ALWAYS")) {
      if (!NextCheck(ibAS)) return;
      NextToken();
      if (IsWord("IDENTITY")) {
        ParseIdentity(field);
      } else {
        // GENERATED ALWAYS AS (expression): a computed column.
        if (!Check(tkLParen)) return;
        ReadBodyText(field, TokenStart);
      }
    } else {
      Error("Must be: GENERATED BY DEFAULT / GENERATED ALWAYS");
      return;
    }
  }
  // Options in any order until a token none of them starts; each case leaves the token after its
  // option current.
  for (;;) {
    switch (Token) {
      case tkEqual:
      case ibDEFAULT: {
        // Example: a column of domain D that repeats D's DEFAULT 0 is stored without a default, as
        // if it took D's own, while DEFAULT 1 on that column is kept.
        ParseDefaultClause(field);
        // A column takes its domain's default, a routine's parameter never:
        // only a column's default that repeats the domain's is dropped.
        if (TDmnData* d = field->FindDomain(); d && d->BaseField && field->ObjType != dboParam &&
                                               field->GetDefaultText() == d->BaseField->GetDefaultText()) {
          field->DefaultValue.clear();  // the domain's own default
          field->DefaultKeyword.clear();
        }
        break;
      }
      case ibNOT:
        if (!NextCheck(ibNULL)) return;
        field->Nullable = false;
        NextToken();
        break;
      // A bare NULL is allowed and changes nothing.
      case ibNULL: NextToken(); break;
      case ibCOLLATE:
        if (!NextCheck(tkIdent)) return;
        field->Collation = TokenText;
        NextToken();
        break;
      case ibBY:
        NextToken();
        if (IsKeyword(ibDESCRIPTOR, "DESCRIPTOR")) {
          field->MutExt().ByDescriptor = true;
        } else if (Token == ibVALUE) {
          field->MutExt().ByValue = true;
        } else {
          Error("Must be: BY DESCRIPTOR / BY VALUE");
          return;
        }
        NextToken();
        break;
      case ibCONSTRAINT:
        // In a domain, CONSTRAINT must be followed directly by CHECK, which the next round reads;
        // in a column it names the constraint that follows.
        if (forDomain) {
          if (!NextCheck(ibCHECK)) return;
        } else {
          ParseNamedConstraint(field, nullptr, std::string());
        }
        break;
      case ibFOREIGN:
      case ibPRIMARY:
      case ibUNIQUE:
      case ibREFERENCES:
        // Key constraints end a domain's options.
        if (forDomain) return;
        ParseConstraint(nullptr, field, std::string(), nullptr);
        break;
      case ibCHECK:
        if (forDomain) {
          NextToken();
          std::string text;
          if (!ReadParenthesizedText(text)) return;
          // A domain keeps its CHECK as text with its parentheses, while a column's CHECK becomes
          // a constraint object.
          field->CheckExpression = text;
        } else {
          ParseConstraint(nullptr, field, std::string(), nullptr);
        }
        break;
      default:
        return;
    }
  }
}

std::unique_ptr<TFldData> TIbParser::ParseColumn(TDbObj* owner, const std::string& tableName) {
  // Returns nullptr when the token is neither a name nor a quoted string. The table name is the
  // owner's, or tableName when there is no owner, as in ALTER TABLE of an unknown table.
  if (Token != tkString && !Check(tkIdent)) return nullptr;
  auto field = std::make_unique<TFldData>(Objs, owner);
  field->SetName(Token == tkString ? LiteralText : TokenText);
  field->TableName = owner ? owner->Name : tableName;
  // CurField names the column being read until the caller clears it.
  CurField = field->Name;
  NextToken();
  ParseDataType(field.get(), nullptr);
  return field;
}

void TIbParser::ParseNameList(TNamedObjList<TFldData>& list) {
  // Entered on '('; each name becomes an ownerless field, in order, and a missing name ends the
  // list at that check.
  if (!Check(tkLParen)) return;
  do {
    if (!NextCheck(tkIdent)) return;
    auto field = std::make_unique<TFldData>(Objs, nullptr);
    field->SetName(TokenText);
    list.Add(TokenText, std::move(field));
    NextToken();
  } while (Token == tkComma);
  CheckNext(tkRParen);
}

// ---- Constraints ------------------------------------------------------------------

void TIbParser::ParseNamedConstraint(TFldData* field, TTblData* table, const std::string& tableName) {
  // Entered on CONSTRAINT; the name is required, and what follows uses the same syntax as an
  // unnamed constraint.
  if (!Check(ibCONSTRAINT)) return;
  auto ctr = std::make_unique<TCtrData>(Objs);
  if (!NextCheck(tkIdent)) return;
  ctr->SetName(TokenText);
  NextToken();
  ParseConstraint(std::move(ctr), field, tableName, table);
}

void TIbParser::ParseConstraint(std::unique_ptr<TCtrData> ctr, TFldData* field,
                                const std::string& tableName, TTblData* table) {
  // A constraint without a name is created here; the table name comes from the table when one is
  // given.
  if (!ctr) ctr = std::make_unique<TCtrData>(Objs);
  ctr->SetTableName(table ? table->Name : tableName);
  TTblData* owner = table;
  // A column constraint lists that column alone and takes its table from the column; the owning
  // table also comes from the column when none was given.
  if (field) {
    auto column = std::make_unique<TFldData>(Objs, nullptr);
    column->SetName(field->Name);
    ctr->Fields.Add(field->Name, std::move(column));
    ctr->SetTableName(field->TableName);
    if (!owner) owner = field->GetOwnerTable();
  }
  auto logText = [this, &ctr](const char* label) {
    if (LogWanted()) DoLog(label + ctr->GetCreateSQL());
  };
  std::string usingText;
  switch (Token) {
    case ibCHECK:
      ctr->SetConstraintType(ctCheck);
      ReadBodyText(ctr.get(), -1);
      logText("Check: ");
      break;
    case ibFOREIGN:
    case ibREFERENCES:
      ctr->SetConstraintType(ctForeignKey);
      ParseForeignKey(owner, ctr.get());
      // The test runs before the constraint is added, so an identical foreign key already in the
      // list is reported.
      if (Objs && Objs->CtrList.Find(ctr->GetListKey())) {
        AddWarning("Duplicate Foreign Key:");
        AddWarning(ctr->GetCreateSQL());
        AddWarning(std::string());
      }
      logText("Foreign key 2: ");
      break;
    case ibPRIMARY:
    case ibUNIQUE: {
      const bool primary = Token == ibPRIMARY;
      ctr->SetConstraintType(primary ? ctPrimaryKey : ctUnique);
      NextToken();
      if (primary) {
        if (!CheckKeyword(ibKEY, "KEY")) return;
        NextToken();
      }
      if (Token == tkLParen) ParseNameList(ctr->Fields);
      ParseUsingIndex(ctr.get(), usingText);
      if (TCtrData* key = primary ? FindPrimaryKey(ctr->TableName) : nullptr) {
        // A table has one primary key: the second is reported and dropped.
        AddWarning("Duplicate Primary Key, Table: " + ctr->QuoteName(ctr->TableName) +
                   " (convert to Unique)");
        AddWarning(key->GetCreateSQL());
        AddWarning(ctr->GetCreateSQL());
        ctr->SetConstraintType(ctUnique);
        AddWarning(ctr->GetCreateSQL());
        AddWarning(std::string());
        return;
      }
      logText(primary ? "Primary key: " : "Unique: ");
      break;
    }
    default:
      Error("Missing: PRIMARY... or UNIQUE...");
      return;
  }
  // Constraints named IBE$, or on tables named so, are dropped when IgnoreIBEObjects is set; ctr
  // frees them.
  if (Objs && Objs->IBServerOptions->IBCompareOptions->IgnoreIBEObjects &&
      (ctr->Name.rfind("IBE$", 0) == 0 || ctr->TableName.rfind("IBE$", 0) == 0))
    return;
  TCtrData* raw = ctr.get();
  // The primary-key index is updated in place only when it matched the list just before this
  // addition; otherwise it stays stale and FindPrimaryKey rebuilds it on the next lookup.
  const bool known = Objs && PrimaryKeysVersion == Objs->CtrList.Version();
  if (AddObject(ctr, true) && known) {
    // Keep the index of primary keys in step with the list it was built from.
    if (raw->ConstraintType == ctPrimaryKey) PrimaryKeys.emplace(raw->TableName, raw);
    PrimaryKeysVersion = Objs->CtrList.Version();
  }
}

TCtrData* TIbParser::FindPrimaryKey(const std::string& tableName) {
  // Without a container there are no keys to find.
  if (!Objs) return nullptr;
  // The index is rebuilt from CtrList whenever the list's version moved since it was last built;
  // lookups between changes cost one search.
  if (PrimaryKeysVersion != Objs->CtrList.Version()) {
    PrimaryKeys.clear();
    for (const auto& e : Objs->CtrList)
      if (auto* c = e.Obj->As<TCtrData>(); c && c->ConstraintType == ctPrimaryKey)
        PrimaryKeys.emplace(c->TableName, c);
    PrimaryKeysVersion = Objs->CtrList.Version();
  }
  auto it = PrimaryKeys.find(tableName);
  return it == PrimaryKeys.end() ? nullptr : it->second;
}

void TIbParser::ParseForeignKey(TTblData* table, TCtrData* ctr) {
  // The column form starts at REFERENCES with the owning column already in ctr->Fields; the table
  // form starts with FOREIGN KEY (columns).
  if (Token == ibFOREIGN) {
    NextToken();
    if (!CheckKeyword(ibKEY, "KEY")) return;
    NextToken();
    ParseNameList(ctr->Fields);
  }
  if (!CheckNext(ibREFERENCES) || !Check(tkIdent)) return;
  ctr->SetRefTableName(TokenText);
  TTblData* ref = Objs ? Objs->FindTable(TokenText) : nullptr;
  NextToken();
  if (Token == tkLParen) ParseNameList(ctr->RefFields);
  AddDepend(ctr, table, std::string());
  AddDepend(ctr, ref, std::string());
  // ON DELETE and ON UPDATE rules in any order; a rule given twice keeps the last.
  while (Token == ibON) {
    NextToken();
    uint8_t* rule = Token == ibDELETE ? &ctr->OnDelete : Token == ibUPDATE ? &ctr->OnUpdate : nullptr;
    if (!rule) {
      Error("Missing: UPDATE/DELETE");
      break;
    }
    NextToken();
    if (Token == ibNO) {
      NextToken();
      if (!IsKeyword(ibACTION, "ACTION")) {
        Error("Must be: ACTION");
        return;
      }
      *rule = raNone;
    } else if (IsKeyword(ibCASCADE, "CASCADE")) {
      *rule = raCascade;
    } else if (Token == ibSET) {
      NextToken();
      if (Token == ibDEFAULT) {
        *rule = raSetDefault;
      } else if (Token == ibNULL) {
        *rule = raSetNull;
      } else {
        Error("Missing: DEFAULT/NULL");
        return;
      }
    } else {
      Error("Unknown action into UPDATE/DELETE rule.");
      return;
    }
    // Steps past the rule's last word: ACTION, CASCADE, DEFAULT or NULL.
    NextToken();
  }
  std::string text;
  ParseUsingIndex(ctr, text);
  if (LogWanted()) DoLog("Foreign key 1: " + ctr->GetCreateSQL());
}

void TIbParser::ParseUsingIndex(TCtrData* ctr, std::string& text) {
  // USING [ASC|DESC] INDEX name: only DESC changes the constraint; text gets the clause in the
  // extract's form, with the name formatted for the current version and dialect.
  text.clear();
  if (!IsKeyword(ibUSING, "USING")) return;
  text = "USING ";
  NextToken();
  const bool desc = IsKeyword(ibDESC, "DESC") || IsKeyword(ibDESCENDING, "DESCENDING");
  if (desc || IsKeyword(ibASC, "ASC") || IsKeyword(ibASCENDING, "ASCENDING")) {
    if (desc) {
      ctr->DescIndex = true;
      text += "DESC ";
    }
    NextToken();
  }
  text += "INDEX ";
  if (!CheckNext(ibINDEX) || !Check(tkIdent)) return;
  ctr->IndexName = TokenText;
  text += FormatName(TokenText);
  NextToken();
}

// ---- Tables -------------------------------------------------------------------------

void TIbParser::AddTableColumn(TTblData* table, std::unique_ptr<TFldData> column) {
  // A column whose type is a known domain is recorded as depending on it.
  if (!table || !column) return;
  TFldData* col = table->AddField(std::move(column));
  if (col->DataType == dtDomain && Objs)
    if (TDmnData* domain = Objs->FindDomain(col->DomainName)) AddDepend(col, domain, std::string());
}

void TIbParser::ParseCreateTable(bool globalTemporary) {
  if (!NextCheck(tkIdent)) return;
  const std::string name = TokenText;
  DoLog("Table: " + name);
  auto table = std::make_unique<TTblData>(Objs);
  table->SetName(name);
  table->GlobalTemporary = globalTemporary;
  NextToken();
  // EXTERNAL [FILE] 'name' comes before the column list.
  if (Token == ibEXTERNAL) {
    NextToken();
    if (IsKeyword(ibFILE, "FILE")) NextToken();
    if (!Check(tkString)) return;
    table->ExternalFile = LiteralText;
    NextToken();
  }
  if (!CheckNext(tkLParen)) return;
  // Columns and table constraints, separated by commas, until ')'; a name or a quoted string
  // starts a column.
  while (Token != tkRParen && Token != tkTerm && Token != tkEOF) {
    if (IsName() || Token == tkString) {
      AddTableColumn(table.get(), ParseColumn(table.get()));
    } else if (Token == ibCONSTRAINT) {
      ParseNamedConstraint(nullptr, table.get(), name);
    } else if (Token == ibPRIMARY || Token == ibUNIQUE || Token == ibFOREIGN || Token == ibCHECK) {
      // Table constraints, named or not, foreign keys with their rules and
      // CHECK conditions included.
      ParseConstraint(nullptr, nullptr, name, table.get());
    } else {
      // Anything else is passed over up to the next element.
      int depth = 0;
      // An element that is neither is skipped up to the next comma or ')' at its own level, so
      // commas inside parentheses do not end it.
      while (Token != tkTerm && Token != tkEOF &&
             !(depth == 0 && (Token == tkComma || Token == tkRParen))) {
        if (Token == tkLParen) ++depth;
        if (Token == tkRParen) --depth;
        NextToken();
      }
    }
    if (Token != tkComma) break;
    NextToken();
  }
  CurField.clear();
  if (!CheckNext(tkRParen)) return;
  // ON COMMIT DELETE ROWS or ON COMMIT PRESERVE ROWS of a global temporary table.
  if (Token == ibON) {
    if (!NextCheck(ibCOMMIT)) return;
    NextToken();
    if (Token == ibDELETE) {
      table->OnCommit = ocDeleteRows;
    } else if (IsKeyword(ibPRESERVE, "PRESERVE")) {
      table->OnCommit = ocPreserveRows;
    } else {
      Error("Must be: DELETE ROWS / PRESERVE ROWS.");
      return;
    }
    NextToken();
    if (!CheckKeyword(ibROWS, "ROWS")) return;
    NextToken();
  }
  StatementFound(skStatement, name);
  AddObject(table, true);
  EndStatement();
}

void TIbParser::ParseAlterTable() {
  if (!NextCheck(tkIdent)) return;
  const std::string tableName = TokenText;
  // table stays null for a table the scripts never created; its operations are still read so the
  // statement ends at its terminator.
  TTblData* table = Objs ? Objs->FindTable(tableName) : nullptr;
  NextToken();
  // Operations separated by commas; what the model keeps is applied.
  while (Token != tkTerm && Token != tkEOF) {
    if (Token == ibADD) {
      NextToken();
      if (IsName() || Token == tkString) {
        std::unique_ptr<TFldData> column = ParseColumn(table, tableName);
        // A column of a table the scripts do not create is not kept.
        if (table) AddTableColumn(table, std::move(column));
      } else if (Token == ibCHECK || Token == ibFOREIGN || Token == ibPRIMARY || Token == ibUNIQUE) {
        ParseConstraint(nullptr, nullptr, tableName, table);
      } else if (Token == ibCONSTRAINT) {
        ParseNamedConstraint(nullptr, table, tableName);
      } else {
        Error("Unknown symbol");
        return;
      }
    } else if (Token == ibALTER) {
      NextToken();
      if (IsKeyword(ibCOLUMN, "COLUMN")) NextToken();
      ParseAlterColumn(table);
    } else if (Token == ibDROP) {
      NextToken();
      if (Token == ibCONSTRAINT) {
        if (!NextCheck(tkIdent)) return;
        // DROP CONSTRAINT looks the constraint up by name alone.
        if (TCtrData* ctr = Objs ? Objs->FindConstraint(TokenText) : nullptr) RemoveObject(ctr);
      } else if (Token != tkIdent) {
        Error("Unknown ALTER TABLE <table-name> DROP statement");
        return;
      } else if (TFldData* col = table ? table->FindField(TokenText) : nullptr) {
        // A column that may not be dropped has already reported why; the rest of the statement is
        // abandoned.
        if (!DropTableColumn(table, col)) return;
      }
      NextToken();
    } else {
      Error("Unknown symbol");
      return;
    }
    if (Token != tkComma) break;
    NextToken();
  }
  CurField.clear();
  StatementFound(skStatement, tableName);
  EndStatement();
}

bool TIbParser::DropTableColumn(TTblData* table, TFldData* col) {
  // The checks come first and nothing is removed until all pass, so a refused drop leaves the
  // model as it was.
  const std::string column = col->Name;
  // The table's columns a key, CHECK or index uses.
  auto columnsOf = [table](const TNamedObjList<TFldData>& fields, const std::string& expression) {
    std::vector<std::string> names;
    auto note = [&names, table](const std::string& n) {
      if (table->FindField(n) && std::find(names.begin(), names.end(), n) == names.end())
        names.push_back(n);
    };
    for (int i = 0; i < fields.Count(); ++i) note(fields.Names(i));
    ForEachNameIn(expression, note);
    return names;
  };
  auto uses = [&column](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), column) != names.end();
  };
  auto refuse = [this, table, &column](const std::string& user) {
    Error("Column " + column + " of table " + table->Name + " cannot be dropped: " + user +
          " uses it");
    return false;
  };
  // The server drops a key, foreign key or CHECK on that column alone with
  // it; an index, or a constraint on other columns too, keeps the column.
  std::vector<TCtrData*> gone;
  // Example: dropping A with CHECK (A > 0) removes the check with the column; with CHECK (A > B)
  // or UNIQUE (A, B) the drop is refused.
  for (TDbObj* o : Objs->ObjectsOnTable(olCtr, table->Name)) {
    auto* ctr = o->As<TCtrData>();
    if (!ctr) continue;
    const auto names =
        columnsOf(ctr->Fields, ctr->ConstraintType == ctCheck ? std::string(ctr->Body) : std::string());
    if (!uses(names)) continue;
    if (names.size() > 1) return refuse("constraint " + ctr->GetDisplayName());
    gone.push_back(ctr);
  }
  for (TDbObj* o : Objs->ObjectsOnTable(olIdx, table->Name)) {
    auto* idx = o->As<TIdxData>();
    if (!idx) continue;
    // An index named like a constraint that goes with the column is that constraint's own index
    // and does not block.
    const bool ofKey = std::any_of(gone.begin(), gone.end(),
                                   [idx](const TCtrData* c) { return !c->Name.empty() && c->Name == idx->Name; });
    if (!ofKey && uses(columnsOf(idx->Fields, std::string(idx->Body))))
      return refuse("index " + idx->Name);
  }
  // A key that a foreign key refers to stays: the foreign keys are found
  // through their records of the table they reference.
  for (const TCtrData* key : gone) {
    if (key->ConstraintType != ctPrimaryKey && key->ConstraintType != ctUnique) continue;
    for (const auto& r : table->UseInList) {
      auto* fk = r->Obj ? r->Obj->As<TCtrData>() : nullptr;
      // Only foreign keys of other tables that reference this table are checked.
      if (!fk || !fk->IsReference() || fk->RefTableName != table->Name || fk->TableName == table->Name)
        continue;
      // A foreign key without columns refers to the primary key; one with columns blocks only when
      // it names exactly this column.
      const bool toThisKey = fk->RefFields.Count() == 0 ? key->ConstraintType == ctPrimaryKey
                                                          : fk->RefFields.Count() == 1 &&
                                                                fk->RefFields.Names(0) == column;
      if (toThisKey) return refuse("foreign key " + fk->GetDisplayName());
    }
  }
  for (TCtrData* ctr : gone) RemoveObject(ctr);
  const int i = table->Fields.IndexOfObject(col);
  if (i < 0) return true;
  Objs->RemoveFieldDependencies(col);
  // Positions are renumbered from 0 so they stay consecutive.
  table->Fields.Delete(i);
  for (int k = 0; k < table->Fields.Count(); ++k)
    if (TFldData* f = table->Fields[k]) f->Position = k;
  return true;
}

void TIbParser::ParseAlterColumn(TTblData* table) {
  if (!Check(tkIdent)) return;
  TFldData* col = table ? table->FindField(TokenText) : nullptr;
  CurField = TokenText;
  NextToken();
  // ALTER [COLUMN] c TO d renames the column in the field and in the table's list.
  if (Token == ibTO) {
    if (!NextCheck(tkIdent)) return;
    if (col) {
      const int i = table->Fields.IndexOfObject(col);
      col->SetName(TokenText);
      if (i >= 0) table->Fields.Rename(i, TokenText);
    }
    NextToken();
  } else if (Token == ibPOSITION) {
    if (!NextCheck(tkInteger)) return;
    if (col) {
      const int from = table->Fields.IndexOfObject(col);
      // POSITION is 1-based and clamped to the table: with five columns, POSITION 1 gives index 0
      // and POSITION 99 gives index 4; positions are then renumbered.
      const int to = std::clamp(IntValue - 1, 0, table->Fields.Count() - 1);
      if (from >= 0) table->Fields.Move(from, to);
      for (int i = 0; i < table->Fields.Count(); ++i)
        if (TFldData* f = table->Fields[i]) f->Position = i;
    }
    NextToken();
  } else if (DataTypeKind() == ibTYPE || IsKeyword(ibCOMPUTED, "COMPUTED") ||
             IsWord("GENERATED")) {
    // A new type, a new expression, or both. A column altered without a
    // type keeps its earlier one.
    const bool typed = DataTypeKind() == ibTYPE;
    // TYPE is stepped over so ParseDataType starts on the type word.
    if (typed) NextToken();
    // The new definition goes into a scratch field owned by the table and is then copied; its
    // dependency records are handed to the real column, or dropped, before scratch leaves scope.
    TFldData scratch(Objs, table);
    scratch.TableName = table ? table->Name : std::string();
    ParseDataType(&scratch, nullptr);
    if (col) {
      if (typed) {
        col->AssignType(scratch);
        if (scratch.HasExt() || col->HasExt()) col->MutExt().Dimensions = scratch.Ext().Dimensions;
      } else {
        // Without TYPE only the computed expression is taken.
        col->SetBody(scratch.Body);
      }
    }
    HandOverDependencies(Objs, scratch, col);
  } else if (Token == ibSET || Token == ibDROP) {
    const bool drop = Token == ibDROP;
    // SET or DROP DEFAULT and NOT NULL are handled here; when it returns false, the token after
    // SET or DROP is current.
    if (ParseDefaultOrNullChange(col)) return;
    if (drop && IsWord("IDENTITY")) {
      if (col && col->HasExt()) col->MutExt().Identity = false;
      NextToken();
    } else {
      SkipAlterOperation();
    }
  } else {
    SkipAlterOperation();  // RESTART of an identity and the like: not modelled
  }
}

bool TIbParser::ParseDefaultOrNullChange(TFldData* field) {
  // Entered on SET or DROP. Returns true when DEFAULT or NOT followed, false with one token
  // consumed otherwise. DROP DEFAULT clears the default, SET NOT NULL makes the field required and
  // DROP NOT NULL nullable; a null field is read past unchanged.
  const bool set = Token == ibSET;
  NextToken();
  if (Token == ibDEFAULT) {
    if (set) {
      ParseDefaultClause(field);
    } else {
      NextToken();
      if (field) {
        field->DefaultValue.clear();
        field->DefaultKeyword.clear();
      }
    }
    return true;
  }
  if (Token != ibNOT) return false;
  if (NextCheck(ibNULL)) {
    if (field) field->Nullable = !set;
    NextToken();
  }
  return true;
}

void TIbParser::SkipAlterOperation() {
  // Skips to the next comma at its own nesting level or to the terminator, so ALTER TABLE can go
  // on with its next operation.
  int depth = 0;
  while (Token != tkTerm && Token != tkEOF && !(depth == 0 && Token == tkComma)) {
    if (Token == tkLParen) ++depth;
    if (Token == tkRParen) --depth;
    NextToken();
  }
}

// ---- Indexes and domains ---------------------------------------------------------

void TIbParser::ParseCreateIndex() {
  auto idx = std::make_unique<TIdxData>(Objs);
  // Entered on the first modifier or on INDEX; UNIQUE, ASC, ASCENDING, DESC and DESCENDING may
  // come in any order before INDEX.
  while (Token != ibINDEX && Token != tkTerm && Token != tkEOF) {
    if (Token == ibUNIQUE) {
      idx->Unique = true;
    } else if (IsKeyword(ibDESC, "DESC") || IsKeyword(ibDESCENDING, "DESCENDING")) {
      idx->Descending = true;
    } else if (!IsKeyword(ibASC, "ASC") && !IsKeyword(ibASCENDING, "ASCENDING")) {
      Error("Bad INDEX definition");
      return;
    }
    NextToken();
  }
  if (!Check(ibINDEX) || !NextCheck(tkIdent)) return;
  idx->SetName(TokenText);
  const std::string name = TokenText;
  if (!NextCheck(ibON) || !NextCheck(tkIdent)) return;
  idx->TableName = TokenText;
  NextToken();
  // COMPUTED [BY] (expression) makes an expression index; otherwise a column list follows.
  if (IsKeyword(ibCOMPUTED, "COMPUTED")) {
    NextToken();
    if (Token == ibBY) NextToken();
    std::string text;
    if (!ReadParenthesizedText(text)) return;
    idx->SetBody(text);
  } else {
    ParseNameList(idx->Fields);
  }
  if (LogWanted()) DoLog("Index: " + idx->GetCreateSQL());
  StatementFound(skStatement, name);
  AddObject(idx, true);
  EndStatement();
}

void TIbParser::ParseAlterIndex() {
  // An index not in the model is read past; only ACTIVE or INACTIVE may follow its name.
  if (!NextCheck(tkIdent)) return;
  TIdxData* idx = Objs ? Objs->FindIndex(TokenText) : nullptr;
  NextToken();
  bool active = true;
  if (IsKeyword(ibACTIVE, "ACTIVE")) {
    active = true;
  } else if (IsKeyword(ibINACTIVE, "INACTIVE")) {
    active = false;
  } else {
    Error("Must be: ACTIVE/INACTIVE (ALTER INDEX... declaration)");
    return;
  }
  if (idx) {
    idx->Active = active;
    if (LogWanted()) DoLog("Alter index: " + idx->GetCreateSQL());
  }
  NextToken();
  EndStatement();
}

void TIbParser::ParseCreateDomain() {
  if (!NextCheck(tkIdent)) return;
  auto domain = std::make_unique<TDmnData>(Objs);
  domain->SetName(TokenText);
  const std::string name = TokenText;
  NextToken();
  // AS before the data type is optional.
  if (Token == ibAS) NextToken();
  // An exception from the type parser ends the statement with its message before the domain is
  // added, and the domain is freed.
  try {
    ParseDataType(domain->BaseField.get(), domain.get());
  } catch (const std::exception& e) {
    Error(e.what());
    return;
  }
  DoLog("Domain: " + name);
  StatementFound(skStatement, name);
  AddObject(domain, true);
  EndStatement();
}

void TIbParser::ParseAlterDomain() {
  if (!NextCheck(tkIdent)) return;
  TDmnData* domain = Objs ? Objs->FindDomain(TokenText) : nullptr;
  TFldData* base = domain ? domain->BaseField.get() : nullptr;
  const std::string name = TokenText;
  NextToken();
  // The forms isql writes (ADD CHECK after all objects exist) and the
  // others are applied to the domain.
  while (Token != tkTerm && Token != tkEOF) {
    if (Token == ibADD) {
      NextToken();
      if (Token == ibCONSTRAINT) {
        NextToken();
        if (Token == tkIdent) NextToken();  // a constraint name
      }
      if (!Check(ibCHECK)) return;
      NextToken();
      std::string text;
      if (!ReadParenthesizedText(text)) return;
      // A new CHECK replaces the earlier text.
      if (base) base->CheckExpression = text;
    } else if (Token == ibSET || Token == ibDROP) {
      const bool drop = Token == ibDROP;
      if (!ParseDefaultOrNullChange(base)) {
        // After DROP, CONSTRAINT removes the CHECK; anything else after SET or DROP is an error.
        if (!drop || Token != ibCONSTRAINT) {
          Error("Unknown ALTER DOMAIN statement");
          return;
        }
        if (base) base->CheckExpression.clear();
        NextToken();
      }
    } else if (DataTypeKind() == ibTYPE) {
      NextToken();
      TFldData scratch(Objs, domain);
      // Only the type name, character set and collation are read; AssignType copies the type onto
      // the base field.
      ParseTypeName(&scratch);
      if (Token == ibCHARACTER) {
        if (!NextCheck(ibSET) || !NextCheck(tkIdent)) return;
        scratch.CharacterSet = TokenText;
        BlobTakesCharacterSet(scratch);
        NextToken();
      }
      if (Token == ibCOLLATE) {
        if (!NextCheck(tkIdent)) return;
        scratch.Collation = TokenText;
        NextToken();
      }
      if (base) base->AssignType(scratch);
      HandOverDependencies(Objs, scratch, base);
    } else if (Token == ibTO) {
      if (!NextCheck(tkIdent)) return;
      // A domain not in the model is renamed nowhere, but the statement is still read.
      if (domain) RenameDomain(domain, TokenText);
      NextToken();
    } else {
      Error("Unknown ALTER DOMAIN statement");
      return;
    }
  }
  StatementFound(skStatement, name);
  EndStatement();
}

void TIbParser::RenameDomain(TDmnData* domain, const std::string& newName) {
  // Assumes a container: the domain was found in it.
  TObjList& list = Objs->DmnList;
  const int i = list.IndexOf(domain->GetListKey());
  if (i < 0) return;
  // The domain leaves its list so it can be added back under its new key.
  std::unique_ptr<TDbObj> owned = list.Extract(i);
  const std::string oldName = domain->Name;
  domain->SetName(newName);
  // The columns and parameters of the domain now name it by its new name.
  for (const auto& r : domain->UseInList)
    if (auto* f = r && r->Obj ? r->Obj->As<TFldData>() : nullptr; f && f->DomainName == oldName)
      f->DomainName = newName;
  // AddObject is told not to free it, so after a refusal owned still holds the domain and it can
  // be put back under its old name.
  if (!AddObject(owned, false) && owned) {
    // Another domain has the new name (the server refuses the rename): keep the old one.
    domain->SetName(oldName);
    for (const auto& r : domain->UseInList)
      if (auto* f = r && r->Obj ? r->Obj->As<TFldData>() : nullptr; f && f->DomainName == newName)
        f->DomainName = oldName;
    AddObject(owned, true);
  }
}

// ---- Final pass ---------------------------------------------------------------------

void TIbParser::ClassifyGrants() {
  // Settles grants whose grantee no keyword classified: a role of that name wins, then a table,
  // view, procedure or trigger, otherwise a user. Run at the end so objects created after the
  // grant are known.
  for (const auto& e : Objs->GntList) {
    auto* grant = e.Obj->As<TGntData>();
    if (!grant || grant->GrantClass != coGrant) continue;
    const std::string& g = grant->Grantee;
    if (Objs->FindRole(g))
      grant->GrantClass = coRoleGrant;
    else if (Objs->FindTable(g) || Objs->FindView(g) || Objs->FindProcedure(g) || Objs->FindTrigger(g))
      grant->GrantClass = coObjGrant;
    else
      grant->GrantClass = coUserGrant;
  }
}

void TIbParser::RemoveIndexesOfConstraints() {
  auto sameFields = [](const TNamedObjList<TFldData>& a, const TNamedObjList<TFldData>& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i)
      if (a.Names(i) != b.Names(i)) return false;
    return true;
  };
  TObjList& list = Objs->IdxList;
  // Walks backwards so deleting entry i does not shift the entries still to visit.
  for (int i = list.Count() - 1; i >= 0; --i) {
    auto* idx = list.Objects(i)->As<TIdxData>();
    if (!idx) continue;
    TCtrData* ctr = Objs->FindConstraint(idx->Name);
    // Example: index PK_T on T (ID) beside primary key PK_T on T (ID) is the constraint's own
    // index and goes; with different columns, or the same columns in another order, it stays.
    if (!ctr || ctr->Name != idx->Name || ctr->TableName != idx->TableName ||
        !(ctr->ConstraintType == ctPrimaryKey || ctr->ConstraintType == ctUnique ||
          ctr->ConstraintType == ctForeignKey) ||
        !sameFields(ctr->Fields, idx->Fields))
      continue;
    if (LogWanted())
      DoLog("Remove index: " + idx->GetCreateSQL() + "\r\nfor constraint: " + ctr->GetCreateSQL());
    Objs->RemoveFieldDependencies(idx);
    list.Delete(i);
  }
}

void TIbParser::LinkDomainColumns() {
  // Run after the base pass, which has linked views to the columns they read.
  for (const auto& e : Objs->TblList) {
    auto* table = e.Obj->As<TTblData>();
    if (!table) continue;
    for (const auto& f : table->Fields) {
      TFldData* col = f.Obj.get();
      if (!col || col->DataType != dtDomain) continue;
      TDmnData* domain = Objs->FindDomain(col->DomainName);
      if (!domain) continue;
      AddDepend(col, domain, std::string());
      // A view reading the column also depends on the column's domain.
      std::vector<TDbObj*> views;
      for (const auto& r : col->UseInList)
        if (r->Obj && r->Obj->IsView()) views.push_back(r->Obj);
      for (TDbObj* view : views) AddDepend(view, domain, std::string());
    }
  }
}

void TIbParser::NameReferencedKeyColumns() {
  // The server resolves REFERENCES t without columns to t's primary key and
  // its extract names the columns: the model names them too, so that both
  // spellings compare equal.
  bool changed = false;
  for (const auto& e : Objs->CtrList) {
    auto* fk = e.Obj->As<TCtrData>();
    // Only foreign keys without referenced columns are filled in; REFERENCES T with T's primary
    // key on (A, B) becomes REFERENCES T (A, B).
    if (!fk || !fk->IsReference() || fk->RefFields.Count() > 0) continue;
    const TCtrData* key = FindPrimaryKey(fk->RefTableName);
    if (!key) continue;
    for (int i = 0; i < key->Fields.Count(); ++i) {
      auto field = std::make_unique<TFldData>(Objs, nullptr);
      field->SetName(key->Fields.Names(i));
      fk->RefFields.Add(key->Fields.Names(i), std::move(field));
    }
    changed = true;
  }
  // Unnamed constraints are keyed by their text.
  if (changed) Objs->CtrList.ReKey();
}

void TIbParser::LinkDomainCheckTables() {
  // A domain CHECK may read tables and views through a subquery; the server
  // records them as what the domain depends on.
  for (const auto& e : Objs->DmnList) {
    auto* domain = e.Obj->As<TDmnData>();
    if (!domain || !domain->BaseField) continue;
    const std::string& check = domain->BaseField->CheckExpression;
    // A CHECK without SELECT reads no table and is skipped.
    if (check.empty() || UpperAscii(check).find("SELECT") == std::string::npos) continue;
    std::string previous;
    std::vector<TDbObj*> read;
    ForEachNameIn(check, [&](const std::string& word) {
      // The word after FROM or JOIN is looked up as a table, then as a view. Example: CHECK (VALUE
      // IN (SELECT ID FROM T)) makes the domain depend on T.
      if (previous == "FROM" || previous == "JOIN") {
        TDbObj* source = Objs->FindTable(word);
        if (!source) source = Objs->FindView(word);
        if (source && std::find(read.begin(), read.end(), source) == read.end()) read.push_back(source);
      }
      previous = word;
    });
    for (TDbObj* source : read) AddDepend(domain, source, std::string());
  }
}

void TIbParser::FinishParse() {
  // Grants are classified, constraint indexes removed and referenced key columns named before the
  // base pass; the domain links are added after it.
  if (!Objs) return;
  ClassifyGrants();
  RemoveIndexesOfConstraints();
  NameReferencedKeyColumns();
  TCustomSQLParser::FinishParse();
  LinkDomainColumns();
  LinkDomainCheckTables();
}

void TIbParser::ReadQualifiedName() {
  // Example: "A.B" gives Qualifier A and QName B; a single name "A" gives QName A and an empty
  // Qualifier.
  Qualifier.clear();
  QName.clear();
  if (!Check(tkIdent)) return;
  QName = TokenText;
  NextToken();
  if (Token != tkDot) return;
  NextToken();
  if (!Check(tkIdent)) return;
  Qualifier = QName;
  QName = TokenText;
  NextToken();
}
