// A hash index from string keys to objects: open addressing with linear
// probing, each slot holding the key's hash, the key and the value side by
// side. A lookup touches one slot in the common case, where a node-based map
// walks a bucket, the node before and the node itself; object lists of big
// schemas are searched for every name a script mentions, so this is where the
// time of those lookups goes.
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
    Count = 0;
  }

  // Makes room for `n` keys without growing on the way.
  void Reserve(size_t n) {
    size_t capacity = 16;
    while (capacity < n * 2) capacity *= 2;
    if (capacity > Slots.size()) Rehash(capacity);
  }

  // Adds the key unless present; returns whether added (the first value of a
  // key stays).
  bool Emplace(std::string key, V value) {
    if ((Count + 1) * 2 > Slots.size()) Rehash(Slots.empty() ? 16 : Slots.size() * 2);
    const uint64_t h = HashOf(key);
    for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
      TSlot& s = Slots[i];
      if (!s.Used) {
        s.Used = true;
        s.Hash = h;
        s.Key = std::move(key);
        s.Value = std::move(value);
        ++Count;
        return true;
      }
      if (s.Hash == h && s.Key == key) return false;
    }
  }

  // The value of the key, or null.
  const V* Find(std::string_view key) const {
    if (Count == 0) return nullptr;
    const uint64_t h = HashOf(key);
    for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
      const TSlot& s = Slots[i];
      if (!s.Used) return nullptr;
      if (s.Hash == h && s.Key == key) return &s.Value;
    }
  }

  // Removes the key; returns whether it was present. The entries after it in
  // its probe run move back, so no slot is ever marked deleted.
  bool Erase(std::string_view key) {
    if (Count == 0) return false;
    const uint64_t h = HashOf(key);
    size_t i = h & Mask();
    for (;; i = (i + 1) & Mask()) {
      const TSlot& s = Slots[i];
      if (!s.Used) return false;
      if (s.Hash == h && s.Key == key) break;
    }
    for (size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
      TSlot& next = Slots[j];
      if (!next.Used) break;
      // `next` may fill the hole at i unless its home slot lies cyclically
      // in (i, j]: then it would end up before its home.
      const size_t home = next.Hash & Mask();
      const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (homeBetween) continue;
      Slots[i] = std::move(next);
      next = TSlot();
      i = j;
    }
    Slots[i] = TSlot();
    --Count;
    return true;
  }

 private:
  struct TSlot {
    uint64_t Hash = 0;
    std::string Key;
    V Value{};
    bool Used = false;
  };

  // Names are short: eight bytes at a time, then a final mix so that the
  // low bits, which pick the slot, depend on every byte.
  static uint64_t HashOf(std::string_view key) {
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
    return h;
  }
  size_t Mask() const { return Slots.size() - 1; }

  void Rehash(size_t capacity) {
    std::vector<TSlot> old = std::move(Slots);
    Slots.clear();
    Slots.resize(capacity);
    for (TSlot& s : old) {
      if (!s.Used) continue;
      for (size_t i = s.Hash & Mask();; i = (i + 1) & Mask()) {
        if (!Slots[i].Used) {
          Slots[i] = std::move(s);
          break;
        }
      }
    }
  }

  std::vector<TSlot> Slots;  // a power of two in size, at most half full
  size_t Count = 0;
};
