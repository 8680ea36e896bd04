/*
 * Resolves strike requests that sit on weapon entities: each one ends as an effect, a sound and a
 * damage entry on the target. Init has to run before Run and Reserve, since it sets the world, the
 * pools and the filter, and it also prewarms the effects. Run only queues damage in
 * ApplyDamageComponent and leaves health alone.
 */
#include "core/combat/InstantDamageAttackSystem.h"

#include "core/stats/StatsUtils.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using namespace ECS::Components;
using ecs::EcsFilterExtensions;

InstantDamageAttackSystem::InstantDamageAttackSystem(const Data::WeaponPresetsData& weaponPresets,
                                                     Services::Core::StatsService& stats,
                                                     Services::Core::IWeaponSounds& weaponSounds)
    : _weaponPresets(weaponPresets), _stats(stats), _weaponSounds(weaponSounds) {}

void InstantDamageAttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _instantDamageAttacks = &_world->GetPool<InstantDamageAttackComponent>();
    _applyDamages = &_world->GetPool<ApplyDamageComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _filter = &_world->Filter<InstantDamageAttackComponent>().Inc<WeaponComponent>().End();
    PrewarmEffects();
}

// Throws std::logic_error for a strike effect without a ParticleEffect on its root: nothing would hand
// its copies back.
void InstantDamageAttackSystem::PrewarmEffects() {
    for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
        if (preset.WeaponType == Data::WeaponType::InstantDamage && preset.ProjectileTemplate != nullptr) {
            _effects.Prewarm(*preset.ProjectileTemplate, PREWARMED_EFFECTS, true);
        }
    }
}

// Looks at the weapons now in the world, whereas PrewarmEffects goes through all presets. A weapon
// whose Id has no preset is skipped.
void InstantDamageAttackSystem::Reserve(int copies) {
    for (const int weaponEnt : _world->Filter<WeaponComponent>().End()) {
        const Data::WeaponPreset* preset = _weaponPresets.GetPreset(_weapons->Get(weaponEnt).Id);
        if (preset != nullptr && preset->WeaponType == Data::WeaponType::InstantDamage &&
            preset->ProjectileTemplate != nullptr) {
            _effects.Prewarm(*preset->ProjectileTemplate, copies, true);
        }
    }
}

void InstantDamageAttackSystem::Run(ecs::Systems&) {
    for (const int weaponEnt : *_filter) {
        InstantDamageAttackComponent& request = _instantDamageAttacks->Get(weaponEnt);
        int target = -1;
        // Tested before the owner, so a request held back by a dead owner is still removed once
        // its target dies too.
        if (!request.AttackTarget.Unpack(*_world, target)) {
            _instantDamageAttacks->Del(weaponEnt);
            continue;
        }
        const WeaponComponent& weapon = _weapons->Get(weaponEnt);
        int owner = -1;
        // The request is left in place and tested again on the next run; no effect, sound or
        // damage has been produced yet.
        if (!weapon.Owner.Unpack(*_world, owner)) {
            continue;
        }
        SpawnStrikeEffect(weapon, target);
        _weaponSounds.PlayWeaponSound(request.HitSound);
        // `request` refers to the record deleted here, so its sound has to be played first.
        // `weapon` lives in another pool and stays usable below.
        _instantDamageAttacks->Del(weaponEnt);
        const Utils::DamageRoll roll = Utils::StatsUtils::CalculateDamage(_stats, owner);
        // Several weapons striking one target in the same run share its single component, each
        // adding its own entry.
        EcsFilterExtensions::GetOrAdd(*_applyDamages, target)
            .AddDamage(roll.Damage, weapon.Owner, roll.Critical);
    }
}

// A preset without an effect still hits.
void InstantDamageAttackSystem::SpawnStrikeEffect(const WeaponComponent& weapon, int target) {
    const Data::WeaponPreset* preset = _weaponPresets.GetPreset(weapon.Id);
    // A target without a UnitComponent has no Transform to read here, so it gets no effect, though
    // Run still queues its damage.
    if (preset == nullptr || preset->ProjectileTemplate == nullptr || !_units->Has(target)) {
        return;
    }
    const engine::GameObject& strike = *preset->ProjectileTemplate;
    // The rotation is the template's own, so the effect does not turn with the target.
    _effects.SpawnEffect(strike, _units->Get(target).Transform->GetPosition(),
                         strike.GetTransform().GetRotation());
}

} // namespace ECS::Systems
