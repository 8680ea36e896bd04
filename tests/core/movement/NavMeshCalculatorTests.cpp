/*
 * Checks the walking direction computed between two points on the navigation mesh. Most cases use
 * the fixture's open ground; the others rebuild the mesh with a wall or clear it, which affects
 * later queries because the mesh is global engine state.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/movement/MovementLevelFixture.h"
#include "core/movement/NavMeshCalculator.h"

namespace {

using Tests::Movement::ExpectNear;
using Utils::NavMeshCalculator;

class NavMeshCalculatorTest : public Tests::Movement::MovementLevelFixture {};

TEST_F(NavMeshCalculatorTest, OpenGroundGivesTheUnitVectorTowardTheTarget) {
    ExpectNear(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f});
    // The offset is (3, 0, 4) with length 5, which gives (0.6, 0, 0.8).
    ExpectNear(NavMeshCalculator::GetDirection({1.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 5.0f}), {0.6f, 0.0f, 0.8f},
               1e-3f);
}

TEST_F(NavMeshCalculatorTest, ATargetWithinATenthOnTheGroundPlaneGivesZero) {
    // The ground offset is about 0.127 long, yet the result is zero: the tenth applies to x and z
    // separately, and the height of 5 does not count.
    EXPECT_EQ(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {0.09f, 5.0f, -0.09f}), glm::vec3(0.0f));
    EXPECT_NE(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {0.11f, 0.0f, 0.0f}), glm::vec3(0.0f));
}

TEST_F(NavMeshCalculatorTest, ATargetOffTheMeshIsApproachedAtItsNearestMeshPoint) {
    ExpectNear(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f});
    glm::vec3 border{0.0f};
    ASSERT_TRUE(engine::NavMesh::SamplePosition({100.0f, 0.0f, 0.0f}, 100.0f, border));
    // From the border the nearest mesh point to the target is the starting point itself, so no
    // distance is left.
    EXPECT_EQ(NavMeshCalculator::GetDirection(border, {100.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
}

TEST_F(NavMeshCalculatorTest, TheDirectionFollowsTheFirstLegAroundAWall) {
    engine::NavMeshGeometry arena = OpenArena();
    // A wall 10 wide along x and 2 deep along z, across the origin.
    arena.Footprints.push_back({{{-5.0f, -1.0f}, {-5.0f, 1.0f}, {5.0f, 1.0f}, {5.0f, -1.0f}}});
    engine::NavMesh::Build(arena);

    const glm::vec3 direction = NavMeshCalculator::GetDirection({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});

    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
    // Both ways round are equally long, so either sign of x is accepted. Heading for the corner
    // (5, -1) from (0, -5) gives x of about 0.78, while a straight line through the wall would
    // give 0.
    EXPECT_GT(std::abs(direction.x), 0.5f);
    EXPECT_GT(direction.z, 0.0f);
}

TEST_F(NavMeshCalculatorTest, APathWithoutALegGivesZeroNotTheLastQuerysDirection) {
    // Leaves a non-zero result behind, so a failed query that returned the old direction would be
    // caught.
    ASSERT_NE(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
    // Too far below the mesh for a path to start.
    EXPECT_EQ(NavMeshCalculator::GetDirection({0.0f, -10.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}), glm::vec3(0.0f));

    ASSERT_NE(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
    engine::NavMesh::Clear();
    EXPECT_EQ(NavMeshCalculator::GetDirection({0.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
}

} // namespace
