#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/render/detail/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleEmitShape {
    Sphere,     // every direction
    Hemisphere, // every direction with a non-negative y
    Cone,       // within ConeAngle of the object's forward
};

struct ParticleSettings {
    int Count = 16;          // particles per burst
    float Lifetime = 0.6f;   // seconds
    float Speed = 3.0f;      // world units per second; each particle gets 50 to 100 % of it
    float StartSize = 0.25f; // diameter in world units
    float EndSize = 0.05f;
    Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float Gravity = 0.0f; // world units per second squared, pulling down
    ParticleEmitShape Shape = ParticleEmitShape::Sphere;
    float ConeAngle = 25.0f; // degrees
    bool Looping = false;    // burst again every Duration seconds until stopped
    float Duration = 0.5f;   // seconds of one emission cycle
    bool UnscaledTime = false;
    // Plays whenever the object becomes active, so a pooled effect restarts when it is spawned.
    bool PlayOnEnable = false;
    int Layer = 0; // draw order among visuals
    // Drawn as one soft line from the oldest particle to the newest, tapering and fading as they do:
    // a trail, two triangles however many particles it holds.
    bool Streak = false;
};

// A procedural burst of small billboard discs. A burst leaves from wherever the object is at the next
// UpdateAll after Play (so an effect may be moved after playing it in the same frame), and again each
// cycle while looping; Stopped is raised once the emission is over and the last particle has died.
class ParticleEffect : public Component {
public:
    struct Particle {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0.0f;
    };

    // Bursts of an effect played again while its particles live that fit beside its own; beyond them
    // the oldest particles give way.
    static constexpr int REPLAY_BURSTS = 3;

    ParticleEffect();
    // Count, Lifetime and Duration are checked: std::out_of_range names the bad one.
    explicit ParticleEffect(const ParticleSettings& settings);
    // A copy starts stopped, with no particles and no Stopped handlers.
    ParticleEffect(const ParticleEffect& other);
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    const ParticleSettings& Settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings);

    // Starts a new emission cycle (also while already playing: the live particles carry on).
    void Play(bool withChildren = true);
    // Ends emission; the live particles finish their lives.
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }
    std::span<const Particle> Particles() const { return _particles; }

    Event<> Stopped;

    // Advances every enabled effect by the frame time, then raises the Stopped events.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf();
    void ForEachChildEffect(void (ParticleEffect::*action)());
    void EmitDueBurst();
    void Emit();
    void MakeRoom(size_t burst);
    glm::vec3 EmitDirection(uint32_t& state) const;
    // True when the effect has just finished.
    bool Advance(float seconds);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _burstDue = false;
    float _cycleTime = 0.0f;
    detail::RegistrySlot _slot;
};

} // namespace engine
