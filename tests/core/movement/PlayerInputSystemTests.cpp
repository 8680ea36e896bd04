/*
 * Follows player input through a whole frame: the input model is turned into walking and facing
 * directions, which then drive rotation, movement and the animator's flag. The fixture creates one
 * player with an animator and runs the four systems over it. Tests write the input model directly
 * and read the results from the components, the transform and the animator.
 */
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "core/movement/AnimationSystem.h"
#include "core/movement/MoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/movement/PlayerInputSystem.h"
#include "core/movement/RotationSystem.h"
#include "engine/render/Animator.h"

namespace {

using Tests::Movement::ExpectNear;

class PlayerInputSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    static constexpr float SPEED = 5.0f;
    static constexpr float DELTA = 0.1f;

    void SetUp() override {
        MovementLevelFixture::SetUp();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f}, SPEED);
        _animator = &TransformOf(_player).GetGameObject().AddComponent<engine::Animator>();
        _world.GetPool<ECS::Components::AnimationComponent>().Add(_player).Animator = _animator;
        // Input comes first so that rotation and movement use this frame's directions, and the
        // animation flag is set from the result in the same frame.
        _systems.Add(_playerInput).Add(_rotation).Add(_move).Add(_animation);
        InitSystems();
    }

    ECS::Systems::PlayerInputSystem _playerInput{_playerRuntimeData};
    ECS::Systems::RotationSystem _rotation;
    ECS::Systems::MoveSystem _move{_stats};
    ECS::Systems::AnimationSystem _animation;
    int _player = -1;
    engine::Animator* _animator = nullptr;
};

TEST_F(PlayerInputSystemTest, AnyDeflectionAboveATenthWalksAtFullSpeed) {
    struct Case {
        glm::vec2 input;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {{0.3f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, -0.2f}, {0.0f, 0.0f, -1.0f}},
        {{0.6f, 0.8f}, {0.6f, 0.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input.x << ", " << c.input.y);
        // Back to the origin, so the position after the step equals the displacement of this case
        // alone. The rotation carries over, but nothing below checks it.
        TransformOf(_player).SetPosition({0.0f, 0.0f, 0.0f});
        Input().InputDirection = c.input;

        StepFrame(DELTA);

        ExpectNear(Movable(_player).Direction, c.direction, 1e-3f);
        ExpectNear(Rotation(_player).Direction, c.direction, 1e-3f);
        // Inputs of 0.3 and 1.0 both cover 5 * 0.1 = 0.5 units, because the deflection sets only
        // the direction and not the speed.
        ExpectNear(PositionOf(_player), c.direction * SPEED * DELTA, 1e-3f);
        EXPECT_TRUE(_animator->GetBool("isMoving"));
    }
}

TEST_F(PlayerInputSystemTest, ADeflectionBelowATenthStandsStill) {
    // Walks first, so the second frame has a direction and an animator flag to clear.
    Input().InputDirection = {1.0f, 0.0f};
    StepFrame(DELTA);
    const glm::vec3 position = PositionOf(_player);

    // Both axes are below 0.1 in size, so the input counts as none.
    Input().InputDirection = {0.05f, -0.08f};
    StepFrame(DELTA);

    EXPECT_EQ(Movable(_player).Direction, glm::vec3(0.0f));
    EXPECT_EQ(PositionOf(_player), position);
    EXPECT_FALSE(_animator->GetBool("isMoving"));
}

} // namespace
