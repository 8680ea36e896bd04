/*
 * Builds one template per row of a table of looks: a figure holding its weapon, a muzzle effect at
 * the weapon's tip, a grade trim and glow on the ground, and a collider. The model hangs under the
 * root and alone is scaled by the grade, so the muzzle moves with it while the trim, glow and
 * collider do not. CompanionGradeStyle resizes the trim itself, and the glow is built at its final
 * size. The parts must exist before the style, which takes references to them.
 */
#include "scenes/CompanionTemplates.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "core/world/UnitViews.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "scenes/CompanionGradeStyle.h"
#include "scenes/UnitFigures.h"
#include "scenes/UnitParts.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {
namespace {

using engine::Color;
using UnitParts::Body;

enum class Weapon { Blades, HeavyGun, RocketTube, Boomerang, Antenna, LongRifle };

// One row of the table: Type completes the template's name, Width and Height shape the figure and
// place its effects, and Kind picks both the weapon drawn and the muzzle.
struct CompanionLook {
    std::string_view Type;
    float Width;
    float Height;
    const char* BodyColor;
    const char* HeadColor;
    Weapon Kind;
};

// Cool hues apart from each other and from the player's blue; every build below the player's 1 x 2.
constexpr std::array<CompanionLook, 6> COMPANIONS = {{
    {"Knife", 0.62f, 1.3f, "#17B8A6", "#A9F5EC", Weapon::Blades},
    {"MachineGun", 0.76f, 1.3f, "#4257D6", "#C3CCFF", Weapon::HeavyGun},
    {"Rpg", 0.76f, 1.36f, "#7D8F2A", "#DDE7A0", Weapon::RocketTube},
    {"Famas", 0.68f, 1.36f, "#1FC7EE", "#C4F4FF", Weapon::Boomerang},
    {"LaserStrike", 0.62f, 1.44f, "#8E5CF7", "#E0D0FF", Weapon::Antenna},
    {"Sniper", 0.6f, 1.46f, "#2FA650", "#C2F2CC", Weapon::LongRifle},
}};

// Every type has the same collider, so the grade and the type change the look and not who gets hit.
constexpr float COLLIDER_WIDTH = 0.7f;
constexpr float COLLIDER_HEIGHT = 1.4f;

constexpr float TRIM_MARGIN = 0.5f;
constexpr float TRIM_LIFT = 0.02f;
// Under every unit: the trim and the top grade's halo lie on the ground behind all bodies.
constexpr int GROUND_LAYER = -1;
// The same gold as the sixth entry of CompanionGradeStyle::GradeColors, so halo and trim match at
// the top grade.
constexpr const char* GLOW_COLOR = "#FFD23F";
constexpr float HALO_ALPHA = 0.35f;
constexpr float GLOW_DISC_ALPHA = 0.3f;
// The halo is sized for the top grade's scale.
constexpr float TOP_GRADE_SCALE = 1.25f;

constexpr const char* GUN_FLASH_START = "#FFF3B0";
// The last two digits are the alpha: 00 lets the flash fade out to nothing.
constexpr const char* GUN_FLASH_END = "#FF8F0000";

Color Hex(const char* hex) {
    return Color::FromHex(hex);
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Breathes the alpha of every visual of its object, on game time, so it stops with the game.
class Pulse : public engine::Behaviour {
public:
    // The period is a divisor and must be above zero; a depth within 0 .. 1 keeps the alpha from
    // going negative.
    Pulse(float periodSeconds, float depth) : _period(periodSeconds), _depth(depth) {}

protected:
    // Records the alphas as authored, before Update changes any. Scaling the current alpha instead
    // would shrink it further on each frame.
    void Awake() override {
        GetGameObject().GetComponentsInChildren(_visuals, true);
        for (const engine::Visual* visual : _visuals) {
            _alphas.push_back(visual->GetColor().a);
        }
    }
    void Update() override {
        // Wrapping the age at the period keeps it small, so a long run does not lose float
        // precision.
        _age = std::fmod(_age + engine::Time::DeltaTime(), _period);
        const float wave = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * _age / _period);
        for (size_t i = 0; i < _visuals.size(); ++i) {
            Color color = _visuals[i]->GetColor();
            // The wave runs 0 .. 1, so a depth of 0.6 leaves between 40 % and 100 % of the
            // authored alpha: the halo's 0.35 swings between 0.14 and 0.35.
            color.a = _alphas[i] * (1.0f - _depth * wave);
            _visuals[i]->SetColor(color);
        }
    }

private:
    float _period;
    float _depth;
    float _age = 0.0f;
    std::vector<engine::Visual*> _visuals;
    std::vector<float> _alphas;
};

engine::ParticleEffect& AddMuzzle(engine::GameObject& model, const glm::vec3& position, const char* start,
                                  const char* end) {
    return UnitParts::AddEffect(model, "ShotLaunchParticle", position, UnitParts::MuzzleFlash(start, end));
}

// Each weapon's muzzle, where its figure holds the weapon's tip; shots start here.
engine::ParticleEffect& AddMuzzleOf(Weapon kind, engine::GameObject& model, const Body& body) {
    switch (kind) {
    case Weapon::Blades:
        return AddMuzzle(model, {0.3f, body.Height * 0.5f, 0.4f}, "#D8FFF9", "#26C6DA00");
    case Weapon::HeavyGun:
        // The position is local to the model and follows the build's height: at 1.3 the muzzle
        // sits 1.3 * 0.42 + 0.1 = 0.646 up.
        return AddMuzzle(model, {0.14f, body.Height * 0.42f + 0.1f, 0.95f}, GUN_FLASH_START, GUN_FLASH_END);
    case Weapon::RocketTube:
        return AddMuzzle(model, {0.24f, body.Height * 0.7f + 0.15f, 0.75f}, GUN_FLASH_START, GUN_FLASH_END);
    case Weapon::Boomerang:
        return AddMuzzle(model, {body.Width * 0.5f + 0.16f, body.Height * 0.5f, 0.45f}, "#E0FBFF", "#4DD0E100");
    case Weapon::Antenna:
        return AddMuzzle(model, {0.16f, body.Height + 0.48f, -0.14f}, "#FFD6FF", "#8E5CF700");
    case Weapon::LongRifle:
        break;
    }
    // LongRifle breaks out to here so that every path returns; a weapon added without its own case
    // would get the rifle's muzzle too.
    return AddMuzzle(model, {0.14f, body.Height * 0.5f + 0.05f, 1.25f}, GUN_FLASH_START, GUN_FLASH_END);
}

// Translates this table's weapon into the figure's enum by name, so the two enums need not share
// an order. As in AddMuzzleOf, a weapon without a case becomes the long rifle.
UnitFigures::Weapon FigureWeapon(Weapon kind) {
    switch (kind) {
    case Weapon::Blades:
        return UnitFigures::Weapon::Blades;
    case Weapon::HeavyGun:
        return UnitFigures::Weapon::HeavyGun;
    case Weapon::RocketTube:
        return UnitFigures::Weapon::RocketTube;
    case Weapon::Boomerang:
        return UnitFigures::Weapon::Boomerang;
    case Weapon::Antenna:
        return UnitFigures::Weapon::Antenna;
    case Weapon::LongRifle:
        break;
    }
    return UnitFigures::Weapon::LongRifle;
}

engine::Visual& AddTrim(engine::GameObject& root, const Body& body) {
    engine::GameObject& trim = root.CreateChild("GradeTrim");
    trim.GetTransform().SetLocalPosition({0.0f, TRIM_LIFT, 0.0f});
    const float diameter = body.Width + TRIM_MARGIN;
    // The colour is a placeholder: the style's first ShowGrade sets the real one, along with the
    // band's thickness.
    auto& ring = trim.AddComponent<engine::Visual>(engine::VisualShape::Ring, Color{},
                                                   glm::vec3(diameter, 0.0f, diameter));
    ring.SetLayer(GROUND_LAYER);
    return ring;
}

// A golden halo behind the body and a glowing disc under it, pulsing; shown at the top grade only.
engine::GameObject& AddGlow(engine::GameObject& root, const Body& body) {
    engine::GameObject& glow = root.CreateChild("GradeGlow");
    const Color gold = Hex(GLOW_COLOR);
    engine::GameObject& halo = glow.CreateChild("Halo");
    // The glow hangs under the root, so the model's growth is multiplied in by hand: a height of
    // 1.3 puts the centre at 1.3 * 0.55 * 1.25, about 0.89.
    halo.GetTransform().SetLocalPosition({0.0f, body.Height * 0.55f * TOP_GRADE_SCALE, 0.0f});
    halo.AddComponent<engine::Visual>(engine::VisualShape::Sphere, WithAlpha(gold, HALO_ALPHA),
                                      glm::vec3(body.Height * 1.2f * TOP_GRADE_SCALE))
        .SetLayer(GROUND_LAYER);
    engine::GameObject& disc = glow.CreateChild("Disc");
    // Half the trim's lift, so the disc lies below the ring rather than in the same plane.
    disc.GetTransform().SetLocalPosition({0.0f, TRIM_LIFT * 0.5f, 0.0f});
    // Reaches 0.25 past the trim on each side at the top grade: a width of 0.62 gives a trim of
    // 1.12 * 1.25 = 1.4 and a disc of 1.9.
    const float discDiameter = (body.Width + TRIM_MARGIN) * TOP_GRADE_SCALE + 0.5f;
    disc.AddComponent<engine::Visual>(engine::VisualShape::Disc, WithAlpha(gold, GLOW_DISC_ALPHA),
                                      glm::vec3(discDiameter, 0.0f, discDiameter))
        .SetLayer(GROUND_LAYER);
    glow.AddComponent<Pulse>(1.2f, 0.6f);
    return glow;
}

void BuildCompanion(UnitTemplates& templates, const CompanionLook& look) {
    const Body body{look.Width, look.Height, Hex(look.BodyColor)};
    engine::GameObject& root =
        templates.NewTemplate(std::string(UnitTemplates::COMPANION_UNIT_PREFIX) + std::string(look.Type));
    root.SetTag(std::string(UnitParts::PLAYER_TAG));
    auto& view = root.AddComponent<ECS::Components::CompanionView>();
    UnitFigures::Look figure;
    figure.Width = look.Width;
    figure.Height = look.Height;
    figure.Body = body.Color;
    figure.Head = Hex(look.HeadColor);
    figure.Arms = FigureWeapon(look.Kind);
    engine::GameObject& model = UnitParts::AddModel(root, body, root.Name(), UnitFigures::Model(figure), true);
    view.ShotLaunchParticle = &AddMuzzleOf(look.Kind, model, body);
    view.LevelUpParticle =
        &UnitParts::AddEffect(root, "LevelUpParticle", glm::vec3(0.0f), UnitParts::LevelUpSparkle());
    engine::Visual& trim = AddTrim(root, body);
    engine::GameObject& glow = AddGlow(root, body);
    auto& style =
        root.AddComponent<CompanionGradeStyle>(model.GetTransform(), UnitParts::BodyOf(model), trim, glow);
    // Puts the template in its grade 1 state: trim coloured, glow hidden. It must follow the
    // style's constructor, which reads the trim's diameter before any scaling.
    style.ShowGrade(1);
    view.GradeLook = &style;
    UnitParts::AddBody(root, COLLIDER_WIDTH, COLLIDER_HEIGHT, true);
}

} // namespace

void BuildCompanionTemplates(UnitTemplates& templates) {
    for (const CompanionLook& look : COMPANIONS) {
        BuildCompanion(templates, look);
    }
}

} // namespace Scenes
