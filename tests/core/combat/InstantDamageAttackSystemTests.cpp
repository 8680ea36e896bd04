/*
 * Checks the system that turns an InstantDamageAttackComponent on a weapon into an immediate hit:
 * a flash at the target, the hit sound and an ApplyDamageComponent on the target, with no
 * projectile in flight. Some tests let the attack chain place that request, which takes one step
 * to prepare and a second to strike. Others place it with DueStrike and run a single frame. The
 * flashes are pooled copies that are hidden and reused, so the tests count only the active ones.
 */
#include <gtest/gtest.h>

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatFixture.h"
#include "core/combat/InstantDamageAttackSystem.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "scenes/StrikeTemplates.h"

namespace {

using Data::TargetType;
using ECS::Components::ApplyDamageComponent;
using ECS::Components::InstantDamageAttackComponent;
using Tests::Movement::ExpectNear;

constexpr float CASTER_DAMAGE = 20.0f;

class InstantDamageAttackSystemTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        AddAttackChain();
        // Added after the attack chain, whose requests it handles, and before InitSystems, so that
        // it is initialised with the rest.
        _systems.Add(_instant);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
        _stats.SetBaseStat(_player, Data::StatType::Damage, CASTER_DAMAGE);
        _weapon = Arm(_player, LASER, TargetType::Enemy, 1.0f);
    }

    // A strike of the player's weapon on `target`, due this frame, with the chain's earlier steps skipped.
    void DueStrike(int target) {
        InstantDamageAttackComponent& request = _world.GetPool<InstantDamageAttackComponent>().Add(_weapon);
        request.AttackTarget = _world.PackEntity(target);
        request.HitSound = "Zap";
        // Without a target type the weapon does not look for a target of its own, so the only
        // strike in the frame is the one placed here.
        Weapon(_weapon).TargetType = TargetType::None;
    }

    // Pooled copies wait hidden, so only the shown ones count.
    std::vector<const engine::GameObject*> StrikeEffects() const {
        std::vector<const engine::GameObject*> shown;
        for (const engine::GameObject* root : _scene->RootObjects()) {
            // Copies keep the template's name and stand at the root of the scene, so the name and
            // the active flag are enough to find them.
            if (root->Name() == Scenes::LASER_STRIKE_EFFECT && root->ActiveSelf()) {
                shown.push_back(root);
            }
        }
        return shown;
    }

    ECS::Systems::InstantDamageAttackSystem _instant{_weaponPresets, _stats, _sounds};
    int _player = -1;
    int _weapon = -1;
};

TEST_F(InstantDamageAttackSystemTest, AStrikeHitsTheLockedTargetAndFlashesWhereItStandsAtTheHit) {
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    Step();
    ASSERT_EQ(StrikeEffects().size(), 0u);
    const glm::vec3 fled{8.0f, 0.5f, 6.0f};
    // The target moves after it was locked and before the hit, from 2 to 10 units away on the
    // ground (8 and 6 along the axes). The strike must still land, and its flash must use the new
    // position.
    TransformOf(enemy).SetPosition(fled);

    Step();

    ASSERT_EQ(StrikeEffects().size(), 1u);
    ExpectNear(StrikeEffects()[0]->GetTransform().GetPosition(), fled);
    ASSERT_TRUE(Has<ApplyDamageComponent>(enemy));
    const auto& damages = Get<ApplyDamageComponent>(enemy).Damages;
    ASSERT_EQ(damages.size(), 1u);
    // The damage is credited to the unit that holds the weapon, not to the weapon entity that
    // carries the request.
    EXPECT_EQ(damages[0].DamageDealer, _world.PackEntity(_player));
    // The spread allows 19 to 21 for a damage of 20.
    EXPECT_GE(damages[0].Damage, CASTER_DAMAGE * 0.95f);
    EXPECT_LE(damages[0].Damage, CASTER_DAMAGE * 1.05f);
}

TEST_F(InstantDamageAttackSystemTest, AStrikePlaysItsHitSoundAndNoStartSound) {
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);

    Step(2);

    ASSERT_TRUE(Has<ApplyDamageComponent>(enemy));
    // One play over both steps: a start sound would have made it two.
    EXPECT_EQ(_sounds.Plays(), 1);
    EXPECT_EQ(_sounds.LastClip(), "Zap");
    EXPECT_FALSE(Has<InstantDamageAttackComponent>(_weapon));
}

TEST_F(InstantDamageAttackSystemTest, AStrikeOnADeadTargetIsConsumedWithoutEffectSoundOrDamage) {
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    DueStrike(enemy);
    // Deleted after the request has packed it, so the system meets a reference that no longer
    // leads to a living entity.
    _world.DelEntity(enemy);

    StepFrame();

    // The request goes even though there was nothing to hit; left in place, it would be tried
    // again on later frames.
    EXPECT_FALSE(Has<InstantDamageAttackComponent>(_weapon));
    EXPECT_EQ(StrikeEffects().size(), 0u);
    EXPECT_EQ(_sounds.Plays(), 0);
    // Counted over the whole pool, because the deleted enemy can no longer be asked.
    EXPECT_EQ(_world.GetPool<ApplyDamageComponent>().Count(), 0);
}

TEST_F(InstantDamageAttackSystemTest, AStrikeWhoseOwnerDiedWaitsForItsWeaponToDie) {
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    DueStrike(enemy);
    _world.DelEntity(_player);

    StepFrame();

    // Unlike a strike whose target is gone, this one stays on the weapon and disappears with the
    // weapon's entity.
    EXPECT_TRUE(Has<InstantDamageAttackComponent>(_weapon));
    EXPECT_EQ(StrikeEffects().size(), 0u);
    EXPECT_FALSE(Has<ApplyDamageComponent>(enemy));
}

TEST_F(InstantDamageAttackSystemTest, AWeaponWithoutAStrikeEffectStillHits) {
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    Data::WeaponPreset bare = Preset(LASER);
    bare.ProjectileTemplate = nullptr;
    // Replaced after SetUp has built and initialised the system, so the test relies on the system
    // looking the preset up at the time of the strike.
    _weaponPresets = Data::WeaponPresetsData({bare});
    DueStrike(enemy);

    StepFrame();

    EXPECT_EQ(StrikeEffects().size(), 0u);
    EXPECT_TRUE(Has<ApplyDamageComponent>(enemy));
}

} // namespace

TEST_F(InstantDamageAttackSystemTest, StrikesOneAfterAnotherReuseThePrewarmedCopiesOfTheirEffect) {
    const engine::GameObject& effect = *Preset(LASER).ProjectileTemplate;
    const ECS::Systems::ProjectilePool& pool = _instant.EffectsPool();
    // The pool counts copies per template, and these were made during SetUp, before any strike.
    ASSERT_EQ(pool.CountFree(effect), ECS::Systems::InstantDamageAttackSystem::PREWARMED_EFFECTS);
    const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);

    for (int strike = 0; strike < 10; ++strike) {
        // A new request can be added each round because the previous frame consumed the last one.
        DueStrike(enemy);
        StepFrame();
        ASSERT_EQ(StrikeEffects().size(), 1u) << "strike " << strike;
        // The fixture leaves effects to the test: one update bursts the sparks, and one a flash's lifetime
        // later ends them, which hands the copy back.
        engine::ParticleEffect::UpdateAll();
        engine::Time::Advance(Scenes::StrikeFlash::LIFETIME + 0.05f);
        engine::ParticleEffect::UpdateAll();
    }

    // Ten strikes without a new copy mean that each one took a copy handed back earlier.
    EXPECT_EQ(pool.CountAll(effect), ECS::Systems::InstantDamageAttackSystem::PREWARMED_EFFECTS);
    EXPECT_EQ(StrikeEffects().size(), 0u);
}
