/*
 * Pins down the arithmetic that turns a base value and a list of modifiers into an effective
 * value. A table of named cases runs through ApplyAll, covering the order of the passes, unknown
 * types and non-finite results. A separate test checks that Apply on its own also leaves the value
 * alone for an unknown type.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/stats/StatModifierUtils.h"

namespace {

using Data::ModifyType;
using Data::StatModifier;

struct EffectiveValueCase {
    std::string Name;
    float BaseValue = 0.0f;
    std::vector<StatModifier> Modifiers;
    float Expected = 0.0f;
};

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
// A value that both functions are expected to skip, not reject with an error.
const auto UNKNOWN = static_cast<ModifyType>(4);

TEST(StatModifierUtils, ApplyAllAddsBeforeItMultiplies) {
    // In the mixed case the sums come first, 10 + 5 - 1 = 14, then 14 * 2 / 4 = 7. Division by
    // zero follows float arithmetic and is not guarded, hence the infinity and NaN rows.
    const std::vector<EffectiveValueCase> cases = {
        {"no modifiers", 10.0f, {}, 10.0f},
        {"plus", 10.0f, {{ModifyType::Plus, 2.5f}}, 12.5f},
        {"minus", 10.0f, {{ModifyType::Minus, 2.5f}}, 7.5f},
        {"multiply", 10.0f, {{ModifyType::Multiply, 3.0f}}, 30.0f},
        {"divide", 10.0f, {{ModifyType::Divide, 4.0f}}, 2.5f},
        {"additive pass first",
         10.0f,
         {{ModifyType::Multiply, 2.0f},
          {ModifyType::Plus, 5.0f},
          {ModifyType::Divide, 4.0f},
          {ModifyType::Minus, 1.0f}},
         7.0f},
        {"multiplicative pass in order of addition",
         9.0f,
         {{ModifyType::Divide, 3.0f}, {ModifyType::Multiply, 0.5f}},
         1.5f},
        {"unknown type is ignored", 10.0f, {{UNKNOWN, 100.0f}, {ModifyType::Plus, 1.0f}}, 11.0f},
        {"negative type is ignored", 10.0f, {{static_cast<ModifyType>(-1), 100.0f}}, 10.0f},
        {"divide by zero", 10.0f, {{ModifyType::Divide, 0.0f}}, INF},
        {"zero divided by zero", 0.0f, {{ModifyType::Divide, 0.0f}}, NAN_VALUE},
        {"unbounded base overflows", std::numeric_limits<float>::max(), {{ModifyType::Multiply, 2.0f}}, INF},
    };
    for (const EffectiveValueCase& c : cases) {
        const float value = Utils::StatModifierUtils::ApplyAll(c.BaseValue, c.Modifiers);
        // NaN compares unequal to itself, so an equality check could not pass for that row.
        if (std::isnan(c.Expected)) {
            EXPECT_TRUE(std::isnan(value)) << c.Name << ": " << value;
        } else {
            EXPECT_FLOAT_EQ(value, c.Expected) << c.Name;
        }
    }
}

TEST(StatModifierUtils, ApplyLeavesValueOfUnknownTypeUnchanged) {
    EXPECT_EQ(Utils::StatModifierUtils::Apply(3.0f, {UNKNOWN, 5.0f}), 3.0f);
}

} // namespace
