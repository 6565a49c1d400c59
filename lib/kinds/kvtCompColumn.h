// Columns: the data-type codes every parser stores and every DDL writer reads,
// and TFldData, the one column object shared by tables, views, procedure
// parameters and results, external-function arguments, domains and sequences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/kvtClasses.h"
#include "core/kvtTypes.h"

class TTblData;
class TGnrData;
class TDmnData;
class TPrcData;

// Data-type codes (TFldData::DataType). The code is the index into
// DataTypeNames; the numbering is fixed because rules test code ranges.
// dtDomain (97) has no name: the type is the domain or user type in DomainName.
enum : uint8_t {
  dtUnknown = 0,
  dtInteger = 1,
  dtBigInt = 2,
  dtFloat = 3,
  dtDoublePrecision = 4,
  dtFloat4 = 5,
  dtFloat8 = 6,
  dtDecFloat = 7,
  dtTinyInt = 8,
  dtReal = 9,
  dtDouble = 10,
  dtNumber = 11,
  dtLong = 12,
  dtLongRaw = 13,
  dtVarchar = 14,
  dtChar = 15,
  dtLongVarchar = 16,
  dtVarchar2 = 17,
  dtDate = 18,
  dtTime = 19,
  dtTimestamp = 20,
  dtTimeTZ = 21,       // TIME with time zone
  dtTimestampTZ = 22,  // TIMESTAMP with time zone
  dtDateTime = 23,
  dtDateTime2 = 24,
  dtSmallDateTime = 25,
  dtDateTimeOffset = 26,
  dtGraphic = 27,
  dtVarGraphic = 28,
  dtGeometry = 29,
  dtPoint = 30,
  dtCurve = 31,
  dtLineString = 32,
  dtSurface = 33,
  dtPolygon = 34,
  dtGeometryCollection = 35,
  dtMultiPoint = 36,
  dtMultiCurve = 37,
  dtMultiLineString = 38,
  dtMultiSurface = 39,
  dtMultiPolygon = 40,
  dtBlob = 41,
  dtClob = 42,
  dtDbClob = 43,
  dtBinary = 44,
  dtLongBinary = 45,
  dtNumeric = 46,
  dtDecimal = 47,
  dtText = 48,
  dtNChar = 49,
  dtNVarchar = 50,
  dtNVarchar2 = 51,
  dtNText = 52,
  dtNClob = 53,
  dtSmallInt = 54,
  dtQuad = 55,
  dtCString = 56,
  dtNationalChar = 57,
  dtRaw = 58,
  dtRowId = 59,
  dtURowId = 60,
  dtMediumInt = 61,
  dtYear = 62,
  dtTinyBlob = 63,
  dtMediumBlob = 64,
  dtLongBlob = 65,
  dtTinyText = 66,
  dtMediumText = 67,
  dtLongText = 68,
  dtEnum = 69,
  dtSet = 70,
  dtBit = 71,
  dtVarBit = 72,
  dtMoney = 73,
  dtSmallMoney = 74,
  dtGuid = 75,
  dtVarBinary = 76,
  dtImage = 77,
  dtBFile = 78,
  dtUniqueIdentifier = 79,
  dtSysName = 80,
  dtSqlVariant = 81,
  dtCursor = 82,
  dtCursorVarying = 83,
  dtTable = 84,
  dtXml = 85,
  dtIntervalYearToMonth = 86,
  dtIntervalDayToSecond = 87,
  dtSerial = 88,
  dtBigSerial = 89,
  dtBytea = 90,
  dtInterval = 91,
  dtInt2 = 92,
  dtInt4 = 93,
  dtInt8 = 94,
  dtOid = 95,
  dtBoolean = 96,
  dtDomain = 97
};
inline constexpr int DataTypeNameCount = 97;
// Type keyword of each code 0..96, written verbatim.
extern const char* const DataTypeNames[DataTypeNameCount];
// The keyword of a code; empty for dtDomain and codes past the table.
std::string DataTypeName(uint8_t code);

// Parameter modes (Direction).
enum : uint8_t { pdNone = 0, pdIn = 1, pdOut = 2, pdInOut = 3, pdVariadic = 4 };

// TFldData::RowPeriod: which end of a row version a MariaDB column holds.
enum : uint8_t { rpNone = 0, rpStart = 1, rpEnd = 2 };

// One array dimension of a column: lower and upper bound.
struct TDimension {
  int32_t Lower = 0;
  int32_t Upper = 0;
  bool operator==(const TDimension&) const = default;
};

// The attributes of a column that only some dialects or kinds of column
// set (DB2, MS SQL, Oracle, MariaDB, external function arguments, TYPE OF
// COLUMN, arrays, ENUM values, identity options). A column holds them in a
// block of its own made on first write: the schemas of big databases hold
// columns by the hundred thousand, and nearly all of them leave these unset.
struct TFldExt {
  TFldExt();
  ~TFldExt();
  // The block of a column that set nothing: every attribute at its default.
  static const TFldExt& Defaults();

  TRareString DomainSchema;  // schema of the user type (MS SQL, ASE)
  TRareString CheckName;     // name of the CHECK (PostgreSQL domains)
  TRareString TypeOfTable;   // Firebird TYPE OF COLUMN table ...
  TRareString TypeOfColumn;  // ... and column
  std::vector<TDimension> Dimensions;
  bool ByValue = false;
  bool ByDescriptor = false;
  bool Deterministic = false;
  int32_t ParameterNumber = 0;  // RETURNS PARAMETER n of an external function
  TStringList EnumValues;       // MySQL ENUM/SET member literals
  bool Identity = false;
  int32_t IdentitySeed = 0;
  int32_t IdentityIncrement = 0;
  // DB2 identity options; table columns only, created by GetIdentityGenerator.
  std::unique_ptr<TGnrData> IdentityGenerator;
  char Db2Generated = 0;                        // 'A' ALWAYS, 'D' BY DEFAULT, 0 or ' ' none
  TRareString Db2GeneratedExpression;
  bool NotForReplication = false;
  bool RowGuidCol = false;
  TRareString BoundRule;  // MS SQL rule bound with sp_bindrule
  bool Persisted = false;
  TRareString XmlSchemaCollection;
  bool Ref = false;  // Oracle REF
  bool WithTimeZone = false;
  bool WithLocalTimeZone = false;
  TRareString KeyName;                  // MySQL inline KEY name
  bool Invisible = false;               // MySQL/MariaDB INVISIBLE column
  // MariaDB: a column of a system-versioned table whose changes make no
  // history rows (WITHOUT SYSTEM VERSIONING).
  bool WithoutVersioning = false;
  // MariaDB: the column a system-versioned table keeps the time (or
  // transaction) each row version starts or ends in, GENERATED ALWAYS AS
  // ROW START / ROW END. The server refuses any change to such a column.
  uint8_t RowPeriod = 0;
  bool Compressed = false;              // MariaDB COMPRESSED column
  std::unique_ptr<TTblData> TableType;  // MS SQL/ASE table type when DataType is dtTable
  int32_t Db2Logged = -1;               // -1 unspecified, 0 NOT LOGGED, 1 LOGGED
  int32_t Db2Compact = -1;              // -1 unspecified, 0 NOT COMPACT, 1 COMPACT
  bool ForBitData = false;
  bool JavaType = false;
  TRareString JavaClass;  // written after "java.lang."
};

class TFldData final : public TDbObj {
 public:
  // `owner` is the object the column belongs to (table, view, procedure,
  // external function, domain, generator) or null. A table column gets an
  // owned identity generator; a procedure parameter gets the kind dboParam.
  TFldData(TObjs* aObjs, TDbObj* owner);
  ~TFldData() override;
  const char* ClassName() const override { return "TFldData"; }

  // ---- Fields ----
  // The one-byte fields come first: they fill the room the base leaves at its
  // end. Then the 32-bit fields, then pointers and strings, so the object
  // carries no padding. What only some dialects or kinds of column set lies
  // in TFldExt, made on first write (Ext / MutExt).
  uint8_t DataType = dtUnknown;
  uint8_t StorageType = 0;  // InterBase NUMERIC/DECIMAL storage code (54, 1, 2, 4); 0 unknown
  bool Nullable = true;
  bool Unsigned = false;
  bool Zerofill = false;
  bool Binary = false;
  bool AutoIncrement = false;
  bool Matched = false;         // match phase: a same-named column exists on the other side
  bool SameDefinition = false;  // match phase: the column pair is unchanged
  bool TypeOf = false;          // Firebird TYPE OF
  uint8_t Direction = pdNone;
  // MySQL, during a comparison: AUTO_INCREMENT is held back while the keys
  // that serve the column change (the server wants the column to lead a key
  // at every moment), and whether this target column already took the
  // master's definition. Set on the target column and its master pair.
  bool AutoIncrementHeld = false;
  bool MasterDefinitionWritten = false;
  int32_t ByteLength = 0;   // storage length in bytes (RDB$FIELD_LENGTH)
  int32_t Length = 0;       // declared length; -1 means MAX
  int32_t Precision = 0;
  int32_t Scale = 0;
  int32_t Position = 0;        // index in the owner's column list
  int32_t OtherPosition = -1;  // position of the counterpart column (match phase)
  int32_t SubType = 0;         // BLOB sub-type
  int32_t SegmentSize = 0;     // BLOB segment size; 0 and 80 mean default
  int32_t SortOrder = 0;       // index column: 2 = descending
  TRareString DefaultValue;  // DEFAULT expression as written
  // InterBase/Firebird: the DEFAULT keyword and the space before the value
  // as the script wrote them, when not "DEFAULT ". The server keeps the
  // clause's source text as written and its extract shows it.
  TRareString DefaultKeyword;
  TRareString DomainName;       // domain or user type when DataType is dtDomain
  std::string TableName;        // owning table's name
  // Owning object (TTblData, TViwData, TPrcData, TUdfData, TDmnData, TGnrData)
  // or null; not owned. Hides TDbObj::Owner, the owner-user string, which a
  // column does not use.
  TDbObj* Owner = nullptr;
  TRareString CharacterSet;
  TRareString CheckExpression;  // CHECK condition including its parentheses
  TRareString Collation;
  // View column that is a column of its select list alone: the table or view
  // of the FROM list it reads, and that column (Firebird).
  TRareString SourceTable;
  TRareString SourceColumn;

  // The rarely set attributes, read-only; their defaults while none is set.
  const TFldExt& Ext() const { return ExtData ? *ExtData : TFldExt::Defaults(); }
  // The same for writing; makes the block on first use.
  TFldExt& MutExt() {
    if (!ExtData) ExtData = std::make_unique<TFldExt>();
    return *ExtData;
  }
  bool HasExt() const { return ExtData != nullptr; }

  // ---- Overrides ----
  bool IsFieldObject() const override { return true; }
  TDbObj* GetParentObj() const override { return Owner; }
  std::string GetParentName() const override { return TableName; }
  void AppendCreateDescriptions(TCustomSQLExec& exec) override;
  // A computed column goes with a view it reads.
  bool ReleaseUse(TDbObj& used) override;
  // The drop of a computed column is marked as losing no rows.
  void AppendDropStatement(const std::string& name) override;
  // A missing column of another table is added for its user.
  void ProvideFor(TDbObj& user, TDependObj& r) override;
  std::string GetDisplayName() override;
  std::string GetCreateSQL() override;  // the column definition
  void DropDependents() override;
  // Before the column goes (alone or with its table): routines whose header
  // is declared TYPE OF COLUMN it take its present type there, with the stub
  // body; the server refuses to drop a column a routine header names.
  void ReleaseRoutineHeaders();
  void MarkDropped() override;
  // A target table column the update drops (or replaces) takes its column
  // privileges with it on the server: the grants naming it count as gone,
  // so that the master's are given again.
  void ForgetColumnGrants();
  void CreateDependencies() override;
  std::string GetCreateScript() override;  // ALTER TABLE ... ADD
  // The MySQL definition of a new column, naming the character set its table
  // gives it when the run changes the table's default after adding it.
  std::string MySQLDefinitionWithTableCharset();
  // The ADD, after a warning where the server refuses it while the table
  // holds rows.
  void AppendCreateStatement() override;
  // That warning, empty where the ADD works on any table: Firebird gives
  // existing rows no value for a NOT NULL column without a default, nor for
  // a Firebird 3 identity column; MySQL gives every row the same implicit
  // value, which a primary or unique key over the column refuses. `risk`
  // gets the data risk the ADD carries where it has one.
  std::string AddedOverRowsWarning(std::string& risk);
  // MySQL: ", ADD <key>" for the first master key or index not made yet
  // that this column leads, which is then made; empty without one.
  std::string MySQLAutoIncrementKey();
  // Where ALTER TABLE ... ADD puts the column of its (master) table among the
  // columns that exist: " FIRST", " AFTER name" (`after` gets the name),
  // or empty for last.
  std::string MySQLPlacement(std::string* after = nullptr);
  std::string GetDropSQL() override;       // ALTER TABLE ... DROP

  // ---- Operations ----
  // The identity generator of a table column, created on first use; null
  // for other columns.
  TGnrData* GetIdentityGenerator();
  // The type part of the definition alone; the match phase compares it.
  std::string GetTypeText();
  // DefaultValue; a value in double quotes becomes an SQL string literal.
  std::string GetDefaultText() const;
  // InterBase/Firebird: "DEFAULT " + GetDefaultText(), the keyword spelled
  // as the script wrote it.
  std::string GetDefaultClause() const;
  // The domain of a dtDomain column in the column's container; else null.
  TDmnData* FindDomain() const;
  // The domain's base column when the domain is known; else null.
  TFldData* GetDomainField() const;
  bool IsCharacterType() const;
  // A character type or one of MySQL's TEXT types, ENUM and SET, which carry a
  // character set and collation as well.
  bool HasMySQLCharset() const;
  std::string GetCharacterSet() const;
  bool IsComputed() const { return !Body.empty(); }
  bool IsDomainTyped() const { return DataType == dtDomain; }
  // Copies every attribute except Owner, Matched and the positions.
  void Assign(const TFldData& source);
  // Copies the type attributes only.
  void AssignType(const TFldData& source);
  bool SameDimensions(const TFldData& other) const;
  // A parameter of a procedure written in an external language.
  bool IsExternalRoutineParameter() const;
  // The owner when it is a table; else null.
  TTblData* GetOwnerTable() const;
  // The table part of the ALTER TABLE ... ADD text.
  std::string GetAlterTableName();

 private:
  // Empties `prc`, whose header names this column, for the column's drop.
  void ReleaseHeader(TPrcData& prc);
  std::string GetTypeTextFor(TServerType st);
  std::string BodyInterBase();
  std::string BodyASA();
  std::string BodyMySQL();
  // The MySQL type with its size, values, sign and character set.
  std::string MySQLTypeText();
  std::string BodyOracle();
  std::string BodyMSSQL();
  std::string BodyPostgreSQL();
  std::string BodyDB2();
  std::string BodyASE();
  bool OwnerIsProcedure() const;
  bool OwnerIsTable() const;

  std::unique_ptr<TFldExt> ExtData;
};
