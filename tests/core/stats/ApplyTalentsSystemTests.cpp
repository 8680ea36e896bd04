/*
 * Checks which entities a talent's bonus reaches and how it combines with the other stat steps.
 * Each test fills the talents model, builds units or auras in the world and steps frames, in which
 * the systems reset the stats, add the companions' health to the player and then apply the
 * talents. The player is known through the packed handle in the runtime model, companions and
 * enemies through their components, and an aura's owner through its creator handle. A bonus is the
 * talent's base value plus its value per level times the level.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/auras/AuraComponents.h"
#include "core/stats/AddMaxHealthForCompanionsSystem.h"
#include "core/stats/ApplyTalentsSystem.h"
#include "core/stats/ResetStatToBaseSystem.h"
#include "core/stats/StatsLevelFixture.h"
#include "core/world/UnitComponents.h"
#include "meta/TalentsModel.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using ECS::Components::AuraComponent;
using ECS::Components::CompanionComponent;
using ECS::Components::EnemyComponent;

// The frame's stat steps as the level runs them: reset, companions' health, talents.
class ApplyTalentsSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        // The order matters: the reset puts stats back to their base, so a bonus does not pile up
        // from frame to frame, and the companions' share has to be in the player's health before a
        // factor multiplies it.
        _systems.Add(_reset).Add(_companionsHealth).Add(_talents);
        InitSystems();
    }

    void SetTalent(StatType stat, int32_t level, float baseValue, float valuePerLevel,
                   ModifyType modifyType = ModifyType::Plus) {
        _talentsModel.TalentUpgrades().Set(stat, {level, baseValue, valuePerLevel, modifyType});
    }

    int NewUnit(float damage, float maxHealth = 50.0f) {
        const int unit = _world.NewEntity();
        _stats.SetBaseStat(unit, StatType::Damage, damage);
        _stats.SetBaseStat(unit, StatType::MaxHealth, maxHealth);
        return unit;
    }
    int NewPlayer(float damage, float maxHealth = 100.0f) {
        const int player = NewUnit(damage, maxHealth);
        // The stored handle alone makes this unit the player here; no PlayerComponent is added.
        _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
        return player;
    }
    int NewCompanion(float damage, float maxHealth = 50.0f) {
        const int companion = NewUnit(damage, maxHealth);
        _world.GetPool<CompanionComponent>().Add(companion);
        return companion;
    }
    int NewEnemy(float damage) {
        const int enemy = NewUnit(damage);
        _world.GetPool<EnemyComponent>().Add(enemy);
        return enemy;
    }
    // Auras carry no stats of their own until a bonus gives them one.
    int NewAura(int creator) {
        const int aura = _world.NewEntity();
        _world.GetPool<AuraComponent>().Add(aura).Creator = _world.PackEntity(creator);
        return aura;
    }

    float Damage(int entity) const { return _stats.Get(entity, StatType::Damage); }

    Models::EcsRuntimeModel _runtimeModel;
    Models::TalentsModel _talentsModel;
    // Members are built in the order they are declared, so the models have to come before the
    // systems that take them.
    ECS::Systems::ResetStatToBaseSystem _reset;
    ECS::Systems::AddMaxHealthForCompanionsSystem _companionsHealth{_stats, _runtimeModel};
    ECS::Systems::ApplyTalentsSystem _talents{_stats, _runtimeModel, _talentsModel};
};

TEST_F(ApplyTalentsSystemTest, ADamageTalentStrengthensTheSquadAndItsAurasButNoEnemy) {
    // 2 + 1.5 x 3.
    SetTalent(StatType::Damage, 3, 2.0f, 1.5f);
    const int player = NewPlayer(10.0f);
    const int companion = NewCompanion(7.0f);
    const int enemy = NewEnemy(4.0f);
    const int enemyAura = NewAura(enemy);

    // Several frames would expose a bonus that piles up: the player has to stay at 10 + 6.5 and
    // not reach 23 in the second frame.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        StepFrame(0.1f);
        EXPECT_FLOAT_EQ(Damage(player), 16.5f);
        EXPECT_FLOAT_EQ(Damage(companion), 13.5f);
        EXPECT_FLOAT_EQ(Damage(enemy), 4.0f);
        EXPECT_FALSE(_stats.Has(enemyAura, StatType::Damage));
    }

    // Made during the level: bonus from its first frame, on a zero base.
    const int companionAura = NewAura(companion);
    StepFrame(0.1f);
    EXPECT_FLOAT_EQ(Damage(companionAura), 6.5f);
    const int playerAura = NewAura(player);
    StepFrame(0.1f);
    EXPECT_FLOAT_EQ(Damage(playerAura), 6.5f);
}

TEST_F(ApplyTalentsSystemTest, WithEveryLevelAtZeroNoStatIsCreated) {
    for (int stat = 0; stat < Data::STAT_TYPES_COUNT; ++stat) {
        // Level 0 has to mean no bonus at all: the formula alone would give 2 + 1.5 x 0 = 2.
        SetTalent(static_cast<StatType>(stat), 0, 2.0f, 1.5f);
    }
    // These entities get no base stats, so a stat found on them after the frame was created by the
    // systems.
    const int player = _world.NewEntity();
    _world.GetPool<ECS::Components::PlayerComponent>().Add(player);
    _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
    const int companion = _world.NewEntity();
    _world.GetPool<CompanionComponent>().Add(companion);
    const int playerAura = NewAura(player);
    const int companionAura = NewAura(companion);

    StepFrame(0.1f);

    for (const int entity : {player, companion, playerAura, companionAura}) {
        for (int stat = 0; stat < Data::STAT_TYPES_COUNT; ++stat) {
            // The companions' share of health is not a talent.
            if (entity == player && static_cast<StatType>(stat) == StatType::MaxHealth) {
                continue;
            }
            EXPECT_FALSE(_stats.Has(entity, static_cast<StatType>(stat)))
                << "entity " << entity << ", " << Data::ToString(static_cast<StatType>(stat));
        }
    }
    EXPECT_EQ(_stats.Get(player, StatType::MaxHealth), 0.0f);
}

TEST_F(ApplyTalentsSystemTest, CompanionsKeepTheirTalentsWithoutALivingPlayer) {
    SetTalent(StatType::Damage, 1, 1.0f, 1.0f);
    const int player = NewPlayer(10.0f);
    const int companion = NewCompanion(7.0f);
    const int orphanAura = NewAura(player);
    _world.DelEntity(player);
    // Reuses the player's id with a new generation: the old handle must not unpack to it.
    const int stranger = NewUnit(5.0f);

    StepFrame(0.1f);

    // The companion gets 7 + (1 + 1 x 1) = 9 although the player's handle no longer unpacks. The
    // stranger is no companion and keeps its base, and the aura's creator handle is as stale as
    // the player's.
    EXPECT_FLOAT_EQ(Damage(companion), 9.0f);
    EXPECT_FLOAT_EQ(Damage(stranger), 5.0f);
    EXPECT_FALSE(_stats.Has(orphanAura, StatType::Damage));
}

// The companions' share reaches the player before the talents do: a factor on the player applies to the
// sum, while the share is each companion's health without its talent.
TEST_F(ApplyTalentsSystemTest, AMaxHealthFactorOnThePlayerAppliesToTheCompanionsShareToo) {
    SetTalent(StatType::MaxHealth, 1, 1.25f, 0.25f, ModifyType::Multiply);
    const int player = NewPlayer(10.0f, 100.0f);
    const int companion = NewCompanion(7.0f, 40.0f);

    for (int frame = 0; frame < 2; ++frame) {
        StepFrame(0.1f);
        // The player gets (100 + 40) x (1.25 + 0.25) = 210 and the companion 40 x 1.5 = 60. A
        // share taken after the companion's talent would give (100 + 60) x 1.5 = 240, and a share
        // added after the player's talent 100 x 1.5 + 40 = 190.
        EXPECT_FLOAT_EQ(_stats.Get(player, StatType::MaxHealth), 210.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(_stats.Get(companion, StatType::MaxHealth), 60.0f) << "frame " << frame;
    }
}

TEST_F(ApplyTalentsSystemTest, FactorsApplyAndAPurchaseShowsInTheNextFrame) {
    SetTalent(StatType::Damage, 1, 1.0f, 1.0f, ModifyType::Multiply);
    SetTalent(StatType::Cooldown, 2, 1.0f, 0.5f, ModifyType::Divide);
    const int player = NewPlayer(10.0f);
    _stats.SetBaseStat(player, StatType::Cooldown, 1.0f);

    StepFrame(0.1f);
    // The damage factor is 1 + 1 x 1 = 2 and the cooldown divisor 1 + 0.5 x 2 = 2, which gives 10
    // x 2 and 1 / 2.
    EXPECT_FLOAT_EQ(Damage(player), 20.0f);
    EXPECT_FLOAT_EQ(_stats.Get(player, StatType::Cooldown), 0.5f);

    // A purchase in the menu shows in the next frame of a level.
    _talentsModel.IncreaseTalentLevel(StatType::Damage);
    StepFrame(0.1f);
    // At level 2 the factor is 1 + 1 x 2 = 3, applied to the base of 10 and not to the 20 of the
    // frame before.
    EXPECT_FLOAT_EQ(Damage(player), 30.0f);
}

} // namespace
