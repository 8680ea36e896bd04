/*
 * Finds the ParticleEffect on the view's own object at each call, without caching it, and plays
 * it.
 */
#include "core/combat/Particle.h"

#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"

namespace ECS::Components {

engine::ParticleEffect& Particle::Effect() const {
    return GetGameObject().RequireComponent<engine::ParticleEffect>();
}

void Particle::Play() const {
    Effect().Play(true);
}

} // namespace ECS::Components
