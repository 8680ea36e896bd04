/*
 * Checks the talents page: one card per talent, the price and its colour, the total of levels and
 * the two buttons. The fixture builds the page from a card template and a container per rarity,
 * and Construct joins it to the model, the table, the wallet and the tabs. From then on tests
 * change the model or the wallet and expect the page to follow through their events. While hidden
 * the page listens to nothing, so it has to read everything again when shown.
 */
#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "meta/Currencies.h"
#include "ui/meta/ITabsOpener.h"
#include "ui/meta/TalentCardsFixture.h"
#include "ui/meta/TalentsScreen.h"

namespace {

using Data::CurrencyType;
using Data::StatType;
using Tests::TalentCards::TalentCardsFixture;
using UI::Meta::TabType;
using UI::Meta::TalentItem;
using UI::Meta::TalentsScreen;

// Notes the tabs it is asked to open, in order, so a test sees both which tab was opened and how
// many times.
class RecordingTabs : public UI::Meta::ITabsOpener {
public:
    void ForceOpenTab(TabType type) override { Opened.push_back(type); }
    std::vector<TabType> Opened;
};

class TalentsScreenTest : public TalentCardsFixture {
protected:
    void SetUp() override {
        TalentCardsFixture::SetUp();
        engine::GameObject& page = _scene->CreateObject("TalentsPage");
        TalentsScreen::Views views;
        TalentItem& card = MakeCard("CardTemplate", &page.GetTransform());
        // The template stays hidden, so the cards made from it have to be switched on by the
        // screen.
        card.GetGameObject().SetActive(false);
        views.TalentItemTemplate = &card;
        for (size_t rarity = 0; rarity < views.RarityRoots.size(); ++rarity) {
            views.RarityRoots[rarity] = &page.CreateChild("Root" + std::to_string(rarity)).GetTransform();
        }
        views.UpgradeButton = &page.CreateChild("Upgrade").AddComponent<engine::Button>();
        views.UpgradeValueText = &page.CreateChild("Price").AddComponent<engine::Text>();
        views.TotalLevels = &page.CreateChild("Total").AddComponent<engine::Text>();
        views.CloseButton = &page.CreateChild("Close").AddComponent<engine::Button>();
        _screen = &page.AddComponent<TalentsScreen>();
        _screen->SetViews(views);
    }

    // Kept apart from SetUp so that a test can first change the table or the wallet. The model is
    // filled and priced before the screen is constructed, so the first display already has levels
    // and a cost of 100.
    void Construct() {
        Tests::TalentCards::FillAtZero(_model, _data);
        _model.SetUpgradeCost(100);
        _screen->Construct(_model, _data, _currencies, &_tabs);
    }

    const TalentItem& CardOf(StatType stat) const {
        for (const TalentItem* item : _screen->TalentItems()) {
            if (item->Stat() == stat) {
                return *item;
            }
        }
        // A reference cannot be empty, so a missing card throws and fails the test here.
        throw std::logic_error("no card");
    }

    std::string LevelOf(StatType stat) const { return CardOf(stat).GetViews().LevelText->GetText(); }
    const engine::Text& Price() const { return *_screen->GetViews().UpgradeValueText; }
    std::string Total() const { return _screen->GetViews().TotalLevels->GetText(); }

    Data::TalentsData _data{Tests::TalentCards::EveryStat()};
    Models::TalentsModel _model;
    Data::Currencies _currencies;
    RecordingTabs _tabs;
    TalentsScreen* _screen = nullptr;
};

TEST_F(TalentsScreenTest, MakesACardPerTalentInTableOrderUnderItsRaritysContainer) {
    Construct();
    const auto& items = _screen->TalentItems();
    ASSERT_EQ(items.size(), _data.Talents().size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Data::TalentsData::Item& talent = _data.Talents()[i];
        SCOPED_TRACE(Data::ToString(talent.Stat));
        EXPECT_EQ(items[i]->Stat(), talent.Stat);
        EXPECT_EQ(items[i]->GetTransform().GetParent(),
                  _screen->GetViews().RarityRoots[static_cast<size_t>(talent.Rarity)]);
        EXPECT_TRUE(items[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(LevelOf(talent.Stat), "0");
    }
    EXPECT_EQ(Total(), "0");
}

TEST_F(TalentsScreenTest, ATalentOfNoKnownRarityIsAnErrorNamingTheRarity) {
    std::vector<Data::TalentsData::Item> items = Tests::TalentCards::EveryStat();
    // The count is one past the last valid rarity. Three good talents stand before this one, and
    // the empty list checked at the end shows that they leave no cards behind.
    items[3].Rarity = static_cast<Data::TalentRarity>(Data::TALENT_RARITIES_COUNT);
    _data = Data::TalentsData(items);
    try {
        Construct();
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("rarity"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(_screen->TalentItems().empty());
}

TEST_F(TalentsScreenTest, ThePriceTurnsWhiteTheMomentTheWalletHoldsIt) {
    // The wallet goes from 99 to 100 and back to 99 against a price of 100, so holding exactly the
    // price must count as enough.
    _currencies.Add(CurrencyType::Soft, 99);
    Construct();
    EXPECT_EQ(Price().GetText(), "100");
    EXPECT_EQ(Price().GetColor(), TalentsScreen::UNAFFORDABLE_COLOR);

    _currencies.Add(CurrencyType::Soft, 1);
    EXPECT_EQ(Price().GetColor(), TalentsScreen::AFFORDABLE_COLOR);

    ASSERT_TRUE(_currencies.TryToSpend(CurrencyType::Soft, 1));
    EXPECT_EQ(Price().GetColor(), TalentsScreen::UNAFFORDABLE_COLOR);
}

// As the talent service does after a roll: the level, then the new price.
TEST_F(TalentsScreenTest, APurchaseUpdatesItsCardTheTotalAndThePriceThroughTheModel) {
    _currencies.Add(CurrencyType::Soft, 150);
    Construct();
    _model.IncreaseTalentLevel(StatType::Armor);
    EXPECT_EQ(LevelOf(StatType::Armor), "1");
    EXPECT_EQ(LevelOf(StatType::Damage), "0");
    EXPECT_EQ(Total(), "1");
    EXPECT_TRUE(CardOf(StatType::Armor).GetViews().Unlocked->ActiveSelf());

    // The wallet still holds 150, so here the colour changes because of the price alone.
    _model.SetUpgradeCost(200);
    EXPECT_EQ(Price().GetText(), "200");
    EXPECT_EQ(Price().GetColor(), TalentsScreen::UNAFFORDABLE_COLOR);
}

TEST_F(TalentsScreenTest, ShownAgainItReadsTheLevelsBoughtWhileItWasHidden) {
    Construct();
    // The levels and the money change while the page is hidden and has no handlers, so the values
    // below can only come from a fresh read when it is shown.
    _screen->GetGameObject().SetActive(false);
    _model.IncreaseTalentLevel(StatType::Damage);
    _model.IncreaseTalentLevel(StatType::Damage);
    _currencies.Add(CurrencyType::Soft, 500);

    _screen->GetGameObject().SetActive(true);

    EXPECT_EQ(LevelOf(StatType::Damage), "2");
    EXPECT_EQ(Total(), "2");
    EXPECT_EQ(Price().GetColor(), TalentsScreen::AFFORDABLE_COLOR);
}

TEST_F(TalentsScreenTest, HiddenOrDestroyedItLeavesNoHandlerOnTheModelOrTheWallet) {
    Construct();
    const size_t soft = _currencies.SoftChanged.Count();
    const size_t cost = _model.UpgradeCostChanged.Count();
    const size_t talent = _model.TalentChanged.Count();
    // Without this check the zeros below would also hold for a screen that never listened at all.
    ASSERT_GT(soft + cost + talent, 0u);

    _screen->GetGameObject().SetActive(false);
    EXPECT_EQ(_currencies.SoftChanged.Count() + _model.UpgradeCostChanged.Count() +
                  _model.TalentChanged.Count(),
              0u);
    _screen->GetGameObject().SetActive(true);
    // The same count as at first: showing the page again must not add a second handler.
    EXPECT_EQ(_currencies.SoftChanged.Count(), soft);

    engine::Destroy(_screen->GetGameObject());
    // The frame flushes the destroy, and _screen must not be used after it.
    Frames(1);
    EXPECT_EQ(_currencies.SoftChanged.Count() + _model.UpgradeCostChanged.Count() +
                  _model.TalentChanged.Count(),
              0u);
    // Both calls raise events, which would reach into the destroyed screen if a handler were still
    // there.
    _model.IncreaseTalentLevel(StatType::Damage);
    _currencies.Add(CurrencyType::Soft, 1);
}

TEST_F(TalentsScreenTest, UpgradeAsksForAPurchaseAndCloseOpensThePlayTab) {
    Construct();
    int upgrades = 0;
    _screen->UpgradeClicked.Add([&upgrades] { ++upgrades; });
    _screen->GetViews().UpgradeButton->OnClick.Invoke();
    _screen->GetViews().CloseButton->OnClick.Invoke();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(_tabs.Opened, std::vector<TabType>{TabType::Play});
}

TEST_F(TalentsScreenTest, BeforeTheModelIsFilledACardShowsItsTablesBaseValue) {
    // The model is left empty on purpose, and there is no tabs opener.
    _screen->Construct(_model, _data, _currencies, nullptr);
    const TalentItem& card = CardOf(StatType::HealthRegeneration);
    // EveryStat gives entry i the base 1 + i and makes every third one a percentage, so entry 1 is
    // the plain number 2.
    EXPECT_EQ(card.GetViews().ValueText->GetText(), "+2");
    EXPECT_TRUE(card.GetViews().Locked->ActiveSelf());
    // With no opener to call, the click must pass without effect.
    _screen->GetViews().CloseButton->OnClick.Invoke();
}

} // namespace
