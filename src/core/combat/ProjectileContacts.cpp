/*
 * Gathers sphere contacts into one reused array, maps touched objects to unit entities and records
 * damage on the units hit. Init must run before GetTargetEnt or ApplyDamage, since both
 * dereference the world it stores.
 */
#include "core/combat/ProjectileContacts.h"

#include "core/stats/StatsUtils.h"
#include "core/world/EcsRuntimeModel.h"
#include "ecs/EcsFilterExtensions.h"
#include "engine/physics/Physics.h"

namespace ECS::Systems {

using ECS::Components::ApplyDamageComponent;

ProjectileContacts::ProjectileContacts(Services::Core::StatsService& stats,
                                       Models::EcsRuntimeModel& runtimeModel)
    : _stats(stats), _runtimeModel(runtimeModel) {}

void ProjectileContacts::Init(ecs::World& world) {
    _world = &world;
    _applyDamages = &world.GetPool<ApplyDamageComponent>();
}

std::span<engine::Collider* const> ProjectileContacts::Query(const glm::vec3& center, float radius) {
    const int count = engine::Physics::OverlapSphere(center, radius, _colliders);
    return std::span<engine::Collider* const>(_colliders.data(), static_cast<size_t>(count));
}

int ProjectileContacts::GetTargetEnt(engine::GameObject& go) const {
    int unit = -1;
    // When Unpack fails, the explicit -1 is returned, whatever Unpack left in unit.
    return _runtimeModel.GetUnitEntity(&go).Unpack(*_world, unit) ? unit : -1;
}

void ProjectileContacts::ApplyDamage(int damagedEnt, int damageDealerEnt) {
    // A unit that already carries the component keeps it, so a second hit joins the same record.
    ApplyDamageComponent& damage = ecs::EcsFilterExtensions::GetOrAdd(*_applyDamages, damagedEnt);
    // The roll's critical draw comes before AddDamage's spread draw.
    const Utils::DamageRoll rolled = Utils::StatsUtils::CalculateDamage(_stats, damageDealerEnt);
    // The dealer is stored packed, so a later reader can tell whether it has died since.
    damage.AddDamage(rolled.Damage, _world->PackEntity(damageDealerEnt), rolled.Critical);
}

} // namespace ECS::Systems
