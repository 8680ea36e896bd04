/*
 * Tests each aura's sphere against the physics scene and keeps a damage factor on the units it
 * covers. Run raises a frame mark, queries aura by aura and stamps the matching units with that
 * mark; units that carry the damage component without a current stamp then lose it. The hit buffer
 * is reused by each query, so one aura's hits are dealt with before the next query. Init has to
 * come first, since it fills the pool and filter pointers used here.
 */
#include "core/auras/AuraSystem.h"

#include <algorithm>

#include "core/auras/AuraLimits.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using Data::AuraAffectType;
using ECS::Components::AuraComponent;
using ECS::Components::CompanionComponent;
using ECS::Components::DamageIncreaseAuraComponent;
using ECS::Components::EnemyComponent;
using ECS::Components::PlayerComponent;

AuraSystem::AuraSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel)
    : _stats(stats), _runtimeModel(runtimeModel) {}

void AuraSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _auraPool = &_world->GetPool<AuraComponent>();
    _damageIncreasePool = &_world->GetPool<DamageIncreaseAuraComponent>();
    _players = &_world->GetPool<PlayerComponent>();
    _companions = &_world->GetPool<CompanionComponent>();
    _enemies = &_world->GetPool<EnemyComponent>();
    _auras = &_world->Filter<AuraComponent>().End();
    _marked = &_world->Filter<DamageIncreaseAuraComponent>().End();
}

// Removal relies on the stamps the add step has just written, and those count only against the
// mark raised by the clear step. With removal before adding, each marked unit would lose its
// component before the covered ones were found again.
void AuraSystem::Run(ecs::Systems&) {
    ClearEntitiesWithAura();
    UpdateAddAuraComponent();
    UpdateRemoveAuraComponent();
    UpdateAurasRadius();
}

void AuraSystem::UpdateAddAuraComponent() {
    for (const int auraEnt : *_auras) {
        const AuraComponent& aura = _auraPool->Get(auraEnt);
        const int hitsCount =
            engine::Physics::OverlapSphere(aura.Transform->GetPosition(), aura.Radius, _hitColliders);
        switch (aura.AffectType) {
        case AuraAffectType::All:
            TryAddAuraOnPlayer(hitsCount, aura.AuraType, aura.Value);
            TryAddAuraOnEnemies(hitsCount, aura.AuraType, aura.Value);
            break;
        case AuraAffectType::Enemies:
            TryAddAuraOnEnemies(hitsCount, aura.AuraType, aura.Value);
            break;
        case AuraAffectType::Player:
            TryAddAuraOnPlayer(hitsCount, aura.AuraType, aura.Value);
            break;
        }
    }
}

void AuraSystem::UpdateRemoveAuraComponent() {
    for (const int ent : *_marked) {
        if (!HasEntityWithAura(ent)) {
            _damageIncreasePool->Del(ent);
        }
    }
}

void AuraSystem::UpdateAurasRadius() {
    for (const int auraEnt : *_auras) {
        AuraComponent& aura = _auraPool->Get(auraEnt);
        int creator = -1;
        if (!aura.Creator.Unpack(*_world, creator)) {
            return;
        }
        // Computed afresh from BaseRadius, so AoE changes do not compound: base 4 with AoE 1.5
        // gives 6, and back at AoE 1 it gives 4 again.
        aura.Radius = Utils::AuraLimits::Radius(aura.BaseRadius, _stats.Get(creator, Data::StatType::AoE));
        aura.Transform->SetLocalScale(glm::vec3(aura.Radius));
    }
}

void AuraSystem::TryAddAuraOnPlayer(int hitsCount, Data::AuraType auraType, float value) {
    for (int i = 0; i < hitsCount; ++i) {
        const int unit = UnitOf(_hitColliders[static_cast<size_t>(i)]);
        // The sign is checked first so that no pool is asked about -1, the result for a collider
        // without a living unit.
        if (unit >= 0 && (_players->Has(unit) || _companions->Has(unit))) {
            AddAuraComponent(auraType, unit, value);
        }
    }
}

void AuraSystem::TryAddAuraOnEnemies(int hitsCount, Data::AuraType auraType, float value) {
    for (int i = 0; i < hitsCount; ++i) {
        const int unit = UnitOf(_hitColliders[static_cast<size_t>(i)]);
        if (unit >= 0 && _enemies->Has(unit)) {
            AddAuraComponent(auraType, unit, value);
        }
    }
}

void AuraSystem::AddAuraComponent(Data::AuraType auraType, int ent, float value) {
    AddEntityWithAura(ent);
    if (auraType == Data::AuraType::DamageIncreaseAura) {
        ecs::EcsFilterExtensions::GetOrAdd(*_damageIncreasePool, ent).DamageModifierValue = value;
    }
}

int AuraSystem::UnitOf(const engine::Collider* collider) const {
    int unit = -1;
    _runtimeModel.GetUnitEntity(&collider->GetGameObject()).Unpack(*_world, unit);
    return unit;
}

void AuraSystem::ClearEntitiesWithAura() {
    // Raised before it is used, so the first frame marks with 1 and the 0 in fresh slots does not
    // count as a mark.
    ++_frameMark;
    // After 2^32 frames the marks wrap: old ones must not read as this frame's.
    if (_frameMark == 0) {
        std::fill(_entitiesWithAura.begin(), _entitiesWithAura.end(), 0u);
        _frameMark = 1;
    }
}

void AuraSystem::AddEntityWithAura(int ent) {
    const auto index = static_cast<size_t>(ent);
    // Growth at least doubles: with 100 slots, id 100 gives max(101, 200) = 200; from empty, id 7
    // gives 8.
    if (index >= _entitiesWithAura.size()) {
        // Grows with the world's entity ids only, so steady frames allocate nothing.
        _entitiesWithAura.resize(std::max(index + 1, _entitiesWithAura.size() * 2), 0u);
    }
    _entitiesWithAura[index] = _frameMark;
}

bool AuraSystem::HasEntityWithAura(int ent) const {
    const auto index = static_cast<size_t>(ent);
    // A stamp of 41 is stale once the mark is 42. An id past the end was never stamped, and the
    // bounds test must settle that before the read.
    return index < _entitiesWithAura.size() && _entitiesWithAura[index] == _frameMark;
}

} // namespace ECS::Systems
