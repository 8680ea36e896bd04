#pragma once

#include "container/ScopeLifecycle.h"
#include "core/combat/DeathParticle.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/PackedEntity.h"
#include "ecs/Pool.h"

namespace Services::Core {

// Plays a pooled death effect where an enemy died, bursting in the enemy's colour. Deaths of the player
// and of companions show none.
class ParticlesService final : public ecs::IInitWithWorld,
                               public container::IInitializable,
                               public container::IDisposable {
public:
    // The pool must outlive this service.
    ParticlesService(Models::EcsRuntimeModel& runtimeModel,
                     ECS::Components::DeathParticle::Pool& deathParticles);

    void InitWithWorld(ecs::World& world) override;
    void Initialize() override;
    void Dispose() override;

    // Raised while the unit still exists, so its components can be read.
    void OnUnitDead(ecs::PackedEntity packedEnt);

private:
    Models::EcsRuntimeModel& _runtimeModel;
    ECS::Components::DeathParticle::Pool& _deathParticles;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::EnemyComponent>* _enemies = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    bool _subscribed = false;
};

} // namespace Services::Core
