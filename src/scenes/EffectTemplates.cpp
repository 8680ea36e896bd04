/*
 * Builds two layered particle effects in code: a death burst registered as a template, and a blood
 * burst hung on a given object. Each settings function describes one layer, and AddChildEffect
 * makes a child object that plays it. In both effects one layer is the parent of the rest and has
 * the longest lifetime, while every layer has the same duration of 0.1.
 */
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

// The root layer of the death burst. Its lifetime of 0.8 has to stay the longest of the three,
// because the return to the pool waits for this effect alone; the sparks have 0.4 and the flash
// 0.25.
ParticleSettings DeathChunks() {
    ParticleSettings settings;
    settings.Count = 24;
    settings.Lifetime = 0.8f;
    settings.Speed = 5.5f;
    settings.StartSize = 0.45f;
    settings.EndSize = 0.12f;
    settings.StartColor = Color::FromHex("#F06A4F");
    // The last two of eight hex digits are alpha, so 00 lets the chunks fade out instead of
    // vanishing at full strength.
    settings.EndColor = Color::FromHex("#7A201500");
    // With no other force, a chunk thrown straight up at 5.5 peaks after 0.5 seconds at a height
    // of 1.375, then falls for its last 0.3.
    settings.Gravity = 11.0f;
    settings.Shape = ParticleEmitShape::Hemisphere;
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings DeathSparks() {
    ParticleSettings settings;
    settings.Count = 16;
    settings.Lifetime = 0.4f;
    settings.Speed = 8.0f;
    settings.StartSize = 0.2f;
    settings.EndSize = 0.04f;
    settings.StartColor = Color::FromHex("#FFF59D");
    settings.EndColor = Color::FromHex("#FF6F0000");
    settings.Duration = 0.1f;
    return settings;
}

// Grows while hardly moving: 0.6 for 0.25 seconds is a drift of only 0.15, so it stays a glow
// around the chest.
ParticleSettings DeathFlash() {
    ParticleSettings settings;
    settings.Count = 5;
    settings.Lifetime = 0.25f;
    settings.Speed = 0.6f;
    settings.StartSize = 0.9f;
    settings.EndSize = 1.6f;
    settings.StartColor = Color::FromHex("#FFD180C0");
    settings.EndColor = Color::FromHex("#FF6D0000");
    settings.Duration = 0.1f;
    return settings;
}

ParticleSettings BloodDroplets() {
    ParticleSettings settings;
    settings.Count = 18;
    settings.Lifetime = 0.5f;
    settings.Speed = 3.5f;
    settings.StartSize = 0.26f;
    settings.EndSize = 0.06f;
    settings.StartColor = Color::FromHex("#E53935");
    settings.EndColor = Color::FromHex("#7F000000");
    settings.Gravity = 8.0f;
    settings.Duration = 0.1f;
    return settings;
}

// Spreads and thins as it fades, from an alpha of A0, about 0.63, down to 0.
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

// The position is relative to the parent. The effect is returned so that further layers can be
// hung under its object.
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
    AddChildEffect(root, "Flash", chest, DeathFlash());
    root.AddComponent<ECS::Components::DeathParticle>();
}

} // namespace

void BuildEffectTemplates(UnitTemplates& templates) {
    BuildDeathParticle(templates);
}

engine::ParticleEffect& AddBloodExplosion(engine::GameObject& parent, const glm::vec3& localPosition) {
    engine::ParticleEffect& droplets =
        AddChildEffect(parent, "BloodExplosion", localPosition, BloodDroplets());
    // Hung under the droplets and not under `parent`, so the one effect returned leads to both
    // layers; the zero offset puts the mist where the droplets start.
    AddChildEffect(droplets.GetGameObject(), "Mist", glm::vec3(0.0f), BloodMist());
    return droplets;
}

} // namespace Scenes
