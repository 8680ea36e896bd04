#pragma once

#include <vector>

#include "core/combat/DeathComponent.h"
#include "core/world/EcsRuntimeModel.h"
#include "ecs/PackedEntity.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Marks for death, with no time left, the living dependents of every master that is gone (a dead unit's
// weapon, an aura bound to its owner), handing each the object registered with it, then forgets those
// masters. A dependent therefore dies in the frame after its master.
class DeathDependenciesSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit DeathDependenciesSystem(Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void MarkDependents(const std::vector<Models::DeathDependency>& dependencies);

    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    // The map is not changed while it is walked; reused every frame.
    std::vector<ecs::PackedEntity> _unregisterQueue;
};

} // namespace ECS::Systems
