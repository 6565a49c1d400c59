// A hash index from string keys to objects: open addressing with linear
// probing over small slots (a 32-bit hash and the number of an entry), the
// entries (key and value side by side) kept apart in the order they came.
// Object lists of big schemas are searched for every name a script mentions
// and grow by every object it makes: with slots of eight bytes the probes of
// a list of tens of thousands of objects stay within the caches, where slots
// holding the keys themselves would miss on nearly every probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V>
class TKeyIndex {
 public:
  size_t Size() const { return Count; }
  bool Empty() const { return Count == 0; }

  void Clear() {
    Slots.clear();
    Entries.clear();
    FreeEntries.clear();
    Count = 0;
  }

  // Makes room for `n` keys without growing on the way.
  void Reserve(size_t n) {
    size_t capacity = 16;
    while (capacity < n * 2) capacity *= 2;
    if (capacity > Slots.size()) Rehash(capacity);
    Entries.reserve(n);
  }

  // Adds the key unless present; returns whether added (the first value of a
  // key stays).
  bool Emplace(std::string key, V value) {
    if ((Count + 1) * 2 > Slots.size()) Rehash(Slots.empty() ? 16 : Slots.size() * 2);
    const uint32_t h = HashOf(key);
    for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
      TSlot& s = Slots[i];
      if (s.Entry == 0) {
        uint32_t e;
        if (FreeEntries.empty()) {
          e = static_cast<uint32_t>(Entries.size());
          Entries.push_back(TEntry{std::move(key), std::move(value)});
        } else {
          e = FreeEntries.back();
          FreeEntries.pop_back();
          Entries[e] = TEntry{std::move(key), std::move(value)};
        }
        s.Hash = h;
        s.Entry = e + 1;
        ++Count;
        return true;
      }
      if (s.Hash == h && Entries[s.Entry - 1].Key == key) return false;
    }
  }

  // The value of the key, or null. Valid until the index next changes.
  const V* Find(std::string_view key) const {
    if (Count == 0) return nullptr;
    const uint32_t h = HashOf(key);
    for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
      const TSlot& s = Slots[i];
      if (s.Entry == 0) return nullptr;
      if (s.Hash == h && Entries[s.Entry - 1].Key == key) return &Entries[s.Entry - 1].Value;
    }
  }

  // Removes the key; returns whether it was present. The slots after it in
  // its probe run move back, so no slot is ever marked deleted; its entry is
  // reused by a later addition.
  bool Erase(std::string_view key) {
    if (Count == 0) return false;
    const uint32_t h = HashOf(key);
    size_t i = h & Mask();
    for (;; i = (i + 1) & Mask()) {
      const TSlot& s = Slots[i];
      if (s.Entry == 0) return false;
      if (s.Hash == h && Entries[s.Entry - 1].Key == key) break;
    }
    const uint32_t e = Slots[i].Entry - 1;
    Entries[e] = TEntry();
    FreeEntries.push_back(e);
    for (size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
      TSlot& next = Slots[j];
      if (next.Entry == 0) break;
      // `next` may fill the hole at i unless its home slot lies cyclically
      // in (i, j]: then it would end up before its home.
      const size_t home = next.Hash & Mask();
      const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (homeBetween) continue;
      Slots[i] = next;
      next = TSlot();
      i = j;
    }
    Slots[i] = TSlot();
    --Count;
    return true;
  }

 private:
  struct TSlot {
    uint32_t Hash = 0;   // low bits of the key's hash; they pick the home slot
    uint32_t Entry = 0;  // 1 + index into Entries; 0 = empty
  };
  static_assert(sizeof(TSlot) == 8);
  struct TEntry {
    std::string Key;
    V Value{};
  };

  // Names are short: eight bytes at a time, then a final mix so that the
  // low bits, which pick the slot, depend on every byte.
  static uint32_t HashOf(std::string_view key) {
    constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    const char* p = key.data();
    size_t n = key.size();
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 32;
    }
    if (n > 0) {
      uint64_t w = 0;
      for (size_t k = 0; k < n; ++k) w |= static_cast<uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
      h = (h ^ w) * kMul;
      h ^= h >> 32;
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
  }
  size_t Mask() const { return Slots.size() - 1; }

  // Only the slots move: each keeps its hash, so no key is read.
  void Rehash(size_t capacity) {
    std::vector<TSlot> old = std::move(Slots);
    Slots.assign(capacity, TSlot());
    for (const TSlot& s : old) {
      if (s.Entry == 0) continue;
      for (size_t i = s.Hash & Mask();; i = (i + 1) & Mask()) {
        if (Slots[i].Entry == 0) {
          Slots[i] = s;
          break;
        }
      }
    }
  }

  std::vector<TSlot> Slots;  // a power of two in size, at most half full
  std::vector<TEntry> Entries;
  std::vector<uint32_t> FreeEntries;  // entries of erased keys, to be reused
  size_t Count = 0;
};
