/*
 * Looks for registered masters whose packed entity no longer unpacks and passes their death on to
 * the dependents recorded for them. Nothing is deleted here: a dependent only gets a
 * DeathComponent with no time left, and the system that runs those down does the rest.
 */
#include "core/combat/DeathDependenciesSystem.h"

#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::DeathComponent;

DeathDependenciesSystem::DeathDependenciesSystem(Models::EcsRuntimeModel& runtimeModel)
    : _runtimeModel(runtimeModel) {}

void DeathDependenciesSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _deaths = &_world->GetPool<DeathComponent>();
}

void DeathDependenciesSystem::Run(ecs::Systems&) {
    _unregisterQueue.clear();
    for (const auto& [master, dependencies] : _runtimeModel.DeathDependencies()) {
        int alive = -1;
        if (master.Unpack(*_world, alive)) {
            continue;
        }
        MarkDependents(dependencies);
        _unregisterQueue.push_back(master);
    }
    for (const ecs::PackedEntity& master : _unregisterQueue) {
        _runtimeModel.UnregisterDeathDependency(master);
    }
}

void DeathDependenciesSystem::MarkDependents(const std::vector<Models::DeathDependency>& dependencies) {
    for (const Models::DeathDependency& dependency : dependencies) {
        int dependent = -1;
        // A dependent that went before its master needs no mark; its record is dropped along with
        // the master's.
        if (!dependency.Entity.Unpack(*_world, dependent)) {
            continue;
        }
        // The dependent may already be dying: with 2 seconds left, its time is cut to 0 in the
        // component it has.
        DeathComponent& death = ecs::EcsFilterExtensions::GetOrAdd(*_deaths, dependent);
        death.TimeLeft = 0.0f;
        // A dependent already dying with an object of its own keeps it when the record names none.
        if (dependency.ObjectForDestroy != nullptr) {
            death.ObjectForDestroy = dependency.ObjectForDestroy;
        }
    }
}

} // namespace ECS::Systems
