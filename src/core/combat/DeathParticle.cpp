/*
 * Plays a burst that can be tinted and hands the object back to its pool when the effect reports
 * that it stopped. The first Reinitialize stores the template's colours and subscribes to that
 * event, while later spawns only replay, so SetColor must not come before the first spawn or the
 * tint would be stored as the template's.
 */
#include "core/combat/DeathParticle.h"

#include "engine/render/ParticleEffect.h"

namespace ECS::Components {
namespace {

constexpr float LIGHTER_SHARE = 0.25f;
// Share of the body's colour left as the burst fades.
constexpr float FADED_SHARE = 0.5f;
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

// Copies the base part only: with `_listening` false again, the copy subscribes its own handler on
// its first spawn.
DeathParticle::DeathParticle(const DeathParticle& other) : Particle(other) {}

void DeathParticle::Reinitialize(Pool& pool) {
    _pool = &pool;
    if (!_listening) {
        engine::ParticleEffect& effect = Effect();
        _templateStartColor = effect.Settings().StartColor;
        _templateEndColor = effect.Settings().EndColor;
        // The effect lives and dies with this object, so the handler never outlives it.
        effect.Stopped.Add(this, &DeathParticle::OnEffectStopped);
        _listening = true;
    }
    Play();
}

// A body of (0.2, 0.4, 0.8) gives (0.4, 0.55, 0.85); its alpha is ignored.
engine::Color DeathParticle::BurstColor(engine::Color body) {
    return engine::Color::Lerp({body.r, body.g, body.b, 1.0f}, WHITE, LIGHTER_SHARE);
}

void DeathParticle::SetColor(engine::Color body) {
    engine::ParticleEffect& effect = Effect();
    engine::ParticleSettings settings = effect.Settings();
    settings.StartColor = BurstColor(body);
    settings.EndColor = {body.r * FADED_SHARE, body.g * FADED_SHARE, body.b * FADED_SHARE, 0.0f};
    effect.SetSettings(settings);
}

void DeathParticle::ResetColor() {
    if (!_listening) {
        return;
    }
    engine::ParticleEffect& effect = Effect();
    engine::ParticleSettings settings = effect.Settings();
    settings.StartColor = _templateStartColor;
    settings.EndColor = _templateEndColor;
    effect.SetSettings(settings);
}

void DeathParticle::OnEffectStopped() {
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    }
}

} // namespace ECS::Components
