/*
 * Runs headless game sessions and plays the menu with scripted taps, focus moves and back presses.
 * Start opens a session on a temporary folder, FirstStartAndWin gets past the first level by
 * marking it won, and MenuAfterTheTutorial goes on through the tutorial to an ordinary menu.
 * Frames are run after an input so that the game can act on it before a test looks. What is saved
 * in the folder outlives a session, which is how a test can quit and come back.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/app/Application.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "scenes/GameSession.h"
#include "support/HeadlessSession.h"
#include "support/LevelFixture.h"
#include "ui/meta/EnergyPanel.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"
#include "ui/meta/SelectLevelUI.h"
#include "ui/meta/TabsController.h"

// The menu as the game builds it, tapped through its buttons: the tabs, the wallet and energy panels,
// the level picker, the play button and the first visit's tutorial.
namespace {

using Data::CurrencyType;
using Tutorial::Meta::MetaTutorialReferencesHandler;
using Tutorial::Meta::MetaTutorialService;
using UI::Meta::TabItem;

// Frame counts turn into seconds through this value: 150 frames are 2.5 seconds and 40 are about
// 0.67.
constexpr float FRAME = 1.0f / 60.0f;
// The load's second of waiting, the fades and the frames of the scene operations.
constexpr int LOAD_FRAMES = 150;

class MenuTest : public ::testing::Test {
protected:
    void Start() {
        // The old session goes first, so two sessions do not use the folder at once. The folder
        // itself stays, so a second Start in a test comes back to the saved game.
        _session.reset();
        _session =
            std::make_unique<Scenes::GameSession>(Tests::Support::HeadlessSessionSettings(_folder->Path()));
        auto input = std::make_unique<engine::ScriptedInputSource>();
        // The host takes ownership below, so the plain pointer is taken before the move. It is
        // good only until the session is reset.
        _input = input.get();
        _session->Host().SetInputSource(std::move(input));
        Frames(LOAD_FRAMES);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _session->App().RunFrame(FRAME);
        }
    }

    container::Scope& Menu() const {
        container::Scope* menu = _session->MenuScope();
        if (menu == nullptr) {
            throw std::logic_error("no menu is open");
        }
        return *menu;
    }
    // Looks the object up afresh at each call, as the accessors below do. Start throws the session
    // away, so a reference taken before it must not be used after it.
    const MetaTutorialReferencesHandler& Refs() const {
        return Menu().Resolve<MetaTutorialReferencesHandler>();
    }
    const MetaTutorialService& Tutorial() const { return Menu().Resolve<MetaTutorialService>(); }
    UI::Meta::TabsController& Tabs() const { return Menu().Resolve<UI::Meta::TabsController>(); }
    Data::Currencies& Wallet() const { return _session->ApplicationScope().Resolve<Data::Currencies>(); }
    bool Loading() const {
        return _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading();
    }
    void Tap(const engine::Button* button) {
        // A fatal check leaves only this method, not the test that called it.
        ASSERT_NE(button, nullptr);
        _input->ClickButton(*button);
        Frames(3);
    }

    // The first level from the first start, won: the menu opens on level 2.
    void FirstStartAndWin() {
        Start();
        auto& levelRuntime = _session->ApplicationScope().Resolve<Models::LevelRuntimeModel>();
        // The level is not played: the win is written into the runtime model, and LoadMeta has to
        // come after that so the menu opens with the win known.
        levelRuntime.SetIsLevelFinished(true);
        levelRuntime.SetUncountedWin(1);
        _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>().LoadMeta();
        Frames(LOAD_FRAMES);
    }

    // Expects a menu whose tutorial starts at the talents tab, and follows its steps in order. The
    // 40 frames let the first highlight appear, and the 150 let the talent roll finish before its
    // apply button is tapped. The last tap starts a load that is still running on return, so the
    // caller has to run it out.
    void WalkTheTutorial() {
        Frames(40);
        Tap(Refs().TalentsTabButton);
        Tap(Refs().TalentsUnlockButton);
        Frames(150);
        Tap(Refs().TalentsApplyButton);
        Tap(Refs().TalentsCloseScreenButton);
        Tap(Refs().PlayButton);
    }

    // A menu after the tutorial was done: its play starts level 2, left at once.
    void MenuAfterTheTutorial() {
        // Leaves 40 energy in the wallet, because the play tap inside the walk spends 10 of the
        // 50.
        FirstStartAndWin();
        WalkTheTutorial();
        Frames(LOAD_FRAMES);
        _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>().LoadMeta();
        Frames(LOAD_FRAMES);
        ASSERT_FALSE(Tutorial().IsRunning());
    }

    // The focus after each press of `command`, by the focused control's name ("" for none).
    std::vector<std::string> FocusWalk(engine::NavigationCommand command, int presses) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            _input->Navigate(command);
            Frames(1);
            const engine::Selectable* focused = engine::FocusNavigator::Focused();
            seen.push_back(focused == nullptr ? "" : focused->GetGameObject().Name());
        }
        return seen;
    }

    // Declared before the session so that it is destroyed after it, as members go in reverse
    // order.
    std::unique_ptr<engine::testing::TempFolder> _folder = std::make_unique<engine::testing::TempFolder>();
    std::unique_ptr<Scenes::GameSession> _session;
    engine::ScriptedInputSource* _input = nullptr;
};

TEST_F(MenuTest, TheFirstVisitRunsTheTutorialAgainUntilItIsFinishedAndNeverAfter) {
    FirstStartAndWin();
    Frames(40);
    ASSERT_EQ(Tutorial().Highlighted(), Refs().TalentsTabButton);
    Tap(Refs().TalentsTabButton);
    ASSERT_EQ(Tutorial().Highlighted(), Refs().TalentsUnlockButton);

    // A new session on the same folder: the tutorial left after one tap was not saved as done, so
    // it starts over from the first highlight.
    Start();
    ASSERT_NE(_session->MenuScope(), nullptr);
    Frames(40);
    EXPECT_TRUE(Tutorial().IsRunning()) << "quitting half-way leaves it to run again";
    EXPECT_EQ(Tutorial().Highlighted(), Refs().TalentsTabButton);
    EXPECT_FALSE(Refs().PlayButton->Interactable());

    WalkTheTutorial();
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Wallet().Get(CurrencyType::Energy), 40u);
    Frames(LOAD_FRAMES);
    _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>().LoadMeta();
    Frames(LOAD_FRAMES);
    Frames(40);
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_TRUE(Refs().PlayButton->Interactable());
    EXPECT_TRUE(Refs().TalentsTabButton->Interactable());
}

TEST_F(MenuTest, ALockedTabAndTheOpenTabIgnoreATap) {
    MenuAfterTheTutorial();
    struct Case {
        TabItem::Type Tapped;
        TabItem::Type OpenAfter;
    };
    const Case cases[] = {
        {TabItem::Type::Heroes, TabItem::Type::Play},     {TabItem::Type::Equip, TabItem::Type::Play},
        {TabItem::Type::Shop, TabItem::Type::Play},       {TabItem::Type::Play, TabItem::Type::Play},
        {TabItem::Type::Talents, TabItem::Type::Talents}, {TabItem::Type::Talents, TabItem::Type::Talents},
    };
    // The cases run on one menu and build on each other: play stays open until the fifth row opens
    // talents, and the sixth taps the tab that is now open.
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(static_cast<int>(c.Tapped)));
        TabItem* tab = Tabs().Find(c.Tapped);
        ASSERT_NE(tab, nullptr);
        Tap(tab->GetButton());
        ASSERT_NE(Tabs().LastActive(), nullptr);
        EXPECT_EQ(Tabs().LastActive()->TabType(), c.OpenAfter);
    }
    Tap(Refs().TalentsCloseScreenButton);
    EXPECT_EQ(Tabs().LastActive()->TabType(), TabItem::Type::Play) << "closing the page goes back to play";
}

TEST_F(MenuTest, PlaySpendsTenEnergyAndLoadsTheLevelAndDoesNothingWithLess) {
    struct Case {
        uint64_t Energy;
        bool Loads;
        const char* Shown;
    };
    for (const Case c : {Case{9, false, "9/50"}, Case{10, true, "0/50"}}) {
        SCOPED_TRACE(c.Energy);
        // Each case starts from a fresh save, and the session has to be gone before its folder is
        // replaced.
        _session.reset();
        _folder = std::make_unique<engine::testing::TempFolder>();
        MenuAfterTheTutorial();
        // The wallet holds 40 here, so 31 or 30 is spent to leave 9 or 10. The subtraction is
        // unsigned, so a case may not ask for more than 40.
        ASSERT_TRUE(Wallet().TryToSpend(CurrencyType::Energy, Wallet().Get(CurrencyType::Energy) - c.Energy));
        Frames(1);

        Tap(Refs().PlayButton);

        const auto& panel = Menu().Resolve<UI::Meta::EnergyPanel>();
        EXPECT_EQ(panel.ValueText()->GetText(), c.Shown);
        EXPECT_EQ(Loading(), c.Loads);
        EXPECT_EQ(Refs().PlayButton->Interactable(), !c.Loads) << "a started load cannot be started again";
    }
}

TEST_F(MenuTest, TheEnergyTimerIsHiddenAtTheCapAndCountsDownFromSixMinutesAfterASpend) {
    MenuAfterTheTutorial();
    Wallet().Add(CurrencyType::Energy, 10);
    Frames(2);
    const engine::Text& timer = *Menu().Resolve<UI::Meta::EnergyPanel>().TimerText();
    ASSERT_EQ(Wallet().Get(CurrencyType::Energy), 50u);
    EXPECT_FALSE(timer.GetGameObject().ActiveSelf());

    ASSERT_TRUE(Wallet().TryToSpend(CurrencyType::Energy, 10));
    Frames(1);
    EXPECT_TRUE(timer.GetGameObject().ActiveSelf());
    // Both texts are accepted because the frame that has just run may already have taken the
    // countdown below the full six minutes.
    EXPECT_TRUE(timer.GetText() == "06:00" || timer.GetText() == "05:59") << timer.GetText();
}

TEST_F(MenuTest, TheArrowsStopAtTheFirstLevelAndAtTheFirstUnfinishedOne) {
    MenuAfterTheTutorial();
    const auto& picker = Menu().Resolve<UI::Meta::SelectLevelUI>();
    const auto& views = picker.GetViews();
    struct Case {
        engine::Button* Tapped;
        const char* Name;
        bool Prev;
        bool Next;
    };
    const Case cases[] = {
        {nullptr, "Level 2", true, false},
        {views.SelectNextLevel, "Level 2", true, false},
        {views.SelectPrevLevel, "Level 1", false, true},
        {views.SelectPrevLevel, "Level 1", false, true},
        {views.SelectNextLevel, "Level 2", true, false},
    };
    // The rows build on each other, and the first taps nothing to check the opening state. Level 1
    // is won and level 2 is not, so level 2 is the upper end and a tap on the next arrow there
    // changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) +
                     (c.Tapped == views.SelectPrevLevel ? " after prev" : " after next"));
        if (c.Tapped != nullptr) {
            _input->ClickButton(*c.Tapped);
            Frames(3);
        }
        EXPECT_EQ(views.LevelName->GetText(), c.Name);
        EXPECT_EQ(views.SelectPrevLevel->Interactable(), c.Prev);
        EXPECT_EQ(views.SelectNextLevel->Interactable(), c.Next);
        EXPECT_NE(picker.LoadedLevelPreview(), nullptr) << "each level shows its arena";
    }
}

// Tab walks the controls that work in reading order: the picker's arrow (next is off on the first
// unfinished level), play, then the open tabs; locked tabs are skipped and the walk wraps.
TEST_F(MenuTest, TabWalksTheWorkingControlsInReadingOrderAndEscLeavesTheTalentPage) {
    MenuAfterTheTutorial();
    using engine::NavigationCommand;
    // Four controls take part, so the fifth press is back at the first. Going back twice from
    // there wraps to TabPLAY and then TabTALENTS, and that last focus is what the Submit below
    // presses.
    const std::vector<std::string> forward{"PrevLevel", "PlayButton", "TabTALENTS", "TabPLAY", "PrevLevel"};
    EXPECT_EQ(FocusWalk(NavigationCommand::Next, 5), forward);
    EXPECT_EQ(FocusWalk(NavigationCommand::Previous, 2), (std::vector<std::string>{"TabPLAY", "TabTALENTS"}));

    _input->Navigate(NavigationCommand::Submit);
    Frames(2);
    ASSERT_EQ(Tabs().LastActive()->TabType(), TabItem::Type::Talents);
    _input->PressBack();
    Frames(2);
    EXPECT_EQ(Tabs().LastActive()->TabType(), TabItem::Type::Play) << "Esc is the page's close button";
}

TEST_F(MenuTest, DuringTheTutorialOnlyTheHighlightedControlTakesTheFocusAndEscDoesNothing) {
    FirstStartAndWin();
    Frames(40);
    using engine::NavigationCommand;
    struct Step {
        const engine::Button* Highlighted;
        NavigationCommand Command;
    };
    // Submit at the end of the first pass opens the talents page and moves the highlight to the
    // unlock button the second pass expects; the second Submit buys. With one control allowed,
    // three moves in either direction give the same name three times.
    for (const Step& step : {Step{Refs().TalentsTabButton, NavigationCommand::Next},
                             Step{Refs().TalentsUnlockButton, NavigationCommand::Previous}}) {
        ASSERT_EQ(Tutorial().Highlighted(), step.Highlighted);
        const std::string name = step.Highlighted->GetGameObject().Name();
        SCOPED_TRACE(name);
        EXPECT_EQ(FocusWalk(step.Command, 3), std::vector<std::string>(3, name));
        _input->PressBack();
        Frames(2);
        EXPECT_EQ(Tutorial().Highlighted(), step.Highlighted) << "Esc pressed no control that is off";
        _input->Navigate(NavigationCommand::Submit);
        Frames(2);
    }
    EXPECT_EQ(Tabs().LastActive()->TabType(), TabItem::Type::Talents);
    Frames(150);
    EXPECT_EQ(Menu().Resolve<Models::TalentsModel>().TotalUpgradesCount(), 1) << "Enter bought the talent";
}

// A menu reached from a level left while paused may run with the time scale at 0: a purchase must
// still end with its apply button, paid once, and not hang half-way.
TEST_F(MenuTest, ARollBoughtWhileTheTimeScaleIsZeroEndsPaidOnceAndEscDismissesIt) {
    MenuAfterTheTutorial();
    auto& talents = Menu().Resolve<Models::TalentsModel>();
    // Adds the price on top of whatever is there, so the purchase can be paid. Balance, price and
    // count are noted before buying, to compare with afterwards.
    Wallet().Add(CurrencyType::Soft, talents.UpgradeCost());
    const uint64_t soft = Wallet().Get(CurrencyType::Soft);
    const uint64_t price = talents.UpgradeCost();
    const int64_t bought = talents.TotalUpgradesCount();
    engine::Time::SetTimeScale(0.0f);

    Tap(Refs().TalentsTabButton);
    Tap(Refs().TalentsUnlockButton);
    // At scale 0 these 2.5 seconds pass in unscaled time only, so a roll waiting on scaled time
    // would not reach its apply button.
    Frames(150);

    const engine::Button& apply = *Refs().TalentsApplyButton;
    EXPECT_TRUE(apply.GetGameObject().ActiveInHierarchy() && apply.IsInteractable());
    EXPECT_EQ(Wallet().Get(CurrencyType::Soft), soft - price);
    EXPECT_EQ(talents.TotalUpgradesCount(), bought + 1);
    _input->PressBack();
    Frames(2);
    EXPECT_FALSE(apply.GetGameObject().ActiveInHierarchy()) << "Esc is the roll's apply button";
    EXPECT_EQ(Tabs().LastActive()->TabType(), TabItem::Type::Talents) << "one Esc, one step back";
    // The time scale is static, not part of the session, so it is put back to normal here.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
