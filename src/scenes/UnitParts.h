#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Figure.h"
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

// The visible body, a child "Model" of `root`: the unit's modelled figure (outlined, on its shadow)
// named `figureName`, with the animator whose reactions move it. The figure is the model's first visual,
// its colour the body's, which death effects take. The squad's figures show through whatever stands
// in front of them; every figure falls over when the unit is destroyed.
engine::GameObject& AddModel(engine::GameObject& root, const Body& body, const std::string& figureName,
                             const engine::FigureModel& figure, bool squad);
// The model's figure.
engine::Visual& BodyOf(engine::GameObject& model);

// The physics of a unit: a capsule collider of the given size on a rigidbody, kinematic for the squad.
void AddBody(engine::GameObject& root, float width, float height, bool kinematic);

} // namespace Scenes::UnitParts
