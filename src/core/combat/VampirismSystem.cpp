/*
 * Walks the pending damage items of each damaged entity and heals the dealer of each item by a
 * share of its damage. The items are only read, so they remain for other systems. Init must run
 * before Run.
 */
#include "core/combat/VampirismSystem.h"

#include "ecs/World.h"

namespace ECS::Systems {

using namespace ECS::Components;

VampirismSystem::VampirismSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void VampirismSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _damages = &_world->GetPool<ApplyDamageComponent>();
    _vampirisms = &_world->GetPool<VampirismStatComponent>();
    _healths = &_world->GetPool<HealthComponent>();
    _maxHealths = &_world->GetPool<MaxHealthStatComponent>();
    _filter = &_world->Filter<ApplyDamageComponent>().End();
}

void VampirismSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        for (const ApplyDamageItem& item : _damages->Get(entity).Damages) {
            int dealer = -1;
            if (item.DamageDealer.Unpack(*_world, dealer) && CanStealLife(dealer)) {
                // Each item heals separately: damage 40 with a Vampirism of 0.1 heals 4.
                _stats.HealEnt(dealer, item.Damage * _stats.Get(dealer, Data::StatType::Vampirism));
            }
        }
    }
}

// A dealer lacking one of these components is skipped before its stat is read or a heal is
// requested.
bool VampirismSystem::CanStealLife(int dealer) const {
    return _vampirisms->Has(dealer) && _healths->Has(dealer) && _maxHealths->Has(dealer);
}

} // namespace ECS::Systems
