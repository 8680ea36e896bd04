/*
 * Reacts to the presence of ApplyDamageComponent on a player without reading or removing it, so it
 * has to run after damage is queued and before that component is consumed.
 */
#include "core/combat/PlayerHitDisplaySystem.h"

#include "core/combat/ApplyDamageComponent.h"
#include "ecs/World.h"
#include "engine/render/ParticleEffect.h"

namespace ECS::Systems {

using namespace ECS::Components;

PlayerHitDisplaySystem::PlayerHitDisplaySystem(Services::Core::IHitFeedback& feedback)
    : _feedback(feedback) {}

void PlayerHitDisplaySystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _players = &world.GetPool<PlayerComponent>();
    _hitPlayers = &world.Filter<PlayerComponent>().Inc<ApplyDamageComponent>().End();
}

void PlayerHitDisplaySystem::Run(ecs::Systems&) {
    for (const int player : *_hitPlayers) {
        _feedback.PlayerHit();
        // A player without a blood effect still gets the feedback above.
        if (engine::ParticleEffect* blood = _players->Get(player).BloodExplosion) {
            blood->Play(true);
        }
    }
}

} // namespace ECS::Systems
