#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"

namespace engine {
class GameObject;
class Visual;
} // namespace engine

// The pieces every unit template is made of, shared by the builders of each side.
namespace Scenes::UnitParts {

inline constexpr std::string_view PLAYER_TAG = "Player";
inline constexpr std::string_view ENEMY_TAG = "Enemy";
inline constexpr std::string_view UPPER_BODY_LAYER = "UpperBody";
// Units' outlines, heads and weapons are drawn in this colour behind their shapes.
inline constexpr const char* OUTLINE_COLOR = "#141A24";
// About 1.5 px at phone size: enough to part a unit from any ground.
inline constexpr float OUTLINE_WIDTH = 0.045f;

struct Body {
    float Width = 0.0f;
    float Height = 0.0f;
    engine::Color Color;
};

// A short cone of sparks along the object's forward, warm unless coloured.
engine::ParticleSettings MuzzleFlash(const char* startColor = "#FFE082", const char* endColor = "#FF8F0000");
// Golden sparks rising around a companion that is raised a grade.
engine::ParticleSettings LevelUpSparkle();

engine::ParticleEffect& AddEffect(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, const engine::ParticleSettings& settings);

// The visible body, a child "Model" of `root`: an upright capsule casting a shadow, outlined unless told
// otherwise, with the animator whose reactions move every visual below it. The capsule is the model's
// first visual, whose colour death effects take.
engine::GameObject& AddModel(engine::GameObject& root, const Body& body, bool outlined = true);
// The model's body capsule.
engine::Visual& BodyOf(engine::GameObject& model);

// An outlined billboard disc centred at `localPosition` of `parent` (a head, a knob).
engine::Visual& AddOutlinedSphere(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, float diameter, engine::Color color);

// A box standing on `localPosition` of `parent`, turned with it.
engine::Visual& AddBox(engine::GameObject& parent, std::string name, const glm::vec3& localPosition,
                       const glm::vec3& size, engine::Color color);

// The physics of a unit: a capsule collider of the given size on a rigidbody, kinematic for the squad.
void AddBody(engine::GameObject& root, float width, float height, bool kinematic);

} // namespace Scenes::UnitParts
