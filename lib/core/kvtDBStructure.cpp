/*
 * Implements the per-kind object lists of a database container and the container operations built
 * on them. TObjList keeps entries in a vector ordered by CompareListKeys, a hashed index from the
 * case-folded key to the object, and the objects' order of addition. Additions append and only
 * mark the tail unsorted; any read by position sorts that tail and merges it in. TCustomObjs
 * routes each parsed object through acceptance checks into the list that ListDescriptors names for
 * it, and groups list objects by parent incrementally until the list's RemovalVersion changes.
 * TDBStructure owns one TObjs, points Objs at it, forwards option access to it and tells its
 * extractor before the container goes.
 */
#include "core/kvtDBStructure.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <unordered_set>

#include "core/kvtDBOptions.h"

// ---------------------------------------------------------------------------
// TObjList

namespace {
// Sort weight of each byte: blanks, controls and punctuation first, then
// digits, then letters (either case), then bytes above 127.
struct TKeyWeights {
  // One weight per byte value, indexed by the byte read as unsigned char.
  uint16_t Of[256];
  constexpr TKeyWeights() : Of() {
    for (int c = 0; c < 256; ++c) {
      // Example: 'b' (0x62) gets 0x200 + 'B', the same weight as 'B', so case never decides at
      // this stage; '5' gets 0x135, above '_' (0x5F) and below every letter.
      if (c >= '0' && c <= '9')
        Of[c] = static_cast<uint16_t>(0x100 + c);
      else if (c >= 'a' && c <= 'z')
        Of[c] = static_cast<uint16_t>(0x200 + c - 'a' + 'A');
      else if (c >= 'A' && c <= 'Z')
        Of[c] = static_cast<uint16_t>(0x200 + c);
      else if (c >= 0x80)
        Of[c] = static_cast<uint16_t>(0x300 + c);
      else
        Of[c] = static_cast<uint16_t>(c);
    }
  }
};
// Filled at compile time by the constexpr constructor, so no run-time setup is needed.
constexpr TKeyWeights kKeyWeights;
}  // namespace

int CompareListKeys(std::string_view a, std::string_view b, bool caseSensitive) {
  const size_t n = std::min(a.size(), b.size());
  // caseDiff equal to n means no case-only difference has been seen yet.
  size_t caseDiff = n;  // first position where the keys differ only in case
  // Keys of one list share long prefixes (ORDERS_00017, ORDERS_00018): the
  // equal bytes are passed over eight at a time.
  size_t i = 0;
  // The blocks are read with memcpy, so any alignment works. On a mismatch `i` stays at the start
  // of that block, and the byte loop below finds the exact byte.
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  for (; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal bytes weigh the same
    const uint16_t x = kKeyWeights.Of[static_cast<unsigned char>(a[i])];
    const uint16_t y = kKeyWeights.Of[static_cast<unsigned char>(b[i])];
    // The first byte whose weights differ decides, whatever the lengths. Example: "ab" vs "B"
    // gives 'a' 0x241 < 'B' 0x242, so -1, although 'a' is above 'B' as a byte.
    if (x != y) return x < y ? -1 : 1;
    if (caseDiff == n) caseDiff = i;
  }
  // Reached only when every common position weighs the same: the shorter key goes first, so
  // "ORDER" sorts before "ORDERS".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (!caseSensitive || caseDiff == n) return 0;
  // Equal but for case: at the first difference, lower case first.
  return a[caseDiff] >= 'a' && a[caseDiff] <= 'z' ? -1 : 1;
}

// Upper-cased when the list ignores case, so "orders" and "ORDERS" land in one index slot.
std::string TObjList::IndexKey(const std::string& key) const {
  return IsCaseSensitive ? key : UpperAscii(key);
}

// The case-sensitive tie-break gives two keys that are equal under the list's rule a definite
// order, so sorting and merging stay deterministic.
bool TObjList::KeyLess(const std::string& a, const std::string& b) const {
  const int c = CompareListKeys(a, b, IsCaseSensitive);
  // Keys equal under a case-insensitive rule (possible after a re-key) keep
  // a fixed order.
  return c != 0 ? c < 0 : CompareListKeys(a, b, true) < 0;
}

// Const readers call this: Items is mutable. Invariant: the first SortedCount entries are in
// KeyLess order.
void TObjList::EnsureSorted() const {
  if (!Unsorted) return;
  // Only the entries added since the last sort are out of place: sort them
  // and merge them in, so interleaved additions and walks stay linear.
  auto less = [this](const Entry& a, const Entry& b) { return KeyLess(a.Key, b.Key); };
  // min keeps `mid` within the vector even if SortedCount were past the end.
  auto mid = Items.begin() + static_cast<std::ptrdiff_t>(std::min(SortedCount, Items.size()));
  std::stable_sort(mid, Items.end(), less);
  std::inplace_merge(Items.begin(), mid, Items.end(), less);
  SortedCount = Items.size();
  Unsorted = false;
}

// The items are sorted first, so when several keys fold to one index key, the entry kept is the
// first in key order.
void TObjList::RebuildIndex() {
  EnsureSorted();
  Index.Clear();
  Index.Reserve(Items.size());
  for (const Entry& e : Items) Index.Emplace(IndexKey(e.Key), e.Obj.get());  // first one wins
}

const std::vector<TObjList::Entry>& TObjList::Entries() const {
  EnsureSorted();
  return Items;
}

// No bounds check: `i` must lie in [0, Count()).
TDbObj* TObjList::Objects(int i) const {
  EnsureSorted();
  return Items[static_cast<size_t>(i)].Obj.get();
}

const std::string& TObjList::Keys(int i) const {
  EnsureSorted();
  return Items[static_cast<size_t>(i)].Key;
}

// A null object, or a key already present under the case rule, returns false and leaves `obj`
// untouched. The index is tried first, so a duplicate never reaches Items.
bool TObjList::Add(const std::string& key, std::unique_ptr<TDbObj>& obj) {
  if (!obj) return false;
  if (!Index.Emplace(IndexKey(key), obj.get())) return false;
  // Scripts usually list objects in key order; appending keeps the list sorted
  // then, and anything else is sorted once when the order is next needed.
  if (!Unsorted && !Items.empty() && !KeyLess(Items.back().Key, key)) Unsorted = true;
  // Example: adding "A", "C", then "B" marks the list unsorted with SortedCount 2; the next
  // EnsureSorted sorts the tail [B] and merges it in.
  Items.push_back(Entry{key, std::move(obj)});
  // SortedCount advances only while appends keep the order.
  if (!Unsorted) SortedCount = Items.size();
  // AddOrder holds raw pointers; Items owns the objects.
  AddOrder.push_back(Items.back().Obj.get());
  ++ChangeCount;
  return true;
}

// Hashed lookup; the sorted order is not needed here.
TDbObj* TObjList::Find(const std::string& key) const {
  TDbObj* const* found = IsCaseSensitive ? Index.Find(key) : Index.Find(UpperAscii(key));
  return found ? *found : nullptr;
}

int TObjList::IndexOf(const std::string& key) const {
  TDbObj* obj = Find(key);
  if (!obj) return -1;
  EnsureSorted();
  // The entry of `obj` sorts with its own key, which equals `key` under the
  // list's case rule; search the run of such keys.
  auto it = std::lower_bound(Items.begin(), Items.end(), key, [this](const Entry& e, const std::string& k) {
    return CompareListKeys(e.Key, k, IsCaseSensitive) < 0;
  });
  for (; it != Items.end() && IndexKey(it->Key) == IndexKey(key); ++it)
    if (it->Obj.get() == obj) return static_cast<int>(it - Items.begin());
  // Linear fallback when the object is not in the run found above.
  return IndexOfObject(obj);
}

int TObjList::IndexOfObject(const TDbObj* obj) const {
  EnsureSorted();
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Obj.get() == obj) return static_cast<int>(i);
  return -1;
}

void TObjList::Delete(int i) { Extract(i); }

// An out-of-range position returns null and changes nothing. Positions refer to the sorted order,
// hence EnsureSorted before erasing.
std::unique_ptr<TDbObj> TObjList::Extract(int i) {
  if (i < 0 || i >= Count()) return nullptr;
  EnsureSorted();
  auto pos = Items.begin() + i;
  std::unique_ptr<TDbObj> obj = std::move(pos->Obj);
  const std::string key = pos->Key;
  Items.erase(pos);
  // Erasing keeps the rest in order, so every remaining entry counts as sorted.
  SortedCount = Items.size();
  TDbObj* const* found = Index.Find(IndexKey(key));
  // The index entry is dropped only if it pointed at this object; another object stored under the
  // same index key keeps it.
  if (found && *found == obj.get()) {
    Index.Erase(IndexKey(key));
    // Another entry may share the key under the case rule (after a re-key).
    for (const Entry& e : Items)
      if (IndexKey(e.Key) == IndexKey(key)) {
        Index.Emplace(IndexKey(key), e.Obj.get());
        break;
      }
  }
  NoteRemoval();
  return obj;
}

void TObjList::Clear() {
  Items.clear();
  Index.Clear();
  Unsorted = false;
  SortedCount = 0;
  NoteRemoval();
}

// Drops freed objects from AddOrder and appends, in sorted order, any listed object it lacks. It
// also bumps RemovalCount, so indexes derived from AddedObjects start over.
void TObjList::NoteRemoval() {
  // The objects that stay keep their order of addition (a script's order).
  std::unordered_set<const TDbObj*> present;
  present.reserve(Items.size());
  for (const Entry& e : Items) present.insert(e.Obj.get());
  std::vector<TDbObj*> order;
  order.reserve(Items.size());
  for (TDbObj* o : AddOrder)
    if (present.erase(o)) order.push_back(o);
  for (const Entry& e : Items)
    if (present.erase(e.Obj.get())) order.push_back(e.Obj.get());
  AddOrder = std::move(order);
  ++RemovalCount;
  ++ChangeCount;
}

// The key order and index keys depend on the case rule, so the whole list is re-sorted
// (SortedCount 0) and re-indexed. NoteRemoval bumps RemovalVersion although nothing was removed,
// so groupings made under the old rule are rebuilt.
void TObjList::SetCaseSensitive(bool value) {
  if (value == IsCaseSensitive) return;
  IsCaseSensitive = value;
  Unsorted = true;
  SortedCount = 0;
  RebuildIndex();
  NoteRemoval();
}

// New keys may collide under the case rule; the index then keeps the first in sorted order, and
// Items keeps both entries.
void TObjList::ReKey() {
  for (Entry& e : Items) e.Key = e.Obj->GetListKey();
  Unsorted = true;
  SortedCount = 0;
  RebuildIndex();
  NoteRemoval();
}

// ---------------------------------------------------------------------------
// TCustomObjs

const TListDescriptor ListDescriptors[olCount] = {
    {olFnc, "FncList", &TCustomObjs::FncList, true, false},
    {olDmn, "DmnList", &TCustomObjs::DmnList, true, false},
    {olTbl, "TblList", &TCustomObjs::TblList, true, false},
    {olViw, "ViwList", &TCustomObjs::ViwList, true, true},
    {olPrc, "PrcList", &TCustomObjs::PrcList, true, true},
    {olTrg, "TrgList", &TCustomObjs::TrgList, true, true},
    {olIdx, "IdxList", &TCustomObjs::IdxList, true, false},
    {olGnr, "GnrList", &TCustomObjs::GnrList, true, false},
    {olCtr, "CtrList", &TCustomObjs::CtrList, true, false},
    {olExc, "ExcList", &TCustomObjs::ExcList, true, false},
    {olGnt, "GntList", &TCustomObjs::GntList, true, false},
    {olDef, "DefList", &TCustomObjs::DefList, true, false},
    {olRul, "RulList", &TCustomObjs::RulList, true, false},
    {olPkg, "PkgList", &TCustomObjs::PkgList, true, false},
    {olRol, "RolList", &TCustomObjs::RolList, true, false},
    {olPbl, "PblList", &TCustomObjs::PblList, true, false},
    {olSch, "SchList", &TCustomObjs::SchList, false, false},
    {olOpr, "OprList", &TCustomObjs::OprList, false, false},
    {olOpc, "OpcList", &TCustomObjs::OpcList, false, false},
    {olCnv, "CnvList", &TCustomObjs::CnvList, false, false},
    {olEvt, "EvtList", &TCustomObjs::EvtList, false, false},
    {olClt, "CltList", &TCustomObjs::CltList, true, false},
};

// Objects of one list grouped by parent name, for ObjectsOnTable. It takes
// in additions as they come (a parser asks between additions, so rebuilding
// on every change would be quadratic) and is rebuilt after a removal. Each
// group is kept in the list's key order, sorted again when it has grown.
struct TCustomObjs::TTableIndex {
  // Objects of one parent; Unsorted is set once an addition arrived out of key order.
  struct TGroup {
    std::vector<TDbObj*> Objs;
    bool Unsorted = false;
  };
  // All ones never equals the list's starting count of 0, so the first ObjectsOnTable call records
  // the list's version.
  uint64_t RemovalVersion = ~uint64_t{0};
  size_t Seen = 0;  // leading objects of the list's AddedObjects grouped
  std::unordered_map<std::string, TGroup> ByTable;
};

// Every option object is created here, and code in this file dereferences them without null
// checks.
TCustomObjs::TCustomObjs()
    : ConnectionOptions(std::make_unique<TConnectionOptions>()),
      IBServerOptions(std::make_unique<TIBServerOptions>()),
      MSSQLServerOptions(std::make_unique<TMSSQLServerOptions>()),
      MySQLServerOptions(std::make_unique<TMySQLServerOptions>()),
      ASAServerOptions(std::make_unique<TASAServerOptions>()),
      ASEServerOptions(std::make_unique<TASEServerOptions>()),
      OracleServerOptions(std::make_unique<TOracleServerOptions>()),
      PGSQLServerOptions(std::make_unique<TPGSQLServerOptions>()),
      DB2ServerOptions(std::make_unique<TDB2ServerOptions>()) {}

// Frees the objects (clearing the partner's Pair pointers into them), then clears the partner's
// back pointer only if it points here.
TCustomObjs::~TCustomObjs() {
  FreeObjects();
  if (Partner && Partner->Partner == this) Partner->Partner = nullptr;
}

std::vector<TObjList*> TCustomObjs::AllLists() {
  std::vector<TObjList*> lists;
  lists.reserve(olCount);
  for (const TListDescriptor& d : ListDescriptors) lists.push_back(&(this->*d.List));
  return lists;
}

// The owning structure's extractor takes precedence over the container's own.
TObjAcceptor* TCustomObjs::GetExtractor() const {
  if (Owner && Owner->Extractor) return Owner->Extractor;
  return Extractor;
}

void TCustomObjs::ReportError(const std::string& text) {
  if (TObjAcceptor* ex = GetExtractor()) ex->ReportObjError(text);
}

// Ids at or past olCount give null, which AddObj reports as an unknown object.
TObjList* TCustomObjs::ListFor(TDbObj* obj) {
  const TObjListId id = obj->GetListId();
  return id < olCount ? &List(id) : nullptr;
}

// The checks run in order: extractor acceptance, then OnAcceptObject, which may change the
// verdict, then the InterBase IBE$ filter. An exception from any step is reported and the call
// returns false.
bool TCustomObjs::AddObj(std::unique_ptr<TDbObj>& obj, bool freeIfRejected) {
  if (!obj) return false;
  try {
    bool accept = true;
    if (TObjAcceptor* ex = GetExtractor()) accept = ex->IsObjectAccepted(obj->Name, obj->ObjType);
    if (OnAcceptObject) OnAcceptObject(this, obj.get(), accept);
    // rfind from position 0 matches only the prefix. This test runs after OnAcceptObject, so the
    // event cannot re-admit these objects.
    if (accept && ServerType == srvInterBase &&
        IBServerOptions->IBCompareOptions->IgnoreIBEObjects && obj->Name.rfind("IBE$", 0) == 0)
      accept = false;
    if (!accept) {
      if (freeIfRejected) obj.reset();
      return false;
    }
    TObjList* list = ListFor(obj.get());
    if (!list) {
      ReportError(std::string("Unknown DbObject to add (") + obj->ClassName() + ")");
      if (freeIfRejected) obj.reset();
      return false;
    }
    // The key and raw pointer are taken first because Add moves `obj`; AddedToList is then called
    // through the raw pointer.
    const std::string key = obj->GetListKey();
    TDbObj* raw = obj.get();
    // A duplicate key returns false with `obj` still held by the caller, even when freeIfRejected
    // is set.
    if (!list->Add(key, obj)) return false;
    raw->AddedToList(key);
    return true;
  } catch (const std::exception& e) {
    ReportError(std::string("Object not added: ") + e.what());
    return false;
  } catch (...) {
    ReportError("Object not added.");
    return false;
  }
}

const std::vector<TDbObj*>& TCustomObjs::ObjectsOnTable(TObjListId id,
                                                        const std::string& table) const {
  // A static empty vector, so the returned reference stays valid for unknown ids and tables.
  static const std::vector<TDbObj*> kNone;
  if (id >= olCount) return kNone;
  const TObjList& list = List(id);
  // TableIndexes is mutable, so this const method can build and keep the index.
  std::unique_ptr<TTableIndex>& index = TableIndexes[id];
  if (!index) index = std::make_unique<TTableIndex>();
  auto keyOf = [&list](const std::string& name) {
    return list.CaseSensitive() ? name : UpperAscii(name);
  };
  // Any removal, re-key or case change since the last call discards every group and regroups from
  // the start of AddedObjects.
  if (index->RemovalVersion != list.RemovalVersion()) {
    index->ByTable.clear();
    index->Seen = 0;
    index->RemovalVersion = list.RemovalVersion();
  }
  const std::vector<TDbObj*>& added = list.AddedObjects();
  // Only objects added since the last call are grouped. Example: with Seen 10 and 13 objects
  // added, indexes 10 to 12 are processed.
  for (; index->Seen < added.size(); ++index->Seen) {
    TDbObj* obj = added[index->Seen];
    TTableIndex::TGroup& group = index->ByTable[keyOf(obj->GetParentName())];
    if (!group.Objs.empty() && !group.Unsorted &&
        !list.KeyLess(group.Objs.back()->GetListKey(), obj->GetListKey()))
      group.Unsorted = true;
    group.Objs.push_back(obj);
  }
  auto it = index->ByTable.find(keyOf(table));
  if (it == index->ByTable.end()) return kNone;
  TTableIndex::TGroup& group = it->second;
  // Sorting waits until a group is asked for, so additions between queries cost only a push.
  if (group.Unsorted) {
    std::stable_sort(group.Objs.begin(), group.Objs.end(), [&list](TDbObj* a, TDbObj* b) {
      return list.KeyLess(a->GetListKey(), b->GetListKey());
    });
    group.Unsorted = false;
  }
  return group.Objs;
}


namespace {
// Erase-remove of every record whose Obj is `column`.
void RemoveRecordsTo(TDependList& list, const TDbObj* column) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [column](const std::unique_ptr<TDependObj>& r) { return r->Obj == column; }),
             list.end());
}
}  // namespace

// Each linked object's twin record is removed from its opposite list: its UseOfList for a use-in
// record, and its UseInList for a use-of record. Null and self links are skipped.
void TCustomObjs::RemoveFieldDependencies(TDbObj* column) {
  if (!column) return;
  for (const auto& r : column->UseInList)
    if (r->Obj && r->Obj != column) RemoveRecordsTo(r->Obj->UseOfList, column);
  for (const auto& r : column->UseOfList)
    if (r->Obj && r->Obj != column) RemoveRecordsTo(r->Obj->UseInList, column);
  // The column's own records go last, since the loops above iterate over these very lists.
  RemoveRecordsTo(column->UseOfList, column);
  RemoveRecordsTo(column->UseInList, column);
}

// Returns this container when its role matches, otherwise the partner when its role matches,
// otherwise null.
TObjs* TCustomObjs::SideWithRole(uint8_t role) {
  if (Role == role) return static_cast<TObjs*>(this);
  if (Partner && Partner->Role == role) return Partner;
  return nullptr;
}

TObjs* TCustomObjs::MasterOrSelf() {
  TObjs* m = MasterSide();
  return m ? m : static_cast<TObjs*>(this);
}

TObjs* TCustomObjs::TargetOrSelf() {
  TObjs* t = TargetSide();
  return t ? t : static_cast<TObjs*>(this);
}

void TCustomObjs::SetServerType(TServerType type) {
  ServerType = type;
  // Only SQL Anywhere, MS SQL and ASE give case-insensitive lists; every other server type is
  // case-sensitive.
  const bool caseSensitive = !(type == srvASA || type == srvMSSQL || type == srvASE);
  for (const TListDescriptor& d : ListDescriptors)
    if (d.FollowsServerCase) (this->*d.List).SetCaseSensitive(caseSensitive);
}

// Empty for server types not listed and when no version name is found.
std::string TCustomObjs::GetServerVersionText() const {
  int version = -1;
  switch (ServerType) {
    case srvInterBase: version = IBServerOptions->SQLServerVersion; break;
    case srvASA: version = ASAServerOptions->SQLServerVersion; break;
    case srvMySQL: version = MySQLServerOptions->SQLServerVersion; break;
    case srvOracle: version = OracleServerOptions->SQLServerVersion; break;
    case srvMSSQL: version = MSSQLServerOptions->SQLServerVersion; break;
    case srvPostgreSQL: version = PGSQLServerOptions->SQLServerVersion; break;
    case srvDB2: version = DB2ServerOptions->SQLServerVersion; break;
    case srvASE: version = ASEServerOptions->SQLServerVersion; break;
    default: return std::string();
  }
  const char* name = GetServerVersionName(ServerType, version);
  if (!name || !*name) return std::string();
  return std::string("Server Version (user defined): ") + name;
}

// The ODS major comes from whichever side has role 2; outside a comparison it is 0.
int TCustomObjs::GetTargetODSMajor() const {
  const TCustomObjs* target = nullptr;
  if (Role == 2)
    target = this;
  else if (Partner && Partner->Role == 2)
    target = Partner;
  return target ? target->IBServerOptions->IBDatabaseOptions->ODSMajor : 0;
}

void TCustomObjs::CacheTexts() {
  // The master's texts are compared with the target's, so they are rendered
  // in the target's dialect, as the master renders during the comparison.
  struct TBorrow {
    bool& Flag;
    const bool Saved;
    ~TBorrow() { Flag = Saved; }
  } borrow{UsePartnerServer, UsePartnerServer};
  // Only a master with a partner renders in the partner's dialect; a target renders in its own.
  if (Role == 1 && Partner) UsePartnerServer = true;
  for (const TListDescriptor& d : ListDescriptors) {
    if (!d.CachesTexts) continue;
    for (const auto& e : this->*d.List) {
      // One rendering for both: no kind renders differently once SQLText is set.
      e.Obj->SQLText = e.Obj->GetCreateSQL();
      e.Obj->CompareText = e.Obj->SQLText;
    }
  }
}

void TCustomObjs::FreeObjects() {
  // Objects of the other database must not keep pointing at objects freed
  // here. An empty container has nothing they could point at, and leaves the
  // other one alone (it may be filling on another thread).
  bool empty = true;
  // True only when every list is empty.
  for (TObjList* list : AllLists()) empty = empty && list->Empty();
  if (Partner && !empty)
    for (TObjList* list : Partner->AllLists())
      for (const auto& e : *list)
        if (e.Obj->Pair && e.Obj->Pair->Objs == this) e.Obj->Pair = nullptr;
  // Clearing each list bumps its RemovalVersion; the caches and table indexes are then dropped
  // with the objects they pointed at.
  for (TObjList* list : AllLists()) list->Clear();
  for (auto& cache : ListCaches) cache.reset();
  for (auto& index : TableIndexes) index.reset();
}

void TCustomObjs::Clear() {
  FreeObjects();
  IBServerOptions->IBDatabaseOptions->Clear();
  MSSQLServerOptions->MSSQLDatabaseOptions->Clear();
  ASAServerOptions->ASADatabaseOptions->Clear();
  DatabaseDescription.clear();
  CurrentSchema.clear();
  WorkText1.clear();
  WorkText2.clear();
}

// ---------------------------------------------------------------------------
// Structures

void TCustomDBStructure::Clear() {
  // Without a container there is nothing to clear.
  if (Objs) Objs->Clear();
}

// Setting Owner lets GetExtractor find this structure's extractor.
TDBStructure::TDBStructure() : OwnedObjs(std::make_unique<TObjs>()) {
  Objs = OwnedObjs.get();
  Objs->Owner = this;
}

TCustomDBStructure::~TCustomDBStructure() { NotifyExtractorDetached(); }

void TCustomDBStructure::NotifyExtractorDetached() {
  TObjAcceptor* extractor = Extractor;
  // Cleared before the call, so a second call, such as the base destructor after the derived one,
  // finds nothing to notify.
  Extractor = nullptr;
  if (extractor) extractor->StructureDetached(this);
}

// The extractor is told before the container goes, while its parser may
// still refer to it.
TDBStructure::~TDBStructure() {
  // The container is still alive here, since OwnedObjs is destroyed only after this body. The base
  // destructor's later notification then finds Extractor null.
  NotifyExtractorDetached();
  Objs = nullptr;
}

// The getters return null when there is no container; the setters copy through Assign into the
// container's existing object.
TIBServerOptions* TDBStructure::GetIBServerOptions() const {
  return Objs ? Objs->IBServerOptions.get() : nullptr;
}
void TDBStructure::SetIBServerOptions(const TIBServerOptions& value) {
  if (Objs) Objs->IBServerOptions->Assign(value);
}
TASAServerOptions* TDBStructure::GetASAServerOptions() const {
  return Objs ? Objs->ASAServerOptions.get() : nullptr;
}
void TDBStructure::SetASAServerOptions(const TASAServerOptions& value) {
  if (Objs) Objs->ASAServerOptions->Assign(value);
}
TASEServerOptions* TDBStructure::GetASEServerOptions() const {
  return Objs ? Objs->ASEServerOptions.get() : nullptr;
}
void TDBStructure::SetASEServerOptions(const TASEServerOptions& value) {
  if (Objs) Objs->ASEServerOptions->Assign(value);
}
TMySQLServerOptions* TDBStructure::GetMySQLServerOptions() const {
  return Objs ? Objs->MySQLServerOptions.get() : nullptr;
}
void TDBStructure::SetMySQLServerOptions(const TMySQLServerOptions& value) {
  if (Objs) Objs->MySQLServerOptions->Assign(value);
}
TMSSQLServerOptions* TDBStructure::GetMSSQLServerOptions() const {
  return Objs ? Objs->MSSQLServerOptions.get() : nullptr;
}
void TDBStructure::SetMSSQLServerOptions(const TMSSQLServerOptions& value) {
  if (Objs) Objs->MSSQLServerOptions->Assign(value);
}
TOracleServerOptions* TDBStructure::GetOracleServerOptions() const {
  return Objs ? Objs->OracleServerOptions.get() : nullptr;
}
void TDBStructure::SetOracleServerOptions(const TOracleServerOptions& value) {
  if (Objs) Objs->OracleServerOptions->Assign(value);
}
TPGSQLServerOptions* TDBStructure::GetPGSQLServerOptions() const {
  return Objs ? Objs->PGSQLServerOptions.get() : nullptr;
}
void TDBStructure::SetPGSQLServerOptions(const TPGSQLServerOptions& value) {
  if (Objs) Objs->PGSQLServerOptions->Assign(value);
}
TDB2ServerOptions* TDBStructure::GetDB2ServerOptions() const {
  return Objs ? Objs->DB2ServerOptions.get() : nullptr;
}
void TDBStructure::SetDB2ServerOptions(const TDB2ServerOptions& value) {
  if (Objs) Objs->DB2ServerOptions->Assign(value);
}
