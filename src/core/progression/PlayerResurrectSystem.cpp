/*
 * Runs the end of a lost level as a chain of two events. The player's death plays the sound, opens
 * the lose notice and reports the loss; the notice's close event then pays the partial reward and
 * loads the menu. The close connection exists only between those two steps, which ties one payment
 * to one notice.
 */
#include "core/progression/PlayerResurrectSystem.h"

#include <stdexcept>

#include "core/progression/ISquadSounds.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/ILevelAnalytics.h"
#include "core/world/ILevelPopups.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"

namespace ECS::Systems {

PlayerResurrectSystem::PlayerResurrectSystem(
    Models::EcsRuntimeModel& runtimeModel, const Models::LevelRuntimeModel& levelRuntimeModel,
    const Models::WavesRuntimeModel& wavesRuntimeModel, Services::Core::ILevelPopups& popups,
    Services::Core::IMetaLoader& sceneLoadService, Services::Core::IRewardWallet& currencies,
    Services::Core::ISquadSounds& audioService, Services::Core::ILevelAnalytics& analyticsService)
    : _runtimeModel(runtimeModel), _levelRuntimeModel(levelRuntimeModel),
      _wavesRuntimeModel(wavesRuntimeModel), _popups(popups), _sceneLoadService(sceneLoadService),
      _currencies(currencies), _audioService(audioService), _analyticsService(analyticsService) {}

void PlayerResurrectSystem::Init(ecs::Systems&) {
    _playerDeadConnection = _runtimeModel.PlayerDead.Connect(this, &PlayerResurrectSystem::OnPlayerDead);
}

void PlayerResurrectSystem::Dispose() {
    _playerDeadConnection.Reset();
    // Still connected if the system is disposed while the notice is open.
    _closedConnection.Reset();
}

uint64_t PlayerResurrectSystem::LoseReward(const Data::LevelConfig& level, int32_t currentWaveIndex) {
    // Keeps the division below from meeting zero waves and a negative index from turning into a
    // huge unsigned factor.
    if (level.Waves.empty() || currentWaveIndex <= 0) {
        return 0;
    }
    // Dividing first drops the remainder of each share: 110 over 4 waves gives 27, so an index of
    // 3 pays 81, not 82.
    const uint64_t share = level.SoftReward / static_cast<uint64_t>(level.Waves.size());
    return share * static_cast<uint64_t>(currentWaveIndex);
}

void PlayerResurrectSystem::OnPlayerDead() {
    _audioService.PlayLoseLevel();
    engine::Event<>& loseClosed = _popups.ShowLose();
    // A second death event while the notice is open does not connect again, so one close pays
    // once.
    if (!_closedConnection.Connected()) {
        _closedConnection = loseClosed.Connect(this, &PlayerResurrectSystem::OnLosePopupClosed);
    }
    _analyticsService.TrackLevelLose(Level().Name, false);
}

void PlayerResurrectSystem::OnLosePopupClosed() {
    _currencies.AddSoft(LoseReward(Level(), _wavesRuntimeModel.CurrentWaveIndex));
    // Dropped before the menu loads, so a further close event does not pay again.
    _closedConnection.Reset();
    _sceneLoadService.LoadMeta();
}

const Data::LevelConfig& PlayerResurrectSystem::Level() const {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    if (level == nullptr) {
        throw std::logic_error("the level is lost without a selected level");
    }
    return *level;
}

} // namespace ECS::Systems
