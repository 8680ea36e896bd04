#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace ECS::Components {

// On a rocket's template: the explosion it leaves. The effect is a template of its own, outside the
// rocket's hierarchy, so copies of the rocket point at the same one.
class ExplosionProjectileView : public engine::Component {
public:
    const engine::GameObject* ExplosionParticles = nullptr;
};

} // namespace ECS::Components
