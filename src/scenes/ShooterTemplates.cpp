/*
 * Assembles one ranged enemy template: the root carries the unit view, rigid body and collider,
 * while a child model carries the animator, the capsule visual and the barrel. The builder gets
 * its root from the template store, hangs the children on it and leaves the view pointing at the
 * muzzle effect. Sizes and positions derive from the shared width, height and barrel constants, so
 * changing one of those moves the dependent parts together.
 */
#include "scenes/ShooterTemplates.h"

#include <string>
#include <vector>

#include "core/movement/AnimationSystem.h"
#include "core/world/UnitViews.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

namespace {

constexpr const char* SHOOTER_KIND = "Shooter";
constexpr const char* ENEMY_TAG = "Enemy";
constexpr const char* UPPER_BODY_LAYER = "UpperBody";

constexpr float WIDTH = 0.75f;
constexpr float HEIGHT = 1.55f;
constexpr const char* BODY_COLOR = "#8E3FB8";
constexpr const char* BARREL_COLOR = "#2A1433";
// The barrel sticks out in front at chest height; the muzzle sits at its tip.
constexpr float BARREL_HEIGHT_SHARE = 0.55f;
constexpr float BARREL_THICKNESS = 0.16f;
constexpr float BARREL_LENGTH = 0.7f;
constexpr float BARREL_FORWARD = 0.35f;

engine::ParticleSettings MuzzleFlash() {
    engine::ParticleSettings settings;
    settings.Count = 6;
    settings.Lifetime = 0.15f;
    settings.Speed = 4.0f;
    settings.StartSize = 0.25f;
    settings.EndSize = 0.05f;
    settings.StartColor = engine::Color::FromHex("#E1B3FF");
    settings.EndColor = engine::Color::FromHex("#7B1FA200");
    settings.Shape = engine::ParticleEmitShape::Cone;
    settings.ConeAngle = 20.0f;
    settings.Duration = 0.1f;
    return settings;
}

} // namespace

void BuildShooterTemplates(UnitTemplates& templates) {
    engine::GameObject& root =
        templates.NewTemplate(std::string(UnitTemplates::ENEMY_UNIT_PREFIX) + SHOOTER_KIND);
    root.SetTag(ENEMY_TAG);
    auto& view = root.AddComponent<ECS::Components::UnitView>();

    engine::GameObject& model = root.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>(
        std::vector<std::string>{std::string(engine::Animator::BASE_LAYER), UPPER_BODY_LAYER});
    // The parameter name comes from the animation system's own constant, so the two cannot drift
    // apart.
    animator.SetMovingParameter(ECS::Systems::AnimationSystem::IS_MOVING_PARAMETER);
    auto& body = model.AddComponent<engine::Visual>(engine::VisualShape::CapsuleBillboard,
                                                    engine::Color::FromHex(BODY_COLOR),
                                                    glm::vec3(WIDTH, HEIGHT, WIDTH));
    body.SetShadow(true);

    const float barrelY = HEIGHT * BARREL_HEIGHT_SHARE;
    engine::GameObject& barrel = model.CreateChild("Barrel");
    barrel.GetTransform().SetLocalPosition(glm::vec3(0.0f, barrelY, BARREL_FORWARD));
    barrel.AddComponent<engine::Visual>(engine::VisualShape::Box, engine::Color::FromHex(BARREL_COLOR),
                                        glm::vec3(BARREL_THICKNESS, BARREL_THICKNESS, BARREL_LENGTH));

    // The muzzle hangs on the root and not on the model, so it does not follow movement of the
    // model's transform. With these constants it sits at y = 0.8525 + 0.08 = 0.9325 and z = 0.35 +
    // 0.35 = 0.7.
    engine::GameObject& muzzle = root.CreateChild("ShotLaunchParticle");
    muzzle.GetTransform().SetLocalPosition(
        glm::vec3(0.0f, barrelY + BARREL_THICKNESS * 0.5f, BARREL_FORWARD + BARREL_LENGTH * 0.5f));
    view.ShotLaunchParticle = &muzzle.AddComponent<engine::ParticleEffect>(MuzzleFlash());

    root.AddComponent<engine::Rigidbody>().SetIsKinematic(false);
    // Half the width gives a radius of 0.375, and raising the centre by half the height (0.775)
    // keeps the root's origin at the unit's feet.
    root.AddComponent<engine::CapsuleCollider>(WIDTH * 0.5f, HEIGHT, glm::vec3(0.0f, HEIGHT * 0.5f, 0.0f));
}

} // namespace Scenes
