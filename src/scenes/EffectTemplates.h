#pragma once

#include <glm/vec3.hpp>
#include <string_view>

namespace engine {
class GameObject;
class ParticleEffect;
} // namespace engine

namespace Scenes {

class UnitTemplates;

// The pooled effect played where an enemy dies: chunks bursting up in the enemy's colour (a warm red until
// tinted), hot sparks and a warm flash. Its root carries the DeathParticle view.
inline constexpr std::string_view DEATH_PARTICLE_TEMPLATE = "DeathParticle";

// Adds the effect templates to `templates`.
void BuildEffectTemplates(UnitTemplates& templates);

// The player's blood effect, a child "BloodExplosion" of `parent` at `localPosition`: droplets thrown out
// and falling, with a dark mist; played with its children on every frame the player is hit.
engine::ParticleEffect& AddBloodExplosion(engine::GameObject& parent, const glm::vec3& localPosition);

} // namespace Scenes
