/*
 * Runs the level's waves as a state machine: Tick advances or pins the wave clock, then
 * UpdateWaveState calls the handler of the current state. InProgress leads to FinishThem and then
 * to Finished, whose handler starts a routine that parks the state at WaitForStartNextWave, waits
 * and shows a popup. StartNextWave is set from outside through the shared WavesRuntimeModel, and
 * its handler begins the next wave or finishes the level.
 */
#include "core/waves/WavesService.h"

#include <stdexcept>
#include <string>

#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/ILevelAnalytics.h"
#include "core/world/ILevelPopups.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"

namespace Services::Core {

using Data::WaveState;

WavesService::WavesService(Models::LevelRuntimeModel& levelRuntimeModel,
                           Models::WavesRuntimeModel& wavesRuntimeModel,
                           const Models::EcsRuntimeModel& ecsRuntimeModel, ILevelPopups& popups,
                           IMetaLoader& sceneLoadService, IRewardWallet& currencies,
                           IWaveSounds& audioService, ILevelAnalytics& analyticsService,
                           engine::CancellationToken lifetime)
    : _levelRuntimeModel(levelRuntimeModel), _wavesRuntimeModel(wavesRuntimeModel),
      _ecsRuntimeModel(ecsRuntimeModel), _popupsService(popups), _sceneLoadService(sceneLoadService),
      _currencies(currencies), _audioService(audioService), _analyticsService(analyticsService),
      _lifetime(std::move(lifetime)) {}

const Data::LevelWave& WavesService::CurrentWave() const {
    const Data::LevelConfig& level = Level();
    const int32_t index = _wavesRuntimeModel.CurrentWaveIndex;
    if (index < 0 || static_cast<size_t>(index) >= level.Waves.size()) {
        throw std::logic_error("level '" + level.Name + "' has no wave " + std::to_string(index) +
                               " (it has " + std::to_string(level.Waves.size()) + ")");
    }
    return level.Waves[static_cast<size_t>(index)];
}

const Data::LevelConfig& WavesService::Level() const {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    if (level == nullptr) {
        throw std::logic_error("the waves run without a selected level");
    }
    return *level;
}

void WavesService::Tick() {
    if (_wavesRuntimeModel.WaveState == WaveState::InProgress) {
        _wavesRuntimeModel.WaveTime += engine::Time::DeltaTime();
    } else {
        // Once the wave is no longer in progress the clock is held at the full duration, which
        // drops the last tick's overshoot: a 30 s wave that ended at 30.02 reads 30 from the next
        // tick on.
        _wavesRuntimeModel.WaveTime = CurrentWave().Duration;
    }
    UpdateWaveState();
}

void WavesService::UpdateWaveState() {
    switch (_wavesRuntimeModel.WaveState) {
    case WaveState::InProgress:
        UpdateWaveInProgress();
        break;
    case WaveState::FinishThem:
        UpdateWaveFinishThem();
        break;
    case WaveState::Finished:
        UpdateWaveFinished();
        break;
    case WaveState::WaitForStartNextWave:
        break;
    case WaveState::StartNextWave:
        UpdateWaveStartNextWave();
        break;
    }
}

void WavesService::UpdateWaveInProgress() {
    if (_wavesRuntimeModel.WaveTime >= CurrentWave().Duration) {
        // The switch has already picked this handler, so FinishThem is first handled on the next
        // tick, and the report below can still go out on the wave's last tick.
        _wavesRuntimeModel.WaveState = WaveState::FinishThem;
    }
    // At most one report per tick, even when the clock jumped past several periods.
    if (_wavesRuntimeModel.WaveTime >= _nextTrackLevelPartTime) {
        // Moves on by one period, not up to the clock: if WaveTime jumps from 9 to 31, this tick
        // reports and the next two ticks catch up, provided the wave is still in progress.
        _nextTrackLevelPartTime += static_cast<float>(TRACK_PART_PERIOD);
        // Keeps counting across waves, unlike the threshold: after the three reports of a 30 s
        // wave, the next wave's first report says 40.
        _levelSecondsPassed += TRACK_PART_PERIOD;
        _analyticsService.TrackLevelPartFinished(Level().Name, _levelSecondsPassed);
    }
}

void WavesService::UpdateWaveFinishThem() {
    if (_ecsRuntimeModel.EnemiesCountLeft() == 0) {
        _wavesRuntimeModel.WaveState = WaveState::Finished;
    }
}

void WavesService::UpdateWaveFinished() {
    // A state still at Finished on the next tick would start a second routine, and with it a
    // second popup.
    engine::StartRoutine(_lifetime, [this] { return WaveFinishedRoutine(); });
}

engine::Task<> WavesService::WaveFinishedRoutine() {
    // Before the first wait, so Finished never outlives the tick that handles it.
    _wavesRuntimeModel.WaveState = WaveState::WaitForStartNextWave;
    co_await engine::Delay(WAVE_FINISHED_DELAY, engine::DelayType::Scaled);
    if (IsLastWave()) {
        _popupsService.ShowVictory();
        _audioService.PlayWinLevel();
    } else {
        _popupsService.ShowWaveFinished();
        _audioService.PlayStartNewWave();
    }
}

void WavesService::UpdateWaveStartNextWave() {
    // FinishLevel leaves the state at StartNextWave, so this handler runs again on later ticks;
    // the flag keeps the reward from being paid twice.
    if (_levelRuntimeModel.IsLevelFinished()) {
        return;
    }
    if (IsLastWave()) {
        FinishLevel();
        return;
    }
    _wavesRuntimeModel.CurrentWaveIndex += 1;
    _wavesRuntimeModel.WaveTime = 0.0f;
    _wavesRuntimeModel.WaveState = WaveState::InProgress;
    _nextTrackLevelPartTime = static_cast<float>(TRACK_PART_PERIOD);
}

void WavesService::FinishLevel() {
    const Data::LevelConfig& level = Level();
    // The reward is paid and the flag set before LoadMeta, so both are settled when leaving
    // starts.
    _currencies.AddSoft(level.SoftReward);
    _levelRuntimeModel.SetIsLevelFinished(true);
    _sceneLoadService.LoadMeta();
    _analyticsService.TrackLevelWin(level.Name);
}

bool WavesService::IsLastWave() const {
    // With 3 waves, index 2 gives 3 >= 3 and is the last. A level without waves also counts as
    // being at its last one, since 1 >= 0.
    return _wavesRuntimeModel.CurrentWaveIndex + 1 >= static_cast<int32_t>(Level().Waves.size());
}

} // namespace Services::Core
