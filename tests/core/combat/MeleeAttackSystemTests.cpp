/*
 * Follows an enemy's melee blow from the request on its weapon to the damage entry on the target.
 * The attack chain locks the target on the first Step and the blow lands on the second, wherever
 * the target has gone by then; DueBlow places a due request directly for the cases with a dead
 * target or owner. Blows of one frame are collected as separate entries on the target. A dead
 * target consumes the request silently, a dead owner leaves it waiting.
 */
#include <gtest/gtest.h>

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatFixture.h"
#include "core/combat/MeleeAttackSystem.h"

namespace {

using ECS::Components::ApplyDamageComponent;
using ECS::Components::MeleeAttackComponent;

constexpr float ENEMY_DAMAGE = 10.0f;

class MeleeAttackSystemTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        AddAttackChain();
        _systems.Add(_melee);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
    }

    int CreateStriker(const glm::vec3& position) {
        const int enemy = CreateEnemy(position, _player, 0.0f, 1.5f);
        _stats.SetBaseStat(enemy, Data::StatType::Damage, ENEMY_DAMAGE);
        ArmEnemy(enemy, 1.0f);
        return enemy;
    }

    // A blow of `owner`'s weapon on `target`, due this frame, with the chain's earlier steps skipped.
    int DueBlow(int owner, int target) {
        const int weapon = WeaponOf(owner);
        _world.GetPool<MeleeAttackComponent>().Add(weapon).AttackTarget = _world.PackEntity(target);
        Weapon(weapon).TargetType = Data::TargetType::None;
        // The weapon is returned because a test may delete the owner, after which the weapon can't
        // be looked up through it.
        return weapon;
    }

    ECS::Systems::MeleeAttackSystem _melee{_stats, _sounds};
    int _player = -1;
};

TEST_F(MeleeAttackSystemTest, ABlowLandsOnTheLockedTargetWhereverItWentWithTheStartSoundAtTheHit) {
    const int enemy = CreateStriker({0.0f, 0.0f, 1.0f});
    Step();
    ASSERT_EQ(_sounds.Plays(), 0);
    // The player jumps 10 units aside after the lock. The blow must still land, so distance is not
    // measured again at the hit.
    TransformOf(_player).SetPosition({10.0f, 0.0f, 0.0f});

    Step();

    ASSERT_TRUE(Has<ApplyDamageComponent>(_player));
    const auto& damages = Get<ApplyDamageComponent>(_player).Damages;
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].DamageDealer, _world.PackEntity(enemy));
    // The roll stays within 5 percent of the enemy's damage: 10 gives 9.5 to 10.5.
    EXPECT_GE(damages[0].Damage, ENEMY_DAMAGE * 0.95f);
    EXPECT_LE(damages[0].Damage, ENEMY_DAMAGE * 1.05f);
    EXPECT_FALSE(Has<MeleeAttackComponent>(WeaponOf(enemy)));
    EXPECT_EQ(_sounds.Plays(), 1);
    EXPECT_EQ(_sounds.LastClip(), "EnemyHit");
}

TEST_F(MeleeAttackSystemTest, BlowsOfTwoEnemiesInOneFrameAddUpOnTheTarget) {
    CreateStriker({0.0f, 0.0f, 1.0f});
    CreateStriker({1.0f, 0.0f, 0.0f});

    Step(2);

    ASSERT_TRUE(Has<ApplyDamageComponent>(_player));
    // One component holds both blows as two entries, so the second enemy neither replaces nor
    // merges the first one's damage, and each blow plays its own sound.
    EXPECT_EQ(Get<ApplyDamageComponent>(_player).Damages.size(), 2u);
    EXPECT_EQ(_sounds.Plays(), 2);
}

TEST_F(MeleeAttackSystemTest, ABlowOnADeadTargetIsConsumedSilently) {
    const int enemy = CreateStriker({0.0f, 0.0f, 5.0f});
    // A companion is the victim here, so the player stays alive and the dead target is the only
    // thing that can stop the blow.
    const int companion = CreateCompanion({0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 4.0f});
    const int weapon = DueBlow(enemy, companion);
    _world.DelEntity(companion);

    StepFrame();

    EXPECT_FALSE(Has<MeleeAttackComponent>(weapon));
    EXPECT_EQ(_world.GetPool<ApplyDamageComponent>().Count(), 0);
    EXPECT_EQ(_sounds.Plays(), 0);
}

TEST_F(MeleeAttackSystemTest, ABlowWhoseOwnerDiedWaitsForItsWeaponToDie) {
    const int enemy = CreateStriker({0.0f, 0.0f, 5.0f});
    const int weapon = DueBlow(enemy, _player);
    _world.DelEntity(enemy);

    StepFrame();

    // The request outlives its owner and stays on the weapon, but it neither hurts the living
    // player nor makes a sound.
    EXPECT_TRUE(Has<MeleeAttackComponent>(weapon));
    EXPECT_FALSE(Has<ApplyDamageComponent>(_player));
    EXPECT_EQ(_sounds.Plays(), 0);
}

} // namespace
