#pragma once

#include "core/combat/DeathComponent.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileContacts.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Every frame, each bullet or knife hits what it touches within its Size: it passes through PeirceCount
// objects of the target side and ends at the next, damaging at most one living unit per frame and each
// object once. A bullet whose owner died still ends on contact but deals no damage.
class SimpleProjectileAttackSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    SimpleProjectileAttackSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ProjectileContacts _contacts;
    ecs::Pool<ECS::Components::SimpleProjectileComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
