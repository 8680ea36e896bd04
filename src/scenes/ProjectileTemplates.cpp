/*
 * Builds the templates of the bullet, knife, rocket, rocket explosion and boomerang out of simple
 * shapes, particle effects and two small behaviours. BuildProjectileTemplates runs one builder per
 * template; each makes a root in UnitTemplates and hangs its parts beneath it as children. The
 * flying ones share a root at flight height and a looping trail, with their front along +z. The
 * explosion must be built before the rocket, whose view keeps what Find returns for it.
 */
#include "scenes/ProjectileTemplates.h"

#include <algorithm>
#include <string>

#include "core/combat/ExplosionProjectileView.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

namespace {

// Projectiles are drawn above units' shadows and below interface markers.
constexpr int PROJECTILE_LAYER = 2;

// Turns its object about the vertical axis on game time, so it stops with the game.
class Spin : public engine::Behaviour {
public:
    explicit Spin(float degreesPerSecond) : _degreesPerSecond(degreesPerSecond) {}

protected:
    void Update() override {
        engine::Transform& transform = GetTransform();
        // The step is scaled by frame time, so the speed does not depend on the frame rate: at 900
        // degrees per second a frame of 0.02 s turns 18 degrees. Multiplying on the left turns
        // about the parent's vertical axis, however the object itself is tilted.
        transform.SetLocalRotation(
            engine::AngleAxis(_degreesPerSecond * engine::Time::DeltaTime(), engine::VECTOR_UP) *
            transform.GetLocalRotation());
    }

private:
    float _degreesPerSecond;
};

// Grows the visual of its object from one diameter to another while fading it out, each time the object
// becomes active, so a pooled explosion starts over.
class ExpandAndFade : public engine::Behaviour {
public:
    // The duration must be above zero, because Apply divides by it, already at age 0.
    ExpandAndFade(float seconds, float startDiameter, float endDiameter)
        : _seconds(seconds), _startDiameter(startDiameter), _endDiameter(endDiameter) {}

protected:
    void Awake() override {
        _visual = GetGameObject().GetComponent<engine::Visual>();
        if (_visual != nullptr) {
            // The colour is kept once, before any fade. Apply always starts from this copy;
            // reading the visual's current colour instead would compound the fade from frame to
            // frame and leave a reused explosion invisible.
            _color = _visual->GetColor();
        }
    }
    void OnEnable() override {
        _age = 0.0f;
        // Applied at once, so that a reused object does not show the full size and zero alpha of
        // its last run until the next Update.
        Apply();
    }
    void Update() override {
        _age += engine::Time::DeltaTime();
        Apply();
    }

private:
    void Apply() {
        if (_visual == nullptr) {
            return;
        }
        // Clamped, so after the end the visual stays at its final size with zero alpha; nothing
        // here deactivates the object. For the explosion's ring (0.4 s, 0.4 to 2.0) at age 0.2, t
        // is 0.5 and eased 0.75, which gives a diameter of 1.6 and 75% of the original alpha.
        const float t = std::min(1.0f, _age / _seconds);
        // Fast at first, slowing as it reaches its size.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const float diameter = _startDiameter + (_endDiameter - _startDiameter) * eased;
        _visual->SetSize({diameter, 0.0f, diameter});
        // Bright for most of its growth, fading as it ends.
        engine::Color color = _color;
        color.a *= 1.0f - t * t;
        _visual->SetColor(color);
    }

    float _seconds;
    float _startDiameter;
    float _endDiameter;
    float _age = 0.0f;
    engine::Visual* _visual = nullptr;
    engine::Color _color;
};

engine::Visual& AddVisual(engine::GameObject& object, engine::VisualShape shape, const char* color,
                          const glm::vec3& size) {
    auto& visual = object.AddComponent<engine::Visual>(shape, engine::Color::FromHex(color), size);
    visual.SetLayer(PROJECTILE_LAYER);
    // Returned so that callers can chain an emission colour or a ring thickness.
    return visual;
}

engine::GameObject& AddChild(engine::GameObject& parent, std::string name, const glm::vec3& localPosition) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// A stream of small discs left behind as the projectile moves: particles stay where they were emitted.
engine::ParticleEffect& AddTrail(engine::GameObject& root, const engine::ParticleSettings& settings) {
    return AddChild(root, "Trail", glm::vec3(0.0f)).AddComponent<engine::ParticleEffect>(settings);
}

engine::ParticleSettings TrailSettings(const char* startColor, const char* endColor) {
    engine::ParticleSettings settings;
    settings.Count = 1;
    settings.Lifetime = 0.12f;
    settings.Speed = 0.2f;
    settings.StartSize = 0.22f;
    settings.EndSize = 0.04f;
    settings.StartColor = engine::Color::FromHex(startColor);
    settings.EndColor = engine::Color::FromHex(endColor);
    settings.Looping = true;
    settings.Duration = 0.016f;
    settings.PlayOnEnable = true;
    // One layer beneath the projectile's own parts, so the trail does not cover them.
    settings.Layer = PROJECTILE_LAYER - 1;
    settings.Streak = true;
    return settings;
}

engine::GameObject& NewProjectile(UnitTemplates& templates, std::string_view name) {
    engine::GameObject& root = templates.NewTemplate(std::string(name));
    root.GetTransform().SetPosition({0.0f, ProjectileTemplates::FLIGHT_HEIGHT, 0.0f});
    return root;
}

void BuildBullet(UnitTemplates& templates) {
    engine::GameObject& root = NewProjectile(templates, ProjectileTemplates::BULLET);
    // A tracer streak behind a white-hot head: long enough to read as a shot, not a dot.
    AddVisual(AddChild(root, "Tracer", {0.0f, -0.06f, -0.25f}), engine::VisualShape::Box, "#FFB300",
              {0.12f, 0.12f, 0.6f})
        .SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, engine::Color::FromHex("#805000"));
    AddVisual(root, engine::VisualShape::Sphere, "#FFF6C8", {0.34f, 0.34f, 0.34f});
    AddTrail(root, TrailSettings("#FFD54FE0", "#FF6F0000"));
}

void BuildKnife(UnitTemplates& templates) {
    engine::GameObject& root = NewProjectile(templates, ProjectileTemplates::KNIFE);
    // The blade spans z from -0.175 to 0.375 and the handle below from -0.38 to -0.16, so the two
    // overlap slightly and show no gap.
    AddVisual(AddChild(root, "Blade", {0.0f, -0.03f, 0.1f}), engine::VisualShape::Box, "#E8F1F8",
              {0.14f, 0.06f, 0.55f})
        .SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, engine::Color::FromHex("#304050"));
    AddVisual(AddChild(root, "Handle", {0.0f, -0.04f, -0.27f}), engine::VisualShape::Box, "#5D4037",
              {0.12f, 0.08f, 0.22f});
    AddTrail(root, TrailSettings("#B2EBF2B0", "#FFFFFF00"));
}

void BuildExplosion(UnitTemplates& templates) {
    engine::GameObject& root = templates.NewTemplate(std::string(ProjectileTemplates::ROCKET_EXPLOSION));
    // Just above the ground instead of at flight height, since the ring and the flash are flat.
    root.GetTransform().SetPosition({0.0f, 0.05f, 0.0f});
    engine::ParticleSettings sparks;
    sparks.Count = 36;
    sparks.Lifetime = 0.6f;
    sparks.Speed = 8.0f;
    sparks.StartSize = 0.42f;
    sparks.EndSize = 0.08f;
    sparks.StartColor = engine::Color::FromHex("#FFF176");
    sparks.EndColor = engine::Color::FromHex("#E6511000");
    sparks.Gravity = 9.0f;
    sparks.Shape = engine::ParticleEmitShape::Hemisphere;
    sparks.Duration = 0.1f;
    // Above the ring and the flash, which AddVisual puts on PROJECTILE_LAYER.
    sparks.Layer = PROJECTILE_LAYER + 1;
    root.AddComponent<engine::ParticleEffect>(sparks);

    // At scale 1 the ring reaches a diameter of 2: the radius of the blast is the rocket's Size.
    engine::GameObject& ring = AddChild(root, "Ring", glm::vec3(0.0f));
    AddVisual(ring, engine::VisualShape::Ring, "#FFD54F", {0.4f, 0.0f, 0.4f}).SetRingThickness(0.28f);
    ring.AddComponent<ExpandAndFade>(0.4f, 0.4f, 2.0f);
    engine::GameObject& flash = AddChild(root, "Flash", {0.0f, 0.01f, 0.0f});
    AddVisual(flash, engine::VisualShape::Disc, "#FFF8E1D0", {0.8f, 0.0f, 0.8f});
    // Over in 0.18 s, well before the ring's 0.4 s, and ending at 1.8, inside the ring's final
    // diameter of 2.
    flash.AddComponent<ExpandAndFade>(0.18f, 0.8f, 1.8f);
}

void BuildRocket(UnitTemplates& templates) {
    engine::GameObject& root = NewProjectile(templates, ProjectileTemplates::ROCKET);
    auto& view = root.AddComponent<ECS::Components::ExplosionProjectileView>();
    // Looked up by name at build time, so BuildExplosion has to come first.
    view.ExplosionParticles = templates.Find(ProjectileTemplates::ROCKET_EXPLOSION);
    AddVisual(AddChild(root, "Body", {0.0f, -0.15f, -0.12f}), engine::VisualShape::Box, "#8C9E52",
              {0.3f, 0.3f, 0.8f});
    AddVisual(AddChild(root, "Nose", {0.0f, 0.0f, 0.32f}), engine::VisualShape::Sphere, "#E53935",
              {0.34f, 0.34f, 0.34f});
    AddVisual(AddChild(root, "Flame", {0.0f, 0.0f, -0.6f}), engine::VisualShape::Sphere, "#FFCA28",
              {0.32f, 0.32f, 0.32f})
        .SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, engine::Color::FromHex("#804000"));
    engine::ParticleSettings smoke = TrailSettings("#B0BEC5C0", "#ECEFF100");
    // Starts from the common trail and overrides it: the smoke lives five times as long (0.6 s
    // against 0.12 s) and swells from 0.3 to 0.7, where the other trails shrink.
    smoke.Lifetime = 0.6f;
    smoke.StartSize = 0.3f;
    smoke.EndSize = 0.7f;
    smoke.Speed = 0.4f;
    smoke.Duration = 0.03f;
    // Puffs, not a line.
    smoke.Streak = false;
    AddTrail(root, smoke);
}

void BuildBoomerang(UnitTemplates& templates) {
    engine::GameObject& root = NewProjectile(templates, ProjectileTemplates::BOOMERANG);
    engine::GameObject& blades = AddChild(root, "Blades", glm::vec3(0.0f));
    // The spin sits on this child and not on the root, so the root's own rotation stays untouched
    // and the trail, attached to the root, does not whirl with the blades.
    blades.AddComponent<Spin>(900.0f);
    // Two arms meeting at a right angle, turning about their elbow.
    for (const float yaw : {45.0f, -45.0f}) {
        engine::GameObject& arm = AddChild(blades, "Arm", glm::vec3(0.0f));
        arm.GetTransform().SetLocalRotation(engine::Euler(0.0f, yaw, 0.0f));
        // The arm's origin is the elbow. A box 0.7 long centred 0.3 ahead reaches from -0.05 to
        // 0.65, so both arms overlap a little where they meet and the corner has no gap.
        engine::GameObject& shape = AddChild(arm, "Shape", {0.0f, -0.05f, 0.3f});
        AddVisual(shape, engine::VisualShape::Box, "#FF8A65", {0.22f, 0.1f, 0.7f})
            .SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, engine::Color::FromHex("#402010"));
    }
    AddTrail(root, TrailSettings("#FFCCBCA0", "#FF8A6500"));
}

} // namespace

void BuildProjectileTemplates(UnitTemplates& templates) {
    BuildBullet(templates);
    BuildKnife(templates);
    // Keep this ahead of BuildRocket, which looks the explosion up.
    BuildExplosion(templates);
    BuildRocket(templates);
    BuildBoomerang(templates);
}

} // namespace Scenes
