/*
 * Reads a unit's armour once and takes it in full off each of its hits, so many small hits lose
 * more than one large hit.
 */
#include "core/combat/ArmorSystem.h"

#include <algorithm>

#include "ecs/World.h"

namespace ECS::Systems {

using namespace ECS::Components;

ArmorSystem::ArmorSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void ArmorSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _damages = &world.GetPool<ApplyDamageComponent>();
    _filter = &world.Filter<ArmorStatComponent>().Inc<ApplyDamageComponent>().End();
}

void ArmorSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        const float armor = _stats.Get(entity, Data::StatType::Armor);
        // In place: each item keeps its dealer, as a rebuilt list would.
        for (ApplyDamageItem& item : _damages->Get(entity).Damages) {
            // With armour 5, a hit of 12 becomes 7 and a hit of 3 becomes 0, which stays in the
            // list.
            item.Damage = std::max(item.Damage - armor, 0.0f);
        }
    }
}

} // namespace ECS::Systems
