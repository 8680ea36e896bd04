/*
 * Checks the arithmetic that keeps aura numbers within bounds, with tables of inputs that reach
 * infinity, NaN and the largest float. One test multiplies a value by the factor it got back and
 * looks at the product; the other passes numbers through the limits for radius, value and speed
 * and expects the bounded result.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "core/auras/AuraLimits.h"

namespace {

using Utils::AuraLimits;

constexpr float LARGEST = std::numeric_limits<float>::max();
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

TEST(AuraLimits, ASaturatingFactorIsTheFactorItselfUnlessTheProductWouldLeaveTheFloats) {
    struct Case {
        const char* name;
        float current;
        float factor;
        float product;
    };
    const Case cases[] = {
        {"an ordinary product", 10.0f, 1.5f, 15.0f},
        {"a shrinking factor", LARGEST, 0.5f, LARGEST * 0.5f},
        {"at the ceiling", LARGEST, 2.0f, LARGEST},
        {"a negative value at the floor", -LARGEST, 2.0f, -LARGEST},
        {"an infinite factor on 0", 0.0f, INF, 0.0f},
        {"an infinite factor on a small value", 0.5f, INF, 0.5f * LARGEST},
        {"a NaN factor", 10.0f, NOT_A_NUMBER, 10.0f},
        {"an already infinite value", INF, 2.0f, INF},
    };
    // The product is compared, not the factor. LARGEST times 2 would overflow, so the factor has
    // to leave LARGEST as it is; 0 times infinity would be NaN, so the factor has to be finite
    // there and the product stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float factor = AuraLimits::SaturatingFactor(c.current, c.factor);
        EXPECT_FALSE(std::isnan(factor));
        EXPECT_FLOAT_EQ(c.current * factor, c.product);
    }
}

TEST(AuraLimits, RadiiValuesAndSpeedsStayWithinTheirBounds) {
    struct Case {
        const char* name;
        float (*limit)(float);
        float value;
        float bounded;
    };
    // Captures nothing, so it converts to the plain function pointer in Case. With the base radius
    // fixed at 3, an AoE of 2 gives 6, and -1 would give -3, which is raised to 0.
    const auto radius = [](float aoe) { return AuraLimits::Radius(3.0f, aoe); };
    const Case cases[] = {
        {"a radius", radius, 2.0f, 6.0f},
        {"an infinite radius", radius, INF, AuraLimits::MAX_RADIUS},
        {"a negative radius", radius, -1.0f, 0.0f},
        {"a NaN radius", radius, NOT_A_NUMBER, 0.0f},
        {"a value", AuraLimits::Value, 1.44f, 1.44f},
        {"a value beyond the ceiling", AuraLimits::Value, 1.0e7f, AuraLimits::MAX_VALUE},
        {"a NaN value", AuraLimits::Value, NOT_A_NUMBER, 0.0f},
        {"a speed", AuraLimits::MovementSpeed, 5.0f, 5.0f},
        {"an infinite speed", AuraLimits::MovementSpeed, INF, AuraLimits::MAX_MOVEMENT_SPEED},
        {"a negative speed", AuraLimits::MovementSpeed, -INF, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.limit(c.value), c.bounded);
    }
}

} // namespace
