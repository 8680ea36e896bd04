/*
 * Checks the numbers that auras and the final-phase rage produce in unit stats. Each test sets
 * base stats or the wave state, requests an aura on the player, plays a frame through the whole
 * pipeline and reads the resulting damage, speed or aura value. The cases cover the normal
 * factors, an aura that feeds on its own bonus, and values at the limit of float.
 */
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "core/auras/AuraLevelFixture.h"
#include "core/auras/AuraLimits.h"

namespace {

using Data::WaveState;

constexpr float LARGEST = std::numeric_limits<float>::max();

// A squad aura of value 1.5 around the player covers a companion beside it; an enemy stands far outside.
class AuraEffectsTest : public Tests::Auras::AuraLevelFixture {
protected:
    // The systems are added before InitSystems runs, and the player is made before the enemy,
    // which needs its id.
    void SetUp() override {
        AuraLevelFixture::SetUp();
        AddAuraPipeline();
        InitSystems();
        _player = CreateSquadPlayer({0.0f, 0.0f, 0.0f});
        _companion = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
        _enemy = CreateStandingEnemy({-10.0f, 0.0f, 0.0f}, _player);
    }

    int _player = -1;
    int _companion = -1;
    int _enemy = -1;
};

TEST_F(AuraEffectsTest, TheSquadRagesOnlyWhileTheRemainingEnemiesMustBeKilled) {
    // One request serves all five cases, as the aura stays on the player. Damage goes from 15 to
    // 30 and back to 15, which also shows that a frame does not build on the last one's result.
    Request(_player, 1.5f);
    struct Case {
        WaveState state;
        float factor;
    };
    const Case cases[] = {
        {WaveState::InProgress, 1.0f},    {WaveState::FinishThem, 2.0f},
        {WaveState::Finished, 1.0f},      {WaveState::WaitForStartNextWave, 1.0f},
        {WaveState::StartNextWave, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::ToString(c.state));
        _waves.WaveState = c.state;

        PlayFrame();

        // Companion damage 10 in a 1.5 aura deals 15, and 30 while raging.
        EXPECT_FLOAT_EQ(DamageOf(_companion), 15.0f * c.factor);
        EXPECT_FLOAT_EQ(DamageOf(_player), 15.0f * c.factor);
        EXPECT_EQ(DamageOf(_enemy), ENEMY_DAMAGE);
        // Rage doubles the speed of every unit here, the enemy included, from 5 to 10, but the
        // enemy's damage stays the same.
        for (const int unit : {_player, _companion, _enemy}) {
            EXPECT_EQ(SpeedOf(unit), 5.0f * c.factor);
        }
        // The following aura is no unit and keeps its speed.
        EXPECT_EQ(SpeedOf(Auras().at(0)), 5.0f);
    }
}

TEST_F(AuraEffectsTest, ACasterInsideItsOwnAuraCompoundsItsValueUpToTheCeiling) {
    struct Case {
        const char* name;
        float casterDamage;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"1.2 in its own 1.2 aura casts 1.44", 1.2f, {1.2f, 1.44f, 1.728f}},
        {"a huge damage stops at the ceiling",
         1.0e5f,
         {1.0e5f, Utils::AuraLimits::MAX_VALUE, Utils::AuraLimits::MAX_VALUE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _stats.SetBaseStat(_companion, Data::StatType::Damage, c.casterDamage);
        std::vector<float> values;
        // Each cast uses the damage left by the frame before. With base 1.2 the first aura is 1.2,
        // which makes the damage 1.2 * 1.2 = 1.44; that is the second aura, and 1.2 * 1.44 = 1.728
        // the third. With base 1.0e5 the second would be 1.0e10 and is cut to MAX_VALUE.
        for (size_t cast = 0; cast < c.values.size(); ++cast) {
            // As the attack places it: on the player, with the caster's damage of this frame.
            Request(_player, DamageOf(_companion));
            PlayFrame();
            values.push_back(Aura(Auras().back()).Value);
        }

        ASSERT_EQ(values.size(), c.values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_FLOAT_EQ(values[i], c.values[i]) << i;
        }
        // Three casts leave a single aura, so repeated requests on one owner do not pile up.
        EXPECT_EQ(Auras().size(), 1u);
        for (const int aura : Auras()) {
            // The object goes first, because it is reached through the entity's component.
            engine::DestroyImmediate(Aura(aura).Transform->GetGameObject());
            _world.DelEntity(aura);
        }
        PlayFrame();
    }
}

TEST_F(AuraEffectsTest, ValuesAtTheFloatCeilingStayFiniteThroughTheAuraAndTheRage) {
    // A negative base is stored as the largest float.
    _stats.SetBaseStat(_companion, Data::StatType::Damage, -1.0f);
    _stats.SetBaseStat(_enemy, Data::StatType::MovementSpeed, -1.0f);
    _waves.WaveState = WaveState::FinishThem;
    Request(_player, 1.5f);

    PlayFrame();

    // The largest float times 1.5 or 2 would be infinity, so both results have to stop at the
    // largest finite value.
    EXPECT_EQ(DamageOf(_companion), LARGEST);
    EXPECT_EQ(SpeedOf(_enemy), LARGEST);
    // The player keeps ordinary numbers in the same frame: 10 * 1.5 * 2 = 30.
    EXPECT_FLOAT_EQ(DamageOf(_player), 30.0f);
}

} // namespace
