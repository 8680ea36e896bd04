/*
 * Checks the helpers that change one component of a 2D vector and the per-axis comparison with a
 * threshold.
 */
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "utils/Vector2Extensions.h"

namespace {

using Utils::Vector2Extensions;

TEST(Vector2Extensions, ComponentOperationsChangeOnlyTheirComponent) {
    // The components differ, so touching the wrong one changes the result.
    const glm::vec2 v{1.0f, 2.0f};
    EXPECT_EQ(Vector2Extensions::WithX(v, 9.0f), glm::vec2(9.0f, 2.0f));
    EXPECT_EQ(Vector2Extensions::WithY(v, 9.0f), glm::vec2(1.0f, 9.0f));
    EXPECT_EQ(Vector2Extensions::AddX(v, 10.0f), glm::vec2(11.0f, 2.0f));
    EXPECT_EQ(Vector2Extensions::AddY(v, 10.0f), glm::vec2(1.0f, 12.0f));
    EXPECT_EQ(Vector2Extensions::MultiplyX(v, 4.0f), glm::vec2(4.0f, 2.0f));
    EXPECT_EQ(Vector2Extensions::MultiplyY(v, 4.0f), glm::vec2(1.0f, 8.0f));
}

TEST(Vector2Extensions, ApproximatelyIsStrictOnBothAxes) {
    EXPECT_TRUE(Vector2Extensions::Approximately({0.0f, 0.0f}, {0.05f, -0.05f}, 0.1f));
    // 0.5 is exact in binary, so the difference equals the threshold without rounding and must be
    // rejected, once on each axis.
    EXPECT_FALSE(Vector2Extensions::Approximately({0.0f, 0.0f}, {0.5f, 0.0f}, 0.5f));
    EXPECT_FALSE(Vector2Extensions::Approximately({0.0f, 0.0f}, {0.0f, -0.5f}, 0.5f));
}

} // namespace
