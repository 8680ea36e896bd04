/*
 * Checks how a unit's direction, effective speed and scaled frame time become a new position.
 * Rotation and movement run together on the fixture's world, and a test writes directions straight
 * into the components because no input system is present.
 */
#include <gtest/gtest.h>

#include "core/movement/MoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/movement/RotationSystem.h"
#include "engine/core/Math.h"

namespace {

using Tests::Movement::ExpectNear;

class MoveSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_rotation).Add(_move);
        InitSystems();
    }

    ECS::Systems::RotationSystem _rotation;
    ECS::Systems::MoveSystem _move{_stats};
};

TEST_F(MoveSystemTest, MovesByEffectiveSpeedTimesScaledFrameTime) {
    const int unit = CreateUnit("Unit", {1.0f, 0.0f, 1.0f}, 4.0f);
    // Speed 4 doubled is 8 units per second, so 0.25 seconds covers 2 units: z goes from 1 to -1.
    _stats.ModifyStat(unit, Data::StatType::MovementSpeed, {Data::ModifyType::Multiply, 2.0f});
    Movable(unit).Direction = {0.0f, 0.0f, -1.0f};

    StepFrame(0.25f);

    ExpectNear(PositionOf(unit), {1.0f, 0.0f, -1.0f});
}

TEST_F(MoveSystemTest, HeightStaysAtStartYAndAClimbingDirectionMovesLessOnTheGround) {
    const int unit = CreateUnit("Unit", {0.0f, 2.0f, 0.0f}, 10.0f);
    // The step is 10 * 0.1 = 1 unit along a unit vector; x gains 0.6 and the 0.8 of climb is
    // dropped, not redistributed.
    Movable(unit).Direction = {0.6f, 0.8f, 0.0f};
    StepFrame(0.1f);
    ExpectNear(PositionOf(unit), {0.6f, 2.0f, 0.0f});

    // Lifting the unit by hand shows that its height returns to the starting 2 instead of
    // following the current 3.
    TransformOf(unit).SetPosition({0.6f, 3.0f, 0.0f});
    StepFrame(0.1f);
    ExpectNear(PositionOf(unit), {1.2f, 2.0f, 0.0f});
}

TEST_F(MoveSystemTest, WithTimeStoppedUnitsTurnButDoNotMove) {
    const int unit = CreateUnit("Unit", {3.0f, 0.0f, 3.0f});
    Movable(unit).Direction = {1.0f, 0.0f, 0.0f};
    Rotation(unit).Direction = {1.0f, 0.0f, 0.0f};
    engine::Time::SetTimeScale(0.0f);

    StepFrame(0.1f);

    EXPECT_EQ(PositionOf(unit), glm::vec3(3.0f, 0.0f, 3.0f));
    // The target is 90 degrees away, so one frame turns by the full limit even though scaled time
    // is zero.
    EXPECT_NEAR(engine::Angle(TransformOf(unit).GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
                ECS::Systems::RotationSystem::MAX_TURN_DEGREES, 1e-2f);
}

} // namespace
