/*
 * Flashes hit enemies and players white through the emission colour of their visuals. Each run
 * starts flashes for newly hit units, then ends those whose time is up. The effect component
 * carries the visuals and the end time between frames, and while a unit has it, neither hit filter
 * matches, so further hits do not restart or lengthen the flash.
 */
#include "core/combat/EnemyHitEmissionSystem.h"

#include "core/combat/ApplyDamageComponent.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

using namespace ECS::Components;

void EnemyHitEmissionSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _units = &world.GetPool<UnitComponent>();
    _effects = &world.GetPool<HitEmissionEffectComponent>();
    _hitEnemies = &world.Filter<ApplyDamageComponent>()
                       .Inc<EnemyComponent>()
                       .Inc<UnitComponent>()
                       .Exc<HitEmissionEffectComponent>()
                       .End();
    _hitPlayers = &world.Filter<ApplyDamageComponent>()
                       .Inc<PlayerComponent>()
                       .Inc<UnitComponent>()
                       .Exc<HitEmissionEffectComponent>()
                       .End();
    _flashing = &world.Filter<HitEmissionEffectComponent>().End();
}

void EnemyHitEmissionSystem::Run(ecs::Systems&) {
    const double now = engine::Time::TimeSinceStart();
    StartFlashes(*_hitEnemies, now);
    StartFlashes(*_hitPlayers, now);
    EndFlashes(now);
}

void EnemyHitEmissionSystem::StartFlashes(ecs::Filter& hit, double now) {
    for (const int enemy : hit) {
        HitEmissionEffectComponent& effect = _effects->Add(enemy);
        // The scratch list is shared by all units, so it starts empty for each one.
        _visuals.clear();
        // Inactive children too, so one shown during the flash does not keep the white.
        _units->Get(enemy).Transform->GetGameObject().GetComponentsInChildren(_visuals, true);
        for (engine::Visual* visual : _visuals) {
            effect.Renderers.push_back(visual);
        }
        // Fixed once, at the start: a flash begun at 10.0 ends in the first run at or after 10.0 +
        // FLASH_SECONDS.
        effect.RemoveEffectTime = now + static_cast<double>(FLASH_SECONDS);
        Apply(effect, WHITE);
    }
}

void EnemyHitEmissionSystem::EndFlashes(double now) {
    for (const int enemy : *_flashing) {
        const HitEmissionEffectComponent& effect = _effects->Get(enemy);
        if (now >= effect.RemoveEffectTime) {
            // Resets the visuals before the deletion, because the list of them lives in the
            // component.
            Apply(effect, BLACK);
            _effects->Del(enemy);
        }
    }
}

void EnemyHitEmissionSystem::Apply(const HitEmissionEffectComponent& effect, engine::Color emission) {
    for (engine::Visual* visual : effect.Renderers) {
        visual->SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, emission);
    }
}

} // namespace ECS::Systems
