/*
 * Gives each ready weapon a target and starts its cooldown. Run takes weapons with neither a
 * cooldown nor an unconsumed lock, GetTarget chooses the candidate map by the side to attack,
 * PickWeaponTarget searches it, and Lock records the result and turns the owner. The weapon itself
 * carries the burst state between runs: the attacks left and the targets already picked. Init must
 * run first, and the candidate maps in UnitsToDamageModel must be filled for the current
 * positions, since distances are measured from them.
 */
#include "core/combat/WeaponDistanceCheckSystem.h"

#include <stdexcept>
#include <string>

#include "core/movement/NavMeshCalculator.h"
#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "utils/Conversions.h"
#include "utils/DistanceUtils.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

using ECS::Components::CanAttackComponent;
using ECS::Components::CooldownComponent;
using ECS::Components::RotationComponent;
using ECS::Components::UnitComponent;
using ECS::Components::WeaponComponent;

namespace {

// Below this length on every axis the direction is none: the owner keeps its facing.
constexpr float NO_DIRECTION_THRESHOLD = 1e-4f;

// Being noreturn, it lets GetTarget end in this call without a return value.
[[noreturn]] void ThrowOutOfRange(const char* parameterName, int32_t value) {
    throw std::out_of_range(std::string(parameterName) + " is out of range: " + std::to_string(value));
}

} // namespace

WeaponDistanceCheckSystem::WeaponDistanceCheckSystem(Services::Core::StatsService& stats,
                                                     Models::EcsRuntimeModel& runtimeModel,
                                                     Models::UnitsToDamageModel& unitsToDamage)
    : _stats(stats), _runtimeModel(runtimeModel), _unitsToDamage(unitsToDamage) {}

void WeaponDistanceCheckSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _cooldowns = &_world->GetPool<CooldownComponent>();
    _canAttacks = &_world->GetPool<CanAttackComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _rotations = &_world->GetPool<RotationComponent>();
    // A pending attack start does not keep the weapon from locking its next target.
    _filter = &_world->Filter<WeaponComponent>().Exc<CooldownComponent>().Exc<CanAttackComponent>().End();
}

void WeaponDistanceCheckSystem::Run(ecs::Systems&) {
    for (const int weaponEnt : *_filter) {
        WeaponComponent& weapon = _weapons->Get(weaponEnt);
        int owner = -1;
        // Checked before the attack distance is read, because the stats are looked up by the
        // owner's entity.
        if (!weapon.Owner.Unpack(*_world, owner)) {
            continue;
        }
        const int target = GetTarget(weapon, _stats.Get(owner, Data::StatType::AttackDistance));
        if (target < 0) {
            continue;
        }
        Lock(weaponEnt, weapon, owner, target);
    }
}

// Unpacks the owner again because the method is public and can be called without the check in Run.
// A successful call changes the weapon's list of picked targets, so it is not a pure query.
int WeaponDistanceCheckSystem::GetTarget(WeaponComponent& weapon, float distance) {
    int owner = -1;
    if (!weapon.Owner.Unpack(*_world, owner)) {
        return NO_TARGET;
    }
    switch (weapon.TargetType) {
    case Data::TargetType::None:
        return NO_TARGET;
    case Data::TargetType::Enemy: {
        // The owner's position comes from the same model as the candidates; an owner missing from
        // the map gets no target.
        const glm::vec3* ownerPosition = _unitsToDamage.PlayersToDamage.Find(owner);
        if (ownerPosition == nullptr) {
            return NO_TARGET;
        }
        return PickWeaponTarget(*ownerPosition, weapon, _unitsToDamage.EnemiesToDamage, distance);
    }
    case Data::TargetType::Player: {
        // An enemy outside the player's extended reach is not among the candidates and never attacks.
        const glm::vec3* ownerPosition = _unitsToDamage.EnemiesToDamage.Find(owner);
        int player = -1;
        if (ownerPosition == nullptr || !_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
            return NO_TARGET;
        }
        const int squadUnit =
            PickWeaponTarget(*ownerPosition, weapon, _unitsToDamage.PlayersToDamage, distance);
        // The squad unit only proves that someone is in reach. If unit 12 is found and the player
        // is entity 5, the result is 5, while 12 is what the weapon remembers.
        return squadUnit < 0 ? NO_TARGET : player;
    }
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    ThrowOutOfRange("TargetType", static_cast<int32_t>(weapon.TargetType));
}

int WeaponDistanceCheckSystem::PickWeaponTarget(const glm::vec3& unitPos, WeaponComponent& weapon,
                                                const Models::UnitsToDamageModel::PositionMap& unitsToSearch,
                                                float distance) {
    int found = NO_TARGET;
    switch (weapon.PickTargetType) {
    case Data::WeaponPickTargetType::Random:
        // The random pick does not receive the ignore list, so one burst may choose the same
        // target repeatedly.
        found = Utils::DistanceUtils::RandomInDistance(unitPos, unitsToSearch, distance);
        break;
    case Data::WeaponPickTargetType::Closest:
        found = Utils::DistanceUtils::ClosestTo(unitPos, unitsToSearch, weapon.TargetsTryToIgnore, distance);
        break;
    default:
        ThrowOutOfRange("PickTargetType", static_cast<int32_t>(weapon.PickTargetType));
    }
    // Entity 0 is a valid pick; only negative results mean that nothing was found.
    if (found >= 0) {
        weapon.TargetsTryToIgnore.push_back(found);
    }
    return found;
}

// Adding both components takes the weapon out of the filter, so it cannot lock again until both
// are gone. The target is stored packed, so a later reader can detect that it has died.
void WeaponDistanceCheckSystem::Lock(int weaponEnt, WeaponComponent& weapon, int owner, int target) {
    _canAttacks->Add(weaponEnt).AttackTarget = _world->PackEntity(target);
    CooldownComponent& cooldown = _cooldowns->Add(weaponEnt);
    const float cooldownStat = _stats.Get(owner, Data::StatType::Cooldown);
    TurnToTarget(owner, target);
    // With a ProjectileCount of 3, the first two locks lower it to 2 and then 1 with no cooldown;
    // the third starts the full cooldown and refills the count. A count of 0 or less is handled
    // like 1, as the last lock of a burst.
    if (weapon.ProjectileCount > 1) {
        --weapon.ProjectileCount;
        cooldown.TimeLeft = 0.0f;
        return;
    }
    cooldown.TimeLeft = cooldownStat;
    weapon.ProjectileCount = Utils::TruncateToInt(_stats.Get(owner, Data::StatType::ProjectileCount));
    // The next burst may choose the same targets again.
    weapon.TargetsTryToIgnore.clear();
}

// If either side has no UnitComponent the facing stays as it is, but the lock made by the caller
// still stands.
void WeaponDistanceCheckSystem::TurnToTarget(int owner, int target) {
    if (!_units->Has(owner) || !_units->Has(target)) {
        return;
    }
    const glm::vec3 from = _units->Get(owner).Transform->GetPosition();
    const glm::vec3 to = _units->Get(target).Transform->GetPosition();
    // The height difference is removed so that the owner turns without tilting up or down.
    const glm::vec3 direction =
        Utils::Vector3Extensions::WithY(Utils::NavMeshCalculator::GetDirection(from, to), 0.0f);
    engine::Transform* transform = _units->Get(owner).Transform;
    // A RotationComponent supplies its own transform to turn; without one the unit's transform is
    // used. Its Direction is stored even when it is close to zero and the transform is left alone.
    if (_rotations->Has(owner)) {
        RotationComponent& rotation = _rotations->Get(owner);
        rotation.Direction = direction;
        transform = rotation.Transform;
    }
    // A target on the owner's own spot gives no direction; a look along zero would snap to the identity.
    if (!Utils::Vector3Extensions::Approximately(direction, glm::vec3(0.0f), NO_DIRECTION_THRESHOLD)) {
        transform->SetRotation(engine::LookRotation(direction, engine::VECTOR_UP));
    }
}

} // namespace ECS::Systems
