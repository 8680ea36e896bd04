/*
 * Checks that the player's maximum health includes that of its living companions. Each frame the
 * stats are first reset to their bases and the companions' values are then added to the player
 * found through the runtime model. Units here are bare entities with a base stat, plus a component
 * that marks companions.
 */
#include <gtest/gtest.h>

#include "core/stats/AddMaxHealthForCompanionsSystem.h"
#include "core/stats/ResetStatToBaseSystem.h"
#include "core/stats/StatsLevelFixture.h"
#include "core/world/UnitComponents.h"

namespace {

using Data::StatType;
using ECS::Components::CompanionComponent;

class AddMaxHealthForCompanionsSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        // The reset must run first. Without it the bonus would pile up, and the player would read
        // 200, 300, 400 over three frames.
        _systems.Add(_reset).Add(_companionsHealth);
        InitSystems();
    }

    int NewUnit(float maxHealth) {
        const int unit = _world.NewEntity();
        _stats.SetBaseStat(unit, StatType::MaxHealth, maxHealth);
        return unit;
    }

    int NewCompanion(float maxHealth) {
        const int companion = NewUnit(maxHealth);
        _world.GetPool<CompanionComponent>().Add(companion);
        return companion;
    }

    float MaxHealth(int unit) const { return _stats.Get(unit, StatType::MaxHealth); }

    Models::EcsRuntimeModel _runtimeModel;
    ECS::Systems::ResetStatToBaseSystem _reset;
    ECS::Systems::AddMaxHealthForCompanionsSystem _companionsHealth{_stats, _runtimeModel};
};

TEST_F(AddMaxHealthForCompanionsSystemTest, PlayerGainsEveryLivingCompanionsMaxHealth) {
    const int player = NewUnit(100.0f);
    _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
    const int first = NewCompanion(40.0f);
    const int second = NewCompanion(60.0f);

    // Several frames show that the sum 100 + 40 + 60 stays the same and does not grow.
    for (int frame = 0; frame < 3; ++frame) {
        StepFrame(0.1f);
        EXPECT_EQ(MaxHealth(player), 200.0f) << "frame " << frame;
    }
    EXPECT_EQ(MaxHealth(first), 40.0f);
    EXPECT_EQ(MaxHealth(second), 60.0f);

    _world.DelEntity(second);
    StepFrame(0.1f);
    EXPECT_EQ(MaxHealth(player), 140.0f);
}

TEST_F(AddMaxHealthForCompanionsSystemTest, WithoutALivingPlayerNothingIsAdded) {
    const int companion = NewCompanion(40.0f);
    // No player has been registered yet, so this frame covers the empty handle.
    EXPECT_NO_THROW(StepFrame(0.1f));

    const int player = NewUnit(100.0f);
    _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
    _world.DelEntity(player);
    // The new entity may receive the deleted player's id. The old handle must not match it, or its
    // health would read 140.
    const int reused = NewUnit(100.0f);
    EXPECT_NO_THROW(StepFrame(0.1f));

    EXPECT_EQ(MaxHealth(reused), 100.0f);
    EXPECT_EQ(MaxHealth(companion), 40.0f);
}

} // namespace
