/*
 * Pins the text form of two enums against name arrays whose index is the enumerator's numeric
 * value. A round trip casts the index to the enum, turns it into text, then parses the expected
 * name back and compares. Failure is reported in two ways: parsing returns false and leaves its
 * output argument alone, while ToString throws for a value past either end.
 */
#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "data/ModifyType.h"
#include "data/StatType.h"

namespace {

using Data::ModifyType;
using Data::StatType;

// Order matters here: index 0 must be the enumerator with value 0. A name missing from the list
// would leave an empty string at the end and fail the round trip.
const std::array<std::string, Data::STAT_TYPES_COUNT> STAT_NAMES = {
    "MaxHealth",
    "HealthRegeneration",
    "Damage",
    "AttackDistance",
    "MovementSpeed",
    "CriticalChance",
    "CriticalMultiplier",
    "Cooldown",
    "ProjectileSpeed",
    "ProjectilePierce",
    "ProjectileCount",
    "AoE",
    "Armor",
    "Vampirism",
    "ExperienceMultiplier",
    "CollectDistance",
    "Duration",
};

const std::array<std::string, Data::MODIFY_TYPES_COUNT> MODIFY_NAMES = {"Plus", "Minus", "Multiply",
                                                                        "Divide"};

TEST(StatType, NamesRoundTripInEnumerationOrder) {
    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        const auto type = static_cast<StatType>(i);
        EXPECT_EQ(Data::ToString(type), STAT_NAMES[i]);
        // Seeded with the last enumerator, so a parser that returns true without writing fails for
        // every earlier name.
        StatType parsed = StatType::Duration;
        ASSERT_TRUE(Data::TryParseStatType(STAT_NAMES[i], parsed)) << STAT_NAMES[i];
        EXPECT_EQ(parsed, type);
    }
}

TEST(StatType, UnknownNamesAreRejectedWithoutTouchingTheResult) {
    // Covers wrong case, a trailing space, an unknown name and digits: matching is exact, and a
    // number is not accepted as a name.
    for (const char* name : {"", "maxHealth", "MaxHealth ", "ExperienceCollectDistance", "17"}) {
        StatType parsed = StatType::Armor;
        EXPECT_FALSE(Data::TryParseStatType(name, parsed)) << '"' << name << '"';
        EXPECT_EQ(parsed, StatType::Armor);
    }
}

TEST(StatType, ToStringOfValueOutsideEnumerationThrows) {
    // Valid values run from 0 to 16, so 17 and -1 are the nearest ones outside.
    EXPECT_THROW(Data::ToString(static_cast<StatType>(17)), std::out_of_range);
    EXPECT_THROW(Data::ToString(static_cast<StatType>(-1)), std::out_of_range);
}

TEST(ModifyType, NamesRoundTripInEnumerationOrder) {
    for (int i = 0; i < Data::MODIFY_TYPES_COUNT; ++i) {
        const auto type = static_cast<ModifyType>(i);
        EXPECT_EQ(Data::ToString(type), MODIFY_NAMES[i]);
        // Divide is the last of the four, so the first three passes show that the parser really
        // writes its result.
        ModifyType parsed = ModifyType::Divide;
        ASSERT_TRUE(Data::TryParseModifyType(MODIFY_NAMES[i], parsed)) << MODIFY_NAMES[i];
        EXPECT_EQ(parsed, type);
    }
}

TEST(ModifyType, UnknownNamesAndValuesAreRejected) {
    ModifyType parsed = ModifyType::Minus;
    EXPECT_FALSE(Data::TryParseModifyType("plus", parsed));
    EXPECT_EQ(parsed, ModifyType::Minus);
    EXPECT_THROW(Data::ToString(static_cast<ModifyType>(4)), std::out_of_range);
}

} // namespace
