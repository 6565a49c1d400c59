#include "core/kvtKeyIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

// Random additions and removals on few distinct keys, so that probe runs
// overlap and wrap around the table, checked against a plain map after every
// step: removal must leave every other key findable.
TEST(KeyIndex, AgreesWithAMapUnderAdditionsAndRemovals) {
  TKeyIndex<int> index;
  std::map<std::string, int> model;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "K" + std::to_string(random() % 300);
    if (random() % 3 == 0) {
      EXPECT_EQ(index.Erase(key), model.erase(key) == 1) << key;
    } else {
      const bool added = model.emplace(key, step).second;
      EXPECT_EQ(index.Emplace(key, step), added) << key;
    }
    ASSERT_EQ(index.Size(), model.size());
    if (step % 97 == 0) {
      for (int k = 0; k < 300; ++k) {
        const std::string probe = "K" + std::to_string(k);
        const int* found = index.Find(probe);
        auto it = model.find(probe);
        ASSERT_EQ(found != nullptr, it != model.end()) << probe;
        if (found) {
          EXPECT_EQ(*found, it->second) << probe;  // the first value stays
        }
      }
    }
  }
  index.Clear();
  EXPECT_EQ(index.Find("K1"), nullptr);
  EXPECT_FALSE(index.Erase("K1"));
}
