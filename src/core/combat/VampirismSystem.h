#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Heals each living dealer by its Vampirism share of every pending hit it dealt (after armour), the
// whole hit counted even where it exceeds the target's remaining health. The lifesteal of a dealer that
// has died meanwhile is dropped.
class VampirismSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit VampirismSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    bool CanStealLife(int dealer) const;

    Services::Core::StatsService& _stats;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _damages = nullptr;
    ecs::Pool<ECS::Components::VampirismStatComponent>* _vampirisms = nullptr;
    ecs::Pool<ECS::Components::HealthComponent>* _healths = nullptr;
    ecs::Pool<ECS::Components::MaxHealthStatComponent>* _maxHealths = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
