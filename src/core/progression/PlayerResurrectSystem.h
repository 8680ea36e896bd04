#pragma once

#include <cstdint>

#include "container/ScopeLifecycle.h"
#include "ecs/Systems.h"
#include "engine/core/Event.h"

namespace Data {
struct LevelConfig;
}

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
class ISquadSounds;
} // namespace Services::Core

namespace ECS::Systems {

// The level is lost when the player's unit dies (a companion's death never loses it): the lose notice
// stops the game, and closing it pays the share of the reward of the waves already cleared and heads
// for the menu.
class PlayerResurrectSystem final : public ecs::IInitSystem, public container::IDisposable {
public:
    PlayerResurrectSystem(Models::EcsRuntimeModel& runtimeModel,
                          const Models::LevelRuntimeModel& levelRuntimeModel,
                          const Models::WavesRuntimeModel& wavesRuntimeModel,
                          Services::Core::ILevelPopups& popups, Services::Core::IMetaLoader& sceneLoadService,
                          Services::Core::IRewardWallet& currencies,
                          Services::Core::ISquadSounds& audioService,
                          Services::Core::ILevelAnalytics& analyticsService);

    void Init(ecs::Systems& systems) override;
    void Dispose() override;

    // The per-wave share of the level's soft reward (integer division) times the waves cleared; 0 for a
    // level without waves.
    static uint64_t LoseReward(const Data::LevelConfig& level, int32_t currentWaveIndex);

private:
    void OnPlayerDead();
    void OnLosePopupClosed();
    const Data::LevelConfig& Level() const;

    Models::EcsRuntimeModel& _runtimeModel;
    const Models::LevelRuntimeModel& _levelRuntimeModel;
    const Models::WavesRuntimeModel& _wavesRuntimeModel;
    Services::Core::ILevelPopups& _popups;
    Services::Core::IMetaLoader& _sceneLoadService;
    Services::Core::IRewardWallet& _currencies;
    Services::Core::ISquadSounds& _audioService;
    Services::Core::ILevelAnalytics& _analyticsService;
    engine::Connection _playerDeadConnection;
    engine::Connection _closedConnection;
};

} // namespace ECS::Systems
