/*
 * Covers SetStatFrom, which reads a stat's effective value from one entity through the service and
 * writes it to another as a base value. The fixture supplies the world and the service, and no
 * systems run here. The cases are a modified source, a different target stat and a source that
 * lacks the stat.
 */
#include <gtest/gtest.h>

#include "core/stats/StatsLevelFixture.h"
#include "core/stats/StatsUtils.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using Tests::Stats::StatsLevelFixture;

using StatsUtilsTest = StatsLevelFixture;

TEST_F(StatsUtilsTest, SetStatFromCopiesTheEffectiveValueAsBase) {
    const int owner = _world.NewEntity();
    const int projectile = _world.NewEntity();
    _stats.SetBaseStat(owner, StatType::Damage, 4.0f);
    _stats.ModifyStat(owner, StatType::Damage, {ModifyType::Multiply, 2.0f});
    _stats.ModifyStat(owner, StatType::Damage, {ModifyType::Plus, 1.0f});

    Utils::StatsUtils::SetStatFrom(_stats, owner, projectile, StatType::Damage);

    // The copy takes (4 + 1) * 2 = 10, with the owner's modifiers already worked in, not the bare
    // base of 4.
    EXPECT_EQ(_stats.Get(projectile, StatType::Damage), 10.0f);
}

TEST_F(StatsUtilsTest, SetStatFromMapsOneStatOntoAnother) {
    const int owner = _world.NewEntity();
    const int projectile = _world.NewEntity();
    _stats.SetBaseStat(owner, StatType::ProjectileSpeed, 12.0f);

    Utils::StatsUtils::SetStatFrom(_stats, owner, projectile, StatType::ProjectileSpeed,
                                   StatType::MovementSpeed);

    EXPECT_EQ(_stats.Get(projectile, StatType::MovementSpeed), 12.0f);
    // With a separate target type, the source type must not appear on the receiver as well.
    EXPECT_FALSE(_stats.Has(projectile, StatType::ProjectileSpeed));
}

TEST_F(StatsUtilsTest, SetStatFromAMissingStatCreatesItAtZero) {
    const int owner = _world.NewEntity();
    const int projectile = _world.NewEntity();
    Utils::StatsUtils::SetStatFrom(_stats, owner, projectile, StatType::Duration);
    // Get returns 0 for a missing stat too, so Has is needed to tell a stat created at zero from
    // none. The owner, which is only read, must not gain the stat.
    EXPECT_TRUE(_stats.Has(projectile, StatType::Duration));
    EXPECT_EQ(_stats.Get(projectile, StatType::Duration), 0.0f);
    EXPECT_FALSE(_stats.Has(owner, StatType::Duration));
}

} // namespace
