#pragma once

#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace Data {
class UnitPresetsData;
class WeaponPresetsData;
struct UnitPreset;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class MergeVisualSettingsService;
class StatsService;
} // namespace Services::Core

namespace ECS::Components {
struct AddCompanionComponent;
struct CompanionComponent;
struct UnitComponent;
} // namespace ECS::Components

namespace ECS::Systems {

// Turns a request left on the player into a companion: built from the preset of its type and grade, given
// its place in the rings around the player (every slot is laid out again), announced by its appear effect,
// and paid for by healing the player by the companion's maximum health.
class AddCompanionSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr int RING_SIZE = 8;
    static constexpr float RING_STEP = 1.5f;

    AddCompanionSystem(const Data::UnitPresetsData& companionPresets,
                       const Data::WeaponPresetsData& weaponPresets,
                       Services::Core::StatsService& statsService, Models::EcsRuntimeModel& runtimeModel,
                       Services::Core::MergeVisualSettingsService& mergeVisuals);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void AddCompanion(int playerEnt, const ECS::Components::AddCompanionComponent& request);
    void RecalculateCompanionOffsets();
    void AddHealthToPlayer(int playerEnt, const Data::UnitPreset& preset);

    const Data::UnitPresetsData& _companionPresets;
    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::StatsService& _statsService;
    Models::EcsRuntimeModel& _runtimeModel;
    Services::Core::MergeVisualSettingsService& _mergeVisuals;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::AddCompanionComponent>* _requests = nullptr;
    ecs::Pool<ECS::Components::CompanionComponent>* _companions = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _requestFilter = nullptr;
    ecs::Filter* _companionFilter = nullptr;
};

} // namespace ECS::Systems
