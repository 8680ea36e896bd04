/*
 * Exercises the stats service against a real world: setting, modifying and reading stats, plus
 * queued healing and timed modifiers. Tests write through the service and then look both at what
 * it returns and at which components the entity ends up with. The component counts matter because
 * a read must not create a stat and a rejected call must leave nothing behind. Out-of-range stat
 * types are covered per operation, since some throw and one ignores them.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/stats/StatComponents.h"
#include "core/stats/StatsLevelFixture.h"
#include "utils/Conversions.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using Tests::Stats::StatsLevelFixture;

constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

// There is no range check, so callers keep the index below STAT_TYPES_COUNT.
StatType StatAt(int index) {
    return static_cast<StatType>(index);
}

class StatsServiceTest : public StatsLevelFixture {
protected:
    // Which stat pools hold the entity, in StatType order.
    std::vector<bool> PoolsHolding(int entity) {
        std::vector<bool> held;
        // The tuple is default-constructed only to unpack its types; the component values
        // themselves are not used. A comma fold runs left to right, so the flags follow the
        // tuple's order, and that order has to match StatType for the comparison in the test to
        // hold.
        std::apply([&](auto... component) { (held.push_back(HoldsIn<decltype(component)>(entity)), ...); },
                   ECS::Components::StatComponentTypes{});
        return held;
    }

private:
    template <class T> bool HoldsIn(int entity) { return _world.GetPool<T>().Has(entity); }
};

TEST_F(StatsServiceTest, EachStatTypeLandsInItsOwnComponent) {
    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        const int unit = _world.NewEntity();
        // The value i + 1 differs for each stat and is never 0, which is what a missing stat reads
        // as, so a mix-up between stats cannot pass unnoticed.
        _stats.SetBaseStat(unit, StatAt(i), static_cast<float>(i + 1));

        std::vector<bool> expected(Data::STAT_TYPES_COUNT, false);
        expected[i] = true;
        EXPECT_EQ(PoolsHolding(unit), expected) << Data::ToString(StatAt(i));
        EXPECT_EQ(_stats.Get(unit, StatAt(i)), static_cast<float>(i + 1)) << Data::ToString(StatAt(i));
        EXPECT_TRUE(_stats.Has(unit, StatAt(i)));
    }
}

TEST_F(StatsServiceTest, SetBaseStatDropsThisFrameModifiersOnlyForAoEArmorAndExperienceMultiplier) {
    const std::vector<StatType> dropping = {StatType::AoE, StatType::Armor, StatType::ExperienceMultiplier};
    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        const StatType type = StatAt(i);
        const int unit = _world.NewEntity();
        // The modifier goes in before the base value is set. A stat that keeps it reads 10 + 5 =
        // 15, one that drops it reads 10.
        _stats.ModifyStat(unit, type, {ModifyType::Plus, 5.0f});
        _stats.SetBaseStat(unit, type, 10.0f);

        const bool drops = std::find(dropping.begin(), dropping.end(), type) != dropping.end();
        EXPECT_EQ(_stats.Get(unit, type), drops ? 10.0f : 15.0f) << Data::ToString(type);
    }
}

TEST_F(StatsServiceTest, ModifyStatCreatesAMissingStatAtBaseZero) {
    const int unit = _world.NewEntity();
    _stats.ModifyStat(unit, StatType::Damage, {ModifyType::Plus, 3.0f});
    EXPECT_EQ(_stats.Get(unit, StatType::Damage), 3.0f);
}

TEST_F(StatsServiceTest, GetOfAMissingStatIsZeroAndCreatesNothing) {
    const int unit = _world.NewEntity();
    _stats.SetBaseStat(unit, StatType::Damage, 4.0f);
    for (int i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        if (StatAt(i) != StatType::Damage) {
            EXPECT_EQ(_stats.Get(unit, StatAt(i)), 0.0f) << Data::ToString(StatAt(i));
            EXPECT_FALSE(_stats.Has(unit, StatAt(i))) << Data::ToString(StatAt(i));
        }
    }
    // Only the Damage component is there, so the calls to Get and Has above added nothing to the
    // entity.
    EXPECT_EQ(_world.GetComponentsCount(unit), 1);
}

TEST_F(StatsServiceTest, NegativeBaseValuesAreStoredAsTheLargestFloat) {
    struct Case {
        float Value = 0.0f;
        float Stored = 0.0f;
    };
    // The tiniest negative counts as unbounded just like -1, while zero is stored as it is.
    const std::vector<Case> cases = {
        {-1.0f, FLOAT_MAX}, {-1e-30f, FLOAT_MAX}, {-std::numeric_limits<float>::infinity(), FLOAT_MAX},
        {0.0f, 0.0f},       {2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        const int unit = _world.NewEntity();
        _stats.SetBaseStat(unit, StatType::Cooldown, c.Value);
        EXPECT_EQ(_stats.Get(unit, StatType::Cooldown), c.Stored) << c.Value;
    }
}

TEST_F(StatsServiceTest, UnboundedStatCountsAsTheLargestInt) {
    const int unit = _world.NewEntity();
    _stats.SetBaseStat(unit, StatType::ProjectilePierce, -1.0f);
    // The stored value is far beyond the int range, where a plain cast would be undefined
    // behaviour, so the conversion has to clamp.
    EXPECT_EQ(Utils::TruncateToInt(_stats.Get(unit, StatType::ProjectilePierce)),
              std::numeric_limits<int32_t>::max());
}

TEST_F(StatsServiceTest, StatTypeOutsideTheEnumerationIsAnErrorNamingTheParameter) {
    const int unit = _world.NewEntity();
    struct Case {
        std::string Operation;
        std::function<void(StatType)> Call;
        std::string Parameter;
    };
    // The expected parameter name is not the same for all operations: ModifyStat reports statType,
    // the two readers report type.
    const std::vector<Case> cases = {
        {"ModifyStat",
         [&](StatType t) {
             _stats.ModifyStat(unit, t, {ModifyType::Plus, 1.0f});
         },
         "statType"},
        {"Get", [&](StatType t) { _stats.Get(unit, t); }, "type"},
        {"Has", [&](StatType t) { _stats.Has(unit, t); }, "type"},
    };
    for (const Case& c : cases) {
        for (const int value : {17, -1}) {
            // A try block is used because the message has to be inspected too. An exception of
            // another type is not caught here and fails the test.
            try {
                c.Call(static_cast<StatType>(value));
                // Reached only when the call did not throw. The failure is not fatal, so the
                // remaining values and operations still run.
                ADD_FAILURE() << c.Operation << " accepted " << value;
            } catch (const std::out_of_range& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(c.Parameter), std::string::npos) << c.Operation << ": " << message;
                EXPECT_NE(message.find(std::to_string(value)), std::string::npos)
                    << c.Operation << ": " << message;
            }
        }
    }
    // ModifyStat creates missing stats, so this shows that it rejects the type before adding a
    // component.
    EXPECT_EQ(_world.GetComponentsCount(unit), 0);
}

TEST_F(StatsServiceTest, SetBaseStatOutsideTheEnumerationIsIgnored) {
    const int unit = _world.NewEntity();
    _stats.SetBaseStat(unit, StatType::Damage, 1.0f);
    // Unlike the operations in the previous test, setting a base value with an unknown type is
    // silently dropped, and the Damage stat set earlier remains the sole component.
    EXPECT_NO_THROW(_stats.SetBaseStat(unit, static_cast<StatType>(17), 5.0f));
    EXPECT_EQ(_world.GetComponentsCount(unit), 1);
}

TEST_F(StatsServiceTest, CreateStatsSetsInListOrderAndOnlyTheListedStats) {
    const int unit = _world.NewEntity();
    // Damage is listed twice: the later 9 replaces the 4, and three entries leave two components.
    const std::vector<Data::Stat> preset = {
        {StatType::Damage, 4.0f}, {StatType::MaxHealth, 50.0f}, {StatType::Damage, 9.0f}};
    _stats.CreateStats(unit, preset);
    EXPECT_EQ(_stats.Get(unit, StatType::Damage), 9.0f);
    EXPECT_EQ(_stats.Get(unit, StatType::MaxHealth), 50.0f);
    EXPECT_EQ(_world.GetComponentsCount(unit), 2);
}

TEST_F(StatsServiceTest, HealEntAccumulatesPendingHealing) {
    const int unit = _world.NewEntity();
    _stats.HealEnt(unit, 5.0f);
    _stats.HealEnt(unit, 7.0f);
    // The amounts add up, 5 + 7 = 12, in a component that waits on the entity; the second call
    // does not replace the first.
    EXPECT_EQ(_world.GetPool<ECS::Components::HealComponent>().Get(unit).Value, 12.0f);
}

TEST_F(StatsServiceTest, AddTimeBoundStatModifierQueuesOnlyAcceptedGrants) {
    using ECS::Components::TimeBoundStatModifier;
    const int unit = _world.NewEntity();
    const auto strong = std::make_shared<TimeBoundStatModifier>(
        TimeBoundStatModifier{"Shrine", StatType::Armor, {ModifyType::Plus, 5.0f}, 2.0f});
    const auto weak = std::make_shared<TimeBoundStatModifier>(
        TimeBoundStatModifier{"Shrine", StatType::Armor, {ModifyType::Plus, 3.0f}, 2.0f});
    _stats.AddTimeBoundStatModifier(strong, unit);
    // Same issuer with a smaller bonus, 3 against 5, so the service drops it without an error.
    _stats.AddTimeBoundStatModifier(weak, unit);

    const auto& queued =
        _world.GetPool<ECS::Components::TimeBoundStatModifierComponent>().Get(unit).Modifiers;
    // Asserted, not just expected, because front() on an empty vector is undefined.
    ASSERT_EQ(queued.size(), 1u);
    // Compares pointers: the queue shares the caller's object and does not hold a copy of it.
    EXPECT_EQ(queued.front(), strong);
}

} // namespace
