/*
 * Tests the rule by which a queue of timed modifiers takes or refuses a new one: a grant must beat
 * the entries already held from the same issuer. Each case fills a fresh component through
 * TryAddModifier, then checks both the returned flag and the stored list. Expiry plays no part
 * here.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/stats/TimeBoundStatModifierComponent.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using ECS::Components::TimeBoundStatModifier;
using ECS::Components::TimeBoundStatModifierComponent;

// Stat, operation and time are fixed, so only issuer and value can decide the outcome.
std::shared_ptr<TimeBoundStatModifier> Grant(const std::string& issuer, float value) {
    return std::make_shared<TimeBoundStatModifier>(
        TimeBoundStatModifier{issuer, StatType::Damage, {ModifyType::Plus, value}, 1.0f});
}

struct GrantCase {
    std::string Issuer;
    float Value = 0.0f;
    bool Accepted = false;
};

TEST(TimeBoundStatModifierComponent, OneIssuerKeepsOnlyItsStrongestGrantEffective) {
    // An equal value is refused, so 5 against 5 fails while 8 passes. Issuers compare
    // case-sensitively, which makes "shrine" a separate issuer whose 1 is accepted.
    const std::vector<GrantCase> cases = {
        {"Shrine", 5.0f, false}, {"Shrine", 3.0f, false}, {"Shrine", 8.0f, true},
        {"shrine", 1.0f, true},  {"Totem", 1.0f, true},
    };
    for (const GrantCase& c : cases) {
        TimeBoundStatModifierComponent component;
        const auto existing = Grant("Shrine", 5.0f);
        ASSERT_TRUE(component.TryAddModifier(existing));

        const auto candidate = Grant(c.Issuer, c.Value);
        EXPECT_EQ(component.TryAddModifier(candidate), c.Accepted) << c.Issuer << ' ' << c.Value;

        // An accepted grant is appended and the weaker one stays in the list. Comparing the
        // vectors compares pointers, so identity and order both count.
        const std::vector<std::shared_ptr<TimeBoundStatModifier>> expected =
            c.Accepted ? std::vector{existing, candidate} : std::vector{existing};
        EXPECT_EQ(component.Modifiers, expected) << c.Issuer << ' ' << c.Value;
    }
}

TEST(TimeBoundStatModifierComponent, RejectsAgainstAnyStrongerEntryOfTheIssuer) {
    TimeBoundStatModifierComponent component;
    ASSERT_TRUE(component.TryAddModifier(Grant("Shrine", 2.0f)));
    ASSERT_TRUE(component.TryAddModifier(Grant("Shrine", 6.0f)));
    // The value 4 beats the first entry, 2, but not the second, 6, so a check that stopped at the
    // first match would wrongly accept it.
    EXPECT_FALSE(component.TryAddModifier(Grant("Shrine", 4.0f)));
    EXPECT_EQ(component.Modifiers.size(), 2u);
}

TEST(TimeBoundStatModifierComponent, NullModifierIsAnError) {
    TimeBoundStatModifierComponent component;
    EXPECT_THROW(component.TryAddModifier(nullptr), std::invalid_argument);
    EXPECT_TRUE(component.Modifiers.empty());
}

} // namespace
