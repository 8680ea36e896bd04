#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace ECS::Components {

// The base of pooled effect views: a component beside the particle effect it plays.
class Particle : public engine::Component {
public:
    // The effect on this view's object; std::logic_error when there is none.
    engine::ParticleEffect& Effect() const;
    // The effect with its children, from where the object stands at the next particle update.
    void Play() const;

protected:
    Particle() = default;
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;
};

} // namespace ECS::Components
