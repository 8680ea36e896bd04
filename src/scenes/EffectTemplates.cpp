#include "scenes/EffectTemplates.h"

#include <string>

#include "core/combat/DeathParticle.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::ParticleEmitShape;
using engine::ParticleSettings;

// Chest height of an average enemy, where the sparks and the puff start.
constexpr float DEATH_BURST_HEIGHT = 0.8f;

ParticleSettings DeathChunks() {
    ParticleSettings settings;
    settings.Count = 22;
    settings.Lifetime = 0.75f;
    settings.Speed = 5.0f;
    settings.StartSize = 0.38f;
    settings.EndSize = 0.08f;
    settings.StartColor = Color::FromHex("#E5533D");
    settings.EndColor = Color::FromHex("#6E1B1200");
    settings.Gravity = 10.0f;
    settings.Shape = ParticleEmitShape::Hemisphere;
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings DeathSparks() {
    ParticleSettings settings;
    settings.Count = 14;
    settings.Lifetime = 0.35f;
    settings.Speed = 7.0f;
    settings.StartSize = 0.16f;
    settings.EndSize = 0.03f;
    settings.StartColor = Color::FromHex("#FFE082");
    settings.EndColor = Color::FromHex("#FF8F0000");
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings DeathPuff() {
    ParticleSettings settings;
    settings.Count = 6;
    settings.Lifetime = 0.45f;
    settings.Speed = 0.8f;
    settings.StartSize = 0.6f;
    settings.EndSize = 1.1f;
    settings.StartColor = Color::FromHex("#FFF3E0B0");
    settings.EndColor = Color::FromHex("#FFB74D00");
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings BloodDroplets() {
    ParticleSettings settings;
    settings.Count = 18;
    settings.Lifetime = 0.5f;
    settings.Speed = 3.5f;
    settings.StartSize = 0.22f;
    settings.EndSize = 0.06f;
    settings.StartColor = Color::FromHex("#E53935");
    settings.EndColor = Color::FromHex("#7F000000");
    settings.Gravity = 8.0f;
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings BloodMist() {
    ParticleSettings settings;
    settings.Count = 5;
    settings.Lifetime = 0.3f;
    settings.Speed = 1.0f;
    settings.StartSize = 0.4f;
    settings.EndSize = 0.75f;
    settings.StartColor = Color::FromHex("#B71C1CA0");
    settings.EndColor = Color::FromHex("#4A000000");
    settings.Duration = 0.1f;
    return settings;
}

engine::ParticleEffect& AddChildEffect(engine::GameObject& parent, std::string name,
                                       const glm::vec3& localPosition, const ParticleSettings& settings) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(localPosition);
    return child.AddComponent<engine::ParticleEffect>(settings);
}

void BuildDeathParticle(UnitTemplates& templates) {
    engine::GameObject& root = templates.NewTemplate(std::string(DEATH_PARTICLE_TEMPLATE));
    // The view returns to its pool when this effect stops, so it outlasts its children.
    root.AddComponent<engine::ParticleEffect>(DeathChunks());
    const glm::vec3 chest{0.0f, DEATH_BURST_HEIGHT, 0.0f};
    AddChildEffect(root, "Sparks", chest, DeathSparks());
    AddChildEffect(root, "Puff", chest, DeathPuff());
    root.AddComponent<ECS::Components::DeathParticle>();
}

} // namespace

void BuildEffectTemplates(UnitTemplates& templates) {
    BuildDeathParticle(templates);
}

engine::ParticleEffect& AddBloodExplosion(engine::GameObject& parent, const glm::vec3& localPosition) {
    engine::ParticleEffect& droplets =
        AddChildEffect(parent, "BloodExplosion", localPosition, BloodDroplets());
    AddChildEffect(droplets.GetGameObject(), "Mist", glm::vec3(0.0f), BloodMist());
    return droplets;
}

} // namespace Scenes
