/*
 * Starts particle bursts, moves and ages their particles, and reports when an effect has ended.
 * Play only sets flags; the burst itself leaves in the next UpdateAll, which walks the enabled
 * effects, advances the playing ones and then invokes Stopped on those that finished. _emitting
 * says whether new bursts may still come and _playing whether the effect still needs updating, so
 * a stopped effect runs on until its last particle dies.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/detail/Registries.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {

ComponentRegistry<ParticleEffect>& ParticleEffects() {
    static ComponentRegistry<ParticleEffect> registry;
    return registry;
}

} // namespace detail

namespace {

constexpr float MIN_SPEED_FACTOR = 0.5f;

// Effects that finished this frame; entries of effects disabled meanwhile are nulled.
std::vector<ParticleEffect*> g_finished;
std::vector<ParticleEffect*> g_playScratch;

// One draw from the shared generator seeds a burst, so an effect's particle count does not change
// how many numbers the game itself draws.
uint32_t BurstSeed() {
    // NextUnit would return 0 forever from a state of 0; setting the lowest bit rules that out.
    return static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())) | 1u;
}

float NextUnit(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Room for the particles alive at once, so bursts allocate nothing: one burst, or for a looping effect one
// per cycle of a particle's life and the one due at play, and room for a few plays of a live effect.
// Capped, so odd settings reserve no megabytes.
constexpr size_t MAX_RESERVED_PARTICLES = 1024;

size_t MostParticlesAlive(const ParticleSettings& settings) {
    // With a Lifetime of 2.5 and a Duration of 1, the quotient rounds up to 3 and the burst at
    // play makes it 4.
    const float cycles = settings.Looping ? std::ceil(settings.Lifetime / settings.Duration) + 1.0f : 1.0f;
    const float most =
        static_cast<float>(settings.Count) * (cycles + static_cast<float>(ParticleEffect::REPLAY_BURSTS));
    // Compared as floats before the cast, because a huge product might not fit in size_t.
    return most >= static_cast<float>(MAX_RESERVED_PARTICLES) ? MAX_RESERVED_PARTICLES
                                                              : static_cast<size_t>(most);
}

void CheckSettings(const ParticleSettings& settings) {
    if (settings.Count < 0) {
        throw std::out_of_range("Count must not be negative, got " + std::to_string(settings.Count));
    }
    if (!(settings.Lifetime > 0.0f)) {
        throw std::out_of_range("Lifetime must be positive, got " + std::to_string(settings.Lifetime));
    }
    // The negated test rejects NaN as well. The burst loop in Advance relies on a positive
    // Duration to end, and MostParticlesAlive divides by it.
    if (!(settings.Duration > 0.0f)) {
        throw std::out_of_range("Duration must be positive, got " + std::to_string(settings.Duration));
    }
}

} // namespace

ParticleEffect::ParticleEffect() {
    _particles.reserve(MostParticlesAlive(_settings));
}

ParticleEffect::ParticleEffect(const ParticleSettings& settings) {
    SetSettings(settings);
}

// Live particles are not copied. The copy reserves its own room because MakeRoom takes the
// vector's capacity as the limit.
ParticleEffect::ParticleEffect(const ParticleEffect& other) : Component(other), _settings(other._settings) {
    _particles.reserve(MostParticlesAlive(_settings));
}

void ParticleEffect::SetSettings(const ParticleSettings& settings) {
    CheckSettings(settings);
    _settings = settings;
    // Reserving never shrinks, so smaller settings keep the larger room. Live particles stay and
    // follow the new lifetime and gravity from the next Advance.
    _particles.reserve(MostParticlesAlive(_settings));
}

void ParticleEffect::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) {
        ForEachChildEffect(&ParticleEffect::PlaySelf);
    }
}

void ParticleEffect::Stop(bool withChildren) {
    StopSelf();
    if (withChildren) {
        ForEachChildEffect(&ParticleEffect::StopSelf);
    }
}

void ParticleEffect::ForEachChildEffect(void (ParticleEffect::*action)()) {
    for (const Transform* child : GetTransform().Children()) {
        // The scratch list is shared between effects and refilled for each child, so an action
        // must not lead back into this method.
        g_playScratch.clear();
        child->GetGameObject().GetComponentsInChildren(g_playScratch);
        for (ParticleEffect* effect : g_playScratch) {
            (effect->*action)();
        }
    }
}

void ParticleEffect::UpdateAll() {
    g_finished.clear();
    for (ParticleEffect* effect : detail::ParticleEffects().Items()) {
        if (!effect->_playing) {
            continue;
        }
        const float seconds = effect->_settings.UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // While time stands still a requested burst still appears, but nothing ages and no effect
        // finishes.
        if (seconds <= 0.0f) {
            effect->EmitDueBurst();
        } else if (effect->Advance(seconds)) {
            // Handlers wait until the walk is over, since one that enables or disables an effect
            // changes the registry being iterated.
            g_finished.push_back(effect);
        }
    }
    // By index: a handler may disable another finished effect, which nulls its entry.
    for (size_t i = 0; i < g_finished.size(); ++i) {
        if (ParticleEffect* effect = g_finished[i]) {
            effect->Stopped.Invoke();
        }
    }
    g_finished.clear();
}

void ParticleEffect::OnEnable() {
    detail::ParticleEffects().Add(*this, _slot);
    if (_settings.PlayOnEnable) {
        PlaySelf();
    }
}

void ParticleEffect::OnDisable() {
    detail::ParticleEffects().Remove(_slot);
    std::replace(g_finished.begin(), g_finished.end(), this, static_cast<ParticleEffect*>(nullptr));
    _particles.clear();
    _playing = false;
    _emitting = false;
    _burstDue = false;
}

void ParticleEffect::PlaySelf() {
    _playing = true;
    _emitting = true;
    _burstDue = true;
    _cycleTime = 0.0f;
}

// Live particles are left to die in Advance, which then ends the effect; a burst not yet emitted
// is dropped.
void ParticleEffect::StopSelf() {
    _emitting = false;
    _burstDue = false;
}

void ParticleEffect::EmitDueBurst() {
    if (_burstDue) {
        _burstDue = false;
        Emit();
    }
}

void ParticleEffect::Emit() {
    MakeRoom(static_cast<size_t>(_settings.Count));
    uint32_t state = BurstSeed();
    const glm::vec3 origin = GetTransform().GetPosition();
    for (int i = 0; i < _settings.Count; ++i) {
        const glm::vec3 direction = EmitDirection(state);
        const float speed =
            _settings.Speed * (MIN_SPEED_FACTOR + (1.0f - MIN_SPEED_FACTOR) * NextUnit(state));
        _particles.push_back({origin, direction * speed, 0.0f});
    }
}

// An effect played again faster than its particles die would grow without end: the oldest particles
// give way to the new burst.
void ParticleEffect::MakeRoom(size_t burst) {
    // The capacity is the limit on live particles. With room for 40, 35 alive and a burst of 10,
    // the 5 oldest go. A burst larger than the room removes every old particle and then lets the
    // vector grow.
    const size_t room = _particles.capacity();
    if (_particles.size() + burst <= room) {
        return;
    }
    const size_t drop = std::min(_particles.size(), _particles.size() + burst - room);
    const auto oldestEnd = _particles.begin() + static_cast<std::ptrdiff_t>(drop);
    // A partial ordering is enough: the drop oldest particles end up in front, in no particular
    // order.
    std::nth_element(_particles.begin(), oldestEnd, _particles.end(),
                     [](const Particle& a, const Particle& b) { return a.Age > b.Age; });
    _particles.erase(_particles.begin(), oldestEnd);
}

glm::vec3 ParticleEffect::EmitDirection(uint32_t& state) const {
    const float u = NextUnit(state);
    const float turn = glm::two_pi<float>() * NextUnit(state);
    if (_settings.Shape == ParticleEmitShape::Cone) {
        const float cosLimit = std::cos(glm::radians(_settings.ConeAngle));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
        // A ConeAngle of 60 gives a limit of 0.5, and u = 0.5 then gives 0.75, about 41 degrees
        // off forward.
        const float cosAngle = 1.0f - u * (1.0f - cosLimit);
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const Transform& transform = GetTransform();
        return transform.Forward() * cosAngle +
               (transform.Right() * std::cos(turn) + transform.Up() * std::sin(turn)) * sinAngle;
    }
    const float y = _settings.Shape == ParticleEmitShape::Hemisphere ? u : 2.0f * u - 1.0f;
    // Evenly drawn heights cover a sphere evenly. The ring is the circle's radius at that height,
    // which keeps the direction at unit length: y = 0.6 gives 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

bool ParticleEffect::Advance(float seconds) {
    const float lifetime = _settings.Lifetime;
    const glm::vec3 gravity{0.0f, -_settings.Gravity * seconds, 0.0f};
    for (size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.Age += seconds;
        if (particle.Age >= lifetime) {
            // The last particle fills the gap and i stays put, so that one is advanced too. This
            // breaks age order in the list, which is why MakeRoom compares ages.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.Velocity += gravity;
        particle.Position += particle.Velocity * seconds;
        ++i;
    }
    // Comes after the ageing loop, so new particles spend their first frame at the origin with age
    // 0.
    EmitDueBurst();
    if (_emitting) {
        _cycleTime += seconds;
        if (_settings.Looping) {
            // A long frame can cover several cycles: with a Duration of 1, a _cycleTime of 2.5
            // emits two bursts and carries 0.5 over.
            while (_cycleTime >= _settings.Duration) {
                _cycleTime -= _settings.Duration;
                Emit();
            }
        } else if (_cycleTime >= _settings.Duration) {
            // A one-shot effect keeps playing for its whole Duration even when its particles die
            // sooner.
            _emitting = false;
        }
    }
    if (_emitting || !_particles.empty()) {
        return false;
    }
    _playing = false;
    return true;
}

} // namespace engine
