/*
 * Checks what the wave-finished popup shows after a cleared wave and what its button sets off. A
 * test may first call AddStrip for the progress strip and reward text, then calls Start, which
 * fills the level with waves, starts the service and constructs the popup. ShowCleared then sets
 * the wave index, shows the popup and runs its animation to the end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/PopupsFixture.h"
#include "ui/level/WaveFinishedPopup.h"
#include "ui/level/WaveProgressIcon.h"
#include "utils/CurrencyExtensions.h"

namespace {

using Data::WaveState;
using Tests::Popups::PopupsFixture;
using UI::Popups::Core::WaveFinishedPopup;
using UI::Popups::Core::WaveProgressIcon;
using IconState = WaveProgressIcon::State;

class WaveFinishedPopupTest : public PopupsFixture {
protected:
    // Wires only the title and the button caption. The service is not started here, so a test can
    // still choose its wave count and add the strip before calling Start.
    void SetUp() override {
        PopupsFixture::SetUp();
        _popup = &AddPopup<WaveFinishedPopup>("WaveFinishedPopup");
        _title = &_popup->GetGameObject().CreateChild("Title").AddComponent<engine::Text>();
        _buttonText =
            &_popup->CloseButton()->GetGameObject().CreateChild("Caption").AddComponent<engine::Text>();
        _popup->SetTitle(_title);
        _popup->SetNextWaveButtonText(_buttonText);
        // The model gets a pointer to _level, so the waves and reward a test fills in later are
        // seen through it.
        _levelRuntime.SetSelectedLevel(&_level);
    }

    // The strip, its bars and its icon template, and the reward text.
    void AddStrip() {
        engine::GameObject& strip = _popup->GetGameObject().CreateChild("Waves");
        auto& rect = strip.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({STRIP_WIDTH, 100.0f});
        engine::GameObject& icon = strip.CreateChild("WaveIcon");
        icon.AddComponent<engine::RectTransform>();
        auto& iconTemplate = icon.AddComponent<WaveProgressIcon>();
        iconTemplate.SetViews(
            {&icon.CreateChild("Uncompleted"), &icon.CreateChild("Next"), &icon.CreateChild("Completed")});
        icon.SetActive(false);
        auto& red = strip.CreateChild("RedBar").AddComponent<engine::RectTransform>();
        red.SetSizeDelta({0.0f, 20.0f});
        auto& gold = strip.CreateChild("GoldBar").AddComponent<engine::Image>();
        gold.SetFillAmount(0.0f);
        _reward = &_popup->GetGameObject().CreateChild("Reward").AddComponent<engine::Text>();
        // Changes a copy of the popup's present views, so the fields not named here keep their
        // values when the copy is set back.
        WaveFinishedPopup::Views views = _popup->GetViews();
        views.WaveProgressIconTemplate = &iconTemplate;
        views.WaveProgressIconsRoot = &rect;
        views.GoldBar = &gold;
        views.RedBar = &red;
        views.SoftRewardText = _reward;
        _popup->SetViews(views);
    }

    // Shows the popup for the wave of `index` and lets its animation run out.
    void ShowCleared(int index) {
        // The index goes in before the showing because the popup picks its texts from it. The 90
        // frames are 1.5 seconds of unscaled time, which passes even though the popup holds the
        // time scale at 0.
        _waves.CurrentWaveIndex = index;
        _service->Show<WaveFinishedPopup>();
        Frames(90);
    }

    float Gold() const { return _popup->GetViews().GoldBar->FillAmount(); }
    float Red() const { return _popup->GetViews().RedBar->SizeDelta().x; }
    // Lists the states in the order of WaveIcons, first wave first, so a test can compare the
    // whole strip at once.
    std::vector<IconState> Icons() const {
        std::vector<IconState> states;
        for (const WaveProgressIcon* icon : _popup->WaveIcons()) {
            states.push_back(icon->ShownState());
        }
        return states;
    }

    static constexpr float STRIP_WIDTH = 800.0f;

    engine::Text* _reward = nullptr;

    void Start(int waves) {
        _level.Waves.assign(static_cast<size_t>(waves), Data::LevelWave{10.0f, {}});
        StartService();
        _popup->Construct(*_service, _lifetime.Token(), _waves, _levelRuntime);
    }

    WaveFinishedPopup* _popup = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _buttonText = nullptr;
    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
};

TEST_F(WaveFinishedPopupTest, TitleNamesTheClearedWaveAndTheButtonTheNextStep) {
    struct Case {
        int Waves;
        int Index;
        std::string Title;
        std::string Button;
    };
    const std::vector<Case> cases = {
        {3, 0, "WAVE 1 CLEARED", "START WAVE"},   {3, 1, "WAVE 2 CLEARED", "START WAVE"},
        {3, 2, "WAVE 3 CLEARED", "GET REWARD"},   {1, 0, "WAVE 1 CLEARED", "GET REWARD"},
        {12, 9, "WAVE 10 CLEARED", "START WAVE"},
    };
    // The popup is constructed once, with a single wave, and each case then swaps the waves, so
    // the texts have to be worked out at each showing. The index counts from zero: index 2 of 3
    // waves is wave 3, the last one, and the caption turns to the reward.
    Start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Index + 1) + " of " + std::to_string(c.Waves));
        _level.Waves.assign(static_cast<size_t>(c.Waves), Data::LevelWave{10.0f, {}});
        _waves.CurrentWaveIndex = c.Index;

        _service->Show<WaveFinishedPopup>();

        EXPECT_EQ(_title->GetText(), c.Title);
        EXPECT_EQ(_buttonText->GetText(), c.Button);
        _popup->CloseButton()->OnClick.Invoke();
    }
}

TEST_F(WaveFinishedPopupTest, EachClearedWaveFillsTheStripAndShowsTheRewardSoFar) {
    AddStrip();
    _level.SoftReward = 1000;
    Start(5);
    using S = IconState;
    struct Case {
        uint64_t Reward;
        std::string Button;
        float Gold;
        float Red;
        std::vector<IconState> Icons;
    };
    // Icons 200 apart on an 800-unit strip: gold up to the cleared wave, red on to the next one.
    const std::vector<Case> cases = {
        {200,
         "START WAVE",
         0.0f,
         200.0f,
         {S::Completed, S::Next, S::Uncompleted, S::Uncompleted, S::Uncompleted}},
        {400,
         "START WAVE",
         0.25f,
         400.0f,
         {S::Completed, S::Completed, S::Next, S::Uncompleted, S::Uncompleted}},
        {600,
         "START WAVE",
         0.5f,
         600.0f,
         {S::Completed, S::Completed, S::Completed, S::Next, S::Uncompleted}},
        {800, "START WAVE", 0.75f, 800.0f, {S::Completed, S::Completed, S::Completed, S::Completed, S::Next}},
        {1000,
         "GET REWARD",
         1.0f,
         0.0f,
         {S::Completed, S::Completed, S::Completed, S::Completed, S::Completed}},
    };
    // With five waves the icons stand 800 / (5 - 1) = 200 apart and each wave is worth 1000 / 5 =
    // 200. For i = 2 that gives a reward of 600, gold at 2 / 4 = 0.5 and red out to 3 * 200 = 600.
    // After the last wave there is no next icon, so red drops to 0.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        const Case& c = cases[i];
        ShowCleared(static_cast<int>(i));

        EXPECT_EQ(_reward->GetText(), Utils::CurrencyExtensions::FormatCurrency(c.Reward));
        EXPECT_EQ(_buttonText->GetText(), c.Button);
        EXPECT_FLOAT_EQ(Gold(), c.Gold);
        EXPECT_FLOAT_EQ(Red(), c.Red);
        EXPECT_EQ(Icons(), c.Icons);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "it all ran while the game was frozen";
        _popup->CloseButton()->OnClick.Invoke();
        Frames(10);
    }
    // The popup was shown five times by now; adding icons at each showing would have left more
    // than five.
    ASSERT_EQ(_popup->WaveIcons().size(), 5u) << "the strip is built once";
    for (size_t k = 0; k < 5; ++k) {
        const auto& rect = *_popup->WaveIcons()[k]->Rect();
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 200.0f * static_cast<float>(k));
    }
}

TEST_F(WaveFinishedPopupTest, AOneWaveLevelPutsItsIconInTheMiddle) {
    AddStrip();
    _level.SoftReward = 70;
    Start(1);

    ShowCleared(0);

    // With one icon there is no gap to divide the width by, so the step is 0 and the icon stands
    // at 800 / 2 = 400. The gold bar is half full to end at that same point.
    ASSERT_EQ(_popup->WaveIcons().size(), 1u);
    EXPECT_EQ(_popup->PositionStep(), 0.0f);
    EXPECT_FLOAT_EQ(_popup->WaveIcons()[0]->Rect()->AnchoredPosition().x, STRIP_WIDTH * 0.5f);
    EXPECT_FLOAT_EQ(Gold(), 0.5f) << "gold reaches the icon";
    EXPECT_FLOAT_EQ(Red(), 0.0f);
    EXPECT_EQ(Icons(), std::vector<IconState>{IconState::Completed});
    EXPECT_EQ(_reward->GetText(), "70");
    EXPECT_EQ(_buttonText->GetText(), "GET REWARD");
}

TEST_F(WaveFinishedPopupTest, ARewardThatDoesNotDivideEvenlyPaysWholeSharesUntilTheLastWave) {
    AddStrip();
    _level.SoftReward = 1001;
    Start(3);
    // A share is 1001 / 3 rounded down, 333, so two waves show 666. Three shares would make only
    // 999, and the last wave shows the full 1001 instead, so the remainder is not lost.
    const std::vector<uint64_t> expected = {333, 666, 1001};
    for (size_t i = 0; i < expected.size(); ++i) {
        ShowCleared(static_cast<int>(i));
        EXPECT_EQ(_reward->GetText(), Utils::CurrencyExtensions::FormatCurrency(expected[i]))
            << "wave " << i + 1;
        _popup->CloseButton()->OnClick.Invoke();
    }
}

TEST_F(WaveFinishedPopupTest, ClosingAsksForTheNextWaveBeforeTellingAnyone) {
    Start(2);
    _waves.WaveState = WaveState::WaitForStartNextWave;
    std::vector<WaveState> seenOnClose;
    // The handler notes the wave state at the moment Closed fires. The list must hold exactly one
    // entry, so the test also fails if Closed fires twice or not at all.
    _service->Show<WaveFinishedPopup>().Closed.Add([&] { seenOnClose.push_back(_waves.WaveState); });

    _popup->CloseButton()->OnClick.Invoke();

    EXPECT_EQ(seenOnClose, std::vector<WaveState>{WaveState::StartNextWave});
    EXPECT_FALSE(IsShown(*_popup));
    EXPECT_FALSE(_service->AnyActive());
}

} // namespace
