/*
 * Listens to the runtime model's UnitDead event and answers an enemy's death with a pooled
 * particle at its position. InitWithWorld supplies the world and pools the handler reads, while
 * Initialize and Dispose open and close the subscription.
 */
#include "core/combat/ParticlesService.h"

#include "ecs/World.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Services::Core {

using namespace ECS::Components;

ParticlesService::ParticlesService(Models::EcsRuntimeModel& runtimeModel, DeathParticle::Pool& deathParticles)
    : _runtimeModel(runtimeModel), _deathParticles(deathParticles) {}

void ParticlesService::InitWithWorld(ecs::World& world) {
    _world = &world;
    _enemies = &world.GetPool<EnemyComponent>();
    _units = &world.GetPool<UnitComponent>();
}

void ParticlesService::Initialize() {
    _runtimeModel.UnitDead.Add(this, &ParticlesService::OnUnitDead);
    _subscribed = true;
}

void ParticlesService::Dispose() {
    // The flag makes a Dispose without Initialize, or a second one, do nothing.
    if (_subscribed) {
        _runtimeModel.UnitDead.Remove(this, &ParticlesService::OnUnitDead);
        _subscribed = false;
    }
}

void ParticlesService::OnUnitDead(ecs::PackedEntity packedEnt) {
    int unit = -1;
    // Unpack must come before the pool checks, since it fills in unit; a death raised before
    // InitWithWorld is ignored.
    if (_world == nullptr || !packedEnt.Unpack(*_world, unit) || !_enemies->Has(unit) || !_units->Has(unit)) {
        return;
    }
    const engine::Transform& transform = *_units->Get(unit).Transform;
    DeathParticle& particle = _deathParticles.Spawn(transform.GetPosition());
    // The base colour: a fatal hit has just turned the flash on.
    if (const auto* body = transform.GetGameObject().GetComponentInChildren<engine::Visual>()) {
        particle.SetColor(body->GetColor(engine::Visual::COLOR_PROPERTY));
    } else {
        // Pool copies are reused, so the colour is set on both paths instead of keeping that of an
        // earlier death.
        particle.ResetColor();
    }
}

} // namespace Services::Core
