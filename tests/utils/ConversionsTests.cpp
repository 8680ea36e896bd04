/*
 * Checks the float to int32_t conversion over ordinary values, both range limits, infinities and
 * NaN, where a plain cast would be undefined once the value does not fit.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "utils/Conversions.h"

namespace {

TEST(Conversions, TruncateToIntTruncatesTowardZeroAndSaturates) {
    struct Case {
        float Value = 0.0f;
        int32_t Expected = 0;
    };
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Floats just below 2^31 are 128 apart, so 2147483520 is the largest that fits. The next one,
    // 2147483648, is one above the int32_t maximum and clamps to it.
    const std::vector<Case> cases = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.0f, 0},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, std::numeric_limits<int32_t>::max()},
        {-2147483648.0f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::max(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<float>::max(), std::numeric_limits<int32_t>::min()},
        {INF, std::numeric_limits<int32_t>::max()},
        {-INF, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::TruncateToInt(c.Value), c.Expected) << c.Value;
    }
}

} // namespace
