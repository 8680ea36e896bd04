/*
 * Checks the ways a running level gets paused and resumed: the back key, a controller's pause
 * button and the application going to the background. No popup is open at the start, so each test
 * sends its request, steps a few frames and looks at whether the pause popup is active and, in
 * some, at the time scale.
 */
#include <gtest/gtest.h>

#include "container/Scope.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "scenes/GameSession.h"
#include "services/audio/AudioService.h"
#include "support/LevelFixture.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"
#include "ui/level/WaveFinishedPopup.h"

namespace {

using Tests::Support::LevelFixture;
using UI::Popups::Core::PausePopup;

class PauseRequestsTest : public ::testing::Test {
protected:
    bool PauseShown() const { return _level.LevelScope().Resolve<PausePopup>().GetGameObject().ActiveSelf(); }

    LevelFixture _level;
};

TEST_F(PauseRequestsTest, EscOpensThePausePopupAndStopsTime) {
    _level.Input().PressBack();
    _level.StepFrames(2);

    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// One press of back must act once. It closes the popup, and if it were also taken as a new pause
// request the popup would return, so ten more frames are run to give that a chance to show.
TEST_F(PauseRequestsTest, AControllersStartOpensItAndEscResumesWithoutOpeningItAgain) {
    _level.Input().PressPause();
    _level.StepFrames(2);
    ASSERT_TRUE(PauseShown());

    _level.Input().PressBack();
    _level.StepFrames(1);
    EXPECT_FALSE(PauseShown()) << "Esc presses the popup's resume button";
    _level.StepFrames(10);
    EXPECT_FALSE(PauseShown()) << "the same Esc must not pause again";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseRequestsTest, OpenedFromTheKeyboardTheFocusStartsOnResumeSoEnterResumes) {
    _level.Input().PressBack();
    _level.StepFrames(3);
    ASSERT_TRUE(PauseShown());
    const PausePopup& pause = _level.LevelScope().Resolve<PausePopup>();
    // The cast to the base type lets the button be compared with the focused Selectable.
    EXPECT_EQ(engine::FocusNavigator::Focused(), static_cast<engine::Selectable*>(pause.CloseButton()));

    // The music state is noted because the music switch is a control of the same popup: if the
    // focus sat there, Submit would flip the music instead of resuming.
    const bool musicWas = _level.LevelScope().Resolve<Services::AudioService>().MusicActive();
    _level.Input().Navigate(engine::NavigationCommand::Submit);
    _level.StepFrames(2);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(_level.LevelScope().Resolve<Services::AudioService>().MusicActive(), musicWas);
}

TEST_F(PauseRequestsTest, GoingToTheBackgroundOpensThePausePopup) {
    // Pausing the application stands in for the switch to the background; no key is involved.
    _level.Session().App().SetPaused(true);
    _level.StepFrames(1);

    EXPECT_TRUE(PauseShown());
}

// With another popup already up, back must not bring the pause popup on top of it.
TEST_F(PauseRequestsTest, APopupAlreadyOpenIsNotCoveredByThePause) {
    _level.LevelScope()
        .Resolve<UI::Popups::Core::PopupsService>()
        .Show<UI::Popups::Core::WaveFinishedPopup>();
    _level.Input().PressBack();
    _level.StepFrames(2);

    EXPECT_FALSE(PauseShown());
}

} // namespace
