/*
 * Builds navigation meshes from flat rectangular grounds with box-shaped obstacles, then asks them
 * for nearest points and for paths, and compares the answers with plain geometry. Ground turns Box
 * values into the geometry passed to Build, and the same Box values later measure how far results
 * lie from an obstacle. The mesh is static state behind NavMesh, so the fixture clears it after
 * each test; the tests that expect no mesh depend on that. Expected borders sit the agent radius
 * inside the ground's edge and outside obstacle faces.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace {

using engine::NavMesh;
using engine::NavMeshGeometry;

constexpr float RADIUS = NavMesh::AGENT_RADIUS;
// Recast carves on a 0.25 grid, so carved edges land within about a cell of the exact offset.
constexpr float GRID_TOLERANCE = 0.3f;
// Tighter than the grid tolerance because it is used for points on open ground, where no carved
// edge decides the result.
constexpr float GROUND_TOLERANCE = 0.05f;

// A turned rectangle on the ground, kept whole so tests can measure distances to it.
struct Box {
    // World x is in x and world z is in y, as for Size.
    glm::vec2 Center{};
    glm::vec2 Size{}; // (x, z)
    float YawDegrees = 0.0f;

    NavMeshGeometry::Footprint Footprint() const {
        return NavMeshGeometry::BoxFootprint(Center, Size, YawDegrees);
    }
};

// The name set here reappears in the error text that the no-walkable-area test compares in full.
NavMeshGeometry Ground(glm::vec2 center, glm::vec2 size, std::initializer_list<Box> boxes = {}) {
    NavMeshGeometry geometry;
    geometry.Name = "test";
    geometry.GroundCenter = center;
    geometry.GroundSize = size;
    for (const Box& box : boxes) {
        geometry.Footprints.push_back(box.Footprint());
    }
    return geometry;
}

// A wall across the middle of the walled ground: 10 wide along x, 2 deep along z.
constexpr Box WALL{{0.0f, 0.0f}, {10.0f, 2.0f}};

// A 40 x 40 ground with WALL across the middle.
NavMeshGeometry WalledGround() {
    return Ground({0.0f, 0.0f}, {40.0f, 40.0f}, {WALL});
}

// Horizontal distance from `point` to the box's footprint, 0 inside it.
float DistanceToFootprint(const Box& box, glm::vec3 point) {
    const glm::vec3 offset = point - glm::vec3(box.Center.x, 0.0f, box.Center.y);
    // Turning by the opposite yaw brings the offset into the box's own axes, where the box is
    // axis-aligned and each axis can be clamped separately.
    const glm::vec3 local = engine::AngleAxis(-box.YawDegrees, engine::VECTOR_UP) * offset;
    // Only the part beyond the half size counts. For WALL and the point (7, 0, 3), dx = 7 - 5 = 2
    // and dz = 3 - 1 = 2, giving about 2.83; inside the box both clamp to 0.
    const float dx = std::max(std::abs(local.x) - box.Size.x * 0.5f, 0.0f);
    const float dz = std::max(std::abs(local.z) - box.Size.y * 0.5f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// The tolerance applies per axis, so the straight-line error may reach about 1.7 times its value.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<glm::vec3> Corners(const NavMesh::Path& path) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < path.CornerCount(); ++i) {
        corners.push_back(path.Corner(i));
    }
    return corners;
}

// The aliases below give each group of tests its own suite name while all share this one fixture
// class.
class NavMeshTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test body early, so no mesh leaks into the next test.
    void TearDown() override { NavMesh::Clear(); }
};

using NavMeshSample = NavMeshTest;
using NavMeshPath = NavMeshTest;
using NavMeshBuild = NavMeshTest;

TEST_F(NavMeshSample, PointOnOrAboveGroundSnapsToGround) {
    NavMesh::Build(WalledGround());
    // The heights 0, 1.5 and -0.5 all lie within the range of 2, and each point is clear of the
    // wall, so only y should change.
    const glm::vec3 points[] = {{5.0f, 0.0f, 8.0f}, {-12.0f, 1.5f, -7.0f}, {3.0f, -0.5f, -15.0f}};
    for (const glm::vec3 point : points) {
        glm::vec3 result{};

        ASSERT_TRUE(NavMesh::SamplePosition(point, 2.0f, result));

        ExpectNear(result, {point.x, 0.0f, point.z}, GROUND_TOLERANCE);
    }
}

TEST_F(NavMeshSample, PointPastTheEdgeSnapsToTheBorder) {
    NavMesh::Build(WalledGround());
    glm::vec3 result{};

    // The point is 5 past the ground's edge at x = 20, and the mesh ends RADIUS before that edge,
    // so the snap covers 5 + RADIUS of the allowed 10.
    ASSERT_TRUE(NavMesh::SamplePosition({25.0f, 0.0f, 5.0f}, 10.0f, result));

    ExpectNear(result, {20.0f - RADIUS, 0.0f, 5.0f}, GRID_TOLERANCE);
}

TEST_F(NavMeshSample, NothingWithinRangeReturnsFalseAndThePoint) {
    NavMesh::Build(WalledGround());
    // Each range falls just short or far short: 180 to the edge against 100, 5 to the edge against
    // 4, and 3 above the ground against 2.
    const struct {
        glm::vec3 Point;
        float MaxDistance;
    } misses[] = {{{200.0f, 0.0f, 0.0f}, 100.0f}, {{25.0f, 0.0f, 5.0f}, 4.0f}, {{5.0f, 3.0f, 8.0f}, 2.0f}};
    for (const auto& miss : misses) {
        // Starts with a value that matches none of the points, so the equality below proves that
        // the failed query wrote the output.
        glm::vec3 result{1.0f, 2.0f, 3.0f};

        EXPECT_FALSE(NavMesh::SamplePosition(miss.Point, miss.MaxDistance, result));

        EXPECT_EQ(result, miss.Point);
    }
}

TEST_F(NavMeshSample, PointInsideObstacleSnapsOutsideItsEdge) {
    NavMesh::Build(WalledGround());
    glm::vec3 result{};

    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 0.0f, 0.4f}, 5.0f, result));

    // The nearest face is z = 1; the mesh keeps the agent radius from it.
    EXPECT_NEAR(result.x, 3.0f, GRID_TOLERANCE);
    EXPECT_NEAR(DistanceToFootprint(WALL, result), RADIUS, GRID_TOLERANCE);
    // The distance check gives the same value on both sides of the wall, so this line settles
    // which side was chosen.
    EXPECT_GT(result.z, 1.0f);
}

TEST_F(NavMeshSample, ObstacleTopIsNotWalkable) {
    NavMesh::Build(WalledGround());
    glm::vec3 result{};

    // The ground is 2 below the point and the range is 1, so a hit could only come from a surface
    // at y = 1 or higher above the wall.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 2.0f, 0.0f}, 1.0f, result));
}

TEST_F(NavMeshSample, TurnedBoxIsCarvedWhereTheEngineRotationPutsIt) {
    const Box bar{{0.0f, 0.0f}, {10.0f, 1.0f}, 30.0f};
    NavMesh::Build(Ground({0.0f, 0.0f}, {30.0f, 30.0f}, {bar}));
    const glm::vec3 onBar = engine::Euler(0.0f, bar.YawDegrees, 0.0f) * glm::vec3(4.0f, 0.0f, 0.0f);
    // Flipping z gives the spot a footprint turned the opposite way would cover. With 30 degrees,
    // a point 4 along the bar lies about 3.46 along x and 2 along z; its mirror image is about 3
    // clear of the real bar, so it must stay walkable.
    const glm::vec3 mirrored{onBar.x, 0.0f, -onBar.z};
    glm::vec3 result{};

    EXPECT_FALSE(NavMesh::SamplePosition(onBar, 0.1f, result));
    EXPECT_TRUE(NavMesh::SamplePosition(mirrored, 0.1f, result));
}

TEST_F(NavMeshSample, WithoutMeshReturnsFalse) {
    glm::vec3 result{};

    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, 100.0f, result));
}

TEST_F(NavMeshPath, OpenGroundIsOneStraightLeg) {
    NavMesh::Build(WalledGround());
    NavMesh::Path path;

    // Both ends lie on the same side of the wall, at z = -10 and -12, so the straight line never
    // comes near it and the two ends are the only corners.
    ASSERT_TRUE(NavMesh::CalculatePath({-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -12.0f}, path));

    ASSERT_EQ(path.CornerCount(), 2);
    ExpectNear(path.Corner(0), {-10.0f, 0.0f, -10.0f}, GROUND_TOLERANCE);
    ExpectNear(path.Corner(1), {10.0f, 0.0f, -12.0f}, GROUND_TOLERANCE);
}

TEST_F(NavMeshPath, GoesAroundObstacleWithACornerBesideIt) {
    NavMesh::Build(WalledGround());
    NavMesh::Path path;

    ASSERT_TRUE(NavMesh::CalculatePath({1.0f, 0.0f, -6.0f}, {1.0f, 0.0f, 6.0f}, path));

    const std::vector<glm::vec3> corners = Corners(path);
    // Two corners are the ends, so a third means at least one turn. The direct line along x = 1
    // would cross the wall, which spans x from -5 to 5.
    ASSERT_GE(corners.size(), 3u);
    // The first and last corners are left out because they are the path's ends, not turns.
    EXPECT_TRUE(std::any_of(corners.begin() + 1, corners.end() - 1, [&](glm::vec3 corner) {
        return DistanceToFootprint(WALL, corner) < RADIUS + GRID_TOLERANCE;
    }));
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        // Checks about fifty points on each leg, since two corners clear of the wall can still be
        // joined by a line that cuts through it.
        for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
            const glm::vec3 point = corners[i] + (corners[i + 1] - corners[i]) * t;
            ASSERT_GT(DistanceToFootprint(WALL, point), RADIUS - GRID_TOLERANCE)
                << "leg " << i << " at " << t;
        }
    }
}

TEST_F(NavMeshPath, EndsAreTheSampledEndpoints) {
    NavMesh::Build(WalledGround());
    const glm::vec3 from{-8.0f, 1.0f, -6.0f};
    const glm::vec3 to{21.0f, 0.0f, 3.0f}; // past the ground's edge
    glm::vec3 sampledFrom{};
    glm::vec3 sampledTo{};
    ASSERT_TRUE(NavMesh::SamplePosition(from, 2.0f, sampledFrom));
    ASSERT_TRUE(NavMesh::SamplePosition(to, 2.0f, sampledTo));
    NavMesh::Path path;

    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));

    ExpectNear(path.Corner(0), sampledFrom, 1e-4f);
    ExpectNear(path.Corner(path.CornerCount() - 1), sampledTo, 1e-4f);
}

TEST_F(NavMeshPath, EndFarFromMeshFailsAndEmptiesThePath) {
    NavMesh::Build(WalledGround());
    NavMesh::Path path;
    // Fills the path first, so the checks below show that the failed call emptied it rather than
    // left it untouched.
    ASSERT_TRUE(NavMesh::CalculatePath({-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, path));

    EXPECT_FALSE(NavMesh::CalculatePath({-10.0f, 0.0f, -10.0f}, {30.0f, 0.0f, 0.0f}, path));

    EXPECT_FALSE(path.IsValid());
    EXPECT_EQ(path.CornerCount(), 0);
}

TEST_F(NavMeshPath, UnreachableEndStopsOnTheNearSide) {
    // The wall spans the whole ground, leaving two halves with no way between them.
    NavMesh::Build(Ground({0.0f, 0.0f}, {20.0f, 20.0f}, {Box{{0.0f, 0.0f}, {20.0f, 2.0f}}}));
    NavMesh::Path path;

    // Both ends are on the mesh, so the call succeeds with a partial path. A true result therefore
    // does not mean the goal was reached; the last corner tells.
    ASSERT_TRUE(NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, path));

    EXPECT_LT(path.Corner(path.CornerCount() - 1).z, -1.0f);
}

TEST_F(NavMeshPath, CornersCopyIntoTheCallersBuffer) {
    NavMesh::Build(WalledGround());
    NavMesh::Path path;
    ASSERT_TRUE(NavMesh::CalculatePath({1.0f, 0.0f, -6.0f}, {1.0f, 0.0f, 6.0f}, path));
    const int count = path.CornerCount();
    // Shorter than this path, which needs at least three corners to round the wall, so the copy is
    // cut off at two.
    std::array<glm::vec3, 2> small{};
    // One longer than the largest path, so the returned count must come from the path and not from
    // the buffer's size.
    std::array<glm::vec3, NavMesh::Path::MAX_CORNERS + 1> large{};

    EXPECT_EQ(path.GetCorners(small), 2);
    EXPECT_EQ(small[0], path.Corner(0));
    EXPECT_EQ(small[1], path.Corner(1));
    EXPECT_EQ(path.GetCorners(large), count);
    EXPECT_EQ(large[static_cast<size_t>(count - 1)], path.Corner(count - 1));
    EXPECT_THROW(path.Corner(-1), std::out_of_range);
    EXPECT_THROW(path.Corner(count), std::out_of_range);
}

TEST_F(NavMeshPath, WithoutMeshFails) {
    NavMesh::Path path;

    EXPECT_FALSE(NavMesh::CalculatePath({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, path));
}

TEST_F(NavMeshBuild, ReplacesThePreviousMesh) {
    NavMesh::Build(Ground({0.0f, 0.0f}, {20.0f, 20.0f}));
    // The grounds span x from -10 to 10 and from 90 to 110, so a hit near the origin could only
    // come from the first mesh.
    NavMesh::Build(Ground({100.0f, 0.0f}, {20.0f, 20.0f}));
    glm::vec3 result{};
    NavMesh::Path path;

    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, result));
    EXPECT_TRUE(NavMesh::SamplePosition({100.0f, 0.0f, 0.0f}, 1.0f, result));
    EXPECT_FALSE(NavMesh::CalculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, path));
}

TEST_F(NavMeshBuild, ClearUnloadsTheMesh) {
    NavMesh::Build(WalledGround());

    NavMesh::Clear();

    EXPECT_FALSE(NavMesh::IsBuilt());
    glm::vec3 result{};
    EXPECT_FALSE(NavMesh::SamplePosition({5.0f, 0.0f, 8.0f}, 1.0f, result));
}

TEST_F(NavMeshBuild, GeometryWithoutWalkableAreaThrowsNamingItAndLeavesNoMesh) {
    // A good mesh is loaded first, so the first case also shows that a failed Build does not keep
    // the previous one.
    NavMesh::Build(WalledGround());
    // The first ground reaches only 0.4 from its centre to each edge; the second is covered edge
    // to edge by its box.
    const NavMeshGeometry cases[] = {
        Ground({0.0f, 0.0f}, {0.8f, 0.8f}),
        Ground({0.0f, 0.0f}, {10.0f, 10.0f}, {Box{{0.0f, 0.0f}, {10.0f, 10.0f}}}),
    };
    for (const NavMeshGeometry& geometry : cases) {
        try {
            NavMesh::Build(geometry);
            // Records the failure without leaving the test, so the remaining geometry is still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "navigation mesh 'test': no walkable area");
        }

        EXPECT_FALSE(NavMesh::IsBuilt());
    }
}

TEST(NavMeshGeometry, BoxFootprintTurnsLikeTheEngineRotation) {
    const NavMeshGeometry::Footprint corners =
        NavMeshGeometry::BoxFootprint({10.0f, 20.0f}, {4.0f, 2.0f}, 30.0f);
    const glm::quat turn = engine::Euler(0.0f, 30.0f, 0.0f);
    // Compared index by index, so the order of the corners is fixed along with their positions.
    // The footprint's y is world z.
    const glm::vec3 local[] = {
        {-2.0f, 0.0f, -1.0f}, {-2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 expected = turn * local[i];
        EXPECT_NEAR(corners[i].x, 10.0f + expected.x, 1e-5f);
        EXPECT_NEAR(corners[i].y, 20.0f + expected.z, 1e-5f);
    }
}

} // namespace
