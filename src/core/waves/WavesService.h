#pragma once

#include <cstdint>

#include "container/ScopeLifecycle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Data {
struct LevelConfig;
struct LevelWave;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace Services::Core {

class ILevelAnalytics;
class ILevelPopups;
class IMetaLoader;
class IRewardWallet;
class IWaveSounds;

// Drives the level through its waves, once per frame before the level pipeline: each wave is survived
// for its duration, then its enemies must all be gone, then the wave-cleared popup (after the last wave
// the victory screen) stops time; closing it starts the next wave, or wins the level.
class WavesService : public container::ITickable {
public:
    // Seconds of wave time between two progress reports.
    static constexpr int32_t TRACK_PART_PERIOD = 10;
    // Scaled seconds between the last enemy's end and the wave-cleared popup.
    static constexpr float WAVE_FINISHED_DELAY = 1.0f;

    // `lifetime` is the level scope's, so the wave-cleared routine never resumes once the level is gone.
    WavesService(Models::LevelRuntimeModel& levelRuntimeModel, Models::WavesRuntimeModel& wavesRuntimeModel,
                 const Models::EcsRuntimeModel& ecsRuntimeModel, ILevelPopups& popups,
                 IMetaLoader& sceneLoadService, IRewardWallet& currencies, IWaveSounds& audioService,
                 ILevelAnalytics& analyticsService, engine::CancellationToken lifetime);

    // The selected level's wave at CurrentWaveIndex. Throws std::logic_error when no level is selected
    // or the index lies outside its waves.
    const Data::LevelWave& CurrentWave() const;

    void Tick() override;

private:
    const Data::LevelConfig& Level() const;
    void UpdateWaveState();
    void UpdateWaveInProgress();
    void UpdateWaveFinishThem();
    void UpdateWaveFinished();
    void UpdateWaveStartNextWave();
    void FinishLevel();
    engine::Task<> WaveFinishedRoutine();
    bool IsLastWave() const;

    Models::LevelRuntimeModel& _levelRuntimeModel;
    Models::WavesRuntimeModel& _wavesRuntimeModel;
    const Models::EcsRuntimeModel& _ecsRuntimeModel;
    ILevelPopups& _popupsService;
    IMetaLoader& _sceneLoadService;
    IRewardWallet& _currencies;
    IWaveSounds& _audioService;
    ILevelAnalytics& _analyticsService;
    engine::CancellationToken _lifetime;

    float _nextTrackLevelPartTime = static_cast<float>(TRACK_PART_PERIOD);
    int32_t _levelSecondsPassed = 0;
};

} // namespace Services::Core
