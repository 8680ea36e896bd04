/*
 * Checks how a lock on a weapon, a CanAttackComponent naming a target, turns into a pending start
 * with a delay and into an animation request on the weapon's owner. SetUp arms one enemy against
 * one player. A test then places the lock by hand, steps a single frame and reads the components
 * of the weapon and of its owner.
 */
#include <gtest/gtest.h>
#include <memory>

#include "core/combat/CombatFixture.h"

namespace {

using Data::TargetType;
using ECS::Components::AnimationComponent;
using ECS::Components::CanAttackComponent;
using ECS::Components::OneShotAnimation;
using ECS::Components::StartAttackComponent;

class StartAttackSystemTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        _systems.Add(_startAttack);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
        _enemy = CreateEnemy({0.0f, 0.0f, 1.0f}, _player);
        _weapon = WeaponOf(_enemy);
    }

    void Lock(int target) {
        _world.GetPool<CanAttackComponent>().Add(_weapon).AttackTarget = _world.PackEntity(target);
    }

    int _player = -1;
    int _enemy = -1;
    int _weapon = -1;
};

TEST_F(StartAttackSystemTest, TheDelayIsTheAnimationDelayCappedByTheOwnersCooldown) {
    struct Case {
        const char* name;
        float animationDelay;
        float cooldown;
        float delay;
    };
    const Case cases[] = {
        {"the animation is shorter", 0.25f, 2.0f, 0.25f},
        {"the cooldown is shorter", 2.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon(_weapon).AnimationDelay = c.animationDelay;
        // The stat is set on the enemy, not on the weapon. The delay is the smaller of the two
        // values: min(0.25, 2.0) = 0.25 in the first case, min(2.0, 0.5) = 0.5 in the second.
        _stats.SetBaseStat(_enemy, Data::StatType::Cooldown, c.cooldown);
        Lock(_player);

        StepFrame();

        ASSERT_TRUE(Has<StartAttackComponent>(_weapon));
        EXPECT_FALSE(Has<CanAttackComponent>(_weapon));
        EXPECT_EQ(Get<StartAttackComponent>(_weapon).Delay, c.delay);
        int target = -1;
        EXPECT_TRUE(Get<StartAttackComponent>(_weapon).AttackTarget.Unpack(_world, target));
        EXPECT_EQ(target, _player);
        // A start left here would make the second case's lock wait, and its CanAttackComponent
        // would still be there after the step.
        _world.GetPool<StartAttackComponent>().Del(_weapon);
    }
}

TEST_F(StartAttackSystemTest, TheOwnerPlaysTheWeaponsClipOnItsUpperBodyReplacingAnUnplayedRequest) {
    AnimationComponent& animation = Get<AnimationComponent>(_enemy);
    // The old request differs from the expected one in both clip and layer, so the checks below
    // show that the whole request is replaced.
    animation.OneShotAnimation = std::make_shared<OneShotAnimation>(OneShotAnimation{"walk", "Base Layer"});
    Lock(_player);

    StepFrame();

    ASSERT_NE(animation.OneShotAnimation, nullptr);
    EXPECT_EQ(animation.OneShotAnimation->ClipName, "attack");
    EXPECT_EQ(animation.OneShotAnimation->AnimationLayer, "UpperBody");
}

TEST_F(StartAttackSystemTest, ALockWhoseOwnerDiedStartsWithNoDelayAndNoAnimation) {
    Lock(_player);
    const int player = _player;
    const int otherEnemy = CreateEnemy({3.0f, 0.0f, 0.0f}, player);
    // The new owner is deleted next, so the packed owner no longer resolves to an entity. The
    // former owner stays alive to show that it gets no animation either.
    Weapon(_weapon).Owner = _world.PackEntity(otherEnemy);
    _world.DelEntity(otherEnemy);

    StepFrame();

    ASSERT_TRUE(Has<StartAttackComponent>(_weapon));
    EXPECT_EQ(Get<StartAttackComponent>(_weapon).Delay, 0.0f);
    EXPECT_EQ(Get<AnimationComponent>(_enemy).OneShotAnimation, nullptr);
}

TEST_F(StartAttackSystemTest, ALockWaitsWhileTheWeaponsPreviousStartIsPending) {
    _world.GetPool<StartAttackComponent>().Add(_weapon).Delay = 0.5f;
    Lock(_player);

    StepFrame();

    EXPECT_TRUE(Has<CanAttackComponent>(_weapon));
    // The pending delay keeps its exact value, so the waiting lock has not overwritten it.
    EXPECT_EQ(Get<StartAttackComponent>(_weapon).Delay, 0.5f);
    EXPECT_EQ(Get<AnimationComponent>(_enemy).OneShotAnimation, nullptr);
}

} // namespace
