#include "kinds/kvtComp_Dmn.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/kvtCompareContext.h"
#include "core/kvtDBOptions.h"
#include "core/kvtDBStructure.h"
#include "kinds/kvtCompColumn.h"
#include "kinds/kvtCompColumnAlter.h"
#include "kinds/kvtComp_Prc.h"
#include "kinds/kvtComp_Tbl.h"
#include "kinds/kvtComp_Viw.h"
#include "kinds/kvtListPhases.h"
#include "kinds/kvtPhaseHeader.h"
#include "script/kvtSQL_Exec.h"

TDmnData* TCustomObjs::FindDomain(const std::string& key) const {
  return FindIn<TDmnData>(DmnList, key);
}

TPGTypeOptions::TPGTypeOptions(TDmnData* domain) : Domain(domain) {}

TPGTypeOptions::~TPGTypeOptions() = default;

TDmnData::TDmnData(TObjs* aObjs)
    : TDbObj(aObjs),
      Directive(std::make_unique<TTypeDirective>()),
      PGOptions(std::make_unique<TPGTypeOptions>(this)) {
  ObjType = dboDomain;
  BaseField = std::make_unique<TFldData>(aObjs, this);
}

TDmnData::~TDmnData() = default;

void TDmnData::ForEachOwnPart(const std::function<void(TDbObj&)>& fn) {
  if (BaseField) fn(*BaseField);
}

// ---------------------------------------------------------------------------
// DDL texts

namespace {

// The type keyword and everything a Firebird domain carries: character set,
// default, nullability, check and collation. A domain is created whole, so
// its character set and collation are written whether or not the comparison
// looks at them.
std::string IBDomainDefinition(TFldData& f) {
  std::string s = f.GetTypeText();
  if (!f.CharacterSet.empty() && f.DataType != dtDomain) s += " CHARACTER SET " + f.CharacterSet;
  if (!f.DefaultValue.empty()) s += " " + f.GetDefaultClause();
  if (!f.Nullable) s += " NOT NULL";
  if (!f.CheckExpression.empty()) s += " CHECK " + f.CheckExpression;
  if (!f.Collation.empty()) s += " COLLATE " + f.Collation;
  return s;
}

// Oracle attribute list "  (a,\r\n   b)"; `open` leaves it open for the
// member routines that follow.
std::string OracleAttributeList(const TNamedObjList<TFldData>& attributes, bool open) {
  std::string s = "  (";
  for (int i = 0; i < attributes.Count(); ++i) {
    if (i) s += ",\r\n   ";
    if (TFldData* a = attributes[i]) s += a->GetCreateSQL();
  }
  if (!open) return s + ")";
  if (!attributes.Empty()) s += ",\r\n";
  return s;
}

std::string OracleMemberList(const TNamedObjList<TMemberPrcData>& methods) {
  if (methods.Empty()) return std::string();
  std::string s;
  for (int i = 0; i < methods.Count(); ++i) {
    if (i) s += ",\r\n";
    if (TMemberPrcData* m = methods[i]) s += m->GetCreateSQL();
  }
  return s + ")";
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string OracleCreateSQL(TDmnData& d) {
  auto L = [](const std::string& s) { return QuoteLiteral(s, srvOracle); };
  std::string s = "CREATE OR REPLACE TYPE " + d.GetQualifiedName();
  if (!d.TypeTimestamp.empty() || !d.TypeOid.empty()) {
    s += "\r\n";
    if (!d.TypeTimestamp.empty()) s += "   TIMESTAMP " + L(d.TypeTimestamp);
    if (!d.TypeOid.empty()) s += " OID " + L(d.TypeOid);
    s += "\r\n";
  }
  const bool members = !d.Methods.Empty();
  if (!d.UnderType.empty()) {
    s += " UNDER " + d.UnderType + "\r\n" + OracleAttributeList(d.Attributes, members) +
         OracleMemberList(d.Methods);
  } else {
    s += d.TypeKind == tyTableOfIs ? " IS " : " AS ";
    switch (d.TypeKind) {
      case tyVarray:
        s += "VARRAY(" + std::to_string(d.VarrayLimit) + ") OF " + d.BaseField->GetCreateSQL();
        break;
      case tyTableOf:
      case tyTableOfIs:
        s += "TABLE OF " + d.BaseField->GetCreateSQL();
        break;
      default:
        s +=
            "OBJECT\r\n" + OracleAttributeList(d.Attributes, members) + OracleMemberList(d.Methods);
        break;
    }
  }
  const std::string directive = TrimRight(GetDirectiveText(*d.Directive));
  if (!directive.empty()) s += "\r\n   " + directive;
  if (!d.AddedAttributes.Empty()) {
    s += ";\r\n\r\nALTER TYPE " + d.GetQualifiedName() + " ADD ATTRIBUTE\r\n" +
         OracleAttributeList(d.AddedAttributes, false);
    if (d.Cascade) s += "\r\n   CASCADE";
  }
  return s;
}

// The options of a PostgreSQL base type, or the attributes of a composite type.
std::string PGTypeOptionsText(TPGTypeOptions& o) {
  if (!o.CompositeFields.Empty()) {
    std::string s = " AS (\r\n";
    for (int i = 0; i < o.CompositeFields.Count(); ++i) {
      if (i) s += ",\r\n";
      if (TFldData* f = o.CompositeFields[i]) s += f->GetCreateSQL();
    }
    return s + ")";
  }
  std::string s;
  auto entry = [&s](const char* label, const std::string& value) {
    if (!value.empty()) s += std::string(label) + value + ",\r\n";
  };
  entry("INPUT = ", o.Input);
  entry("OUTPUT = ", o.Output);
  entry("RECEIVE = ", o.Receive);
  entry("SEND = ", o.Send);
  entry("ANALYZE = ", o.Analyze);
  if (o.InternalLength >= 0) entry("INTERNALLENGTH = ", std::to_string(o.InternalLength));
  if (o.ExternalLength >= 0) entry("EXTERNALLENGTH = ", std::to_string(o.ExternalLength));
  if (o.PassedByValue) s += "PASSEDBYVALUE,\r\n";
  if (o.Alignment != 0) entry("ALIGNMENT = ", LowerAscii(DataTypeName(o.Alignment)));
  entry("STORAGE = ", o.Storage);
  entry("DEFAULT = ", o.DefaultValue);
  if (o.Element) entry("ELEMENT = ", o.Element->GetCreateSQL());
  if (!o.Delimiter.empty()) entry("DELIMITER = ", QuoteLiteral(o.Delimiter, srvPostgreSQL));
  if (s.size() >= 3) s.resize(s.size() - 3);  // the last ",\r\n"
  return "(\r\n" + s + ")";
}

}  // namespace

std::string TDmnData::GetCreateSQL() {
  TFldData& base = *BaseField;
  switch (GetServerType()) {
    case srvInterBase:
      return "CREATE DOMAIN " + QuoteName(Name) + " AS " + IBDomainDefinition(base);
    case srvOracle:
      return OracleCreateSQL(*this);
    case srvMSSQL:
    case srvASE: {
      const TServerType st = GetServerType();
      if (FromType)
        return "CREATE TYPE " + (Schema.empty() ? std::string() : QuoteName(Schema) + ".") +
               QuoteName(Name) + " FROM " + base.GetCreateSQL();
      if (IsXmlSchemaCollection())
        return "CREATE " + TypeText + " " + GetQualifiedName() + " AS N" +
               QuoteLiteral(Body, srvMSSQL);
      return "EXEC sp_addtype N" + QuoteLiteral(Name, st) + ", N" + QuoteLiteral(TypeText, st) +
             ", N" + QuoteLiteral(base.Nullable ? "NULL" : "NOT NULL", st);
    }
    case srvPostgreSQL:
      if (PGOptions->IsBaseType)
        return "CREATE TYPE " + GetQualifiedName() + PGTypeOptionsText(*PGOptions);
      return "CREATE DOMAIN " + GetQualifiedName() + " " + base.GetCreateSQL();
    default:
      return "CREATE DOMAIN " + QuoteName(Name) + " " + base.GetCreateSQL();
  }
}

std::string TDmnData::GetDropSQL() {
  switch (GetServerType()) {
    case srvOracle:
      return "DROP TYPE " + GetQualifiedName();
    case srvASE:
      return "exec sp_droptype " + QuoteLiteral(Name, srvASE);
    case srvPostgreSQL:
      return (PGOptions->IsBaseType ? "DROP TYPE " : "DROP DOMAIN ") + GetQualifiedName();
    case srvMSSQL: {
      TObjs* objs = Objs && Objs->UsePartnerServer && Objs->Partner ? Objs->Partner : Objs;
      if (objs && objs->MSSQLServerOptions &&
          objs->MSSQLServerOptions->SQLServerVersion == st_MSSQL2000)
        return "exec sp_droptype " + QuoteLiteral(Name, srvMSSQL);
      if (IsXmlSchemaCollection()) return "DROP " + TypeText + " " + GetQualifiedName();
      return "DROP TYPE " + GetQualifiedName();
    }
    default:
      return TDbObj::GetDropSQL();
  }
}

std::string TCnvData::GetCreateSQL() {
  auto L = [](const std::string& s) { return QuoteLiteral(s, srvPostgreSQL); };
  return std::string("CREATE ") + (IsDefault ? "DEFAULT " : "") + "CONVERSION " +
         QuoteName(Schema) + "." + QuoteName(Name) + " FOR " + L(SourceEncoding) + " TO " +
         L(DestEncoding) + " FROM " + QuoteName(Schema) + "." + QuoteName(FunctionName);
}

std::string TCnvData::GetDropSQL() {
  return "DROP CONVERSION " + QuoteName(Schema) + "." + QuoteName(Name);
}

// ---------------------------------------------------------------------------
// Dependency walks

namespace {

// A column typed by the domain `d`, whether or not it still exists at this
// point of the script.
bool NamesDomain(TFldData& col, const TDmnData& d) {
  return col.IsColumn() && col.DataType == dtDomain && col.DomainName == d.Name;
}

// An existing column typed by the domain `d` in its own database.
bool TypedByDomain(TFldData& col, const TDmnData& d) { return NamesDomain(col, d) && col.GetExists(); }

// A column that takes its type from the domain `d` and keeps it: typed by
// that domain and, when the master has the column, typed by it there too. A
// column the run already dropped, or moved to another type, no longer
// follows the domain.
bool FollowsDomain(TFldData& col, const TDmnData& d) {
  if (!TypedByDomain(col, d)) return false;
  const auto* other = col.Pair ? col.Pair->As<TFldData>() : nullptr;
  return !other || (other->DataType == dtDomain && other->DomainName == d.Name);
}

// A routine whose parameter or result is typed by the domain `name`.
bool HeaderUsesDomain(const TPrcData& p, const std::string& name) {
  for (const auto* list : {&p.Params, &p.Results})
    for (const auto& e : *list)
      if (e.Obj && e.Obj->DataType == dtDomain && e.Obj->DomainName == name) return true;
  return false;
}

// The columns of the domain `d` that `keep` accepts, each once: those
// recorded as its users and those of the tables recorded as its users.
std::vector<TFldData*> DomainColumns(TDmnData& d, bool (*keep)(TFldData&, const TDmnData&)) {
  std::vector<TFldData*> columns;
  std::unordered_set<TFldData*> seen;
  auto add = [&](TDbObj& o) {
    auto* f = o.As<TFldData>();
    if (f && keep(*f, d) && seen.insert(f).second) columns.push_back(f);
  };
  for (auto& r : d.UseInList) {
    if (!r->Obj) continue;
    if (r->Obj->IsTable())
      r->Obj->ForEachColumn(add);
    else
      add(*r->Obj);
  }
  return columns;
}

std::vector<TFldData*> ColumnsFollowing(TDmnData& d) { return DomainColumns(d, FollowsDomain); }

// Also the columns the master moves to another type later.
std::vector<TFldData*> ColumnsTypedBy(TDmnData& d) { return DomainColumns(d, TypedByDomain); }

}  // namespace

void TDmnData::DropDependents() {
  // A routine keeps a parameter's domain however its body is emptied. Where
  // the master routine's header no longer names the domain, that header goes
  // over the target's now, with the stub body; the procedure phases write
  // the body.
  for (auto& r : UseInList) {
    auto* prc = r->Pending && r->Obj ? r->Obj->As<TPrcData>() : nullptr;
    if (!prc || !prc->GetExists() || !HeaderUsesDomain(*prc, Name)) continue;
    TPrcData* master = prc->Pair ? prc->Pair->As<TPrcData>() : nullptr;
    if (!master || HeaderUsesDomain(*master, Name)) continue;
    if (TCustomSQLExec* exec = GetSQLExec())
      exec->AddStatement(master->GetStubAlterSQL(), skProcedure, master->Name, dboProcedure,
                         saEmptyBody);
    prc->EmptyBody(false);
    prc->CompareText = master->WithStubBody(&TPrcData::GetCreateSQL);
    r->Pending = false;
  }
  TDbObj::DropDependents();
  for (size_t i = 0; i < UseInList.size(); ++i) {
    TDependObj* r = UseInList[i].get();
    TDbObj* u = r->Obj;
    if (!r->Pending || !u || u == this) continue;
    // A CHECK constraint or an expression index whose expression names the
    // domain (CAST ... AS domain) goes too; its phase creates it again.
    const TObjListId list = u->GetListId();
    if (u->ObjType == dboDomain || u->IsView() || list == olCtr || list == olIdx) {
      u->DropDependDef();
      r->Pending = false;
    } else if (u->IsTable() || u->IsColumn()) {
      r->Pending = false;  // the columns follow below
    }
  }
  // The columns typed by this domain release what uses them.
  for (TFldData* f : ColumnsFollowing(*this)) f->DropDependents();
}

// Domains built on domains, views casting to one and routines typed by one
// find it created here, through the base walk of CreateDependencies.
void TDmnData::ProvideFor(TDbObj& /*user*/, TDependObj& r) {
  if (!GetExists()) CreateDependDef();
  r.Pending = false;
}

namespace {
// A stored or external function, or a (selectable) procedure.
bool IsRoutine(const TDbObj& o) { return o.ObjType == dboFunction || o.ObjType == dboProcedure; }
}  // namespace

bool TDmnData::ReleaseUse(TDbObj& used) {
  // The CHECK goes for a table, view or routine it reads and for a collation
  // it names.
  const bool read = used.IsTable() || used.IsView() || IsRoutine(used) || used.ObjType == dboCollation;
  if (!read || !BaseField || BaseField->CheckExpression.empty() ||
      !GetExists() || GetServerType() != srvInterBase)
    return false;
  if (TCustomSQLExec* exec = GetSQLExec())
    exec->AddStatement("ALTER DOMAIN " + QuoteName(Name) + " DROP CONSTRAINT", skStatement, Name,
                       dboDomain, saAlter);
  // What the domain checks now is nothing: the master's CHECK comes back
  // once what it reads is done (RestoreDomainChecks).
  BaseField->CheckExpression.clear();
  CheckReleased = true;
  ReleaseCheckUses();
  return true;
}

namespace {
// Whether the domain's CHECK reads a table or a view (or one's column).
bool ReadsRows(const TDmnData& d) {
  for (const auto& r : d.UseOfList)
    if (r->Obj && (r->Obj->IsTable() || r->Obj->IsView() || r->Obj->IsColumn())) return true;
  return false;
}
}  // namespace

void TDmnData::ReleaseCheckUses() {
  // A domain names tables, views and routines in its CHECK alone.
  for (auto& r : UseOfList) {
    if (!r->Obj || !(r->Obj->IsTable() || r->Obj->IsView() || IsRoutine(*r->Obj))) continue;
    r->Pending = false;
    for (auto& back : r->Obj->UseInList)
      if (back->Obj == this) back->Pending = false;
  }
}

// ---------------------------------------------------------------------------
// InterBase/Firebird domain alteration

namespace {

bool IsStringType(uint8_t code) { return code == dtChar || code == dtVarchar || code == dtCString; }
bool IsDateTimeType(uint8_t code) {
  return code == dtDate || code == dtTime || code == dtTimestamp;
}
bool IsExactNumeric(uint8_t code) { return code == dtNumeric || code == dtDecimal; }

// Bytes per character of the character sets that take more than one.
int BytesPerCharacter(const std::string& charset) {
  const std::string cs = UpperAscii(charset);
  if (cs == "UTF8") return 4;
  if (cs == "UNICODE_FSS") return 3;
  if (cs == "SJIS_0208" || cs == "EUCJ_0208" || cs == "KSC_5601" || cs == "BIG_5" ||
      cs == "GB_2312" || cs == "GBK" || cs == "CP943C")
    return 2;
  return 1;
}

// A blob segment size; 0 and 80 both mean the server's default.
int32_t SegmentOf(const TFldData& f) { return f.SegmentSize == 0 ? 80 : f.SegmentSize; }

// One InterBase/Firebird domain alteration: master domain M over target
// domain T. Every statement is an alteration of the domain and leaves one
// note in the comparer's change notes.
class TIBDomainAlter {
 public:
  TIBDomainAlter(TCompareContext& ctx, TPhaseHeader& header, TDmnData& m, TDmnData& t)
      : Ctx(ctx), Header(header), M(m), T(t), Mf(*m.BaseField), Tf(*t.BaseField) {
    TIBServerOptions* opts = t.GetServerOptions();
    Version = opts ? opts->SQLServerVersion : st_Firebird_25;
    Dialect = opts ? opts->SQLDialect : 3;
    Allow = opts && opts->IBCompareOptions->AllowDataTypeConversion;
    Charsets = opts && opts->IBCompareOptions->FldCharsetCompare;
    DbCharset = opts ? opts->DBCharSet.str() : std::string();
    Old = Version == st_InterBase_4x || Version == st_InterBase_5x;
    // Firebird 3 and later keep their system tables read-only.
    ReadOnlySystem = Version == st_Firebird_30 || Version == st_Firebird_40;
    QName = t.QuoteName(t.Name);
    Lit = QuoteLiteral(t.Name, srvInterBase);
  }

  void Run() {
    if (Recreate()) return;
    AlterType();
    AlterCharsetAndCollation();
    AlterBlob();
    AlterCheck();
    AlterDefault();
    AlterNullability();
  }

 private:
  TCompareContext& Ctx;
  TPhaseHeader& Header;  // written before the first statement of the phase
  TDmnData& M;
  TDmnData& T;
  TFldData& Mf;
  TFldData& Tf;
  TIBSQLServerVersionType Version;
  int Dialect;
  bool Allow, Charsets, Old, ReadOnlySystem;
  std::string DbCharset;
  std::string QName;  // the name as an identifier
  std::string Lit;    // the name as a string literal
  bool DependentsDropped = false;
  bool CharsetWritten = false;  // TYPE named a character set

  // ---- Output ----
  void DropDependents() {
    if (DependentsDropped) return;
    DependentsDropped = true;
    Header.Write();
    TCauseScope cause(&Ctx.Exec, T);
    T.DropDependents();
  }
  void Statement(const std::string& sql) {
    Header.Write();
    Ctx.Exec.AddStatement(sql, skStatement, M.Name, dboDomain, saAlter);
  }
  // A statement and the note describing it.
  void Change(const std::string& sql, const std::string& note) {
    Statement(sql);
    if (Ctx.ChangeNotes) Ctx.ChangeNotes->push_back(note + "\r\n" + sql);
  }
  std::string Note(const std::string& what) const { return "Domain " + QName + what; }
  void Comment(const std::string& text) {
    Header.Write();
    Ctx.Exec.AddComment(M.MakeComment(text));
  }

  // ---- Comparisons ----
  bool CharsetDiffers() const {
    if (!Charsets || !Mf.IsCharacterType()) return false;
    return !SameTextAscii(Mf.CharacterSet, Tf.CharacterSet);
  }
  bool CollationDiffers() const { return Charsets && !SameTextAscii(Mf.Collation, Tf.Collation); }
  bool BothBlobs() const { return Mf.DataType == dtBlob && Tf.DataType == dtBlob; }
  // A blob domain changes its sub-type, segment size, or (where compared)
  // character set or collation.
  bool BlobChanges() const {
    return BothBlobs() && (Mf.SubType != Tf.SubType || SegmentOf(Mf) != SegmentOf(Tf) ||
                           CharsetDiffers() || CollationDiffers());
  }
  // An array domain whose element type or bounds change.
  bool ArrayChanges() {
    return (!Mf.Ext().Dimensions.empty() || !Tf.Ext().Dimensions.empty()) &&
           Mf.GetTypeText() != Tf.GetTypeText();
  }
  // Firebird takes a blob or array column onto a domain by no ALTER COLUMN
  // ... TYPE: the column is copied instead.
  bool CopiedOntoDomain() const { return Mf.DataType == dtBlob || !Mf.Ext().Dimensions.empty(); }
  // A blob type with its character set and collation, for comments.
  static std::string BlobText(TFldData& f) {
    std::string s = f.GetTypeText();
    if (!f.CharacterSet.empty()) s += " CHARACTER SET " + f.CharacterSet;
    if (!f.Collation.empty()) s += " COLLATE " + f.Collation;
    return s;
  }

  // ---- 1. Type ----
  void AlterType() {
    if (BothBlobs()) return;
    if (ReadOnlySystem && ArrayChanges()) {
      // ALTER DOMAIN ... TYPE takes no array, and Recreate copies only what
      // keeps its values.
      Comment("WARNING:\r\nArray domain " + M.Name + " is not changed from " + Tf.GetTypeText() +
              " to " + Mf.GetTypeText() +
              ": the server converts no array (a copied array keeps its old bounds and element "
              "type), and re-creating the domain would lose the values of its columns");
      return;
    }
    const std::string mType = Mf.GetTypeText();
    const std::string tType = Tf.GetTypeText();
    if (mType == tType) {
      // Firebird 3 and later change a character set only through TYPE,
      // which must name it.
      if (ReadOnlySystem && CharsetDiffers()) {
        if (Mf.CharacterSet.empty() && DbCharset.empty()) {
          Comment("Alter Domain: " + M.Name + " - character set " + Tf.CharacterSet +
                  " -> the database's, which is not known: not changed");
          return;
        }
        DropDependents();
        AlterDomainType(mType, tType);
      }
      return;
    }
    DropDependents();
    if (Mf.DataType == Tf.DataType && IsStringType(Mf.DataType) && Mf.Length != Tf.Length) {
      const bool shorter = Mf.Length < Tf.Length;
      if (Allow && !ReadOnlySystem && (Old || shorter))
        LengthBySystemTable();
      else
        AlterDomainType(mType, tType);
      return;
    }
    if (!Old || !TypeBySystemTable()) AlterDomainType(mType, tType);
  }

  // ALTER DOMAIN ... TYPE, with the character set when it is compared and
  // differs. Firebird 3 and later give a domain retyped without one the
  // database's: there it names the one the domain keeps.
  void AlterDomainType(const std::string& mType, const std::string& tType) {
    std::string type = mType;
    if (Mf.IsCharacterType()) {
      std::string cs;
      if (Charsets && (CharsetDiffers() || CollationDiffers())) {
        cs = Mf.CharacterSet;
        // A domain in the database's character set carries none of its own;
        // Firebird 3 and later must be told which one it goes back to, when
        // it is known.
        if (cs.empty() && ReadOnlySystem && CharsetDiffers()) cs = DbCharset;
      } else if (ReadOnlySystem && mType != tType) {
        cs = Charsets ? Mf.CharacterSet : Tf.CharacterSet;
      }
      if (!cs.empty()) type += " CHARACTER SET " + cs;
    }
    if (type == tType) return;
    CharsetWritten = type != mType;
    Change("ALTER DOMAIN " + QName + " TYPE " + type,
           Note(": DataType conversion " + tType + " -> " + type));
  }

  // ---- 8. Length by system table ----
  void LengthBySystemTable() {
    const int32_t bytes =
        Mf.ByteLength > 0 ? Mf.ByteLength : Mf.Length * BytesPerCharacter(Mf.GetCharacterSet());
    Change("UPDATE RDB$FIELDS SET RDB$FIELD_LENGTH=" + std::to_string(bytes) + ", " +
               "RDB$CHARACTER_LENGTH=" + std::to_string(Mf.Length) +
               "\r\n  WHERE RDB$FIELD_NAME=" + Lit,
           Note(": character length alter"));
  }

  // ---- 9. Type by system table (old servers); false when it has no statement ----
  bool TypeBySystemTable() {
    const std::string where = "\r\n  WHERE RDB$FIELD_NAME = " + Lit;
    if (Dialect == 3 && IsDateTimeType(Mf.DataType) && IsDateTimeType(Tf.DataType)) {
      const int code = Mf.DataType == dtDate ? 12 : Mf.DataType == dtTime ? 13 : 35;
      Change("UPDATE RDB$FIELDS SET RDB$FIELD_TYPE=" + std::to_string(code) + where,
             Note(": Date/Time/TimeStamp conversion"));
      return true;
    }
    if (IsExactNumeric(Mf.DataType) && IsExactNumeric(Tf.DataType)) {
      bool written = false;
      if (Mf.Scale != Tf.Scale) {
        Comment("Alter Domain: " + M.Name + " - scale conversion");
        Change("UPDATE RDB$FIELDS SET RDB$FIELD_SCALE = " + std::to_string(-Mf.Scale) + where,
               Note(": Scale conversion"));
        written = true;
      }
      if (Mf.Precision != Tf.Precision) {
        Comment("Alter Domain: " + M.Name + " - precision conversion");
        Change(
            "UPDATE RDB$FIELDS SET RDB$FIELD_PRECISION = " + std::to_string(Mf.Precision) + where,
            Note(": Precision conversion"));
        written = true;
      }
      return written;
    }
    return false;
  }

  // ---- Re-creation (Firebird 3 and later) ----
  // Changes neither ALTER DOMAIN nor the system tables make there: a
  // collation, a type change the server refuses (a shorter string, a smaller
  // precision, another scale or family of types) and any change of a blob
  // domain (sub-type, segment size, character set, collation: the server
  // retypes no blob). The columns typed by the domain leave it for a moment,
  // the domain is dropped and created as the master has it, and the columns
  // take it again; what uses them has gone first and comes back with its
  // phases. For a collation the columns take the domain's present type; for
  // a refused type change their rows go through a temporary column of the
  // new type (a value that does not fit stops the update). An array domain
  // is re-created only where a copy keeps its columns' values (same bounds,
  // an element type that holds the old one's values). A routine whose
  // header names the domain, in the master too, takes the domain's new base
  // type there for the while. Not for a collation when a routine parameter
  // is typed by the domain and the master's routine no longer names it
  // there (the domain cannot go then): the collation difference is then
  // only said.
  bool Recreate() {
    if (!ReadOnlySystem) return false;
    const bool forBlob = BlobChanges();
    const bool forArray = ArrayChanges() && ArrayCopyKeepsValues(Mf, Tf);
    const bool forType = forBlob || forArray || TypeRefused();
    if (!forType && !CollationNeedsRecreate()) return false;
    if (!forType)
      for (auto& r : T.UseInList) {
        auto* prc = r->Obj ? r->Obj->As<TPrcData>() : nullptr;
        if (prc && prc->GetExists() && HeaderUsesDomain(*prc, T.Name) &&
            !MasterHeaderUsesDomain(*prc))
          return false;
      }
    DropDependents();
    ReleaseRoutineHeaders();
    const std::vector<TFldData*> columns = ColumnsTypedBy(T);
    // A column the master moves off the domain, or lacks, stays on the base
    // type it is moved to here: the re-created domain (a NOT NULL that fills
    // its rows with the default, above all) is not its concern, and the
    // column phases change or drop it.
    std::unordered_set<const TFldData*> leaving;
    for (TFldData* col : columns)
      if (!FollowingMaster(*col)) leaving.insert(col);
    std::string present = Tf.GetTypeText();
    if (!Tf.CharacterSet.empty()) present += " CHARACTER SET " + Tf.CharacterSet;
    // Where the rows' copies can fail or lose data, the domain's own
    // statements carry that risk too: they only make sense after the copies.
    const std::string riskText =
        "it re-creates domain " + M.Name + " as " + (forBlob ? BlobText(Mf) : Mf.GetTypeText()) +
        " from " + (forBlob ? BlobText(Tf) : Tf.GetTypeText()) +
        " after converting its columns' rows, which can fail or lose data";
    std::string risk = forType && CompareTypes(Mf, Tf) < 0 ? riskText : std::string();
    auto add = [&](const std::string& sql, const std::string& name, TDbObject kind,
                   uint8_t action, const std::string& parent) {
      if (TStatement* s = Ctx.Exec.AddStatement(sql, skStatement, name, kind, action, parent))
        s->DataRisk = risk;
    };
    auto retype = [&](TFldData& col, const std::string& type) {
      add("ALTER TABLE " + col.GetAlterTableName() + " ALTER " + col.QuoteName(col.Name) +
              " TYPE " + type,
          col.Name, dboField, saAlter, col.TableName);
    };
    Comment("Alter Domain: " + M.Name + " - drop/create for " +
            (forBlob   ? "blob change " + BlobText(Tf) + " -> " + BlobText(Mf)
             : forType ? "type change " + Tf.GetTypeText() + " -> " + Mf.GetTypeText()
                       : std::string("collation change")));
    const size_t moves = Ctx.Exec.Statements.size();
    // The copies of each table's columns go together: a column at a time,
    // a table of many columns on the domain would run out of formats.
    TColumnRetypes copies(Ctx);
    for (TFldData* col : columns) {
      {
        // Also a column the master moves off the domain later releases
        // what uses it.
        TCauseScope cause(&Ctx.Exec, T);
        col->DropDependents();
      }
      if (forType)
        MoveToNewType(*col, copies);
      else
        retype(*col, present);
    }
    copies.Flush();
    if (forType)
      for (TFldData* col : columns) TakeMasterAttributes(*col);
    // A copy can be at risk where the types alone are not, for a character
    // set that lacks characters of the old one.
    for (size_t i = moves; i < Ctx.Exec.Statements.size() && risk.empty(); ++i)
      if (!Ctx.Exec.Statements[i]->DataRisk.empty()) risk = riskText;
    add("DROP DOMAIN " + QName, M.Name, dboDomain, saDrop, std::string());
    // A blob column takes the domain back as a new column, which the server
    // refuses to add NOT NULL to a table with rows: the domain gets its NOT
    // NULL once the columns hold their rows again.
    const bool notNullAfter = CopiedOntoDomain() && !Mf.Nullable && !columns.empty();
    if (notNullAfter) Mf.Nullable = true;
    const std::string create = M.GetCreateSQL();
    if (notNullAfter) Mf.Nullable = false;
    add(create, M.Name, dboDomain, saCreate, std::string());
    // The description went with the old domain.
    if (Ctx.Compares(coDescription)) {
      if (!Mf.Description.empty()) Ctx.Exec.AddDescription(&Mf);
      if (!M.Description.empty()) Ctx.Exec.AddDescription(&M);
      T.Description = M.Description;
    }
    if (Ctx.ChangeNotes)
      Ctx.ChangeNotes->push_back(Note(forBlob   ? ": re-created for blob change"
                                      : forType ? ": re-created for type change"
                                                : ": re-created for collation change") +
                                 "\r\n" + create);
    for (TFldData* col : columns)
      if (leaving.count(col)) StayOnBaseType(*col, forType ? Mf : Tf);
    if (!CopiedOntoDomain()) {
      for (TFldData* col : columns) {
        if (leaving.count(col)) continue;
        // The re-created domain may be NOT NULL where the old one was not.
        if (!Mf.Nullable && Tf.Nullable) FillNullsOf(*col);
        retype(*col, QName);
      }
      return true;
    }
    // Nor does a blob or array column take the domain by ALTER COLUMN ...
    // TYPE: its rows go through a temporary column of the domain too. Those
    // statements carry the domain's risk, so that --safe holds them back
    // with the re-creation they follow.
    const size_t back = Ctx.Exec.Statements.size();
    // The domain reads as nullable while it is so on the server: the copies
    // leave its NOT NULL to the statement below.
    if (notNullAfter) Mf.Nullable = true;
    std::vector<TKeptType> kept;
    for (TFldData* col : columns)
      if (!leaving.count(col)) kept.push_back(MoveOntoDomain(*col, *FollowingMaster(*col), copies));
    copies.Flush();
    for (TKeptType& k : kept) k.Restore();
    if (notNullAfter) Mf.Nullable = false;
    if (notNullAfter) {
      // Rows that held NULL under a nullable domain take the default first.
      if (Tf.Nullable) FillNullsOfColumns();
      add("ALTER DOMAIN " + QName + " SET NOT NULL", M.Name, dboDomain, saAlter, std::string());
    }
    for (size_t i = back; i < Ctx.Exec.Statements.size(); ++i) {
      TStatement& st = *Ctx.Exec.Statements[i];
      if (st.Kind != skComment && st.Kind != skCommit && st.DataRisk.empty()) st.DataRisk = risk;
    }
    return true;
  }

  // The master's routine paired with `prc` names the domain in its header too.
  bool MasterHeaderUsesDomain(TPrcData& prc) {
    TPrcData* master = prc.Pair ? prc.Pair->As<TPrcData>() : nullptr;
    return master && HeaderUsesDomain(*master, M.Name);
  }

  // A routine whose header names the domain, in the master too, keeps it
  // however its body is emptied, and the domain cannot go then: its header
  // takes the domain's new base type for the while, with the stub body. The
  // procedure phases write the master's routine back, domain and all.
  void ReleaseRoutineHeaders() {
    for (auto& r : T.UseInList) {
      auto* prc = r->Obj ? r->Obj->As<TPrcData>() : nullptr;
      if (!prc || !prc->GetExists() || !HeaderUsesDomain(*prc, T.Name)) continue;
      if (!MasterHeaderUsesDomain(*prc)) continue;
      TPrcData* master = prc->Pair->As<TPrcData>();
      std::vector<std::pair<TFldData*, std::unique_ptr<TFldData>>> typed;
      for (auto* list : {&master->Params, &master->Results})
        for (auto& e : *list) {
          TFldData* p = e.Obj.get();
          if (!p || p->DataType != dtDomain || p->DomainName != M.Name) continue;
          auto kept = std::make_unique<TFldData>(p->Objs, nullptr);
          kept->AssignType(*p);
          p->AssignType(Mf);
          typed.emplace_back(p, std::move(kept));
        }
      const std::string stub = master->GetStubAlterSQL();
      for (auto& [p, kept] : typed) p->AssignType(*kept);
      Ctx.Exec.AddStatement(stub, skProcedure, master->Name, dboProcedure, saEmptyBody);
      prc->EmptyBody(false);
      prc->CompareText = master->WithStubBody(&TPrcData::GetCreateSQL);
      r->Pending = false;
    }
  }

  // ALTER DOMAIN ... TYPE refuses the change of base type.
  bool TypeRefused() {
    if (!Mf.Ext().Dimensions.empty() || !Tf.Ext().Dimensions.empty()) return false;
    return Mf.GetTypeText() != Tf.GetTypeText() && !IsTypeAlterableInPlace(Mf, Tf);
  }

  // The collation the domain is to have comes only through re-creation:
  // it changes, or the type changes and ALTER DOMAIN ... TYPE would drop it.
  bool CollationNeedsRecreate() {
    const bool sameType = Mf.GetTypeText() == Tf.GetTypeText();
    const bool sameString = Mf.DataType == Tf.DataType && IsStringType(Mf.DataType);
    if (!sameType && !(sameString && Mf.Length >= Tf.Length)) return false;
    if (!CollationDiffers()) return !sameType && !Mf.Collation.empty();
    // A new character set brings its default collation along through TYPE.
    return !(CharsetDiffers() && Mf.Collation.empty());
  }

  // The master's column of `col` when it is typed by the domain there too.
  TFldData* FollowingMaster(TFldData& col) {
    TFldData* master = col.Pair ? col.Pair->As<TFldData>() : nullptr;
    return master && master->DataType == dtDomain && master->DomainName == M.Name ? master
                                                                                   : nullptr;
  }

  // A column of the domain takes the master domain's base type, with its own
  // default and nullability as the master column has them (or as it has them
  // itself when the master moves it off the domain or lacks it), and keeps
  // its rows. The column of a blob or array domain takes the domain back
  // through a second copy, which carries the description: the first goes
  // without. The copy is written by `copies`; TakeMasterAttributes follows.
  void MoveToNewType(TFldData& col, TColumnRetypes& copies) {
    TFldData* master = FollowingMaster(col);
    TFldData& moved = copies.Own(std::make_unique<TFldData>(col.Objs, col.Owner));
    moved.Assign(master ? *master : col);
    moved.AssignType(Mf);
    moved.MutExt().Dimensions = Mf.Ext().Dimensions;
    moved.TableName = col.TableName;
    moved.CheckExpression.clear();
    if (CopiedOntoDomain()) moved.SetDescription(std::string());
    copies.Add(moved, col);
  }

  // Once MoveToNewType's copy is written, the column is what the master has
  // (the copy reads the target's nullability to fill its rows holding NULL):
  // the column phases leave it.
  void TakeMasterAttributes(TFldData& col) {
    TFldData* master = FollowingMaster(col);
    if (!master) return;
    col.Nullable = master->Nullable;
    col.DefaultValue = master->DefaultValue;
    col.DefaultKeyword = master->DefaultKeyword;
    col.SetDescription(master->Description);
  }

  // The type a column reads as for the while it is copied, and puts back.
  struct TKeptType {
    TFldData* Column;
    std::unique_ptr<TFldData> Type;
    std::vector<TDimension> Dimensions;
    void Restore() {
      Column->AssignType(*Type);
      Column->MutExt().Dimensions = std::move(Dimensions);
    }
  };

  // A column MoveToNewType gave the base type of a blob or array domain, and
  // that the master keeps on the domain, goes back onto the re-created
  // domain: a temporary column of the domain takes its rows and then its
  // name, with the master column's default, nullability and description.
  // The column reads as of the base type while it is copied, as it is on
  // the server, until the returned type is restored after `copies` wrote
  // the copy.
  TKeptType MoveOntoDomain(TFldData& col, TFldData& master, TColumnRetypes& copies) {
    TKeptType kept{&col, std::make_unique<TFldData>(col.Objs, nullptr), std::move(col.Ext().Dimensions)};
    kept.Type->AssignType(col);
    col.AssignType(Mf);
    col.MutExt().Dimensions = Mf.Ext().Dimensions;
    copies.Add(master, col);
    return kept;
  }

  // ---- 3, 4. Character set and collation by system table ----
  void AlterCharsetAndCollation() {
    if (ReadOnlySystem) {
      // A new character set brings its default collation along.
      if (CollationDiffers() && !(CharsetWritten && Mf.Collation.empty()))
        Comment("Alter Domain: " + M.Name + " - collation change not supported: " +
                (Tf.Collation.empty() ? std::string("none") : Tf.Collation.str()) + " -> " +
                (Mf.Collation.empty() ? std::string("none") : Mf.Collation.str()));
      return;
    }
    if (CharsetDiffers()) {
      const std::string& cs = Mf.CharacterSet;
      std::string sql;
      if (cs.empty() || SameTextAscii(cs, "NONE")) {
        if (!SameTextAscii(Tf.CharacterSet, "NONE"))
          sql = "Update Rdb$Fields set Rdb$Character_Set_ID = NULL\r\nwhere Rdb$Field_Name=" + Lit;
      } else {
        sql =
            "Update Rdb$Fields set Rdb$Character_Set_ID =\r\n(Select C.Rdb$Character_Set_ID from "
            "Rdb$Character_Sets C\r\nwhere C.Rdb$Character_Set_Name=" +
            QuoteLiteral(cs, srvInterBase) + ")\r\nwhere Rdb$Field_Name=" + Lit;
      }
      if (!sql.empty()) Change(sql, Note(": CharSet difference"));
    }
    if (CollationDiffers()) {
      std::string sql;
      if (!Mf.Collation.empty())
        sql =
            "Update Rdb$Fields set Rdb$Collation_ID =\r\n(Select C.Rdb$Collation_ID from "
            "Rdb$Collations C\r\nwhere C.Rdb$Collation_Name=" +
            QuoteLiteral(Mf.Collation, srvInterBase) + ")\r\nwhere Rdb$Field_Name=" + Lit;
      else
        sql = "Update Rdb$Fields set Rdb$Collation_ID = NULL\r\nwhere Rdb$Field_Name = " + Lit;
      Change(sql, Note(": Collation difference"));
    }
  }

  // ---- 5. BLOB sub-type and segment size (Firebird 3 re-creates the domain) ----
  void AlterBlob() {
    if (!BothBlobs()) return;
    const bool subType = Mf.SubType != Tf.SubType;
    const bool segment = SegmentOf(Mf) != SegmentOf(Tf);
    if (!subType && !segment) return;
    DropDependents();
    const std::string where = "\r\nwhere Rdb$Field_Name=" + Lit;
    if (subType)
      Change("Update Rdb$Fields set RDB$FIELD_SUB_TYPE = " + std::to_string(Mf.SubType) + where,
             Note(": Blob SUB_TYPE difference"));
    if (segment)
      Change("Update Rdb$Fields set RDB$SEGMENT_LENGTH = " + std::to_string(SegmentOf(Mf)) + where,
             Note(": Blob SEGMENT SIZE difference"));
  }

  // The temporary-domain method of old servers: a domain "ZEL$TEMP" with
  // the master's definition lends its system-table values, then goes.
  void CopyFromTemporaryDomain(const std::string& update) {
    const std::string name = M.Name;
    M.Name = "ZEL$TEMP";
    const std::string create = M.GetCreateSQL();
    M.Name = name;
    Statement(create);
    Statement(update);
    Statement("DROP DOMAIN ZEL$TEMP");
  }

  // ---- 6. CHECK ----
  void AlterCheck() {
    if (Mf.CheckExpression == Tf.CheckExpression) return;
    Comment("Alter Domain: " + M.Name + " - Check(...)");
    const std::string note = Note(": check expression alter");
    if (Old) {
      const std::string update =
          "Update RDB$Fields set Rdb$Validation_Source =\r\n(Select Rdb$Validation_Source from "
          "Rdb$Fields where Rdb$Field_Name='ZEL$TEMP'),\r\nRdb$Validation_BLR =\r\n(Select "
          "Rdb$Validation_BLR from Rdb$Fields where Rdb$Field_Name='ZEL$TEMP')\r\nwhere "
          "RDB$FIELD_NAME=" +
          Lit;
      CopyFromTemporaryDomain(update);
      if (Ctx.ChangeNotes) Ctx.ChangeNotes->push_back(note + "\r\n" + update);
      return;
    }
    const std::string drop = "ALTER DOMAIN " + QName + " DROP CONSTRAINT";
    // The old CHECK reads no table once it is dropped; the new one needs
    // the tables it reads.
    T.ReleaseCheckUses();
    // The master's CHECK is written here: RestoreDomainChecks has nothing
    // left to put back for a CHECK an earlier phase took off.
    T.CheckReleased = false;
    if (Mf.CheckExpression.empty()) {
      Change(drop, note);
      return;
    }
    // A CHECK that reads tables or views comes back once they are done
    // (RestoreDomainChecks): a view it reads may yet be dropped for a
    // column it shows, which the server refuses while a CHECK reads it.
    if (ReadsRows(M)) {
      if (!Tf.CheckExpression.empty()) Change(drop, note);
      Tf.CheckExpression.clear();
      T.CheckReleased = true;
      return;
    }
    if (!Tf.CheckExpression.empty()) Statement(drop);
    M.CreateDependencies();
    Change("ALTER DOMAIN " + QName + " ADD CHECK " + Mf.CheckExpression, note);
  }

  // ---- 7. DEFAULT ----
  void AlterDefault() {
    const std::string def = Mf.GetDefaultText();
    if (def == Tf.GetDefaultText()) return;
    const std::string note = Note(": Default-value alter");
    if (Old) {
      const std::string update =
          "Update RDB$Fields set Rdb$Default_Source =\r\n(Select Rdb$Default_Source from "
          "Rdb$Fields where Rdb$Field_Name='ZEL$TEMP'),\r\nRdb$Default_Value =\r\n(Select "
          "Rdb$Default_Value from Rdb$Fields where Rdb$Field_Name='ZEL$TEMP')\r\nwhere "
          "RDB$FIELD_NAME=" +
          Lit;
      CopyFromTemporaryDomain(update);
      if (Ctx.ChangeNotes) Ctx.ChangeNotes->push_back(note + "\r\n" + update);
      return;
    }
    Change("ALTER DOMAIN " + QName + (def.empty() ? " DROP DEFAULT" : " SET " + Mf.GetDefaultClause()),
           note);
  }

  // The server refuses NOT NULL on the domain while a row of one of its
  // columns holds NULL: those rows take the master column's own default, or
  // the master domain's, first. A column that stays NULL-less keeps its rows.
  void FillNullsOfColumns() {
    for (TFldData* col : ColumnsTypedBy(T)) FillNullsOf(*col);
  }
  void FillNullsOf(TFldData& col) {
    if (!col.Nullable || col.IsComputed() || !col.GetOwnerTable()) return;
    const auto* master = col.Pair ? col.Pair->As<TFldData>() : nullptr;
    const std::string def =
        master && !master->DefaultValue.empty() ? master->GetDefaultText() : Mf.GetDefaultText();
    if (def.empty()) return;
    Header.Write();
    FillNullsWithDefault(Ctx.Exec, col, def);
  }

  // The target model of a column that left the domain for `base`.
  static void StayOnBaseType(TFldData& col, const TFldData& base) {
    col.AssignType(base);
    col.MutExt().Dimensions = base.Ext().Dimensions;
    col.DomainName.clear();
  }

  // A column the master moves off the domain leaves it for the domain's
  // present base type before the domain gets NOT NULL, which would fill its
  // rows holding NULL with the default; the column phases give it the
  // master's type. A blob or array column is copied (no ALTER COLUMN ...
  // TYPE takes it): `copies` writes the copy, and StayOnBaseType follows.
  void LeaveDomain(TFldData& col, TColumnRetypes& copies) {
    {
      TCauseScope cause(&Ctx.Exec, T);
      col.DropDependents();
    }
    if (Tf.DataType == dtBlob || !Tf.Ext().Dimensions.empty()) {
      TFldData& base = copies.Own(std::make_unique<TFldData>(col.Objs, col.Owner));
      base.Assign(col);
      base.AssignType(Tf);
      base.MutExt().Dimensions = Tf.Ext().Dimensions;
      base.TableName = col.TableName;
      base.CheckExpression.clear();
      copies.Add(base, col);
    } else {
      std::string type = Tf.GetTypeText();
      if (!Tf.CharacterSet.empty()) type += " CHARACTER SET " + Tf.CharacterSet;
      Ctx.Exec.AddStatement("ALTER TABLE " + col.GetAlterTableName() + " ALTER " +
                                col.QuoteName(col.Name) + " TYPE " + type,
                            skStatement, col.Name, dboField, saAlter, col.TableName);
    }
  }

  // ---- 10. Nullability ----
  void AlterNullability() {
    if (Mf.Nullable == Tf.Nullable) return;
    const std::string note = "Convert: Domain " + QName + ": Nullable difference";
    if (ReadOnlySystem) {
      if (!Mf.Nullable) {
        TColumnRetypes copies(Ctx);
        std::vector<TFldData*> leaving;
        for (TFldData* col : ColumnsTypedBy(T))
          if (!FollowsDomain(*col, T)) {
            Header.Write();
            LeaveDomain(*col, copies);
            leaving.push_back(col);
          }
        copies.Flush();
        for (TFldData* col : leaving) StayOnBaseType(*col, Tf);
        FillNullsOfColumns();
      }
      Change("ALTER DOMAIN " + QName + (Mf.Nullable ? " DROP NOT NULL" : " SET NOT NULL"), note);
    } else if (Allow) {
      Change("Update Rdb$Fields set Rdb$Null_Flag = " + std::string(Mf.Nullable ? "NULL" : "1") +
                 "\r\nwhere Rdb$Field_Name=" + Lit,
             note);
    }
  }
};

// PostgreSQL: only the CHECK of a domain is altered in place. The server
// drops a domain constraint by its name; an unnamed one is "<domain>_check".
void AlterPGDomain(TCompareContext& ctx, TPhaseHeader& header, TDmnData& m, TDmnData& t) {
  if (m.PGOptions->IsBaseType) return;
  const TFldData& mf = *m.BaseField;
  const TFldData& tf = *t.BaseField;
  if (mf.CheckExpression == tf.CheckExpression) return;
  const std::string name = m.GetQualifiedName();
  header.Write();
  std::string sql;
  if (!tf.CheckExpression.empty()) {
    sql = "ALTER DOMAIN " + name + " DROP CONSTRAINT " +
          t.QuoteName(tf.Ext().CheckName.empty() ? t.Name + "_check" : tf.Ext().CheckName.str());
    ctx.Exec.AddStatement(sql, skStatement, m.Name, dboDomain, saAlter);
  }
  if (!mf.CheckExpression.empty()) {
    sql = "ALTER DOMAIN " + name + " ADD " +
          (mf.Ext().CheckName.empty() ? std::string() : "CONSTRAINT " + m.QuoteName(mf.Ext().CheckName) + " ") +
          "CHECK" + mf.CheckExpression;
    ctx.Exec.AddStatement(sql, skStatement, m.Name, dboDomain, saAlter);
  }
  if (ctx.ChangeNotes)
    ctx.ChangeNotes->push_back("Domain " + name + ": Alter constraint\r\n" + sql);
}

const char* DomainHeader(TServerType st, const char* userTypes, const char* types,
                         const char* domains) {
  switch (st) {
    case srvMSSQL:
      return userTypes;
    case srvOracle:
      return types;
    default:
      return domains;
  }
}

template <class Fn>
void ForEachDomain(TObjs& objs, Fn fn) {
  for (int i = 0; i < objs.DmnList.Count(); ++i)
    if (auto* d = objs.DmnList.Objects(i)->As<TDmnData>()) fn(*d);
}

}  // namespace

// ---------------------------------------------------------------------------
// Phases

void CreateDomains(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec,
                      DomainHeader(ctx.Target.ServerType, "/* Create User datatypes... */",
                                   "/* Create types... */", "/* Create Domains... */"));
  ForEachDomain(ctx.Master, [&](TDmnData& m) {
    if (m.Pair || m.GetExists()) return;
    header.Write();
    m.CreateDependDef();
    if (!ctx.Compares(coDescription)) return;
    if (!m.BaseField->Description.empty()) ctx.Exec.AddDescription(m.BaseField.get());
    if (!m.Description.empty()) ctx.Exec.AddDescription(&m);
  });
  header.Close();
}

void AlterDomains(TCompareContext& ctx) {
  TPhaseHeader header(ctx.Exec, DomainHeader(ctx.Target.ServerType, "/* Alter User datatypes... */",
                                             "/* Alter types... */", "/* Alter Domains... */"));
  ForEachDomain(ctx.Master, [&](TDmnData& m) {
    auto* t = m.Pair ? m.Pair->As<TDmnData>() : nullptr;
    if (!t) return;
    switch (ctx.Target.ServerType) {
      case srvInterBase:
        TIBDomainAlter(ctx, header, m, *t).Run();
        break;
      case srvPostgreSQL:
        AlterPGDomain(ctx, header, m, *t);
        break;
      default:
        break;
    }
    if (ctx.Compares(coDescription) && m.Description != t->Description &&
        !m.GetDescriptionSQL().empty()) {
      header.Write();
      ctx.Exec.AddDescription(&m);
    }
  });
  header.Close();
}

void RestoreDomainChecks(TCompareContext& ctx) {
  if (ctx.Target.ServerType != srvInterBase) return;
  ForEachDomain(ctx.Target, [&](TDmnData& t) {
    if (!t.CheckReleased || !t.GetExists() || !t.BaseField) return;
    t.CheckReleased = false;
    auto* m = t.Pair ? t.Pair->As<TDmnData>() : nullptr;
    if (!m || !m->BaseField || m->BaseField->CheckExpression.empty()) return;
    m->CreateDependencies();  // the tables the CHECK reads
    ctx.Exec.AddStatement("ALTER DOMAIN " + t.QuoteName(t.Name) + " ADD CHECK " + m->BaseField->CheckExpression,
                          skStatement, t.Name, dboDomain, saAlter);
    t.BaseField->CheckExpression = m->BaseField->CheckExpression;
  });
}

namespace {

// Why the drop of the target domain `d` waits for a column typed by it whose
// change (or drop, or its table's) --safe may keep back: `kept` holds those
// tables and columns. Empty when there is none.
std::string KeptColumnRisk(TDmnData& d, const std::unordered_set<std::string>& kept) {
  for (TFldData* f : DomainColumns(d, NamesDomain))
    if (kept.count(f->TableName) || kept.count(f->TableName + "." + f->Name))
      return "it drops domain " + d.Name + ", which column " + f->TableName + "." + f->Name +
             " still uses while its change is kept back";
  return std::string();
}

}  // namespace

void DropDomains(TCompareContext& ctx) {
  // A view the master also has is built again once a domain it reads is gone.
  ForEachDomain(ctx.Target, [&](TDmnData& t) {
    if (t.Pair || !t.GetExists()) return;
    for (auto& r : t.UseInList) {
      auto* viw = r->Obj ? r->Obj->As<TViwData>() : nullptr;
      if (viw && ctx.Master.ViwList.Contains(viw->Name)) viw->SetNeedsRecreate(true);
    }
  });
  TPhaseHeader header(ctx.Exec, DomainHeader(ctx.Target.ServerType, "/* Drop user datatypes... */",
                                             "/* Drop types... */", "/* Drop domains... */"));
  // The tables and columns ("TABLE.COLUMN") whose statements --safe may
  // keep back: a domain such a column is typed by still holds it then, and
  // its drop is kept back too.
  std::unordered_set<std::string> kept;
  for (const auto& st : ctx.Exec.Statements)
    if (st->LosesData())
      kept.insert(st->ObjType == dboField ? st->ParentName + "." + st->ObjName : st->ObjName);
  ForEachDomain(ctx.Target, [&](TDmnData& t) {
    if (t.Pair || !t.GetExists()) return;
    header.Write();
    const std::string risk = kept.empty() ? std::string() : KeptColumnRisk(t, kept);
    const size_t first = ctx.Exec.Statements.size();
    t.DropDependDef();
    if (risk.empty()) return;
    for (size_t i = first; i < ctx.Exec.Statements.size(); ++i) {
      TStatement& st = *ctx.Exec.Statements[i];
      if (st.ObjType == dboDomain && st.Action == saDrop && st.ObjName == t.Name) st.DataRisk = risk;
    }
  });
  header.Close();
}

namespace {
constexpr TListPhase kConversions{olCnv, TCounterpart::Pair};
}  // namespace

void CreateConversions(TCompareContext& ctx) { CreateMissingObjects(ctx, kConversions); }

void AlterConversions(TCompareContext& ctx) { RecreateChangedObjects(ctx, kConversions); }

void DropConversions(TCompareContext& ctx) { DropVanishedObjects(ctx, kConversions); }
