/*
 * Checks how the damage of a hit comes from two random steps: StatsUtils::CalculateDamage rolls
 * the critical from the dealer's stats, and ApplyDamageComponent::AddDamage then scales the result
 * by a random spread. Both steps draw from the global engine::Random, so tests that need
 * repeatable rolls seed it with InitState first. The last test replays a seed by hand to pin the
 * order of the draws.
 */
#include <gtest/gtest.h>

#include "core/combat/ApplyDamageComponent.h"
#include "core/stats/StatsLevelFixture.h"
#include "core/stats/StatsUtils.h"
#include "engine/core/Random.h"

namespace {

using Data::StatType;
using ECS::Components::ApplyDamageComponent;
using Utils::StatsUtils;

constexpr int DRAWS = 2000;

class DamageRollTest : public Tests::Stats::StatsLevelFixture {
protected:
    int CreateDealer(float damage, float criticalChance, float criticalMultiplier) {
        const int dealer = _world.NewEntity();
        _stats.SetBaseStat(dealer, StatType::Damage, damage);
        _stats.SetBaseStat(dealer, StatType::CriticalChance, criticalChance);
        _stats.SetBaseStat(dealer, StatType::CriticalMultiplier, criticalMultiplier);
        return dealer;
    }
};

TEST_F(DamageRollTest, CriticalChanceZeroNeverCritsAndOneAlwaysDoes) {
    struct Case {
        const char* name;
        float criticalChance;
        float expected;
        bool critical;
    };
    const Case cases[] = {
        {"chance 0", 0.0f, 10.0f, false},
        {"chance 1", 1.0f, 25.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(7);
        const int dealer = CreateDealer(10.0f, c.criticalChance, 2.5f);
        for (int i = 0; i < DRAWS; ++i) {
            const Utils::DamageRoll roll = StatsUtils::CalculateDamage(_stats, dealer);
            // Exact equality works because the spread is applied later, in AddDamage: 10 * 2.5 is
            // 25 with no rounding.
            ASSERT_EQ(roll.Damage, c.expected);
            ASSERT_EQ(roll.Critical, c.critical) << "the number shows whether it was a critical";
        }
    }
}

TEST_F(DamageRollTest, ADealerWithoutDamageStatsDealsNothing) {
    EXPECT_EQ(StatsUtils::CalculateDamage(_stats, _world.NewEntity()).Damage, 0.0f);
}

TEST_F(DamageRollTest, AHitOfTenLandsBetweenNinePointFiveAndTenPointFive) {
    engine::Random::InitState(11);
    ApplyDamageComponent hits;
    const ecs::PackedEntity dealer{3, 1};
    // Both start outside the possible range, so the first hit replaces them.
    float lowest = 100.0f;
    float highest = 0.0f;
    for (int i = 0; i < DRAWS; ++i) {
        hits.AddDamage(10.0f, dealer);
        // AddDamage appends one entry per call, so the newest roll is at the back.
        const float damage = hits.Damages[hits.Damages.size() - 1].Damage;
        lowest = std::min(lowest, damage);
        highest = std::max(highest, damage);
    }
    ASSERT_EQ(hits.Damages.size(), static_cast<size_t>(DRAWS));
    EXPECT_EQ(hits.Damages[0].DamageDealer, dealer);
    EXPECT_GE(lowest, 9.5f);
    EXPECT_LE(highest, 10.5f);
    // The whole spread is used, not a narrow part of it.
    EXPECT_LT(lowest, 9.55f);
    EXPECT_GT(highest, 10.45f);
}

// Golden runs depend on the order of the two draws of a hit: the critical draw, then the spread.
TEST_F(DamageRollTest, TheCriticalDrawComesBeforeTheSpreadDraw) {
    const int dealer = CreateDealer(10.0f, 0.5f, 2.0f);
    int crits = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // These two draws copy the ranges and the order the game code must use; swapped, each
        // number would feed the wrong step.
        const float criticalDraw = engine::Random::Range(0.0f, 1.0f);
        const float spread = engine::Random::Range(0.95f, 1.05f);
        // The comparison is strict, so a draw equal to the chance is not a critical.
        const bool crit = 0.5f > criticalDraw;
        crits += crit ? 1 : 0;

        // Seeding again rewinds the generator, so the game code gets the same two numbers.
        engine::Random::InitState(seed);
        ApplyDamageComponent hits;
        hits.AddDamage(StatsUtils::CalculateDamage(_stats, dealer).Damage, _world.PackEntity(dealer));

        // For example, a draw of 0.3 is critical because 0.5 > 0.3, so 10 * 2 = 20, and a spread
        // of 0.96 makes it 19.2.
        EXPECT_EQ(hits.Damages[0].Damage, (crit ? 20.0f : 10.0f) * spread);
    }
    // Both branches were taken.
    EXPECT_GT(crits, 0);
    EXPECT_LT(crits, 40);
}

} // namespace
