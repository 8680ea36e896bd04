/*
 * Tests attacks at two levels. The first fixture runs the whole attack chain and compares the
 * frames in which attacks fire with the animation delay, cooldown and burst size. The second runs
 * the attack system alone on weapons whose attack is already due, and checks what it leaves
 * behind: a request on the weapon, an aura request on the player or on the enemy caster, a counted
 * shot or an exception. No system there consumes the requests, so tests can read them after the
 * frame and have to clear what would disturb the next case.
 */
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/auras/CreateAuraComponent.h"
#include "core/combat/CombatFixture.h"

namespace {

using Data::TargetType;
using Data::WeaponType;
using ECS::Components::CreateAuraComponent;
using ECS::Components::CreateAuraItem;
using ECS::Components::StartAttackComponent;
using Tests::Combat::FiredAttack;

// The attack chain end to end: when locks turn into attacks.
class AttackTimingTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        AddAttackChain();
        // Added after the attack chain, to record the frame and the target of an attack in the
        // frame in which it fires.
        _systems.Add(_recorder);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
        _enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    }

    // Gives the player a watched gun. The delay is written after Arm, which takes only the
    // cooldown and the projectile count; attacks of a weapon that is not watched would be missing
    // from Fired.
    int ArmPlayer(float animationDelay, float cooldown, float projectileCount = 1.0f) {
        const int weapon = Arm(_player, GUN, TargetType::Enemy, cooldown, projectileCount);
        Weapon(weapon).AnimationDelay = animationDelay;
        _recorder.Watch(weapon);
        return weapon;
    }

    int _player = -1;
    int _enemy = -1;
};

TEST_F(AttackTimingTest, AnAttackTakesEffectAfterTheAnimationDelayCappedByTheCooldown) {
    struct Case {
        const char* name;
        float animationDelay;
        float cooldown;
        long long frame;
    };
    // Frames of 0.125 s; the lock frame is frame 1 and its own time counts.
    const Case cases[] = {
        {"a delay beyond the cooldown waits the cooldown", 2.0f, 0.5f, 4},
        {"a delay within the cooldown", 0.25f, 0.5f, 2},
        {"a delay of exactly one frame", 0.125f, 0.5f, 1},
        {"a delay below one frame", 0.05f, 0.5f, 1},
        {"no delay", 0.0f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int weapon = ArmPlayer(c.animationDelay, c.cooldown);
        const long long start = engine::Time::FrameCount();

        // Stops at the frame in which the attack is due. A delay of 2 s is cut to the cooldown of
        // 0.5 s, which is 4 frames of 0.125 s; 0.05 s is less than one frame and fires in the
        // first.
        Step(static_cast<int>(c.frame));

        ASSERT_EQ(_recorder.Fired().size(), 1u);
        // Counted from the start of the case, since the clock runs on from one case to the next. A
        // shot fired too early would carry a smaller frame number and fail here.
        EXPECT_EQ(_recorder.Fired()[0], (FiredAttack{start + c.frame, _enemy}));
        // A weapon left over would go on attacking in the next case.
        _world.DelEntity(weapon);
        _recorder.Clear();
    }
}

// Two projectiles make a burst of two attacks. With a delay of 0.25 s, or 2 frames, and a cooldown
// of 1 s, or 8 frames, the bursts fire in frames 2 and 4 and in frames 11 and 13, so 13 steps end
// exactly on the last attack. The frame numbers are absolute here, so the clock has to stand at 0
// when the test begins.
TEST_F(AttackTimingTest, TheAttacksOfABurstTakeEffectOneAfterAnother) {
    ArmPlayer(0.25f, 1.0f, 2.0f);

    Step(13);

    // A burst's second lock waits for the first start to fire; the full cooldown starts at the second
    // lock, in frame 2, and ends in frame 10.
    const std::vector<FiredAttack> expected = {{2, _enemy}, {4, _enemy}, {11, _enemy}, {13, _enemy}};
    EXPECT_EQ(_recorder.Fired(), expected);
}

TEST_F(AttackTimingTest, NothingFiresWhileTimeIsStopped) {
    ArmPlayer(0.25f, 0.5f);
    // Uses up 0.125 s of the 0.25 s delay, so the attack is one frame short when time stops.
    Step();
    engine::Time::SetTimeScale(0.0f);

    Step(20);

    EXPECT_TRUE(_recorder.Fired().empty());
    // With time running again a single frame supplies the missing 0.125 s. The scale is global to
    // the engine's clock, so it also has to be back at 1 for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(_recorder.Fired().size(), 1u);
}

// The attack system alone, on weapons whose attack starts are due.
class AttackSystemTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        _systems.Add(_attack);
        InitSystems();
        _player = CreatePlayer({1.0f, 0.0f, 2.0f});
        _enemy = CreateEnemy({0.0f, 0.0f, 5.0f}, _player);
    }

    // A weapon of `type` carried by `owner`, whose attack on `target` is due this frame.
    int DueWeapon(int owner, WeaponType type, int target) {
        const int weapon = _world.NewEntity();
        ECS::Components::WeaponComponent& component =
            _world.GetPool<ECS::Components::WeaponComponent>().Add(weapon);
        component.Owner = _world.PackEntity(owner);
        component.WeaponType = type;
        component.StartAttackSound = "Launch";
        component.HitSound = "Zap";
        // Only the target is set. The other fields keep their defaults, with which the attack
        // fires in the next frame.
        _world.GetPool<StartAttackComponent>().Add(weapon).AttackTarget = _world.PackEntity(target);
        return weapon;
    }

    int TargetOf(ecs::PackedEntity target) {
        int entity = -1;
        target.Unpack(_world, entity);
        return entity;
    }

    int _player = -1;
    int _enemy = -1;
};

TEST_F(AttackSystemTest, EachWeaponTypePlacesItsRequestOnTheWeapon) {
    using namespace ECS::Components;
    struct Case {
        WeaponType type;
        // The target of the request the weapon carries.
        std::function<int(int)> requestTarget;
    };
    const Case cases[] = {
        {WeaponType::Melee, [this](int w) { return TargetOf(Get<MeleeAttackComponent>(w).AttackTarget); }},
        {WeaponType::SimpleProjectile,
         [this](int w) { return TargetOf(Get<CreateSimpleProjectileComponent>(w).AttackTarget); }},
        {WeaponType::InstantDamage,
         [this](int w) {
             // The sound has to travel with the request, so it is compared with the one DueWeapon
             // gave the weapon.
             EXPECT_EQ(Get<InstantDamageAttackComponent>(w).HitSound, "Zap");
             return TargetOf(Get<InstantDamageAttackComponent>(w).AttackTarget);
         }},
        {WeaponType::ExplosionProjectile,
         [this](int w) { return TargetOf(Get<CreateExplosionProjectileComponent>(w).AttackTarget); }},
        {WeaponType::Boomerang,
         [this](int w) { return TargetOf(Get<CreateBoomerangComponent>(w).AttackTarget); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::ToString(c.type));
        const int weapon = DueWeapon(_player, c.type, _enemy);

        StepFrame();

        // The start must be used up, or the same attack would fire again in the next frame.
        EXPECT_FALSE(Has<StartAttackComponent>(weapon));
        EXPECT_EQ(c.requestTarget(weapon), _enemy);
        _world.DelEntity(weapon);
    }
}

TEST_F(AttackSystemTest, AWeaponTypeOutsideTheAttackKindsThrowsWhenTheAttackFires) {
    // Values on both sides of the attack kinds, cast past the enumeration's names.
    for (const int32_t type : {0, 7, -1}) {
        SCOPED_TRACE(type);
        const int weapon = DueWeapon(_player, static_cast<WeaponType>(type), _enemy);
        // Caught by hand and not with EXPECT_THROW, so that the message can be searched for the
        // name of the offending type.
        try {
            StepFrame();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("WeaponType"), std::string::npos) << error.what();
        }
        // Removed so that the next pass meets only its own weapon.
        _world.DelEntity(weapon);
    }
}

// For the three ordinary attacks a dead owner or target means no shot. An aura does not need its
// target, so it counts even when the target is dead.
TEST_F(AttackSystemTest, AnAttackCountsAsAShotOnlyWhenItsOwnerAndTargetLive) {
    struct Case {
        const char* name;
        WeaponType type;
        bool killOwner;
        bool killTarget;
        int shots;
    };
    const Case cases[] = {
        {"both alive", WeaponType::SimpleProjectile, false, false, 1},
        {"the target died", WeaponType::Melee, false, true, 0},
        {"the owner died", WeaponType::InstantDamage, true, false, 0},
        {"an aura with its target dead", WeaponType::IncreaseDamageAura, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int owner = CreateCompanion({2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
        const int target = CreateEnemy({0.0f, 0.0f, 3.0f}, _player);
        const int weapon = DueWeapon(owner, c.type, target);
        if (c.killOwner) {
            _world.DelEntity(owner);
        }
        if (c.killTarget) {
            _world.DelEntity(target);
        }
        // The tally runs on through the cases, so only the difference over this frame is compared.
        const int before = _tally.ShotsFired;

        StepFrame();

        EXPECT_EQ(_tally.ShotsFired - before, c.shots);
        for (const int entity : {weapon, owner, target}) {
            _world.DelEntity(entity);
        }
        // The aura case leaves its request on the player, as no system here takes it away.
        _world.GetPool<CreateAuraComponent>().Del(_player);
    }
}

TEST_F(AttackSystemTest, ASquadAuraIsRequestedOnThePlayerWithTheCastersDamageAndDuration) {
    const int caster = CreateCompanion({3.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -2.0f});
    _stats.SetBaseStat(caster, Data::StatType::Damage, 1.2f);
    // The aura's value has to be the caster's modified damage, 1.2 * 1.5 = 1.8, and not the base
    // of 1.2.
    _stats.ModifyStat(caster, Data::StatType::Damage, {Data::ModifyType::Multiply, 1.5f});
    _stats.SetBaseStat(caster, Data::StatType::Duration, 4.0f);
    DueWeapon(caster, WeaponType::IncreaseDamageAura, _enemy);
    // A second weapon due in the same frame must add to the player's list and not overwrite the
    // first request.
    DueWeapon(caster, WeaponType::IncreaseDamageAura, _enemy);

    StepFrame();

    ASSERT_TRUE(Has<CreateAuraComponent>(_player));
    EXPECT_FALSE(Has<CreateAuraComponent>(caster));
    const std::vector<CreateAuraItem>& auras = Get<CreateAuraComponent>(_player).Auras;
    ASSERT_EQ(auras.size(), 2u);
    const CreateAuraItem& aura = auras[0];
    EXPECT_EQ(aura.Id, "CompanionDamageIncreaseAura");
    EXPECT_EQ(aura.AffectType, Data::AuraAffectType::Player);
    EXPECT_EQ(aura.AuraType, Data::AuraType::DamageIncreaseAura);
    // The caster stands at (3, 0, 0), so this tells the player's position from the caster's.
    EXPECT_EQ(aura.Position, PositionOf(_player));
    EXPECT_TRUE(aura.IsFollowing);
    EXPECT_FLOAT_EQ(aura.Value, 1.8f);
    EXPECT_EQ(aura.LifeTime, 4.0f);
}

// The weapon's target is the player, yet both the request and the position belong to the enemy. It
// was given no Duration, so the lifetime comes out as 0, which means an aura without a timer that
// dies with its owner.
TEST_F(AttackSystemTest, AnEnemyAuraIsRequestedOnTheEnemyItselfForEnemies) {
    _stats.SetBaseStat(_enemy, Data::StatType::Damage, 1.3f);
    DueWeapon(_enemy, WeaponType::IncreaseDamageAura, _player);

    StepFrame();

    EXPECT_FALSE(Has<CreateAuraComponent>(_player));
    ASSERT_TRUE(Has<CreateAuraComponent>(_enemy));
    const CreateAuraItem& aura = Get<CreateAuraComponent>(_enemy).Auras.at(0);
    EXPECT_EQ(aura.Id, "DamageIncreaseAura");
    EXPECT_EQ(aura.AffectType, Data::AuraAffectType::Enemies);
    EXPECT_EQ(aura.Position, PositionOf(_enemy));
    EXPECT_EQ(aura.Value, 1.3f);
    EXPECT_EQ(aura.LifeTime, 0.0f);
}

TEST_F(AttackSystemTest, NoAuraIsRequestedWhenTheCasterOrForTheSquadThePlayerIsDead) {
    struct Case {
        const char* name;
        bool enemyCaster;
        bool killCaster;
        bool killPlayer;
    };
    // The player dies last.
    const Case cases[] = {
        {"a dead companion", false, true, false},
        {"a dead enemy", true, true, false},
        {"a companion without a living player", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int caster = c.enemyCaster ? CreateEnemy({3.0f, 0.0f, 0.0f}, _player)
                                         : CreateCompanion({3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
        const int weapon = DueWeapon(caster, WeaponType::IncreaseDamageAura, _enemy);
        if (c.killCaster) {
            _world.DelEntity(caster);
        }
        if (c.killPlayer) {
            // Deleted for the rest of the test, as no case creates the player again.
            _world.DelEntity(_player);
        }

        StepFrame();

        // Counts the whole pool, so a request put on the wrong entity would be noticed as well.
        EXPECT_EQ(_world.GetPool<CreateAuraComponent>().Count(), 0);
        _world.DelEntity(weapon);
    }
}

} // namespace
