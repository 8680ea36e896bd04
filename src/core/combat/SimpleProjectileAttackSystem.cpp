/*
 * Passes each projectile's current position to ProjectileContacts once per Run, together with its
 * projectile and death components. The contact rules live in that helper, and this system only
 * selects the entities and looks up their data. Init must come before Run, because it sets the
 * pool pointers and the filter.
 */
#include "core/combat/SimpleProjectileAttackSystem.h"

#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using ECS::Components::DeathComponent;
using ECS::Components::MovableComponent;
using ECS::Components::SimpleProjectileComponent;

SimpleProjectileAttackSystem::SimpleProjectileAttackSystem(Services::Core::StatsService& stats,
                                                           Models::EcsRuntimeModel& runtimeModel)
    : _contacts(stats, runtimeModel) {}

void SimpleProjectileAttackSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _contacts.Init(world);
    _projectiles = &world.GetPool<SimpleProjectileComponent>();
    _movables = &world.GetPool<MovableComponent>();
    _deaths = &world.GetPool<DeathComponent>();
    // Run calls Get without checking Has, so each component it reads must be required here.
    _filter = &world.Filter<SimpleProjectileComponent>().Inc<MovableComponent>().Inc<DeathComponent>().End();
}

void SimpleProjectileAttackSystem::Run(ecs::Systems&) {
    for (const int projectile : *_filter) {
        const glm::vec3 position = _movables->Get(projectile).Transform()->GetPosition();
        _contacts.PierceThrough(_projectiles->Get(projectile), _deaths->Get(projectile), position);
    }
}

} // namespace ECS::Systems
