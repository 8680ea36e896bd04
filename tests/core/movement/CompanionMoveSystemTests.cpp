/*
 * Checks that a companion walks to its slot, a fixed offset from the player, and stands still once
 * it is close. The companion system chooses the direction and the move system turns it into a
 * change of position, so the tests run both and watch direction and position over several frames.
 */
#include <gtest/gtest.h>

#include "core/movement/CompanionMoveSystem.h"
#include "core/movement/MoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "engine/core/Math.h"

namespace {

using Tests::Movement::ExpectNear;

constexpr glm::vec3 SLOT{1.5f, 0.0f, 0.0f};

class CompanionMoveSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_companionMove).Add(_move);
    }

    // Steps until the companion stands still, at most `maxFrames`.
    int WalkUntilStopped(int companion, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            StepFrame();
            if (Movable(companion).Direction == glm::vec3(0.0f)) {
                return frame;
            }
        }
        // No frame number can be negative, so callers detect a companion that never stopped by
        // testing for a result above zero.
        return -1;
    }

    ECS::Systems::CompanionMoveSystem _companionMove;
    ECS::Systems::MoveSystem _move{_stats};
};

TEST_F(CompanionMoveSystemTest, WalksToItsSlotAndStopsWithinATenth) {
    CreatePlayer({0.0f, 0.0f, 0.0f});
    const int companion = CreateCompanion({-3.0f, 0.0f, 2.0f}, SLOT);
    InitSystems();

    StepFrame();
    const glm::vec3 walking = Movable(companion).Direction;
    EXPECT_GT(walking.x, 0.0f);
    EXPECT_LT(walking.z, 0.0f);
    EXPECT_EQ(Rotation(companion).Direction, glm::vec3(walking.x, 0.0f, walking.z));

    ASSERT_GT(WalkUntilStopped(companion, 120), 0);
    const glm::vec3 stopped = PositionOf(companion);
    EXPECT_NEAR(stopped.x, SLOT.x, 0.1f);
    EXPECT_NEAR(stopped.z, SLOT.z, 0.1f);

    StepFrames(10);
    // The position must match exactly: a companion that has arrived does not keep correcting its
    // place within the tolerance.
    EXPECT_EQ(PositionOf(companion), stopped);
}

TEST_F(CompanionMoveSystemTest, TheSlotIsInWorldAxesAndFollowsThePlayer) {
    const int player = CreatePlayer({0.0f, 0.0f, 0.0f});
    const int companion = CreateCompanion({-5.0f, 0.0f, 5.0f}, SLOT);
    InitSystems();
    TransformOf(player).SetPosition({-5.0f, 0.0f, 10.0f});
    // The slot is (-5, 0, 10) + (1.5, 0, 0) = (-3.5, 0, 10). Had it turned with the player by 90
    // degrees, it would lie along z from the player instead.
    TransformOf(player).SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));

    ASSERT_GT(WalkUntilStopped(companion, 120), 0);

    ExpectNear(PositionOf(companion), glm::vec3(-3.5f, 0.0f, 10.0f), 0.1f);
}

TEST_F(CompanionMoveSystemTest, WithoutAPlayerTheLastDirectionStays) {
    const int companion = CreateCompanion({0.0f, 0.0f, 0.0f}, SLOT, 0.0f);
    Movable(companion).Direction = {0.0f, 0.0f, 1.0f};
    InitSystems();

    StepFrame();

    // The system leaves the direction alone when there is no player; it does not reset it to zero.
    EXPECT_EQ(Movable(companion).Direction, glm::vec3(0.0f, 0.0f, 1.0f));
}

} // namespace
