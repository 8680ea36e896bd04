#pragma once

#include "core/combat/DeathComponent.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Counts every DeathComponent's TimeLeft down in scaled time and deletes the entity in the first run in
// which it reaches 0 or below, also while time is stopped when none was left.
class DeathSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit DeathSystem(Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // A unit leaves the registry first (PlayerDead for the player, then UnitDead, while its components
    // can still be read) and its object is destroyed; then the extra object goes, then the entity.
    void DelEnt(int ent, const ECS::Components::DeathComponent& death);

private:
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
