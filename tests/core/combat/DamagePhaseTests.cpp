/*
 * Checks the frame's damage phase by recording exact hits, stepping a frame and reading health,
 * damage numbers, the tally and which entities survive. Most tests use the full pipeline, where
 * armour, lifesteal and healing come before damage is applied and the dead are removed in the same
 * frame. A smaller fixture runs damage application alone, to look at units that would otherwise be
 * gone. Order matters throughout, since the expected values hold only if heals land before hits.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/combat/CombatLevelFixture.h"

namespace {

using Data::StatType;
using ECS::Components::ApplyDamageComponent;
using ECS::Components::DeathComponent;

class DamagePhaseTest : public Tests::Combat::CombatLevelFixture {
protected:
    void SetUp() override {
        CombatLevelFixture::SetUp();
        AddSystems();
        _player = CreateLevelPlayer();
    }

    // Called from SetUp after the base fixture is ready and before the player is created. An
    // override must finish with InitSystems, as AddFramePipeline does.
    virtual void AddSystems() { AddFramePipeline(); }

    // A unit outside the squad and the enemies, with health and a maximum.
    int CreateTarget(float health, float maxHealth = 100.0f) {
        // The entity is not registered as an enemy or a squad member and gets no weapon, so its
        // health changes only through what the test sets up.
        const int target = _world.NewEntity();
        _world.GetPool<ECS::Components::HealthComponent>().Add(target).Health = health;
        _stats.SetBaseStat(target, StatType::MaxHealth, maxHealth);
        return target;
    }

    // Takes the numbers as the display does, which empties the list.
    std::vector<float> TakeDamageNumbers() {
        std::vector<float> numbers;
        for (const Models::DamageModel::DamageItem& item : _damageModel.Damages) {
            numbers.push_back(item.Damage);
        }
        // Emptying the list keeps the numbers of one frame or case out of the next comparison.
        _damageModel.Damages.clear();
        return numbers;
    }

    int _player = -1;
};

// Armour is subtracted from each hit separately and the result stops at 0. With armour 5, hits of
// 3 and 12 become 0 and 7, so the target loses 7. Taking it once from the sum would give 10, and
// without the floor the first hit would give back 2. The blocked hit still yields a number, 0.
TEST_F(DamagePhaseTest, ArmourTakesAFlatAmountOffEveryHitButNeverHeals) {
    struct Case {
        const char* name;
        bool armoured;
        std::vector<float> hits;
        std::vector<float> numbers;
        float healthLeft;
    };
    const Case cases[] = {
        {"armour 5 against 3 and 12", true, {3.0f, 12.0f}, {0.0f, 7.0f}, ENEMY_MAX_HEALTH - 7.0f},
        {"no armour stat", false, {3.0f, 12.0f}, {3.0f, 12.0f}, ENEMY_MAX_HEALTH - 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int target = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
        // Guards the second case: a grunt must start without the stat, or "no armour stat" would
        // test something else.
        ASSERT_FALSE(_stats.Has(target, StatType::Armor));
        if (c.armoured) {
            _stats.SetBaseStat(target, StatType::Armor, 5.0f);
        }
        for (const float hit : c.hits) {
            Hit(target, _player, hit);
        }

        StepFrame();

        EXPECT_EQ(TakeDamageNumbers(), c.numbers);
        EXPECT_FLOAT_EQ(Health(target), c.healthLeft);
    }
}

// A rate of 2.0 over a 0.5 second frame gives 1.0 health per step. With the time scale at 0 the
// same step gives nothing, so a paused game does not heal.
TEST_F(DamagePhaseTest, RegenerationHealsItsRateTimesTheScaledFrameTime) {
    const int unit = CreateTarget(50.0f);
    _stats.SetBaseStat(unit, StatType::HealthRegeneration, 2.0f);

    for (const float expected : {51.0f, 52.0f, 53.0f}) {
        StepFrame(0.5f);
        EXPECT_FLOAT_EQ(Health(unit), expected);
    }
    engine::Time::SetTimeScale(0.0f);
    StepFrame(0.5f);
    EXPECT_FLOAT_EQ(Health(unit), 53.0f);
}

TEST_F(DamagePhaseTest, HealsComeFirstCappedAtTheMaximumThenAllTheDamage) {
    struct Case {
        const char* name;
        float health;
        float heal;
        float regeneration;
        std::vector<float> hits;
        float healthLeft;
        bool dies;
    };
    // In the first case 20 + 30 = 50, and 55 damage kills; with 49 damage 1 is left. In the third,
    // 90 + 50 is cut to 100 before the 40 comes off, leaving 60. In the last, 6.0 over half a
    // second would add 3, but it is lost at the cap, so the result is 90 and not 93.
    const Case cases[] = {
        {"healed, then killed", 20.0f, 30.0f, 0.0f, {30.0f, 25.0f}, 0.0f, true},
        {"healed enough to survive", 20.0f, 30.0f, 0.0f, {30.0f, 19.0f}, 1.0f, false},
        {"a heal past the maximum is capped first", 90.0f, 50.0f, 0.0f, {40.0f}, 60.0f, false},
        {"regenerating at full health loses the whole hit", 100.0f, 0.0f, 6.0f, {10.0f}, 90.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int target = CreateTarget(c.health);
        _stats.SetBaseStat(target, StatType::HealthRegeneration, c.regeneration);
        if (c.heal > 0.0f) {
            _stats.HealEnt(target, c.heal);
        }
        for (const float hit : c.hits) {
            Hit(target, _player, hit);
        }

        StepFrame(0.5f);

        if (c.dies) {
            // The death system removes the entity within this frame, so its health can no longer
            // be read.
            EXPECT_FALSE(IsAlive(target));
        } else {
            EXPECT_FLOAT_EQ(Health(target), c.healthLeft);
        }
    }
}

// The share is taken from the hit and not from the health it removed: 0.1 of 50 is 5, though the
// target had only 5 health in all. The dealer is healed in the same frame, from 10 to 15.
TEST_F(DamagePhaseTest, LifestealHealsTheDealerByItsShareOfTheWholeHit) {
    const int dealer = CreateTarget(10.0f);
    _stats.SetBaseStat(dealer, StatType::Vampirism, 0.1f);
    const int target = CreateTarget(5.0f);
    Hit(target, dealer, 50.0f);

    StepFrame();

    EXPECT_FLOAT_EQ(Health(dealer), 15.0f);
    EXPECT_FALSE(IsAlive(target));
}

TEST_F(DamagePhaseTest, LifestealIsDroppedForADeadDealerOrOneWithoutTheStat) {
    const int gone = CreateTarget(10.0f);
    const int plain = CreateTarget(10.0f);
    const int target = CreateTarget(100.0f);
    Hit(target, gone, 20.0f);
    Hit(target, plain, 20.0f);
    // Deleted after its hit is recorded, so the hit names a dealer that no longer resolves. Both
    // hits still count against the target: 100 - 40 = 60.
    _world.DelEntity(gone);

    StepFrame();

    EXPECT_FLOAT_EQ(Health(plain), 10.0f);
    EXPECT_FLOAT_EQ(Health(target), 60.0f);
}

// Damage application alone, so the marked units outlive the frame and their health can be read.
class ApplyDamageSystemTest : public DamagePhaseTest {
protected:
    void AddSystems() override {
        _systems.Add(_applyDamage);
        InitSystems();
    }
};

// Zero is already dead, so a hit of 30 against 30 health kills, while 29.99 leaves a sliver.
// Overkill is held at 0 and never shown as negative, and the recorded hits are removed whether or
// not the unit dies.
TEST_F(ApplyDamageSystemTest, HealthThatReachesZeroExactlyKillsAndShowsZero) {
    struct Case {
        const char* name;
        float hit;
        bool dies;
    };
    const Case cases[] = {
        {"exactly the health", 30.0f, true},
        {"more than the health", 45.0f, true},
        {"just short of it", 29.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int target = CreateTarget(30.0f);
        Hit(target, _player, c.hit);

        StepFrame();

        EXPECT_EQ(IsDying(target), c.dies);
        EXPECT_FALSE(_world.GetPool<ApplyDamageComponent>().Has(target));
        if (c.dies) {
            EXPECT_EQ(Health(target), 0.0f);
        } else {
            EXPECT_GT(Health(target), 0.0f);
        }
    }
}

// A death already scheduled keeps its own timer. The fatal hit still brings health to 0, but the
// 3.0 seconds must not be replaced by a fresh mark.
TEST_F(ApplyDamageSystemTest, AUnitIsMarkedDeadOnceAndKeepsAnEarlierDeath) {
    const int target = CreateTarget(10.0f);
    DeathComponent& scheduled = _world.GetPool<DeathComponent>().Add(target);
    scheduled.TimeLeft = 3.0f;
    Hit(target, _player, 50.0f);

    StepFrame();

    EXPECT_EQ(_world.GetPool<DeathComponent>().Get(target).TimeLeft, 3.0f);
    EXPECT_EQ(Health(target), 0.0f);
}

TEST_F(DamagePhaseTest, EveryHitBecomesADamageNumberAtTheUnitForTheDisplayToTake) {
    const int enemy = CreateGrunt({4.0f, 0.0f, 3.0f}, _player);
    Hit(enemy, _player, 4.0f);
    Hit(enemy, _player, 6.0f);

    StepFrame();

    // Has to run before TakeDamageNumbers, which empties the list. The assertion after it proves
    // that the loop had two items to check.
    for (const Models::DamageModel::DamageItem& item : _damageModel.Damages) {
        EXPECT_EQ(item.UnitPosition, PositionOf(enemy));
    }
    ASSERT_EQ(TakeDamageNumbers(), (std::vector<float>{4.0f, 6.0f}));

    Hit(enemy, _player, 2.0f);
    StepFrame();
    EXPECT_EQ(TakeDamageNumbers(), (std::vector<float>{2.0f}));
    StepFrame();
    EXPECT_TRUE(TakeDamageNumbers().empty()) << "a frame without hits adds none";
}

// Dealt counts what enemies lost, by any squad member: 12 from the wounded one plus the last 5 of
// the killed one make 17. Taken adds the player's 7 and the companion's 8. The bystander belongs
// to neither side, so its 40 appears in no total.
TEST_F(DamagePhaseTest, TheTallyCountsKillsAndTheHealthHitsTookFromEachSide) {
    const int companion = CreateCompanionUnit(50.0f, 50.0f);
    const int wounded = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    const int killed = CreateGrunt({-3.0f, 0.0f, 0.0f}, _player);
    SetHealth(killed, 5.0f);
    const int bystander = CreateTarget(100.0f);
    Hit(wounded, _player, 12.0f);
    Hit(killed, companion, 50.0f);
    Hit(_player, wounded, 7.0f);
    Hit(companion, wounded, 8.0f);
    Hit(bystander, _player, 40.0f);

    StepFrame();

    EXPECT_EQ(_tally.Kills, 1);
    // The killing blow took the 5 that were left.
    EXPECT_DOUBLE_EQ(_tally.DamageDealt, 17.0);
    EXPECT_DOUBLE_EQ(_tally.DamageTaken, 15.0);
    // The hits are written directly into the components and no weapon fires, so the shot count
    // stays at 0.
    EXPECT_EQ(_tally.ShotsFired, 0);
}

TEST_F(DamagePhaseTest, HitsOnSomethingWithoutHealthAreConsumed) {
    const int thing = _world.NewEntity();
    // Gives the entity a component of its own, so it is not left bare once the recorded hit is
    // removed.
    _world.GetPool<ECS::Components::MovableComponent>().Add(thing);
    Hit(thing, _player, 10.0f);

    StepFrame();

    EXPECT_TRUE(IsAlive(thing));
    EXPECT_FALSE(_world.GetPool<ApplyDamageComponent>().Has(thing));
}

} // namespace
