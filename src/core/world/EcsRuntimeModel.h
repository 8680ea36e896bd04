#pragma once

#include <vector>

#include "ecs/IInitWithWorld.h"
#include "ecs/PackedEntity.h"
#include "engine/core/Event.h"
#include "utils/OrderedMap.h"
#include "utils/PackedEntityHash.h"

namespace engine {
class GameObject;
}

namespace Models {

// What must die together with a master entity.
struct DeathDependency {
    ecs::PackedEntity Entity;
    engine::GameObject* ObjectForDestroy = nullptr;
};

// The level's registry: scene objects of units and experience orbs to their entities, the living
// enemies, the player's entity, the death dependencies, and the two death events.
class EcsRuntimeModel : public ecs::IInitWithWorld {
public:
    using DeathDependencyMap =
        Utils::OrderedMap<ecs::PackedEntity, std::vector<DeathDependency>, Utils::PackedEntityHash>;
    // The living enemies' objects to their entities. A map, so a dead enemy leaves in constant time; its
    // order of enumeration is the maps' rule, so a new enemy takes the place of the latest one removed.
    using EnemyMap = Utils::OrderedMap<engine::GameObject*, ecs::PackedEntity>;

    void InitWithWorld(ecs::World& world) override { _world = &world; }

    ecs::PackedEntity PlayerEntity() const { return _playerEntity; }
    void SetPlayerEntity(ecs::PackedEntity entity) { _playerEntity = entity; }

    void AddUnit(ecs::PackedEntity ent, engine::GameObject* go);
    // An object added twice is one enemy.
    void AddEnemy(ecs::PackedEntity ent, engine::GameObject* go);
    // The registered unit's entity, or the empty packed entity.
    ecs::PackedEntity GetUnitEntity(engine::GameObject* go) const;
    // The object must be registered. Raises PlayerDead (for the player), then UnitDead, then forgets it.
    void RemoveUnit(engine::GameObject* go);
    void CheckIsPlayerAndNotify(ecs::PackedEntity unit);
    int EnemiesCountLeft() const { return _enemies.Count(); }
    const EnemyMap& Enemies() const { return _enemies; }

    void AddExp(ecs::PackedEntity ent, engine::GameObject* go);
    // The orb must be registered.
    ecs::PackedEntity GetExpEntity(engine::GameObject* go) const;
    void RemoveExp(engine::GameObject* go);
    // A copy, so orbs may be removed while walking it.
    std::vector<engine::GameObject*> GetAllExpGOs() const;

    void RegisterDeathDependency(ecs::PackedEntity masterEnt, ecs::PackedEntity slaveEnt,
                                 engine::GameObject* objectForDestroy);
    void UnregisterDeathDependency(ecs::PackedEntity masterEnt);
    DeathDependencyMap& DeathDependencies() { return _deathDependencies; }
    const DeathDependencyMap& DeathDependencies() const { return _deathDependencies; }

    engine::Event<> PlayerDead;
    engine::Event<ecs::PackedEntity> UnitDead;

private:
    ecs::World* _world = nullptr;
    ecs::PackedEntity _playerEntity;
    Utils::OrderedMap<engine::GameObject*, ecs::PackedEntity> _unitMap;
    EnemyMap _enemies;
    Utils::OrderedMap<engine::GameObject*, ecs::PackedEntity> _experienceMap;
    DeathDependencyMap _deathDependencies;
};

} // namespace Models
