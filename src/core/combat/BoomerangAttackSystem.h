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

// Every frame, each boomerang whose thrower lives flies out until its remaining lifetime falls to
// ReturnTime, then homes in on the thrower, gaining RETURN_LIFE_EXTENSION of life each frame until it is
// caught within CATCH_DISTANCE; on the way out and back it hits as a bullet does. A boomerang whose
// thrower died does nothing more: it passes through everything and expires.
class BoomerangAttackSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // On x and z, strictly: this close to its thrower a returning boomerang is caught.
    static constexpr float CATCH_DISTANCE = 1.5f;
    // Seconds of life a returning boomerang gains per frame; none in a frame while time is stopped.
    static constexpr float RETURN_LIFE_EXTENSION = 0.1f;

    BoomerangAttackSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void UpdateFlyDirection(int boomerangEnt, const ECS::Components::BoomerangComponent& boomerang,
                            int owner);

    ProjectileContacts _contacts;
    ecs::Pool<ECS::Components::BoomerangComponent>* _boomerangs = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Pool<ECS::Components::FollowUnitComponent>* _follows = nullptr;
    ecs::World* _world = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
