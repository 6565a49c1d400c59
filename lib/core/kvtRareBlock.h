// TRareBlock<T>: a group of attributes that most objects leave at their
// defaults (one dialect's options, say). It takes one pointer in the object
// and is made on the first write; until then reading it gives T's defaults.
// Objects a big schema holds by the ten thousand (tables, keys, indexes)
// would otherwise each carry every dialect's options.
#pragma once

#include <memory>

template <class T>
class TRareBlock {
 public:
  TRareBlock() = default;
  TRareBlock(TRareBlock&&) noexcept = default;
  TRareBlock& operator=(TRareBlock&&) noexcept = default;

  // Reading: the block, or T's defaults while none was made.
  const T* get() const { return Block ? Block.get() : &Defaults(); }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
  // Writing: the block, made on first use.
  T& Mut() {
    if (!Block) Block = std::make_unique<T>();
    return *Block;
  }
  bool Made() const { return Block != nullptr; }

 private:
  static const T& Defaults() {
    static const T defaults;
    return defaults;
  }
  std::unique_ptr<T> Block;
};
