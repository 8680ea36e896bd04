/*
 * Checks a hash map that enumerates by slot: new keys go to the most recently freed slot, or to
 * the end when none is free. Code that relies on insertion order therefore holds only until
 * something is removed.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "utils/OrderedMap.h"

namespace Utils {
namespace {

std::vector<int> Keys(const OrderedMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.Key);
    }
    return keys;
}

TEST(OrderedMapOrder, EnumeratesInInsertionOrderAndReusesTheLastFreedSlot) {
    OrderedMap<int, std::string> map;
    for (int key : {5, 1, 9, 3}) {
        map.Set(key, std::to_string(key));
    }
    EXPECT_EQ(Keys(map), (std::vector<int>{5, 1, 9, 3}));

    // The removals leave 5, _, _, 3. Then 7 fills the third slot, 8 the second, and 2 is appended,
    // giving 5, 8, 7, 3, 2.
    map.Remove(1);
    map.Remove(9);
    map.Set(7, "7"); // takes 9's slot, the most recently freed
    map.Set(8, "8"); // then 1's slot
    map.Set(2, "2"); // then the end
    EXPECT_EQ(Keys(map), (std::vector<int>{5, 8, 7, 3, 2}));
}

TEST(OrderedMapOrder, OverwritingKeepsThePlaceAndLookupsSeeTheNewValue) {
    OrderedMap<int, std::string> map;
    map.Set(1, "a");
    map.Set(2, "b");
    map.Set(1, "c");
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(map.At(1), "c");
    // Unlike Set, TryAdd leaves an existing value alone and reports false.
    EXPECT_FALSE(map.TryAdd(2, "x"));
    EXPECT_EQ(map.At(2), "b");
    EXPECT_THROW(map.At(3), std::out_of_range);
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_FALSE(map.Remove(3));
}

TEST(OrderedMapOrder, SurvivesGrowthCollisionsAndClear) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 1000; ++i) {
        map.Set(i * 64, i); // keys that share low bits
    }
    for (int i = 0; i < 1000; i += 2) {
        ASSERT_TRUE(map.Remove(i * 64));
    }
    EXPECT_EQ(map.Count(), 500);
    for (int i = 1; i < 1000; i += 2) {
        // A fatal assertion, because the next line dereferences the result.
        ASSERT_NE(map.Find(i * 64), nullptr);
        EXPECT_EQ(*map.Find(i * 64), i);
    }
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.begin(), map.end());
    // The missing key is first inserted with a value of 0, so the sum is 3; it also shows that the
    // map works after Clear.
    map[4] += 3;
    EXPECT_EQ(map.At(4), 3);
}

} // namespace
} // namespace Utils
