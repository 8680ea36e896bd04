/*
 * Checks the level's HUD widgets through the real components on small hand-built objects. A test
 * writes plain values into a runtime model, lets the widget read them by a direct Refresh or by
 * stepping frames, then looks at the texts, fills and active flags that result. The models are
 * handed over once in Construct and rewritten afterwards, so the widgets have to follow the live
 * model. The pause button is the exception: it is clicked, and the popup it opens is what gets
 * checked.
 */
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "data/LevelConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/level/LevelProgressUI.h"
#include "ui/level/PauseButton.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PlayerHealthUI.h"
#include "ui/level/PopupsFixture.h"
#include "ui/level/WaveAlertUI.h"

namespace {

using Data::WaveAlertType;
using Data::WaveState;
using Tests::Popups::PopupsFixture;

using HudWidgetsTest = PopupsFixture;

// Text and fill are checked apart because they treat odd input differently. The text drops the
// fraction, so 37.6 of 120 reads 37/120, while the fill keeps it at about 0.313. A zero or
// negative maximum gives a fill of 0 instead of a division, and values beyond the int range are
// shown as 2147483647.
TEST_F(HudWidgetsTest, HealthShowsTruncatedValuesAndASafeFraction) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float Health;
        float Max;
        std::string Text;
        float Fill;
    };
    const std::vector<Case> cases = {
        {37.6f, 120.0f, "37/120", 37.6f / 120.0f},
        {120.0f, 120.0f, "120/120", 1.0f},
        {0.0f, 120.0f, "0/120", 0.0f},
        {5.0f, 0.0f, "5/0", 0.0f},
        {5.0f, -3.0f, "5/-3", 0.0f},
        {INF, 3.0e10f, "2147483647/2147483647", 1.0f},
    };
    engine::GameObject& object = _scene->CreateObject("Health");
    auto& fill = object.CreateChild("Fill").AddComponent<engine::Image>();
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetFillImage(&fill);
    auto& text = object.CreateChild("Text").AddComponent<engine::Text>();
    auto& view = object.AddComponent<UI::Core::PlayerHealthUI>();
    view.SetSlider(&slider);
    view.SetHealthText(&text);
    Models::UnitsHealthForShowModel model;
    view.Construct(model);
    // One view serves all the rows, so each Refresh must overwrite both the text and the fill left
    // by the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        model.PlayerHealthData = {c.Health, c.Max, false};
        view.Refresh();
        EXPECT_EQ(text.GetText(), c.Text);
        EXPECT_FLOAT_EQ(slider.Value(), c.Fill);
    }
}

// Builds a progress view over a two-wave level. The title and value are texts, while the two icons
// are bare objects whose active flag is all that matters.
class LevelProgressUITest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // The lengths differ so that a countdown taken from the wrong wave shows up: wave 0 lasts
        // 120 s and wave 1 lasts 45 s.
        _level.Waves = {Data::LevelWave{120.0f, {}}, Data::LevelWave{45.0f, {}}};
        // The runtime model is given the address of the fixture's own level, which is declared
        // before it and so is destroyed after it.
        _levelRuntime.SetSelectedLevel(&_level);
        engine::GameObject& object = _scene->CreateObject("Wave");
        _title = &object.CreateChild("Title").AddComponent<engine::Text>();
        _value = &object.CreateChild("Value").AddComponent<engine::Text>();
        _timerIcon = &object.CreateChild("Timer");
        _enemiesIcon = &object.CreateChild("Enemies");
        _view = &object.AddComponent<UI::Core::LevelProgressUI>();
        _view->SetTitle(_title);
        _view->SetTimerText(_value);
        _view->SetTimerIcon(_timerIcon);
        _view->SetEnemiesIcon(_enemiesIcon);
        _view->Construct(_levelRuntime, _waves, _ecs);
    }

    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
    Models::EcsRuntimeModel _ecs;
    UI::Core::LevelProgressUI* _view = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _value = nullptr;
    engine::GameObject* _timerIcon = nullptr;
    engine::GameObject* _enemiesIcon = nullptr;
};

// The value is the wave's length minus the time passed, in whole seconds and never below zero. At
// 20.9 s of 120 s, 99.1 s remain and 01:39 is shown; at 50 s of 45 s the result would be negative
// and 00:00 is shown.
TEST_F(LevelProgressUITest, CountdownWhileTheWaveRunsThenTheEnemiesLeft) {
    struct Case {
        WaveState State;
        int Wave;
        float Time;
        std::string Title;
        std::string Value;
        bool Timer;
    };
    // The enemies' registry is empty here: the count shown is the model's, 0.
    const std::vector<Case> cases = {
        {WaveState::InProgress, 0, 20.0f, "SURVIVE", "01:40", true},
        {WaveState::InProgress, 0, 20.9f, "SURVIVE", "01:39", true},
        {WaveState::InProgress, 1, 0.0f, "SURVIVE", "00:45", true},
        {WaveState::InProgress, 1, 50.0f, "SURVIVE", "00:00", true},
        {WaveState::FinishThem, 1, 45.0f, "ENEMIES LEFT", "0", false},
        {WaveState::Finished, 1, 45.0f, "ENEMIES LEFT", "0", false},
        // States between waves keep what was shown last.
        {WaveState::WaitForStartNextWave, 1, 45.0f, "ENEMIES LEFT", "0", false},
        {WaveState::StartNextWave, 0, 3.0f, "ENEMIES LEFT", "0", false},
        // A wave the level does not have keeps the last display too.
        {WaveState::InProgress, 7, 3.0f, "ENEMIES LEFT", "0", false},
    };
    // The order of the rows matters, since all of them go through the same view. The last three
    // expect exactly what the Finished row left on screen, so moving them up would change what
    // they should see.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Data::ToString(c.State)) + " " + std::to_string(c.Time));
        _waves.WaveState = c.State;
        _waves.CurrentWaveIndex = c.Wave;
        _waves.WaveTime = c.Time;
        _view->Refresh();
        EXPECT_EQ(_title->GetText(), c.Title);
        EXPECT_EQ(_value->GetText(), c.Value);
        EXPECT_EQ(_timerIcon->ActiveSelf(), c.Timer);
        // The two icons exclude each other: the timer goes with the countdown, the enemies icon
        // with the count.
        EXPECT_EQ(_enemiesIcon->ActiveSelf(), !c.Timer);
    }
}

// Puts the alert view on a parent object and the banner below it, so hiding the banner leaves the
// object that carries the view active.
class WaveAlertUITest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        engine::GameObject& object = _scene->CreateObject("Alert");
        _banner = &object.CreateChild("Banner");
        // Starts hidden, so a visible banner later on proves that an alert switched it on.
        _banner->SetActive(false);
        _text = &_banner->CreateChild("Text").AddComponent<engine::Text>();
        auto& view = object.AddComponent<UI::Core::WaveAlertUI>();
        view.SetAlertRoot(_banner);
        view.SetAlertText(_text);
        view.Construct(_waves, _lifetime.Token());
    }

    // One frame of the loop as far as the banner cares: widgets, then routines.
    void Frame() {
        // Time moves first, so the widgets and the routines of this frame both see the new time.
        engine::Time::Advance(FRAME);
        _scene->UpdateBehaviours();
        engine::TaskScheduler::Update();
    }

    void FramesFor(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole number of frames; a quotient that
        // falls just short of a whole number through float error would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            Frame();
        }
    }

    Models::WavesRuntimeModel _waves;
    engine::GameObject* _banner = nullptr;
    engine::Text* _text = nullptr;
};

// The alert is a one-shot request: the view resets it to None in the frame that shows it. The
// banner is still up after 1.9 s and gone after 2.1 s, which brackets its two seconds without
// depending on the exact frame. The second row also shows that a hidden banner can come back.
TEST_F(WaveAlertUITest, BannerNamesTheAlertAndConsumesIt) {
    const std::vector<std::pair<WaveAlertType, std::string>> cases = {
        {WaveAlertType::EliteEnemy, "Elite enemy is coming"}, {WaveAlertType::BigWave, "Big wave is coming"}};
    for (const auto& [alert, text] : cases) {
        SCOPED_TRACE(text);
        _waves.WaveAlert = alert;
        Frame();
        EXPECT_EQ(_waves.WaveAlert, WaveAlertType::None);
        EXPECT_TRUE(_banner->ActiveSelf());
        EXPECT_EQ(_text->GetText(), text);
        FramesFor(1.9f);
        EXPECT_TRUE(_banner->ActiveSelf());
        FramesFor(0.2f);
        EXPECT_FALSE(_banner->ActiveSelf());
    }
}

// A second alert does not extend the display. It arrives about 1 s after the first, and 1 s later
// the banner is already gone, although the second alert has had only half of the two seconds.
TEST_F(WaveAlertUITest, SecondAlertReplacesTheTextButTheFirstTimerHidesTheBanner) {
    _waves.WaveAlert = WaveAlertType::EliteEnemy;
    Frame();
    FramesFor(1.0f);
    _waves.WaveAlert = WaveAlertType::BigWave;
    Frame();
    EXPECT_EQ(_text->GetText(), "Big wave is coming");
    FramesFor(1.0f);
    EXPECT_FALSE(_banner->ActiveSelf()) << "hidden 2 s after the first alert";
    // Runs past the moment when two seconds counted from the second alert would end, to see that
    // the banner stays hidden then as well.
    FramesFor(1.5f);
    EXPECT_FALSE(_banner->ActiveSelf());
}

TEST_F(WaveAlertUITest, BannerWaitsOnGameTime) {
    _waves.WaveAlert = WaveAlertType::BigWave;
    Frame();
    // With a scale of zero, five seconds' worth of frames add no game time, so the banner has to
    // outlast them. Once the scale is back at 1, the remaining wait runs out within 2.1 s.
    engine::Time::SetTimeScale(0.0f);
    FramesFor(5.0f);
    EXPECT_TRUE(_banner->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    FramesFor(2.1f);
    EXPECT_FALSE(_banner->ActiveSelf());
}

TEST_F(HudWidgetsTest, PauseButtonOpensThePausePopupAndNeedsAButton) {
    auto& popup = AddPopup<UI::Popups::Core::PausePopup>("PausePopup");
    UI::Popups::Core::PopupsService& popups = StartService();
    engine::GameObject& object = _scene->CreateObject("Pause");
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<UI::Core::PauseButton>().Construct(popups);

    button.OnClick.Invoke();

    EXPECT_TRUE(IsShown(popup));
    // The button component must already be on the same object when Construct runs; without one,
    // Construct throws a logic_error.
    EXPECT_THROW(_scene->CreateObject("Bare").AddComponent<UI::Core::PauseButton>().Construct(popups),
                 std::logic_error);
}

} // namespace
