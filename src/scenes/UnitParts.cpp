#include "scenes/UnitParts.h"

#include <vector>

#include "core/movement/AnimationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"

namespace Scenes::UnitParts {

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

engine::GameObject& AddModel(engine::GameObject& root, const Body& body, bool outlined) {
    engine::GameObject& model = root.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>(
        std::vector<std::string>{std::string(engine::Animator::BASE_LAYER), std::string(UPPER_BODY_LAYER)});
    animator.SetMovingParameter(ECS::Systems::AnimationSystem::IS_MOVING_PARAMETER);
    auto& visual = model.AddComponent<engine::Visual>(engine::VisualShape::CapsuleBillboard, body.Color,
                                                      glm::vec3(body.Width, body.Height, body.Width));
    visual.SetShadow(true);
    if (!outlined) {
        return model;
    }
    // Lowered so that it lies farther from the camera than the body and is drawn first.
    auto& outline = model.CreateChild("Outline").AddComponent<engine::Visual>(
        engine::VisualShape::CapsuleBillboard, engine::Color::FromHex(OUTLINE_COLOR),
        glm::vec3(body.Width + 2.0f * OUTLINE_WIDTH, body.Height + 2.0f * OUTLINE_WIDTH,
                  body.Width + 2.0f * OUTLINE_WIDTH));
    outline.SetVerticalOffset(-OUTLINE_WIDTH);
    return model;
}

engine::Visual& BodyOf(engine::GameObject& model) {
    return model.RequireComponent<engine::Visual>();
}

engine::Visual& AddOutlinedSphere(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, float diameter, engine::Color color) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(localPosition);
    auto& visual =
        object.AddComponent<engine::Visual>(engine::VisualShape::Sphere, color, glm::vec3(diameter));
    engine::GameObject& outlineObject = object.CreateChild("Outline");
    auto& outline = outlineObject.AddComponent<engine::Visual>(engine::VisualShape::Sphere,
                                                               engine::Color::FromHex(OUTLINE_COLOR),
                                                               glm::vec3(diameter + 2.0f * OUTLINE_WIDTH));
    // A hair lower, so it is drawn before the disc it rims.
    outline.SetVerticalOffset(-0.01f);
    return visual;
}

engine::Visual& AddBox(engine::GameObject& parent, std::string name, const glm::vec3& localPosition,
                       const glm::vec3& size, engine::Color color) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(localPosition);
    return object.AddComponent<engine::Visual>(engine::VisualShape::Box, color, size);
}

void AddBody(engine::GameObject& root, float width, float height, bool kinematic) {
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(kinematic);
    root.AddComponent<engine::CapsuleCollider>(width * 0.5f, height, glm::vec3(0.0f, height * 0.5f, 0.0f));
}

} // namespace Scenes::UnitParts
