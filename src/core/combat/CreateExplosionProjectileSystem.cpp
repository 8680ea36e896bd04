/*
 * Adds the rocket's own steps to the shared launch: checking that a preset's template names an
 * explosion, and giving each new rocket that explosion and its hit sound.
 */
#include "core/combat/CreateExplosionProjectileSystem.h"

#include <stdexcept>
#include <string>

#include "core/combat/ExplosionProjectileView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using ECS::Components::ExplosionProjectileComponent;
using ECS::Components::ExplosionProjectileView;

void CreateExplosionProjectileSystem::InitKind(ecs::World& world) {
    _movables = &world.GetPool<ECS::Components::MovableComponent>();
}

void CreateExplosionProjectileSystem::CheckPreset(const Data::WeaponPreset& preset) const {
    // ProjectileTemplate must not be null here. A missing view and a view without an explosion end
    // in the same exception.
    const auto* view = preset.ProjectileTemplate->GetComponent<ExplosionProjectileView>();
    if (view == nullptr || view->ExplosionParticles == nullptr) {
        throw std::logic_error("the rocket '" + preset.ProjectileTemplate->Name() + "' of \"" + preset.Id +
                               "\" names no explosion in an ExplosionProjectileView");
    }
}

void CreateExplosionProjectileSystem::Fill(ExplosionProjectileComponent& projectile,
                                           const Data::WeaponPreset& preset, int, int projectileEnt) {
    // The explosion is read from the launched copy, not from the preset's template, so the entity
    // must already have a MovableComponent with its Transform set.
    const engine::GameObject& instance = _movables->Get(projectileEnt).Transform()->GetGameObject();
    projectile.ExplosionParticlesTemplate =
        instance.RequireComponent<ExplosionProjectileView>().ExplosionParticles;
    projectile.HitSound = preset.HitSound;
}

} // namespace ECS::Systems
