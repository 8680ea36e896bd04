/*
 * Carries out the deaths that other systems ask for by adding a DeathComponent or cutting its time
 * short. Run counts the time down, and DelEnt then takes the entity apart, from the registry
 * through the scene objects to the entity itself.
 */
#include "core/combat/DeathSystem.h"

#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace ECS::Systems {

using namespace ECS::Components;

namespace {

// Lets DelEnt meet an object that is already destroyed, for instance when ObjectForDestroy is the
// unit's own object.
void DestroyOnce(engine::GameObject& object) {
    if (!object.IsDestroyed()) {
        engine::Destroy(object);
    }
}

} // namespace

DeathSystem::DeathSystem(Models::EcsRuntimeModel& runtimeModel) : _runtimeModel(runtimeModel) {}

void DeathSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _deaths = &_world->GetPool<DeathComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _filter = &_world->Filter<DeathComponent>().End();
}

void DeathSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int entity : *_filter) {
        DeathComponent& death = _deaths->Get(entity);
        death.TimeLeft -= deltaTime;
        if (death.TimeLeft <= 0.0f) {
            // A copy: the record goes with the entity.
            DelEnt(entity, DeathComponent(death));
        }
    }
}

void DeathSystem::DelEnt(int ent, const DeathComponent& death) {
    if (_units->Has(ent)) {
        // A unit with no Transform has no object to unregister or destroy, but its entity is still
        // deleted.
        if (engine::Transform* transform = _units->Get(ent).Transform) {
            engine::GameObject& object = transform->GetGameObject();
            _runtimeModel.RemoveUnit(&object);
            DestroyOnce(object);
        }
    }
    if (death.ObjectForDestroy != nullptr) {
        DestroyOnce(*death.ObjectForDestroy);
    }
    // Comes last, because the UnitComponent read above goes with the entity.
    _world->DelEntity(ent);
}

} // namespace ECS::Systems
