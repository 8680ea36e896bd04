/*
 * Checks that enemies left too far behind are put back ahead of the player. The fixture registers
 * a player in the runtime model, and the system compares each enemy's distance with a limit, then
 * picks a random spot in a square around the mesh point nearest to a place ahead of the player.
 * Tests therefore check an area, not an exact position.
 */
#include <gtest/gtest.h>

#include "core/movement/MovementLevelFixture.h"
#include "core/movement/TeleportEnemiesSystem.h"
#include "engine/core/Math.h"

namespace {

using ECS::Systems::TeleportEnemiesSystem;

constexpr float HALF_SQUARE = 5.0f;

class TeleportEnemiesSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_teleport);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
    }

    // The enemy stands in the 10 x 10 square around `center` at its old height.
    void ExpectLandedAround(int enemy, const glm::vec3& center, float height) {
        const glm::vec3 position = PositionOf(enemy);
        EXPECT_LE(std::abs(position.x - center.x), HALF_SQUARE);
        EXPECT_LE(std::abs(position.z - center.z), HALF_SQUARE);
        EXPECT_EQ(position.y, height);
    }

    TeleportEnemiesSystem _teleport{_runtimeModel};
    int _player = -1;
};

TEST_F(TeleportEnemiesSystemTest, OnlyEnemiesFartherThanTheDistanceIn3DAreTeleported) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool teleported;
    };
    // Distance includes height: 30 across and 20 below is about 36.06, over the limit of 35, while
    // 30 on level ground is not. Exactly 35 stays put.
    const Case cases[] = {
        {"exactly at the distance", {0.0f, 0.0f, -35.0f}, false},
        {"just beyond", {0.0f, 0.0f, -35.01f}, true},
        {"30 across and 20 below", {30.0f, -20.0f, 0.0f}, true},
        {"30 across on the ground", {30.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int enemy = CreateEnemy(c.position, _player);

        StepFrame();

        if (c.teleported) {
            // The player is at the origin facing +z, so the square is centred 35 ahead of it,
            // while the enemy keeps its own height, even -20.
            ExpectLandedAround(enemy, {0.0f, 0.0f, TeleportEnemiesSystem::TELEPORT_DISTANCE}, c.position.y);
        } else {
            EXPECT_EQ(PositionOf(enemy), c.position);
        }
        // Removed so that the next case starts with the player alone.
        _world.DelEntity(enemy);
    }
}

TEST_F(TeleportEnemiesSystemTest, LandsAroundTheMeshPointNearestTheSpotAheadOfThePlayer) {
    TransformOf(_player).SetPosition({10.0f, 0.0f, 0.0f});
    // A yaw of 90 degrees turns +z into +x, so the spot ahead is 10 + 35 = 45, past the ground's
    // edge at 40.
    TransformOf(_player).SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    const glm::quat rotation = engine::Euler(0.0f, 45.0f, 0.0f);
    const int enemy = CreateEnemy({-40.0f, 1.0f, 0.0f}, _player);
    TransformOf(enemy).SetRotation(rotation);
    glm::vec3 border{0.0f};
    ASSERT_TRUE(engine::NavMesh::SamplePosition({45.0f, 0.0f, 0.0f}, 100.0f, border));
    // Makes sure the centre lies inside the ground, so that landing around it differs from landing
    // around 45.
    ASSERT_LT(border.x, GROUND_SIZE / 2.0f);

    StepFrame();

    ExpectLandedAround(enemy, border, 1.0f);
    EXPECT_NEAR(engine::Angle(TransformOf(enemy).GetRotation(), rotation), 0.0f, 1e-3f);
}

TEST_F(TeleportEnemiesSystemTest, EnemiesTeleportedTogetherLandAtIndependentSpots) {
    const int first = CreateEnemy({0.0f, 0.0f, -36.0f}, _player);
    // Same start and same distance as the first, so a random offset shared between them would put
    // both on one spot.
    const int second = CreateEnemy({0.0f, 0.0f, -36.0f}, _player);

    StepFrame();

    ExpectLandedAround(first, {0.0f, 0.0f, 35.0f}, 0.0f);
    ExpectLandedAround(second, {0.0f, 0.0f, 35.0f}, 0.0f);
    EXPECT_NE(PositionOf(first), PositionOf(second));
}

TEST_F(TeleportEnemiesSystemTest, NothingMovesWithoutALivingPlayer) {
    const int enemy = CreateEnemy({0.0f, 0.0f, -50.0f}, _player);
    // The model still holds the player's handle, but it no longer leads to a living entity. At 50
    // units the enemy would otherwise be teleported.
    _world.DelEntity(_player);

    StepFrame();

    EXPECT_EQ(PositionOf(enemy), glm::vec3(0.0f, 0.0f, -50.0f));
}

} // namespace
