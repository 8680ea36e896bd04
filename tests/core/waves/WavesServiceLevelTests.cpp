#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "ecs/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/SceneLoadService.h"
#include "scenes/LevelScenes.h"
#include "support/LevelEnemies.h"
#include "support/LevelFixture.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"

// The waves of a real level, headless through the real frame order.
namespace {

using Data::WaveState;
using Tests::Support::LevelFixture;
using UI::Popups::Core::WaveFinishedPopup;

constexpr float UNDYING_HEALTH = 1e9f;

class WavesLevelTest : public ::testing::Test {
protected:
    Models::WavesRuntimeModel& Waves() const {
        return _level.LevelScope().Resolve<Models::WavesRuntimeModel>();
    }
    WaveFinishedPopup& WavePopup() const { return _level.LevelScope().Resolve<WaveFinishedPopup>(); }
    UI::Popups::Core::VictoryPopup& Victory() const {
        return _level.LevelScope().Resolve<UI::Popups::Core::VictoryPopup>();
    }
    // The wave-cleared popup, or after the last wave the victory screen.
    UI::Popups::Core::BasePopup& Popup() const {
        if (Victory().GetGameObject().ActiveSelf()) {
            return Victory();
        }
        return WavePopup();
    }
    // Whether the way back to the menu has started.
    bool LeavingForTheMenu() const {
        return _level.ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading();
    }
    // What the wallet gained over its first-run grant.
    uint64_t SoftEarned() const {
        return _level.ApplicationScope().Resolve<Data::Currencies>().Get(Data::CurrencyType::Soft) -
               Data::Currencies::START_SOFT;
    }

    // Frames until `done` holds, at most `limit`.
    template <class F> bool FramesUntil(F done, int limit) {
        // The condition is tested before each frame and once more at the end, so reaching it on
        // the last allowed frame still counts.
        for (int i = 0; i < limit && !done(); ++i) {
            _level.StepFrames(1);
        }
        return done();
    }

    // The test is of the waves' flow, not of the fight: the player standing still must not fall.
    void MakeThePlayerUndying() {
        const int player = _level.PlayerEntity();
        _level.Stats().SetBaseStat(player, Data::StatType::MaxHealth, UNDYING_HEALTH);
        _level.World().GetPool<ECS::Components::HealthComponent>().Get(player).Health = UNDYING_HEALTH;
    }

    // Plays the current wave out: survives its duration, takes its enemies off the field and waits
    // for the wave-cleared popup. Each companion offer stops the clock for a few frames.
    void PlayToTheWavePopup() {
        const int waveFrames =
            static_cast<int>(_level.Level().Waves[static_cast<size_t>(Waves().CurrentWaveIndex)].Duration *
                             60.0f) +
            600;
        ASSERT_TRUE(FramesUntil([this] { return Waves().WaveState == WaveState::FinishThem; }, waveFrames));
        Tests::Support::KillAllEnemies(_level);
        ASSERT_TRUE(FramesUntil([this] { return Popup().GetGameObject().ActiveSelf(); }, 90));
    }

    void ClickPopupButton() {
        _level.Input().ClickButton(*Popup().CloseButton());
        // The next wave must have begun within these two frames, because the test loop checks the
        // wave index right after them.
        _level.StepFrames(2);
    }

    std::string ButtonText() const {
        return Popup().CloseButton()->GetGameObject().GetComponentInChildren<engine::Text>(true)->GetText();
    }

    LevelFixture _level;
};

int EventsNamed(const std::filesystem::path& file, const std::string& name) {
    int count = 0;
    std::ifstream stream(file);
    std::string line;
    // The file holds one JSON object per line. A blank or broken line, or one without "event",
    // throws and fails the test, while a file that cannot be opened counts as zero.
    while (std::getline(stream, line)) {
        count += nlohmann::json::parse(line).at("event") == name ? 1 : 0;
    }
    return count;
}

TEST_F(WavesLevelTest, TheLevelIsPlayedWaveByWaveToTheWin) {
    MakeThePlayerUndying();
    const auto waves = static_cast<int>(_level.Level().Waves.size());
    int startNewWavePlays = 0;
    int winLevelPlays = 0;
    for (int wave = 0; wave < waves; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave + 1));
        ASSERT_EQ(Waves().CurrentWaveIndex, wave);
        _level.ForgetSounds();
        PlayToTheWavePopup();
        startNewWavePlays += _level.SoundPlays("StartNewWave");
        winLevelPlays += _level.SoundPlays("WinLevel");
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const bool last = wave + 1 == waves;
        EXPECT_EQ(Popup().GetGameObject().GetComponentInChildren<engine::Text>()->GetText(),
                  last ? "VICTORY!" : "WAVE " + std::to_string(wave + 1) + " CLEARED");
        EXPECT_EQ(ButtonText(), last ? "CONTINUE" : "START WAVE");
        EXPECT_FALSE(LeavingForTheMenu());

        ClickPopupButton();
        EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
    }

    EXPECT_EQ(SoftEarned(), _level.Level().SoftReward);
    EXPECT_TRUE(LeavingForTheMenu());
    EXPECT_TRUE(_level.ApplicationScope().Resolve<Models::LevelRuntimeModel>().IsLevelFinished());
    EXPECT_EQ(startNewWavePlays, waves - 1);
    EXPECT_EQ(winLevelPlays, 1);
    EXPECT_EQ(EventsNamed(_level.AnalyticsFile(), "level_finished"), 1);
    // The game runs on after the popup has gone.
    EXPECT_TRUE(FramesUntil([] { return engine::Time::TimeScale() == 1.0f; }, 10));
}

// Unloading the level scene ends its scope, and with it the routine waiting to show the popup: had it
// resumed, it would reach the destroyed popups service (the sanitizers would say so) and the sound.
TEST_F(WavesLevelTest, LeavingDuringTheWaveClearedSecondRunsNothingOfTheRoutine) {
    ASSERT_TRUE(FramesUntil([this] { return Waves().WaveState == WaveState::FinishThem; },
                            static_cast<int>(_level.Level().Waves[0].Duration * 60.0f) + 60));
    Tests::Support::KillAllEnemies(_level);
    ASSERT_TRUE(FramesUntil([this] { return Waves().WaveState == WaveState::WaitForStartNextWave; }, 5));
    _level.StepFrames(30);
    const engine::LogCapture log;
    _level.ForgetSounds();

    engine::SceneManager::UnloadScene(Scenes::CORE_SCENE);
    _level.StepFrames(120);

    EXPECT_EQ(Scenes::RunningLevelScope(), nullptr);
    EXPECT_EQ(_level.SoundPlays("StartNewWave") + _level.SoundPlays("WinLevel"), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(log.ContainsError(""));
}

} // namespace
