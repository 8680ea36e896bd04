/*
 * Checks when the tutorial hints of a level appear and go away, by running the level headless and
 * looking the hint objects up by name in the core scene. Where a hint depends on the wave, the
 * test writes the wave's time, index or state straight into the running model and then steps
 * frames, since the tutorial reacts only as frames run. How long a hint stays is taken from the
 * service's constants and converted to frames.
 */
#include <gtest/gtest.h>
#include <string>

#include "container/Scope.h"
#include "core/waves/WavesRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "scenes/LevelScenes.h"
#include "support/LevelFixture.h"
#include "ui/level/CoreTutorialService.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"

namespace {

using Tests::Support::LevelFixture;
using Tests::Support::LevelSettings;
using Tutorial::Core::CoreTutorialService;

// Has to agree with LevelFixture::FRAME, the 1/60 s that StepFrames uses by default; otherwise the
// frame counts below no longer match the hints' seconds.
constexpr int FRAMES_PER_SECOND = 60;

// Reads the hint's own flag, which stays set while a parent is switched off. A scene that is not
// loaded or a name that is not found counts as not shown.
bool Shown(const std::string& bubble) {
    const engine::Scene* core = engine::SceneManager::GetSceneByName(Scenes::CORE_SCENE);
    const engine::GameObject* found = core == nullptr ? nullptr : core->FindObject(bubble);
    return found != nullptr && found->ActiveSelf();
}

// Stricter than Shown: the hint and all its parents must be active, so a hint that is due but
// covered gives true there and false here.
bool InView(const std::string& bubble) {
    const engine::Scene* core = engine::SceneManager::GetSceneByName(Scenes::CORE_SCENE);
    const engine::GameObject* found = core == nullptr ? nullptr : core->FindObject(bubble);
    return found != nullptr && found->ActiveInHierarchy();
}

// Gives the live model, not a copy, so a test can move the level to any point of a wave.
Models::WavesRuntimeModel& Waves(const LevelFixture& level) {
    return level.LevelScope().Resolve<Models::WavesRuntimeModel>();
}

TEST(CoreTutorial, TheMovementHintShowsOnTheFirstTwoLevelsOnlyForThreeSeconds) {
    struct Case {
        int Level;
        bool Shown;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        // Built inside the loop so that one level is torn down before the next starts.
        LevelFixture level(LevelSettings{.LevelNumber = c.Level});
        level.StepFrames(1);
        EXPECT_EQ(Shown("MoveTutorial"), c.Shown);
        // Two frames of slack cover the rounding in adding up sixtieths: a hint of 3 s gets 182
        // frames.
        level.StepFrames(static_cast<int>(CoreTutorialService::MOVE_SECONDS * FRAMES_PER_SECOND) + 2);
        EXPECT_FALSE(Shown("MoveTutorial"));
    }
}

TEST(CoreTutorial, OnLevelTwoTheLevelOneHintsStayHidden) {
    LevelFixture level(LevelSettings{.LevelNumber = 2});
    // The same wave time brings StayAlive up on level 1 in the next test, so here it is the level
    // number that keeps it hidden.
    Waves(level).WaveTime = CoreTutorialService::STAY_ALIVE_WAVE_TIME;
    Waves(level).WaveState = Data::WaveState::FinishThem;
    level.StepFrames(2);

    EXPECT_FALSE(Shown("StayAlive"));
    EXPECT_FALSE(Shown("KillEnemies"));
}

TEST(CoreTutorial, TheStayAliveHintShowsOncePerPlay) {
    LevelFixture level;
    Waves(level).WaveTime = CoreTutorialService::STAY_ALIVE_WAVE_TIME;
    level.StepFrames(1);
    ASSERT_TRUE(Shown("StayAlive"));

    level.StepFrames(static_cast<int>(CoreTutorialService::STAY_ALIVE_SECONDS * FRAMES_PER_SECOND) + 2);
    EXPECT_FALSE(Shown("StayAlive"));
    // Moves the wave's clock past the trigger again; a hint that looked at the time alone would
    // come back.
    Waves(level).WaveTime = CoreTutorialService::STAY_ALIVE_WAVE_TIME + 30.0f;
    level.StepFrames(2);
    EXPECT_FALSE(Shown("StayAlive")) << "a later wave does not show it again";
}

TEST(CoreTutorial, TheLevelCompletedHintCountsItsFifteenSecondsWhileTimeIsStopped) {
    LevelFixture level;
    // The hint needs the last wave, so the index is set to the wave count less one.
    Waves(level).CurrentWaveIndex = static_cast<int32_t>(level.Level().Waves.size()) - 1;
    Waves(level).WaveState = Data::WaveState::WaitForStartNextWave;
    engine::Time::SetTimeScale(0.0f);
    level.StepFrames(1);
    ASSERT_TRUE(Shown("LevelCompleted"));

    // With 15 s this is 870 frames, 871 with the one above or about 14.5 s, and the hint must
    // still stand. Forty more make 911, about 15.2 s. At a time scale of 0 a hint counting game
    // time would stay up for good.
    level.StepFrames(static_cast<int>(CoreTutorialService::LEVEL_COMPLETED_SECONDS * FRAMES_PER_SECOND) - 30);
    EXPECT_TRUE(Shown("LevelCompleted"));
    level.StepFrames(40);
    EXPECT_FALSE(Shown("LevelCompleted"));
}

TEST(CoreTutorial, AHintHidesWhileAPopupIsOpenAndComesBackAfter) {
    LevelFixture level;
    Waves(level).WaveTime = CoreTutorialService::STAY_ALIVE_WAVE_TIME;
    level.StepFrames(1);
    ASSERT_TRUE(InView("StayAlive"));

    auto& pause =
        level.LevelScope().Resolve<UI::Popups::Core::PopupsService>().Show<UI::Popups::Core::PausePopup>();
    level.StepFrames(1);
    EXPECT_FALSE(InView("StayAlive")) << "never over the popup";
    EXPECT_TRUE(Shown("StayAlive")) << "still due once the popup is gone";

    // Invokes the button's event directly, without a simulated tap; the frame after it lets the
    // tutorial see that the popup has closed.
    pause.CloseButton()->OnClick.Invoke();
    level.StepFrames(1);
    EXPECT_TRUE(InView("StayAlive"));
}

} // namespace
