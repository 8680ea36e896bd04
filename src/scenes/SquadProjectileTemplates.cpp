/*
 * Builds the sniper's shot as one template object: a root at the common flight height, with a
 * solid streak, a round head and a particle trail as its children. The root is named by
 * SNIPER_TRACER, so a weapon preset has to use that same string to get this shot.
 */
#include "scenes/SquadProjectileTemplates.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {
namespace {

// As the other projectiles: above units' shadows, below interface markers.
constexpr int PROJECTILE_LAYER = 2;

engine::Visual& AddVisual(engine::GameObject& parent, std::string name, const glm::vec3& localPosition,
                          engine::VisualShape shape, const char* color, const glm::vec3& size) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(localPosition);
    auto& visual = object.AddComponent<engine::Visual>(shape, engine::Color::FromHex(color), size);
    visual.SetLayer(PROJECTILE_LAYER);
    return visual;
}

void BuildSniperTracer(UnitTemplates& templates) {
    engine::GameObject& root = templates.NewTemplate(std::string(SquadProjectileTemplates::SNIPER_TRACER));
    root.GetTransform().SetPosition({0.0f, ProjectileTemplates::FLIGHT_HEIGHT, 0.0f});
    // The box is 1.1 long and centred 0.55 behind the root, so it runs from z = -1.1 to 0 and its
    // front end is buried in the head. The emission colour is set apart from the base colour.
    AddVisual(root, "Streak", {0.0f, -0.04f, -0.55f}, engine::VisualShape::Box, "#8CFFA8",
              {0.09f, 0.08f, 1.1f})
        .SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, engine::Color::FromHex("#306040"));
    AddVisual(root, "Head", glm::vec3(0.0f), engine::VisualShape::Sphere, "#FFFFFF", glm::vec3(0.26f));

    engine::ParticleSettings trail;
    trail.Count = 1;
    trail.Lifetime = 0.2f;
    trail.Speed = 0.1f;
    trail.StartSize = 0.2f;
    trail.EndSize = 0.03f;
    trail.StartColor = engine::Color::FromHex("#9CFFB4C0");
    trail.EndColor = engine::Color::FromHex("#2FA65000");
    trail.Looping = true;
    // One particle per 0.016-second cycle, each living 0.2 seconds, keeps about twelve alive at
    // once (0.2 / 0.016 = 12.5), close enough together to read as a line.
    trail.Duration = 0.016f;
    // A pooled copy trails again each time it is taken.
    trail.PlayOnEnable = true;
    // One layer below the streak and the head, so the trail does not cover them.
    trail.Layer = PROJECTILE_LAYER - 1;
    trail.Streak = true;
    root.CreateChild("Trail").AddComponent<engine::ParticleEffect>(trail);
}

} // namespace

void BuildSquadProjectileTemplates(UnitTemplates& templates) {
    BuildSniperTracer(templates);
}

} // namespace Scenes
