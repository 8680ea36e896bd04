/*
 * Assembles the pieces a unit template is built from: particle settings, a child that carries an
 * effect, the visible model and the physics body. The two settings functions return plain values,
 * which AddEffect turns into a component on a new child. The model and the collider come from
 * separate calls that each take their own size, so a caller has to pass the same width and height
 * to both.
 */
#include "scenes/UnitParts.h"

#include <vector>

#include "core/movement/AnimationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"

namespace Scenes::UnitParts {

// Emission lasts 0.1 and a spark lives 0.15, so the whole flash is over by about 0.25.
engine::ParticleSettings MuzzleFlash(const char* startColor, const char* endColor) {
    engine::ParticleSettings settings;
    settings.Count = 6;
    settings.Lifetime = 0.15f;
    settings.Speed = 4.0f;
    settings.StartSize = 0.25f;
    settings.EndSize = 0.05f;
    settings.StartColor = engine::Color::FromHex(startColor);
    settings.EndColor = engine::Color::FromHex(endColor);
    settings.Shape = engine::ParticleEmitShape::Cone;
    settings.ConeAngle = 20.0f;
    settings.Duration = 0.1f;
    return settings;
}

engine::ParticleSettings LevelUpSparkle() {
    engine::ParticleSettings settings;
    settings.Count = 24;
    settings.Lifetime = 0.8f;
    settings.Speed = 2.8f;
    settings.StartSize = 0.24f;
    settings.EndSize = 0.04f;
    settings.StartColor = engine::Color::FromHex("#FFE36E");
    settings.EndColor = engine::Color::FromHex("#FFF8E100");
    settings.Gravity = -1.5f;
    settings.Shape = engine::ParticleEmitShape::Hemisphere;
    settings.Duration = 0.2f;
    return settings;
}

engine::ParticleEffect& AddEffect(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, const engine::ParticleSettings& settings) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(localPosition);
    return child.AddComponent<engine::ParticleEffect>(settings);
}

// The visual's box is larger than the body: a body 1.0 wide and 2.0 high gets 2.0 by 2.8 by 2.0. A
// figure reaching beyond it could be culled while part of it is still in view.
engine::GameObject& AddModel(engine::GameObject& root, const Body& body, const std::string& figureName,
                             const engine::FigureModel& figure, bool squad) {
    engine::GameObject& model = root.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>(
        std::vector<std::string>{std::string(engine::Animator::BASE_LAYER), std::string(UPPER_BODY_LAYER)});
    // The name is AnimationSystem's own constant, so the system and the animator can't disagree on
    // its spelling.
    animator.SetMovingParameter(ECS::Systems::AnimationSystem::IS_MOVING_PARAMETER);
    // Sized to hold the head and the weapon, for culling.
    auto& visual = model.AddComponent<engine::Visual>(engine::VisualShape::Figure, body.Color,
                                                      glm::vec3(body.Width * 2.0f, body.Height * 1.4f, body.Width * 2.0f));
    visual.SetFigure(engine::Figures::Define(figureName, figure));
    visual.SetSeenThrough(squad);
    visual.SetLeavesCorpse(true);
    return model;
}

engine::Visual& BodyOf(engine::GameObject& model) {
    return model.RequireComponent<engine::Visual>();
}

// The radius is half the width and the centre is at half the height, so the capsule stands on
// root's origin: 1.0 by 2.0 gives radius 0.5, centred at y 1.0. The origin is therefore the unit's
// feet.
void AddBody(engine::GameObject& root, float width, float height, bool kinematic) {
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(kinematic);
    root.AddComponent<engine::CapsuleCollider>(width * 0.5f, height, glm::vec3(0.0f, height * 0.5f, 0.0f));
}

} // namespace Scenes::UnitParts
