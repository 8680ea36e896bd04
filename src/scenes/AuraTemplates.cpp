#include "scenes/AuraTemplates.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

namespace {

struct AuraLook {
    std::string_view Name;
    // Fill, glow, rim and ripple share one hue; the fill is faint so the units and the ground read
    // through it.
    const char* Fill;
    const char* Glow;
    const char* Rim;
};

constexpr AuraLook SQUAD_LOOK{SQUAD_DAMAGE_AURA, "#38C8FF38", "#38C8FF38", "#A0ECFFD8"};
constexpr AuraLook ENEMY_LOOK{ENEMY_DAMAGE_AURA, "#FF2FD048", "#FF2FD040", "#FF9CEED8"};

// Radius 1, so the instance's scale is the aura's radius.
constexpr float DIAMETER = 2.0f;
// Bands in shares of the radius: a thin bright edge over two overlapping faint glows, so the rim fades
// inward in steps.
constexpr float RIM_BAND = 0.045f;
constexpr float OUTER_GLOW_BAND = 0.3f;
constexpr float INNER_GLOW_BAND = 0.14f;
constexpr float RIPPLE_BAND = 0.04f;
// Just over the ground and the auras' own height of 0.01, under the attack-radius ring (layer -1) and
// every unit.
constexpr float LIFT = 0.005f;
constexpr int FILL_LAYER = -3;
constexpr int RIM_LAYER = -2;

// The rim breathes between these shares of its colour's alpha and of the radius.
constexpr float PULSE_MIN_ALPHA = 0.55f;
constexpr float PULSE_MIN_SCALE = 0.95f;
// A ripple starts at this share of the radius.
constexpr float RIPPLE_START = 0.15f;

engine::Visual& AddFlat(engine::GameObject& root, std::string name, engine::VisualShape shape,
                        const char* color, float band, int layer) {
    engine::GameObject& child = root.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition({0.0f, LIFT, 0.0f});
    auto& visual = child.AddComponent<engine::Visual>(shape, engine::Color::FromHex(color),
                                                      glm::vec3(DIAMETER, 0.0f, DIAMETER));
    visual.SetRingThickness(band);
    visual.SetLayer(layer);
    return visual;
}

void BuildAura(UnitTemplates& templates, const AuraLook& look) {
    engine::GameObject& root = templates.NewTemplate(std::string(look.Name));
    auto& pulse = root.AddComponent<AuraPulseView>();
    AddFlat(root, "Fill", engine::VisualShape::Disc, look.Fill, 0.0f, FILL_LAYER);
    AddFlat(root, "WideGlow", engine::VisualShape::Ring, look.Glow, OUTER_GLOW_BAND, RIM_LAYER);
    AddFlat(root, "Glow", engine::VisualShape::Ring, look.Glow, INNER_GLOW_BAND, RIM_LAYER);
    pulse.Rim = &AddFlat(root, "Rim", engine::VisualShape::Ring, look.Rim, RIM_BAND, RIM_LAYER);
    pulse.Ripple = &AddFlat(root, "Ripple", engine::VisualShape::Ring, look.Rim, RIPPLE_BAND, RIM_LAYER);
    pulse.RimColor = engine::Color::FromHex(look.Rim);
    pulse.RippleColor = pulse.RimColor;
}

// 0 .. 1 .. 0 over one period.
float Breath(double time, float period) {
    const double phase = std::fmod(time, static_cast<double>(period)) / static_cast<double>(period);
    return 0.5f - 0.5f * std::cos(static_cast<float>(phase) * glm::two_pi<float>());
}

engine::Color WithAlpha(engine::Color color, float share) {
    color.a *= share;
    return color;
}

} // namespace

void BuildAuraTemplates(UnitTemplates& templates) {
    BuildAura(templates, SQUAD_LOOK);
    BuildAura(templates, ENEMY_LOOK);
}

void AuraPulseView::Update() {
    const double time = engine::Time::TimeSinceStart();
    if (Rim != nullptr) {
        const float breath = Breath(time, PULSE_PERIOD);
        const float scale = PULSE_MIN_SCALE + (1.0f - PULSE_MIN_SCALE) * breath;
        Rim->GetTransform().SetLocalScale(glm::vec3(scale));
        Rim->SetColor(WithAlpha(RimColor, PULSE_MIN_ALPHA + (1.0f - PULSE_MIN_ALPHA) * breath));
    }
    if (Ripple != nullptr) {
        const float progress =
            static_cast<float>(std::fmod(time, static_cast<double>(RIPPLE_PERIOD))) / RIPPLE_PERIOD;
        Ripple->GetTransform().SetLocalScale(glm::vec3(RIPPLE_START + (1.0f - RIPPLE_START) * progress));
        // Fades as it widens, gone when it meets the rim.
        Ripple->SetColor(WithAlpha(RippleColor, 1.0f - progress));
    }
}

void AuraPulseView::RemapReferences(const engine::CloneMap& map) {
    Rim = map.Map(Rim);
    Ripple = map.Map(Ripple);
}

} // namespace Scenes
