/*
 * Checks how the talents model counts level-ups, announces changes and takes over saved levels.
 * The fixture gives the model two talents, MaxHealth and Damage, and listens to two of its events,
 * so a test acts on the model and then compares levels, totals and what was announced. Armor has
 * no talent here, which lets the tests try a stat the model does not know.
 */
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "meta/TalentsModel.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using Models::TalentsModel;

class TalentsModelTest : public ::testing::Test {
protected:
    TalentsModelTest() {
        // The braces hold level, base value, value per level and modifier kind, in that order.
        _model.TalentUpgrades().Set(StatType::MaxHealth, {0, 5.0f, 5.0f, ModifyType::Plus});
        _model.TalentUpgrades().Set(StatType::Damage, {0, 2.0f, 1.5f, ModifyType::Multiply});
        _model.TalentChanged.Add([this](StatType stat) { _changed.push_back(stat); });
        _model.UpgradeCostChanged.Add([this] { ++_costChanges; });
    }

    TalentsModel _model;
    std::vector<StatType> _changed;
    int _costChanges = 0;
};

TEST_F(TalentsModelTest, ALevelUpRaisesItsStatAndTheTotal) {
    _model.IncreaseTalentLevel(StatType::Damage);
    _model.IncreaseTalentLevel(StatType::Damage);
    _model.IncreaseTalentLevel(StatType::MaxHealth);

    EXPECT_EQ(_model.TalentUpgrades().At(StatType::Damage).Level, 2);
    EXPECT_EQ(_model.TotalUpgradesCount(), 3);
    EXPECT_EQ(_changed, (std::vector{StatType::Damage, StatType::Damage, StatType::MaxHealth}));
    const Data::StatModifier modifier = _model.TalentUpgrades().At(StatType::Damage).Modifier();
    EXPECT_EQ(modifier.ModifyType, ModifyType::Multiply);
    // Base 2.0 plus two levels of 1.5 each gives 5.0.
    EXPECT_FLOAT_EQ(modifier.Value, 5.0f);
}

TEST_F(TalentsModelTest, TheLargestLevelStaysAndTheTotalDoesNotOverflow) {
    constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();
    _model.TalentUpgrades().At(StatType::MaxHealth).Level = MAX_LEVEL;
    _model.TalentUpgrades().At(StatType::Damage).Level = MAX_LEVEL;

    _model.IncreaseTalentLevel(StatType::Damage);

    EXPECT_EQ(_model.TalentUpgrades().At(StatType::Damage).Level, MAX_LEVEL);
    // Two talents at 2147483647 add up to 4294967294, which a 32-bit total could not hold.
    EXPECT_EQ(_model.TotalUpgradesCount(), 2 * static_cast<int64_t>(MAX_LEVEL));
    // The level stays at its limit, yet the call still announces the stat once.
    EXPECT_EQ(_changed.size(), 1u);
}

TEST_F(TalentsModelTest, AStatWithoutATalentCannotLevelUp) {
    EXPECT_THROW(_model.IncreaseTalentLevel(StatType::Armor), std::out_of_range);
    EXPECT_TRUE(_changed.empty());
}

TEST_F(TalentsModelTest, ThePriceAnnouncesEveryWriteEvenTheSameValue) {
    EXPECT_EQ(_model.UpgradeCost(), 1u);
    _model.SetUpgradeCost(100);
    _model.SetUpgradeCost(100);
    EXPECT_EQ(_model.UpgradeCost(), 100u);
    // Both writes of 100 count, so a listener cannot take the event as proof of a new price.
    EXPECT_EQ(_costChanges, 2);
}

TEST_F(TalentsModelTest, DeserializedLevelsTakeOnlyTheLevelOfKnownStatsAndNeverGoNegative) {
    TalentsModel::Map saved;
    saved.Set(StatType::Damage, {3, 99.0f, 99.0f, ModifyType::Divide});
    saved.Set(StatType::MaxHealth, {-4, 0.0f, 0.0f, ModifyType::Plus});
    saved.Set(StatType::Armor, {7, 0.0f, 0.0f, ModifyType::Plus});

    _model.DeserializeLevels(saved);

    const TalentsModel::Upgrade& damage = _model.TalentUpgrades().At(StatType::Damage);
    EXPECT_EQ(damage.Level, 3);
    EXPECT_EQ(damage.BaseValue, 2.0f);
    EXPECT_EQ(damage.ModifyType, ModifyType::Multiply);
    EXPECT_EQ(_model.TalentUpgrades().At(StatType::MaxHealth).Level, 0);
    EXPECT_FALSE(_model.TalentUpgrades().Contains(StatType::Armor));
    // Damage gives 3, MaxHealth's -4 counts as 0 and Armor's 7 is dropped, so the total is 3 and
    // not 6 or 10.
    EXPECT_EQ(_model.TotalUpgradesCount(), 3);
}

} // namespace
