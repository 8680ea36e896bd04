/*
 * Checks how the animation system hands component state to the Animator in a frame: a waiting
 * one-shot request is played on its layer and cleared, and the isMoving flag is set from the
 * movement direction. Entities are created after the systems are initialised, so the system has to
 * pick them up while running.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/movement/AnimationSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "engine/render/Animator.h"

namespace {

using ECS::Components::AnimationComponent;
using ECS::Components::OneShotAnimation;

class AnimationSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_animation);
        InitSystems();
    }

    // An animated entity, with a movable component when `movable`.
    int CreateAnimated(bool movable) {
        engine::GameObject& object = CreateObject("Animated", {0.0f, 0.0f, 0.0f});
        const int entity = _world.NewEntity();
        _world.GetPool<AnimationComponent>().Add(entity).Animator =
            &object.AddComponent<engine::Animator>(std::vector<std::string>{"Base Layer", "UpperBody"});
        if (movable) {
            _world.GetPool<ECS::Components::MovableComponent>().Add(entity).SetTransform(
                &object.GetTransform());
        }
        return entity;
    }

    AnimationComponent& Animation(int entity) { return _world.GetPool<AnimationComponent>().Get(entity); }

    ECS::Systems::AnimationSystem _animation;
};

TEST_F(AnimationSystemTest, PlaysAOneShotOnItsNamedLayerOnceAndClearsIt) {
    const int entity = CreateAnimated(true);
    engine::Animator& animator = *Animation(entity).Animator;
    Animation(entity).OneShotAnimation =
        std::make_shared<OneShotAnimation>(OneShotAnimation{"Shoot", "UpperBody"});

    StepFrame();

    EXPECT_EQ(animator.CurrentState(1), engine::Animator::StringToHash("Shoot"));
    // The first layer keeps state 0, so the clip did not also start there.
    EXPECT_EQ(animator.CurrentState(0), 0);
    EXPECT_EQ(Animation(entity).OneShotAnimation, nullptr);
}

TEST_F(AnimationSystemTest, IsMovingFollowsTheGroundPartOfTheDirection) {
    const int entity = CreateAnimated(true);
    engine::Animator& animator = *Animation(entity).Animator;
    struct Case {
        glm::vec3 direction;
        bool moving;
    };
    // The limit is a ground length of 0.1, which itself counts as moving. (0.05, -0.08) has a
    // length of about 0.094 and falls short, and a direction straight up has no ground part at
    // all.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, true},  {{0.05f, 0.0f, -0.08f}, false}, {{0.0f, 1.0f, 0.0f}, false},
        {{0.0f, 0.0f, -0.1f}, true}, {{0.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y << ", " << c.direction.z);
        Movable(entity).Direction = c.direction;
        StepFrame();
        EXPECT_EQ(animator.GetBool("isMoving"), c.moving);
    }
}

TEST_F(AnimationSystemTest, AnEntityThatCannotMoveIsNeverMoving) {
    const int entity = CreateAnimated(false);
    engine::Animator& animator = *Animation(entity).Animator;
    // The flag starts as true, so the check proves that the system writes false for an entity
    // without a MovableComponent rather than leaving the flag alone.
    animator.SetBool("isMoving", true);

    StepFrame();

    EXPECT_FALSE(animator.GetBool("isMoving"));
}

} // namespace
