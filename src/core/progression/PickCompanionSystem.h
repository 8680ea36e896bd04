#pragma once

#include <optional>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "engine/core/Event.h"

namespace Data {
class UnitPresetsData;
}

namespace Models {
class EcsRuntimeModel;
class PlayerRuntimeDataModel;
} // namespace Models

namespace Services::Core {
class ILevelPopups;
class ISquadSounds;
class StatsService;
} // namespace Services::Core

namespace ECS::Components {
struct AddCompanionComponent;
struct CompanionComponent;
struct UnitComponent;
} // namespace ECS::Components

namespace ECS::Systems {

// Turns every level the player gains into an offer of up to three companion types below the top grade,
// one offer at a time, and applies the answer: a new type joins at grade 1, an owned one is raised a grade
// in place.
class PickCompanionSystem final : public ecs::IInitSystem,
                                  public ecs::IRunSystem,
                                  public container::IDisposable {
public:
    PickCompanionSystem(const Data::UnitPresetsData& companionPresets,
                        Services::Core::StatsService& statsService,
                        const Models::EcsRuntimeModel& runtimeModel,
                        Models::PlayerRuntimeDataModel& playerRuntimeData,
                        Services::Core::ILevelPopups& popups, Services::Core::ISquadSounds& audioService);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;
    void Dispose() override;

    // Level-ups not yet paid out by a pick, the one on screen included.
    int LevelUpsCount() const { return _levelUpsCount; }

private:
    void OnLevelChanged();
    void ShowPickCompanionPopup();
    void FillOwnCompanionsInModel();
    void GetCompanions(std::optional<Models::PickedCompanionModel>& c1,
                       std::optional<Models::PickedCompanionModel>& c2,
                       std::optional<Models::PickedCompanionModel>& c3);
    std::optional<Models::PickedCompanionModel> TryPickRandomCompanionForUpgrade();
    void ApplyPickedCompanion();
    void Upgrade(const Models::PickedCompanionModel& picked);
    void PlayLevelUpRing() const;
    bool IsPlayerAlive(int& player) const;

    const Data::UnitPresetsData& _companionPresets;
    Services::Core::StatsService& _statsService;
    const Models::EcsRuntimeModel& _runtimeModel;
    Models::PlayerRuntimeDataModel& _playerRuntimeData;
    Services::Core::ILevelPopups& _popups;
    Services::Core::ISquadSounds& _audioService;

    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::AddCompanionComponent>* _addCompanions = nullptr;
    ecs::Pool<ECS::Components::CompanionComponent>* _companionsPool = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _companionFilter = nullptr;
    engine::Connection _levelChangedConnection;

    std::vector<Data::CompanionType> _companions;
    int _levelUpsCount = 0;
    bool _needShowPickPopup = false;
};

} // namespace ECS::Systems
