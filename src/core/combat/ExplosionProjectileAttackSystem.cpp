/*
 * Ends rockets on contact and turns some of those contacts into explosions. Run makes a narrow
 * query to decide whether a rocket ends, and Explode makes a wide one through the same _contacts
 * to hand out the damage. Init has to come first, because it sets the pools, the world and the
 * filter that Run and Reserve dereference. No entity is deleted here: a spent rocket only gets a
 * zero lifetime in its DeathComponent. Init and Reserve fill _effects, from which
 * SpawnExplosionParticles takes its copies.
 */
#include "core/combat/ExplosionProjectileAttackSystem.h"

#include "core/combat/ExplosionProjectileView.h"
#include "ecs/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

// Explosions keep the ground's orientation whatever way the rocket flew.
const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace

using ECS::Components::DeathComponent;
using ECS::Components::ExplosionProjectileComponent;
using ECS::Components::ExplosionProjectileView;
using ECS::Components::MovableComponent;

// The presets and the sounds are held by reference, so both must outlive the system.
ExplosionProjectileAttackSystem::ExplosionProjectileAttackSystem(Services::Core::StatsService& stats,
                                                                 Models::EcsRuntimeModel& runtimeModel,
                                                                 const Data::WeaponPresetsData& weaponPresets,
                                                                 Services::Core::IWeaponSounds& weaponSounds)
    : _contacts(stats, runtimeModel), _weaponPresets(weaponPresets), _weaponSounds(weaponSounds) {}

void ExplosionProjectileAttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _contacts.Init(*_world);
    _weapons = &_world->GetPool<ECS::Components::WeaponComponent>();
    _projectiles = &_world->GetPool<ExplosionProjectileComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _deaths = &_world->GetPool<DeathComponent>();
    _filter =
        &_world->Filter<ExplosionProjectileComponent>().Inc<MovableComponent>().Inc<DeathComponent>().End();
    // The rocket creation system checks that every rocket names its explosion.
    for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
        if (const engine::GameObject* explosion = ExplosionOf(preset)) {
            _effects.Prewarm(*explosion, PREWARMED_EFFECTS, true);
        }
    }
}

// Walks weapons of every kind and lets ExplosionOf drop those that fire no rockets. Weapons
// sharing a template repeat the same request, which is harmless as long as `copies` is a level to
// reach and not an amount to add.
void ExplosionProjectileAttackSystem::Reserve(int copies) {
    for (const int weaponEnt : _world->Filter<ECS::Components::WeaponComponent>().End()) {
        const Data::WeaponPreset* preset = _weaponPresets.GetPreset(_weapons->Get(weaponEnt).Id);
        if (const engine::GameObject* explosion = preset == nullptr ? nullptr : ExplosionOf(*preset)) {
            _effects.Prewarm(*explosion, copies, true);
        }
    }
}

const engine::GameObject* ExplosionProjectileAttackSystem::ExplosionOf(const Data::WeaponPreset& preset) {
    if (preset.WeaponType != Data::WeaponType::ExplosionProjectile || preset.ProjectileTemplate == nullptr) {
        return nullptr;
    }
    // The view is read from the template, so no rocket has to be in flight to learn its explosion.
    const auto* view = preset.ProjectileTemplate->GetComponent<ExplosionProjectileView>();
    return view == nullptr ? nullptr : view->ExplosionParticles;
}

void ExplosionProjectileAttackSystem::Run(ecs::Systems&) {
    for (const int rocket : *_filter) {
        const ExplosionProjectileComponent& projectile = _projectiles->Get(rocket);
        DeathComponent& death = _deaths->Get(rocket);
        const glm::vec3 position = _movables->Get(rocket).Transform()->GetPosition();
        // With a Size of 3 the rocket reacts to objects within about 1, while the explosion then
        // reaches 3.
        for (engine::Collider* collider : _contacts.Query(position, projectile.Size * CONTACT_SHARE)) {
            engine::GameObject& go = collider->GetGameObject();
            if (!go.CompareTag(projectile.TargetTag)) {
                continue;
            }
            // Set before the owner and the target are checked, so touching a tagged object without
            // a living unit also ends the rocket. The walk goes on in that case, and a living unit
            // later in the same contacts can still set off the explosion.
            death.TimeLeft = 0.0f;
            int owner = -1;
            if (projectile.Owner.Unpack(*_world, owner) && GetTargetEnt(go) != -1) {
                // The explosion's query reuses the buffer being walked: stop walking it.
                Explode(projectile, owner, position);
                break;
            }
        }
    }
}

void ExplosionProjectileAttackSystem::Explode(const ExplosionProjectileComponent& projectile, int owner,
                                              const glm::vec3& position) {
    SpawnExplosionParticles(projectile, position);
    for (engine::Collider* collider : _contacts.Query(position, projectile.Size)) {
        engine::GameObject& go = collider->GetGameObject();
        if (!go.CompareTag(projectile.TargetTag)) {
            continue;
        }
        // The unit whose contact set off the explosion gets no hit of its own in Run; it is hit
        // here, like the others in range.
        if (const int target = GetTargetEnt(go); target != -1) {
            ApplyDamage(target, owner);
        }
    }
}

void ExplosionProjectileAttackSystem::SpawnExplosionParticles(const ExplosionProjectileComponent& projectile,
                                                              const glm::vec3& position) {
    if (projectile.ExplosionParticlesTemplate != nullptr) {
        const engine::GameObject& original = *projectile.ExplosionParticlesTemplate;
        // Only x and z come from the rocket: a hit at (4, 2, 7) with a template at height 0.5 puts
        // the effect at (4, 0.5, 7).
        const float height = original.GetTransform().GetPosition().y;
        engine::GameObject& effect =
            _effects.SpawnEffect(original, Utils::Vector3Extensions::WithY(position, height), NO_ROTATION);
        engine::Transform& transform = effect.GetTransform();
        // Multiplies the scale the copy arrives with: 0.5 at Size 4 becomes 2. This relies on the
        // pool handing out copies at the template's scale, or a reused copy would grow with every
        // explosion.
        transform.SetLocalScale(transform.GetLocalScale() * projectile.Size);
        effect.RequireComponent<engine::ParticleEffect>().Play(true);
    }
    // Outside the null check, so a rocket without an effect is still heard.
    _weaponSounds.PlayWeaponSound(projectile.HitSound);
}

} // namespace ECS::Systems
