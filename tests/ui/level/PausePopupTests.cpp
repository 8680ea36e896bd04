#include <gtest/gtest.h>

#include "container/Scope.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "meta/SceneLoadService.h"
#include "scenes/GameSession.h"
#include "services/audio/AudioService.h"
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
        _level.StepFrames(1);
    }

    const PausePopup::Views& Views() const { return _level.LevelScope().Resolve<PausePopup>().GetViews(); }
    void Click(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        _level.Input().ClickButton(*button);
        _level.StepFrames(2);
    }
    static bool On(const PausePopup::Switch& view) {
        return view.On->ActiveSelf() && !view.Off->ActiveSelf();
    }

    LevelFixture _level;
};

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

} // namespace
