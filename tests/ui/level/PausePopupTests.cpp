/*
 * Drives the pause popup inside a whole running level, with scripted clicks and keys instead of
 * direct calls. The fixture opens the popup through the service before each test; the helpers then
 * send one input and step the frames it needs to take effect. Results are read both from the
 * popup's views and from the services and engine state behind them, so a switch that changes its
 * picture but not its setting is caught.
 */
#include <gtest/gtest.h>

#include "container/Scope.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "meta/SceneLoadService.h"
#include "scenes/GameSession.h"
#include "services/audio/AudioService.h"
#include "services/input/JoystickPreferences.h"
#include "services/vibration/VibratorService.h"
#include "support/LevelFixture.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"

namespace {

using Tests::Support::LevelFixture;
using UI::Popups::Core::PausePopup;

class PausePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        _level.LevelScope().Resolve<UI::Popups::Core::PopupsService>().Show<PausePopup>();
        // Gives the opened popup a frame before the first input arrives.
        _level.StepFrames(1);
    }

    const PausePopup::Views& Views() const { return _level.LevelScope().Resolve<PausePopup>().GetViews(); }
    void Click(const engine::Button* button) {
        // A missing button is reported here, before it is dereferenced. The assertion returns from
        // this helper alone, and the calling test carries on.
        ASSERT_NE(button, nullptr);
        _level.Input().ClickButton(*button);
        _level.StepFrames(2);
    }
    void Key(engine::NavigationCommand command) {
        _level.Input().Navigate(command);
        _level.StepFrames(1);
    }
    static const engine::Selectable* Focused() { return engine::FocusNavigator::Focused(); }
    // A switch is two objects, one per state. It counts as on when the On object is active and the
    // Off object is not, so showing both at once does not pass as on.
    static bool On(const PausePopup::Switch& view) {
        return view.On->ActiveSelf() && !view.Off->ActiveSelf();
    }

    LevelFixture _level;
};

// All three switches must start on, or a flip to off would prove nothing. Music is clicked a
// second time to show that the switch also goes back.
TEST_F(PausePopupTest, EachSwitchFlipsItsSettingAndShowsIt) {
    auto& audio = _level.ApplicationScope().Resolve<Services::AudioService>();
    auto& vibrator = _level.LevelScope().Resolve<Services::Core::VibratorService>();
    ASSERT_TRUE(On(Views().Music) && On(Views().Sound) && On(Views().Vibration));

    Click(Views().Music.Button);
    EXPECT_FALSE(audio.MusicActive());
    EXPECT_FALSE(On(Views().Music));
    Click(Views().Sound.Button);
    EXPECT_FALSE(audio.SoundsActive());
    Click(Views().Vibration.Button);
    EXPECT_FALSE(vibrator.VibratorActive());
    EXPECT_FALSE(On(Views().Vibration));

    Click(Views().Music.Button);
    EXPECT_TRUE(audio.MusicActive());
    EXPECT_TRUE(On(Views().Music));
}

// Leaving takes two steps, and backing out of the first returns to the popup. The confirmation is
// opened a second time to show that it still works after being dismissed.
TEST_F(PausePopupTest, LeavingAsksFirstThenLeavesOnceWithTheLevelFrozen) {
    Click(Views().ShowExit);
    ASSERT_TRUE(Views().ExitPopup->ActiveSelf());
    Click(Views().BackFromExit);
    EXPECT_FALSE(Views().ExitPopup->ActiveSelf());

    Click(Views().ShowExit);
    Click(Views().Leave);

    EXPECT_TRUE(_level.ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the level stays frozen while it is left";
    EXPECT_FALSE(Views().Leave->Interactable()) << "a second tap cannot leave twice";
}

TEST_F(PausePopupTest, TabWalksItsControlsInReadingOrderAndNothingUnderIt) {
    const PausePopup& popup = _level.LevelScope().Resolve<PausePopup>();
    // Seven controls in eight entries: the music switch is repeated at the end to prove that the
    // walk wraps round instead of stopping at the close button.
    const std::vector<const engine::Selectable*> expected = {
        Views().Music.Button, Views().Sound.Button, Views().Vibration.Button, Views().LeftHanded.Button,
        Views().DeadZone,     Views().ShowExit,     popup.CloseButton(),      Views().Music.Button,
    };
    std::vector<const engine::Selectable*> walked;
    for (size_t i = 0; i < expected.size(); ++i) {
        Key(engine::NavigationCommand::Next);
        walked.push_back(Focused());
    }
    // The comparison covers order as well as content, so a control from under the popup slipping
    // into the walk would shift the entries after it and fail.
    EXPECT_EQ(walked, expected) << "the HUD's pause button and the joystick lie under the backdrop";
}

// Walks the confirmation by keyboard alone. Down and Up first check that the exit and close
// buttons are neighbours, and the test must end up back on the exit button, because Submit presses
// whatever has the focus.
TEST_F(PausePopupTest, ArrowsEnterAndEscWorkTheLeaveConfirmation) {
    ASSERT_TRUE(engine::FocusNavigator::SetFocus(Views().ShowExit));
    Key(engine::NavigationCommand::Down);
    EXPECT_EQ(Focused(), _level.LevelScope().Resolve<PausePopup>().CloseButton());
    Key(engine::NavigationCommand::Up);
    ASSERT_EQ(Focused(), Views().ShowExit);

    Key(engine::NavigationCommand::Submit);
    ASSERT_TRUE(Views().ExitPopup->ActiveSelf());
    // One more frame for the focus to move onto the confirmation that has just opened.
    _level.StepFrames(1);
    EXPECT_EQ(Focused(), Views().Leave) << "the focus follows into the confirmation";
    Key(engine::NavigationCommand::Right);
    EXPECT_EQ(Focused(), Views().BackFromExit);

    // Back closes just the innermost layer: the confirmation goes, the pause popup stays and no
    // scene load starts.
    _level.Input().PressBack();
    _level.StepFrames(1);
    EXPECT_FALSE(Views().ExitPopup->ActiveSelf()) << "Esc answers the confirmation first";
    EXPECT_TRUE(_level.LevelScope().Resolve<PausePopup>().GetGameObject().ActiveSelf());
    EXPECT_FALSE(_level.ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading());
}

TEST_F(PausePopupTest, TheJoystickOptionsChangeTheStickAndAreKeptInThePreferences) {
    // This is the level's own stick, so the checks after the clicks see the options applied to it
    // and not just stored.
    const engine::Joystick& joystick = _level.Joystick();
    ASSERT_FALSE(joystick.LeftHanded());
    ASSERT_FLOAT_EQ(joystick.DeadZone(), Services::JoystickPreferences::DEAD_ZONES[0]);
    EXPECT_EQ(Views().DeadZoneText->GetText(), "10%");

    Click(Views().LeftHanded.Button);
    // One click moves to the next entry of DEAD_ZONES, here from index 0, shown as 10%, to index
    // 1, shown as 20%.
    Click(Views().DeadZone);
    EXPECT_TRUE(joystick.LeftHanded());
    EXPECT_TRUE(On(Views().LeftHanded));
    EXPECT_FLOAT_EQ(joystick.DeadZone(), Services::JoystickPreferences::DEAD_ZONES[1]);
    EXPECT_EQ(Views().DeadZoneText->GetText(), "20%");

    // Written at once: a run that ends without a save still keeps them.
    engine::PreferenceStore onDisk(engine::Storage::Preferences().File());
    const Services::JoystickPreferences kept(onDisk);
    EXPECT_TRUE(kept.LeftHanded());
    EXPECT_FLOAT_EQ(kept.DeadZone(), Services::JoystickPreferences::DEAD_ZONES[1]);
}

} // namespace
