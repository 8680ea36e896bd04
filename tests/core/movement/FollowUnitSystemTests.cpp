/*
 * Checks how a follower steers towards its target's position plus an offset, and when it stops.
 * The follow system writes the movement direction and the facing, and the move system then moves
 * the unit, so single frames show the steering and long runs show the arrival.
 */
#include <gtest/gtest.h>

#include "core/movement/FollowUnitSystem.h"
#include "core/movement/MoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "engine/physics/Rigidbody.h"

namespace {

using ECS::Components::FollowUnitComponent;
using Tests::Movement::ExpectNear;

class FollowUnitSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_follow).Add(_move);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
    }

    FollowUnitComponent& Follow(int entity) { return _world.GetPool<FollowUnitComponent>().Get(entity); }

    ECS::Systems::FollowUnitSystem _follow;
    ECS::Systems::MoveSystem _move{_stats};
    int _player = -1;
};

TEST_F(FollowUnitSystemTest, WalksStraightAtTheTargetAndStopsWithinATenth) {
    // The way to the player is (-6, 0, -8) with a length of 10, which gives the unit direction
    // (-0.6, 0, -0.8).
    const int enemy = CreateEnemy({6.0f, 0.0f, 8.0f}, _player, 6.0f);
    StepFrame();
    ExpectNear(Movable(enemy).Direction, {-0.6f, 0.0f, -0.8f});
    ExpectNear(Rotation(enemy).Direction, {-0.6f, 0.0f, -0.8f});

    StepFrames(200);

    EXPECT_EQ(Movable(enemy).Direction, glm::vec3(0.0f));
    EXPECT_NEAR(PositionOf(enemy).x, 0.0f, 0.1f);
    EXPECT_NEAR(PositionOf(enemy).z, 0.0f, 0.1f);
}

TEST_F(FollowUnitSystemTest, TheDirectionIsThreeDimensionalAndTheFacingFlat) {
    const int orb = CreateEnemy({0.0f, 0.0f, 0.0f}, _player);
    // Follower and player share the origin, so the offset alone is the way to go. Its length is 5,
    // giving (0.6, 0.8, 0). The facing drops y without being normalised again, so its x stays 0.6.
    Follow(orb).Offset = {3.0f, 4.0f, 0.0f};

    StepFrame();

    ExpectNear(Movable(orb).Direction, {0.6f, 0.8f, 0.0f});
    ExpectNear(Rotation(orb).Direction, {0.6f, 0.0f, 0.0f});
}

TEST_F(FollowUnitSystemTest, AFollowerDirectlyBelowItsTargetStandsStill) {
    // The gap of 5 is purely vertical. Arrival is judged by the distance on the ground, which is
    // zero here.
    const int enemy = CreateEnemy({0.0f, -5.0f, 0.0f}, _player);
    StepFrame();
    EXPECT_EQ(Movable(enemy).Direction, glm::vec3(0.0f));
}

TEST_F(FollowUnitSystemTest, AFollowerWhoseTargetDiedStopsAtOnceAndKeepsItsFacing) {
    const int enemy = CreateEnemy({10.0f, 0.0f, 0.0f}, _player);
    StepFrame();
    const glm::vec3 facing = Rotation(enemy).Direction;
    // A facing of zero would make the later check that it is kept meaningless.
    ASSERT_NE(facing, glm::vec3(0.0f));

    _world.DelEntity(_player);
    const glm::vec3 position = PositionOf(enemy);
    StepFrame();

    EXPECT_EQ(Movable(enemy).Direction, glm::vec3(0.0f));
    EXPECT_EQ(Rotation(enemy).Direction, facing);
    // The stop takes effect in the very frame after the target's death, with no last step along
    // the old direction.
    EXPECT_EQ(PositionOf(enemy), position);
}

TEST_F(FollowUnitSystemTest, APhysicsBodyLosesItsVelocitiesWhileFollowing) {
    const int enemy = CreateEnemy({10.0f, 0.0f, 0.0f}, _player);
    ASSERT_NE(Movable(enemy).PhysicsBody, nullptr);
    engine::Rigidbody& body = *Movable(enemy).PhysicsBody;
    // Both velocities start out non-zero, so the zeros below must come from the step, while the
    // follower is still 10 away from its target.
    body.SetVelocity({3.0f, 0.0f, -2.0f});
    body.SetAngularVelocity({0.0f, 90.0f, 0.0f});

    StepFrame();

    EXPECT_EQ(body.GetVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(body.GetAngularVelocity(), glm::vec3(0.0f));
}

TEST_F(FollowUnitSystemTest, AFollowerWithoutRotationOnlyMoves) {
    const int boomerang = CreateEnemy({0.0f, 0.0f, 4.0f}, _player);
    // The facing is optional: without a RotationComponent the follower must still get its movement
    // direction.
    _world.GetPool<ECS::Components::RotationComponent>().Del(boomerang);

    StepFrame();

    ExpectNear(Movable(boomerang).Direction, {0.0f, 0.0f, -1.0f});
}

} // namespace
