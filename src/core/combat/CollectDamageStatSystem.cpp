/*
 * Copies pending hits into the shared damage list and leaves them in place for whatever consumes
 * them.
 */
#include "core/combat/CollectDamageStatSystem.h"

#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using namespace ECS::Components;

CollectDamageStatSystem::CollectDamageStatSystem(Models::DamageModel& damageModel)
    : _damageModel(damageModel) {}

void CollectDamageStatSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _damages = &world.GetPool<ApplyDamageComponent>();
    _units = &world.GetPool<UnitComponent>();
    _filter = &world.Filter<ApplyDamageComponent>().Inc<UnitComponent>().End();
}

// Needs the hits still pending: once a unit's component is gone, the filter no longer matches it.
// Three hits on one unit add three entries at the same position, in recorded order.
void CollectDamageStatSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        const engine::Transform& transform = *_units->Get(entity).Transform;
        for (const ApplyDamageItem& item : _damages->Get(entity).Damages) {
            _damageModel.Damages.push_back({transform.GetPosition(), item.Damage, item.Critical});
        }
    }
}

} // namespace ECS::Systems
