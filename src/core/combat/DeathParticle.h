#pragma once

#include "core/combat/Particle.h"
#include "core/combat/ParticlesPool.h"
#include "engine/render/Color.h"

namespace ECS::Components {

// The pooled effect played where an enemy died. It plays on every spawn and returns itself to its pool
// when its particle effect has stopped, so the effect on its own object must outlast any child effect.
class DeathParticle final : public Particle {
public:
    using Pool = ParticlesPool<DeathParticle>;

    DeathParticle() = default;
    // A copy belongs to no pool until its first spawn.
    DeathParticle(const DeathParticle& other);
    DeathParticle& operator=(const DeathParticle&) = delete;

    // Called by the pool on each spawn: remembers the pool and plays.
    void Reinitialize(Pool& pool);
    // The burst of the effect on this object in BurstColor(`body`), fading out; ResetColor brings back the
    // template's.
    void SetColor(engine::Color body);
    void ResetColor();

    // A little lighter than the body, so the burst reads on the ground.
    static engine::Color BurstColor(engine::Color body);

private:
    void OnEffectStopped();

    Pool* _pool = nullptr;
    bool _listening = false;
    engine::Color _templateStartColor;
    engine::Color _templateEndColor;
};

} // namespace ECS::Components
