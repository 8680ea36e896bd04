/*
 * Checks the text, pictures and locked state of a single talent card. A card from the shared
 * fixture is filled from a table entry with Init and given a level and value with UpdateLevel, and
 * then its widgets are read back. The last test calls the number formatting directly, without a
 * scene.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ui/meta/TalentCardsFixture.h"

namespace {

using Tests::TalentCards::TalentCardsFixture;
using UI::Meta::TalentItem;

class TalentItemTest : public TalentCardsFixture {};

TEST_F(TalentItemTest, ShowsTheBonusOfItsLevelAsThePageComputesIt) {
    struct Case {
        const char* Name;
        float BaseValue;
        float ValuePerLevel;
        bool IsPercent;
        int32_t Level;
        std::string Value;
    };
    // A percentage with a base of 1 or more is a factor and shows what lies above 1: 1.05 + 0.05 *
    // 2 = 1.15 gives +15%. A base below 1 is a share and shows as it is: 0.05 + 0.05 * 2 = 0.15
    // also gives +15%. Halves go to the even number, so 12.5 becomes 12 and 37.5 becomes 38.
    const std::vector<Case> cases = {
        {"a factor from 1.05", 1.05f, 0.05f, true, 2, "+15%"},
        {"a share from 0.05", 0.05f, 0.05f, true, 2, "+15%"},
        {"a factor at level 0 shows its base", 1.05f, 0.05f, true, 0, "+5%"},
        {"a share at level 0 shows its base", 0.05f, 0.05f, true, 0, "+5%"},
        {"a factor of exactly 1", 1.0f, 0.03f, true, 1, "+3%"},
        {"a share just below 1", 0.99f, 0.0f, true, 0, "+99%"},
        {"a plain number", 0.5f, 1.0f, false, 2, "+2.5"},
        {"a plain whole number", 5.0f, 5.0f, false, 3, "+20"},
        {"a plain tenth", 0.1f, 0.1f, false, 0, "+0.1"},
        {"half a percent goes to the even 12", 0.125f, 0.0f, true, 0, "+12%"},
        {"half a percent goes to the even 38", 0.375f, 0.0f, true, 0, "+38%"},
        {"half a percent of a factor", 1.125f, 0.0f, true, 0, "+12%"},
    };
    TalentItem& card = MakeCard("Card");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Data::TalentsData::Item item;
        item.BaseValue = c.BaseValue;
        item.ValuePerLevel = c.ValuePerLevel;
        item.IsPercent = c.IsPercent;
        card.Init(item);
        card.UpdateLevel(c.Level, c.BaseValue + c.ValuePerLevel * static_cast<float>(c.Level));
        EXPECT_EQ(card.GetViews().ValueText->GetText(), c.Value);
        EXPECT_EQ(card.GetViews().LevelText->GetText(), std::to_string(c.Level));
    }
}

TEST_F(TalentItemTest, LevelZeroShowsTheLockedStateAndAnyLevelAboveTheUnlockedOne) {
    TalentItem& card = MakeCard("Card");
    card.Init({});
    // One card goes back and forth between the states, so each update must switch both objects; a
    // negative level counts as locked.
    for (const int32_t level : {0, 1, 0, 7, -1}) {
        SCOPED_TRACE(level);
        card.UpdateLevel(level, 1.0f);
        EXPECT_EQ(Shows(card.GetViews().Unlocked), level > 0);
        EXPECT_EQ(Shows(card.GetViews().Locked), level <= 0);
    }
}

TEST_F(TalentItemTest, InitShowsTheTalentsTitleAndPicturesFromTheTable) {
    TalentItem& card = MakeCard("Card");
    Data::TalentsData::Item item;
    item.Title = "Vitality";
    item.Stat = Data::StatType::Vampirism;
    item.Icon = "talents/vampirism";
    item.Background = "talents/epic";
    card.Init(item);

    EXPECT_EQ(card.Stat(), Data::StatType::Vampirism);
    EXPECT_EQ(card.GetViews().TitleText->GetText(), "Vitality");
    // The path is the pictures folder "ui" set by MakeCard, the table's name and an added ".svg".
    EXPECT_EQ(card.GetViews().Icon->Sprite(), std::filesystem::path("ui/talents/vampirism.svg"));
    EXPECT_EQ(card.GetViews().Back->Sprite(), std::filesystem::path("ui/talents/epic.svg"));
}

// The minus replaces the plus instead of following it. In the second case the factor 0 gives 0 - 1
// = -1, hence -100%.
TEST(TalentItemValues, ANumberThatCameOutNegativeKeepsOneSign) {
    EXPECT_EQ(TalentItem::FormatValue(-0.5f, false, true), "-0.5");
    EXPECT_EQ(TalentItem::FormatValue(0.0f, true, false), "-100%");
}

} // namespace
