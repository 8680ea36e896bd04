/*
 * Checks the 3D vector helpers: changes to one or all components, the drop to 2D, and two
 * threshold comparisons, one of which leaves out the height, y.
 */
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "utils/Vector3Extensions.h"

namespace {

using Utils::Vector3Extensions;

TEST(Vector3Extensions, ComponentOperationsChangeOnlyTheirComponent) {
    const glm::vec3 v{1.0f, 2.0f, 3.0f};
    struct Case {
        const char* name;
        // Wrapping each call in a function lets one loop run operations of different names. The
        // lambdas hold v by reference, so they must be run while it is in scope.
        std::function<glm::vec3()> operation;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"WithX", [&] { return Vector3Extensions::WithX(v, 9.0f); }, {9.0f, 2.0f, 3.0f}},
        {"WithY", [&] { return Vector3Extensions::WithY(v, 9.0f); }, {1.0f, 9.0f, 3.0f}},
        {"WithZ", [&] { return Vector3Extensions::WithZ(v, 9.0f); }, {1.0f, 2.0f, 9.0f}},
        {"AddX", [&] { return Vector3Extensions::AddX(v, 10.0f); }, {11.0f, 2.0f, 3.0f}},
        {"AddY", [&] { return Vector3Extensions::AddY(v, 10.0f); }, {1.0f, 12.0f, 3.0f}},
        {"AddZ", [&] { return Vector3Extensions::AddZ(v, 10.0f); }, {1.0f, 2.0f, 13.0f}},
        {"AddAll", [&] { return Vector3Extensions::AddAll(v, 10.0f); }, {11.0f, 12.0f, 13.0f}},
        {"MultiplyX", [&] { return Vector3Extensions::MultiplyX(v, 4.0f); }, {4.0f, 2.0f, 3.0f}},
        {"MultiplyY", [&] { return Vector3Extensions::MultiplyY(v, 4.0f); }, {1.0f, 8.0f, 3.0f}},
        {"MultiplyZ", [&] { return Vector3Extensions::MultiplyZ(v, 4.0f); }, {1.0f, 2.0f, 12.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(), c.expected);
    }
}

TEST(Vector3Extensions, To2DKeepsXAndY) {
    EXPECT_EQ(Vector3Extensions::To2D({1.0f, 2.0f, 3.0f}), glm::vec2(1.0f, 2.0f));
}

TEST(Vector3Extensions, ApproximatelyXZIgnoresHeightAndApproximatelyDoesNot) {
    const glm::vec3 high{0.0f, 9.0f, 0.0f};
    const glm::vec3 near{0.05f, 0.0f, -0.05f};
    // The points are 9 apart in y but only 0.05 apart in x and z, so the result depends on whether
    // y is compared.
    EXPECT_TRUE(Vector3Extensions::ApproximatelyXZ(high, near, 0.1f));
    EXPECT_FALSE(Vector3Extensions::Approximately(high, near, 0.1f));
    // With y also within 0.05, the full comparison accepts, which shows that height alone caused
    // the rejection above.
    EXPECT_TRUE(Vector3Extensions::Approximately({0.0f, 0.05f, 0.0f}, near, 0.1f));
}

TEST(Vector3Extensions, ADifferenceEqualToTheThresholdIsNotApproximate) {
    const glm::vec3 origin{0.0f};
    // The offsets lie on x and z, the axes both comparisons share, and one is negative so that the
    // sign of the difference is covered too.
    for (const glm::vec3 other : {glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -0.5f)}) {
        EXPECT_FALSE(Vector3Extensions::ApproximatelyXZ(origin, other, 0.5f));
        EXPECT_FALSE(Vector3Extensions::Approximately(origin, other, 0.5f));
    }
    // The y axis is tested apart, since ApproximatelyXZ ignores it and would accept this pair.
    EXPECT_FALSE(Vector3Extensions::Approximately(origin, {0.0f, 0.5f, 0.0f}, 0.5f));
}

} // namespace
