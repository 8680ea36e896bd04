/*
 * Checks that a unit turns toward its facing direction by a limited angle per frame, independent
 * of frame time. A single unit stands at the origin; tests set its facing, step frames and measure
 * the angle left to, or gained from, a reference rotation.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "core/movement/MovementLevelFixture.h"
#include "core/movement/RotationSystem.h"
#include "engine/core/Math.h"

namespace {

constexpr float ANGLE_TOLERANCE = 0.05f;
// The glm constructor takes w first, so this is the identity rotation, which looks along +z.
const glm::quat FACING_FORWARD{1.0f, 0.0f, 0.0f, 0.0f};

class RotationSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _unit = CreateUnit("Unit", {0.0f, 0.0f, 0.0f});
        _systems.Add(_rotation);
        InitSystems();
    }

    float AngleFrom(const glm::quat& rotation) {
        return engine::Angle(TransformOf(_unit).GetRotation(), rotation);
    }

    ECS::Systems::RotationSystem _rotation;
    int _unit = -1;
};

TEST_F(RotationSystemTest, TurnsAtMostTwentyDegreesAFrameWhateverTheFrameTime) {
    Rotation(_unit).Direction = {1.0f, 0.0f, 0.0f};
    const float frameTimes[] = {0.01f, 1.0f, 0.5f, 0.02f, 0.3f};
    float expected = 0.0f;
    for (const float frameTime : frameTimes) {
        StepFrame(frameTime);
        // The angle grows 20, 40, 60, 80 and then stops at 90: the last frame turns only the
        // remaining 10 degrees and does not overshoot.
        expected = std::min(expected + ECS::Systems::RotationSystem::MAX_TURN_DEGREES, 90.0f);
        EXPECT_NEAR(AngleFrom(FACING_FORWARD), expected, ANGLE_TOLERANCE);
    }
    EXPECT_NEAR(AngleFrom(engine::LookRotation({1.0f, 0.0f, 0.0f})), 0.0f, ANGLE_TOLERANCE);
}

TEST_F(RotationSystemTest, TurningAroundTakesNineFrames) {
    Rotation(_unit).Direction = {0.0f, 0.0f, -1.0f};
    const glm::quat back = engine::LookRotation({0.0f, 0.0f, -1.0f});

    StepFrames(8);
    // Eight frames turn 160 of the 180 degrees, which leaves 20 for the ninth.
    EXPECT_NEAR(AngleFrom(back), 20.0f, ANGLE_TOLERANCE);

    StepFrame();
    EXPECT_NEAR(AngleFrom(back), 0.0f, ANGLE_TOLERANCE);
    EXPECT_NEAR(TransformOf(_unit).Forward().z, -1.0f, 1e-4f);
}

TEST_F(RotationSystemTest, AFacingWithinATenthOfZeroKeepsTheRotation) {
    const glm::quat start = engine::Euler(0.0f, 30.0f, 0.0f);
    TransformOf(_unit).SetRotation(start);
    // Each axis is below 0.1 although the vector is about 0.127 long, so the limit applies per
    // axis.
    Rotation(_unit).Direction = {0.09f, 0.0f, -0.09f};

    StepFrame();

    EXPECT_NEAR(AngleFrom(start), 0.0f, 1e-3f);
}

} // namespace
