/*
 * Runs one shared round-trip check over three weapon enums, each supplied as an ordered name list
 * and its parse function.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/WeaponEnums.h"

namespace {

// The position in names must equal the enumerator's value, and the list must be complete and
// non-empty, since its size also marks the first invalid value.
template <class E>
void ExpectNamesRoundTrip(const std::vector<std::string>& names, bool (*tryParse)(std::string_view, E&)) {
    for (size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<E>(i);
        EXPECT_EQ(Data::ToString(type), names[i]);
        // Counts down from the other end to differ from the expected value: with seven names,
        // index 0 starts as 6. Only the middle of an odd-length list starts out equal.
        E parsed = static_cast<E>(names.size() - 1 - i);
        ASSERT_TRUE(tryParse(names[i], parsed)) << names[i];
        EXPECT_EQ(parsed, type);
    }
    E untouched = static_cast<E>(0);
    EXPECT_FALSE(tryParse(names[0] + " ", untouched));
    EXPECT_EQ(untouched, static_cast<E>(0));
    // Also catches an enumerator that ToString knows but the list lacks, because the call would
    // then not throw.
    EXPECT_THROW(Data::ToString(static_cast<E>(names.size())), std::out_of_range);
    EXPECT_THROW(Data::ToString(static_cast<E>(-1)), std::out_of_range);
}

TEST(WeaponEnums, NamesRoundTripInEnumerationOrder) {
    ExpectNamesRoundTrip<Data::WeaponType>({"None", "Melee", "SimpleProjectile", "InstantDamage",
                                            "IncreaseDamageAura", "ExplosionProjectile", "Boomerang"},
                                           Data::TryParseWeaponType);
    // Projectiles compare these names with scene-object tags.
    ExpectNamesRoundTrip<Data::TargetType>({"None", "Player", "Enemy"}, Data::TryParseTargetType);
    ExpectNamesRoundTrip<Data::WeaponPickTargetType>({"Closest", "Random"},
                                                     Data::TryParseWeaponPickTargetType);
}

} // namespace
