/*
 * Runs timed modifiers through real frames to check how long they last and what remains queued. A
 * frame first resets stats to their base and then applies the queued modifiers again, so a bonus
 * lasts exactly as long as its entry is processed. Tests queue grants through the service, step
 * time and read the Damage stat.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "core/stats/ResetStatToBaseSystem.h"
#include "core/stats/StatsLevelFixture.h"
#include "core/stats/TimeBoundStatModifiersSystem.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using ECS::Components::TimeBoundStatModifier;
using ECS::Components::TimeBoundStatModifierComponent;

constexpr float BASE_DAMAGE = 10.0f;

class TimeBoundStatModifiersSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        // The order matters: the reset must run before the timed modifiers are applied, or it
        // would wipe out the bonus added in the same frame.
        _systems.Add(_reset).Add(_timeBound);
        InitSystems();
        _unit = _world.NewEntity();
        _stats.SetBaseStat(_unit, StatType::Damage, BASE_DAMAGE);
    }

    std::shared_ptr<TimeBoundStatModifier> Grant(const std::string& issuer, float bonus, float time) {
        auto modifier = std::make_shared<TimeBoundStatModifier>(
            TimeBoundStatModifier{issuer, StatType::Damage, {ModifyType::Plus, bonus}, time});
        _stats.AddTimeBoundStatModifier(modifier, _unit);
        return modifier;
    }

    float Damage() const { return _stats.Get(_unit, StatType::Damage); }
    bool HasQueue() { return _world.GetPool<TimeBoundStatModifierComponent>().Has(_unit); }

    ECS::Systems::ResetStatToBaseSystem _reset;
    ECS::Systems::TimeBoundStatModifiersSystem _timeBound{_stats};
    int _unit = -1;
};

TEST_F(TimeBoundStatModifiersSystemTest, AppliesUntilAndIncludingTheFrameItsTimeRunsOut) {
    Grant("Shrine", 5.0f, 0.5f);

    StepFrame(0.2f);
    EXPECT_EQ(Damage(), BASE_DAMAGE + 5.0f);
    EXPECT_TRUE(HasQueue());
    StepFrame(0.2f);
    EXPECT_EQ(Damage(), BASE_DAMAGE + 5.0f);
    EXPECT_TRUE(HasQueue());
    // The remaining time goes 0.5, 0.3, 0.1 and then below zero in this third step. The bonus is
    // still applied in that frame, and the entry leaves the queue with it.
    StepFrame(0.2f);
    EXPECT_EQ(Damage(), BASE_DAMAGE + 5.0f);
    EXPECT_FALSE(HasQueue());
    StepFrame(0.2f);
    EXPECT_EQ(Damage(), BASE_DAMAGE);
}

TEST_F(TimeBoundStatModifiersSystemTest, ExpiringEntryDoesNotSkipTheNextOne) {
    Grant("Shrine", 1.0f, 0.1f);
    Grant("Totem", 2.0f, 0.1f);
    const auto lasting = Grant("Banner", 4.0f, 0.5f);

    StepFrame(0.2f);
    // All three bonuses count, 1 + 2 + 4, although the first two expire in this very frame. They
    // are neighbours in the list, so a loop that steps on after erasing one would miss the second.
    EXPECT_EQ(Damage(), BASE_DAMAGE + 7.0f);
    const auto& queued = _world.GetPool<TimeBoundStatModifierComponent>().Get(_unit).Modifiers;
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued.front(), lasting);

    StepFrame(0.2f);
    // Only the lasting grant is left, with 0.5 - 0.2 = 0.3 to run before this step.
    EXPECT_EQ(Damage(), BASE_DAMAGE + 4.0f);
}

TEST_F(TimeBoundStatModifiersSystemTest, StoppedTimeKeepsApplyingWithoutRunningDown) {
    const auto modifier = Grant("Shrine", 5.0f, 0.5f);
    engine::Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        StepFrame(0.2f);
        EXPECT_EQ(Damage(), BASE_DAMAGE + 5.0f) << "frame " << frame;
    }
    // The unscaled frames add up to 2 seconds, four times the grant's duration, yet nothing was
    // deducted.
    EXPECT_EQ(modifier->Time, 0.5f);
    EXPECT_TRUE(HasQueue());
}

} // namespace
