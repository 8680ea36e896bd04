#include "core/combat/DeathParticle.h"

#include "engine/render/ParticleEffect.h"

namespace ECS::Components {
namespace {

// Share of the burst's colour left as it fades.
constexpr float FADED_SHARE = 0.45f;

} // namespace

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

void DeathParticle::SetColor(engine::Color color) {
    engine::ParticleEffect& effect = Effect();
    engine::ParticleSettings settings = effect.Settings();
    settings.StartColor = {color.r, color.g, color.b, 1.0f};
    settings.EndColor = {color.r * FADED_SHARE, color.g * FADED_SHARE, color.b * FADED_SHARE, 0.0f};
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
