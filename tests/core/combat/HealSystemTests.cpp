/*
 * Queues heals on a wounded unit through the stats object, runs one frame of HealSystem and reads
 * the health back. The heals of a frame are summed, the result is limited to the effective
 * maximum, and the request component is gone afterwards. Without a request, health is left alone
 * even when it lies above the maximum.
 */
#include <gtest/gtest.h>

#include "core/combat/HealSystem.h"
#include "core/movement/MovementLevelFixture.h"

namespace {

using ECS::Components::HealComponent;
using ECS::Components::HealthComponent;

class HealSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_heal);
        InitSystems();
    }

    int CreateWounded(float health, float maxHealth) {
        const int unit = _world.NewEntity();
        _world.GetPool<HealthComponent>().Add(unit).Health = health;
        _stats.SetBaseStat(unit, Data::StatType::MaxHealth, maxHealth);
        return unit;
    }

    float Health(int unit) { return _world.GetPool<HealthComponent>().Get(unit).Health; }

    ECS::Systems::HealSystem _heal{_stats};
};

TEST_F(HealSystemTest, HealsUpToTheMaximumAndConsumesTheRequest) {
    struct Case {
        const char* name;
        float health;
        float heal;
        float expected;
    };
    // The third case shows that a heal can lower health: 120 + 5 is cut to 100. The last adds a
    // huge amount to 0 and must still land on exactly 100.
    const Case cases[] = {
        {"below the maximum", 50.0f, 30.0f, 80.0f},
        {"capped", 50.0f, 80.0f, 100.0f},
        {"above a lowered maximum", 120.0f, 5.0f, 100.0f},
        {"from creation", 0.0f, 3.4028235e38f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int unit = CreateWounded(c.health, 100.0f);
        _stats.HealEnt(unit, c.heal);

        StepFrame();

        EXPECT_FLOAT_EQ(Health(unit), c.expected);
        EXPECT_FALSE(_world.GetPool<HealComponent>().Has(unit));
    }
}

TEST_F(HealSystemTest, HealsOfAFrameAddUpAndTheCapIsTheEffectiveMaximum) {
    const int unit = CreateWounded(10.0f, 100.0f);
    // The cap becomes 100 + 50 = 150, so 10 + 60 + 70 = 140 fits under it. A cap at the base value
    // would give 100, and losing one of the heals 70 or 80.
    _stats.ModifyStat(unit, Data::StatType::MaxHealth, {Data::ModifyType::Plus, 50.0f});
    _stats.HealEnt(unit, 60.0f);
    _stats.HealEnt(unit, 70.0f);

    StepFrame();

    EXPECT_FLOAT_EQ(Health(unit), 140.0f);
}

TEST_F(HealSystemTest, WithoutARequestHealthIsUntouched) {
    const int unit = CreateWounded(120.0f, 100.0f);
    StepFrame();
    EXPECT_FLOAT_EQ(Health(unit), 120.0f);
}

} // namespace
