/*
 * Checks that stat modifiers last only until the next frame's reset. The reset is the sole system
 * added, and tests modify stats before or after a step to see which modifiers survive it.
 */
#include <gtest/gtest.h>

#include "core/stats/ResetStatToBaseSystem.h"
#include "core/stats/StatsLevelFixture.h"

namespace {

using Data::ModifyType;
using Data::StatType;

class ResetStatToBaseSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        _systems.Add(_reset);
        InitSystems();
    }

    ECS::Systems::ResetStatToBaseSystem _reset;
};

TEST_F(ResetStatToBaseSystemTest, EveryStatReadsItsBaseAgainAtTheNextFrame) {
    const int unit = _world.NewEntity();
    // Walks the enum by number, which relies on its values running from 0 up to the count.
    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        const auto type = static_cast<StatType>(i);
        _stats.SetBaseStat(unit, type, 2.0f);
        _stats.ModifyStat(unit, type, {ModifyType::Plus, 3.0f});
        // Modified, the stat would be 20 or 11 depending on the order applied, so 2 can only be
        // the base.
        _stats.ModifyStat(unit, type, {ModifyType::Multiply, 4.0f});
    }

    StepFrame(0.1f);

    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        EXPECT_EQ(_stats.Get(unit, static_cast<StatType>(i)), 2.0f)
            << Data::ToString(static_cast<StatType>(i));
    }
}

TEST_F(ResetStatToBaseSystemTest, ModifiersAddedAfterTheResetHoldForTheRestOfTheFrame) {
    const int unit = _world.NewEntity();
    _stats.SetBaseStat(unit, StatType::Damage, 10.0f);
    for (int frame = 0; frame < 3; ++frame) {
        StepFrame(0.1f);
        _stats.ModifyStat(unit, StatType::Damage, {ModifyType::Plus, 1.0f});
        // 10 + 1 in every frame; modifiers that survived would give 12 and then 13.
        EXPECT_EQ(_stats.Get(unit, StatType::Damage), 11.0f) << "frame " << frame;
    }
}

} // namespace
