/*
 * Keeps scene objects mapped to packed entities and announces deaths while the dead unit can still
 * be looked up. Enemies sit in two maps, the general unit map and their own, and RemoveUnit clears
 * both.
 */
#include "core/world/EcsRuntimeModel.h"

#include <stdexcept>

#include "ecs/World.h"

namespace Models {

void EcsRuntimeModel::AddUnit(ecs::PackedEntity ent, engine::GameObject* go) {
    _unitMap.Set(go, ent);
}

void EcsRuntimeModel::AddEnemy(ecs::PackedEntity ent, engine::GameObject* go) {
    AddUnit(ent, go);
    _enemies.Set(go, ent);
}

ecs::PackedEntity EcsRuntimeModel::GetUnitEntity(engine::GameObject* go) const {
    const ecs::PackedEntity* found = _unitMap.Find(go);
    // An unknown object is a normal answer here, while RemoveUnit treats it as an error.
    return found == nullptr ? ecs::PackedEntity{} : *found;
}

void EcsRuntimeModel::RemoveUnit(engine::GameObject* go) {
    const ecs::PackedEntity* found = _unitMap.Find(go);
    if (found == nullptr) {
        throw std::out_of_range("RemoveUnit: the object is not a registered unit");
    }
    // Copied because found points into the map, which an event handler could change before the
    // last use.
    const ecs::PackedEntity unit = *found;
    CheckIsPlayerAndNotify(unit);
    // Raised before the removals, so handlers still find the unit, and EnemiesCountLeft still
    // counts a dying enemy.
    UnitDead.Invoke(unit);
    _unitMap.Remove(go);
    _enemies.Remove(go);
}

void EcsRuntimeModel::CheckIsPlayerAndNotify(ecs::PackedEntity unit) {
    int unitEntity = 0;
    int playerEntity = 0;
    // Nobody is notified before the world is set, or when either handle no longer unpacks to an
    // entity.
    if (_world == nullptr || !unit.Unpack(*_world, unitEntity) ||
        !_playerEntity.Unpack(*_world, playerEntity)) {
        return;
    }
    if (unitEntity == playerEntity) {
        PlayerDead.Invoke();
    }
}

void EcsRuntimeModel::AddExp(ecs::PackedEntity ent, engine::GameObject* go) {
    _experienceMap.Set(go, ent);
}

ecs::PackedEntity EcsRuntimeModel::GetExpEntity(engine::GameObject* go) const {
    return _experienceMap.At(go);
}

void EcsRuntimeModel::RemoveExp(engine::GameObject* go) {
    _experienceMap.Remove(go);
}

std::vector<engine::GameObject*> EcsRuntimeModel::GetAllExpGOs() const {
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<size_t>(_experienceMap.Count()));
    for (const auto& entry : _experienceMap) {
        objects.push_back(entry.Key);
    }
    return objects;
}

void EcsRuntimeModel::RegisterDeathDependency(ecs::PackedEntity masterEnt, ecs::PackedEntity slaveEnt,
                                              engine::GameObject* objectForDestroy) {
    // Dependents of one master gather in one list; registering the same pair twice lists it twice.
    _deathDependencies[masterEnt].push_back({slaveEnt, objectForDestroy});
}

void EcsRuntimeModel::UnregisterDeathDependency(ecs::PackedEntity masterEnt) {
    _deathDependencies.Remove(masterEnt);
}

} // namespace Models
