/*
 * Runs CooldownSystem alone on the stats fixture's world, one frame of 0.125 per case, and checks
 * whether a CooldownComponent is shortened, left as it was or removed. The system joins _systems
 * after the base SetUp and before InitSystems, so each StepFrame runs it.
 */
#include <gtest/gtest.h>

#include "core/combat/CombatComponents.h"
#include "core/combat/CooldownSystem.h"
#include "core/stats/StatsLevelFixture.h"
#include "engine/core/Time.h"

namespace {

using ECS::Components::CooldownComponent;

class CooldownSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        _systems.Add(_cooldown);
        InitSystems();
    }

    ECS::Systems::CooldownSystem _cooldown;
};

TEST_F(CooldownSystemTest, ACooldownRunsDownInScaledTimeAndGoesWhenItReachesZero) {
    struct Case {
        const char* name;
        float timeLeft;
        float timeScale;
        bool remains;
        float left;
    };
    const Case cases[] = {
        {"more than a frame left", 0.5f, 1.0f, true, 0.375f},
        {"exactly a frame left", 0.125f, 1.0f, false, 0.0f},
        {"the zero cooldown of a burst, time stopped", 0.0f, 0.0f, false, 0.0f},
        {"time stopped", 0.5f, 0.0f, true, 0.5f},
    };
    auto& cooldowns = _world.GetPool<CooldownComponent>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int weapon = _world.NewEntity();
        cooldowns.Add(weapon).TimeLeft = c.timeLeft;
        engine::Time::SetTimeScale(c.timeScale);

        StepFrame(0.125f);

        // The values are binary fractions, so exact comparison holds: 0.5 - 0.125 * 1 is 0.375
        // without rounding. The zero cooldown goes even at scale 0, where nothing is subtracted.
        ASSERT_EQ(cooldowns.Has(weapon), c.remains);
        if (c.remains) {
            EXPECT_EQ(cooldowns.Get(weapon).TimeLeft, c.left);
        }
        _world.DelEntity(weapon);
    }
}

} // namespace
