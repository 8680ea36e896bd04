/*
 * Builds the templates at construction and afterwards hands them out by name. The player and the
 * enemies are put together here from a size, a figure, a muzzle effect and a body, while the free
 * Build functions receive this object to add theirs. NewTemplate stores the templates made here in
 * _prefabs, which Find and the resolver search. The level-up ring is attached last, because it
 * joins two templates that have to exist by then.
 */
#include "scenes/UnitTemplates.h"

#include <array>
#include <stdexcept>

#include "core/world/UnitViews.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectContainer.h"
#include "scenes/AuraTemplates.h"
#include "scenes/CompanionTemplates.h"
#include "scenes/EffectTemplates.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/SquadProjectileTemplates.h"
#include "scenes/StrikeTemplates.h"
#include "scenes/UnitFigures.h"
#include "scenes/UnitParts.h"

namespace Scenes {

namespace {

using ECS::Components::PlayerView;
using ECS::Components::UnitView;
using UnitParts::Body;

// Muzzle height and reach in front of a unit of the given height.
constexpr float MUZZLE_HEIGHT_SHARE = 0.6f;
// A fixed distance, unlike the height share: it does not grow with the unit's size.
constexpr float MUZZLE_FORWARD = 0.5f;
// The attack radius marker is drawn at radius 1, so its scale is the distance.
constexpr float ATTACK_RADIUS_DIAMETER = 2.0f;
constexpr float ATTACK_RADIUS_BAND = 0.04f;
constexpr float ATTACK_RADIUS_LIFT = 0.02f;
constexpr int ATTACK_RADIUS_LAYER = -1;

// One row of the ENEMIES table, from which both BuildEnemies and EnemyColors work. The array's
// size is written out, so it has to change with the number of rows: a counted but unwritten row
// would have an empty Kind and null colours, which would go straight to FromHex.
struct EnemyLook {
    std::string_view Kind;
    float Width;
    float Height;
    const char* Color;
    const char* HeadColor;
    UnitFigures::Build Build = UnitFigures::Build::Plain;
    // A ranged enemy carries a barrel, its muzzle at the tip.
    bool Ranged = false;
    // A default, so that BuildEnemies can convert the accent for a row that names none.
    const char* AccentColor = "#FFE26A";
};

constexpr float PLAYER_WIDTH = 1.0f;
constexpr float PLAYER_HEIGHT = 2.0f;
constexpr const char* PLAYER_COLOR = "#2F80ED";
constexpr const char* PLAYER_HEAD_COLOR = "#DDEEFF";
constexpr const char* ATTACK_RADIUS_COLOR = "#9CC8FF80";

// Dark enough for a 3:1 contrast on every arena's light ground.
constexpr std::array<EnemyLook, 6> ENEMIES = {{
    {"Grunt", 0.8f, 1.6f, "#B02A22", "#D9574A"},
    {"Runner", 0.6f, 1.3f, "#A8400E", "#E07A3A", UnitFigures::Build::Runner},
    {"Brute", 1.4f, 2.4f, "#6E1B12", "#9A3A2C", UnitFigures::Build::Brute},
    {"Shooter", 0.75f, 1.55f, "#7E36A8", "#B27AD6", UnitFigures::Build::Plain, true},
    {"Carrier", 0.85f, 1.7f, "#A82484", "#E070C8", UnitFigures::Build::Carrier, false, "#FF9CEB"},
    {"Boss", 2.0f, 3.2f, "#2B1A1F", "#4A2E36", UnitFigures::Build::Boss, false, "#F2C14E"},
}};

// The barrel's tip, where the shooter's shots start, as in its figure.
constexpr float BARREL_HEIGHT_SHARE = 0.55f;
constexpr float BARREL_MUZZLE_HEIGHT = 0.08f;
constexpr float BARREL_MUZZLE_FORWARD = 0.7f;
// The shooter's shots flash in its own colour, so they read as the enemy's.
constexpr const char* SHOOTER_FLASH_START = "#E1B3FF";
constexpr const char* SHOOTER_FLASH_END = "#7B1FA200";

// For units without a barrel. The flash sits at 0.6 of the body's height, so 1.2 up for the
// player's 2.0.
engine::ParticleEffect& AddShotLaunchParticle(engine::GameObject& root, const Body& body) {
    return UnitParts::AddEffect(root, "ShotLaunchParticle",
                                glm::vec3(0.0f, body.Height * MUZZLE_HEIGHT_SHARE, MUZZLE_FORWARD),
                                UnitParts::MuzzleFlash());
}

// Keeps the child name used by AddShotLaunchParticle, so a ranged enemy has the same hierarchy as
// the others. A unit gets one of the two, not both.
engine::ParticleEffect& AddBarrelMuzzle(engine::GameObject& root, const Body& body) {
    return UnitParts::AddEffect(root, "ShotLaunchParticle",
                                glm::vec3(0.0f, body.Height * BARREL_HEIGHT_SHARE + BARREL_MUZZLE_HEIGHT, BARREL_MUZZLE_FORWARD),
                                UnitParts::MuzzleFlash(SHOOTER_FLASH_START, SHOOTER_FLASH_END));
}

} // namespace

// The builders may use this object before the constructor has finished, because _prefabs is
// already constructed when the body starts.
UnitTemplates::UnitTemplates() {
    BuildPlayer();
    BuildCompanionTemplates(*this);
    BuildEnemies();
    BuildAuraTemplates(*this);
    BuildEffectTemplates(*this);
    BuildStrikeTemplates(*this);
    BuildProjectileTemplates(*this);
    BuildSquadProjectileTemplates(*this);
    BuildProgressionTemplates(*this);
    // Has to follow BuildPlayer and the builder that adds the ring's template, since it looks both
    // up and throws if either is not there yet.
    AttachLevelUpRing();
}

// Defined here and not in the header, where Prefab is only declared: destroying the unique_ptrs
// needs the complete type.
UnitTemplates::~UnitTemplates() = default;

// Pairs come in the table's order. The names are views of string literals, so they stay valid
// without any UnitTemplates object.
std::vector<std::pair<std::string_view, engine::Color>> UnitTemplates::EnemyColors() {
    std::vector<std::pair<std::string_view, engine::Color>> colors;
    for (const EnemyLook& look : ENEMIES) {
        colors.emplace_back(look.Kind, engine::Color::FromHex(look.Color));
    }
    return colors;
}

// A copy of the ring rides on the player, so a level-up rings out from wherever the player stands.
void UnitTemplates::AttachLevelUpRing() {
    // The player's root is searched for by hand because Find returns a const object, and this one
    // is about to be changed.
    engine::GameObject* player = nullptr;
    for (const auto& prefab : _prefabs) {
        if (prefab->Name() == PLAYER_UNIT) {
            player = &prefab->Root();
        }
    }
    const engine::GameObject* ring = Find(PLAYER_LEVEL_UP_RING_TEMPLATE);
    // Without this check a missing or renamed template would end in a null dereference below. The
    // exception leaves the constructor, so no half-built set of templates comes into use.
    if (player == nullptr || ring == nullptr) {
        throw std::logic_error("the level-up ring needs the player's template and its own");
    }
    // The copy becomes a child of the player's root, and the view points at the copy's effect, not
    // at the ring's own template, which stays as it was.
    engine::GameObject& copy = engine::Instantiate(*ring, &player->GetTransform());
    player->RequireComponent<PlayerView>().LevelUpRing = &copy.RequireComponent<engine::ParticleEffect>();
}

// A linear search in the order of creation. Names are not checked for duplicates, so the first
// template with a given name hides later ones.
const engine::GameObject* UnitTemplates::Find(std::string_view name) const {
    for (const auto& prefab : _prefabs) {
        if (prefab->Name() == name) {
            return &prefab->Root();
        }
    }
    return nullptr;
}

// Captures this object, not a snapshot of the list, so the lookup runs anew on each call.
Data::TemplateResolver UnitTemplates::Resolver() const {
    return [this](std::string_view name) { return Find(name); };
}

// The vector holds pointers, so when it grows the prefabs themselves stay put, and a root returned
// earlier can still be used while further templates are added.
engine::GameObject& UnitTemplates::NewTemplate(std::string name) {
    _prefabs.push_back(std::make_unique<engine::Prefab>(std::move(name)));
    return _prefabs.back()->Root();
}

void UnitTemplates::BuildPlayer() {
    const Body body{PLAYER_WIDTH, PLAYER_HEIGHT, engine::Color::FromHex(PLAYER_COLOR)};
    engine::GameObject& root = NewTemplate(std::string(PLAYER_UNIT));
    root.SetTag(std::string(UnitParts::PLAYER_TAG));
    auto& view = root.AddComponent<PlayerView>();
    UnitFigures::Look look;
    look.Width = body.Width;
    look.Height = body.Height;
    look.Body = body.Color;
    look.Head = engine::Color::FromHex(PLAYER_HEAD_COLOR);
    look.Arms = UnitFigures::Weapon::PlayerGun;
    UnitParts::AddModel(root, body, std::string(PLAYER_UNIT), UnitFigures::Model(look), true);

    // A separate child, so that scaling the marker to the attack distance leaves the player's
    // model and collider alone. The view keeps its transform for that: with a base radius of 1, a
    // scale of 5 draws a radius of 5.
    engine::GameObject& attackRadius = root.CreateChild("AttackRadius");
    attackRadius.GetTransform().SetLocalPosition(glm::vec3(0.0f, ATTACK_RADIUS_LIFT, 0.0f));
    auto& ring = attackRadius.AddComponent<engine::Visual>(
        engine::VisualShape::Ring, engine::Color::FromHex(ATTACK_RADIUS_COLOR),
        glm::vec3(ATTACK_RADIUS_DIAMETER, 0.0f, ATTACK_RADIUS_DIAMETER));
    ring.SetRingThickness(ATTACK_RADIUS_BAND);
    ring.SetLayer(ATTACK_RADIUS_LAYER);

    view.ShotLaunchParticle = &AddShotLaunchParticle(root, body);
    view.BloodExplosion = &AddBloodExplosion(root, glm::vec3(0.0f, body.Height * 0.5f, 0.0f));
    view.AttackRadius = &attackRadius.GetTransform();
    UnitParts::AddBody(root, body.Width, body.Height, true);
}

void UnitTemplates::BuildEnemies() {
    for (const EnemyLook& look : ENEMIES) {
        const Body body{look.Width, look.Height, engine::Color::FromHex(look.Color)};
        // The kind completes the template's name, as in "EnemyUnit_Grunt", so renaming a row
        // renames the template that Find has to be asked for.
        engine::GameObject& root = NewTemplate(std::string(ENEMY_UNIT_PREFIX) + std::string(look.Kind));
        root.SetTag(std::string(UnitParts::ENEMY_TAG));
        auto& view = root.AddComponent<UnitView>();
        UnitFigures::Look figure;
        figure.Width = look.Width;
        figure.Height = look.Height;
        figure.Body = body.Color;
        figure.Head = engine::Color::FromHex(look.HeadColor);
        // Ranged is read twice, here for the weapon and below for the muzzle. The two choices have
        // to agree, or the flash would not sit at the tip of a barrel.
        figure.Arms = look.Ranged ? UnitFigures::Weapon::Barrel : UnitFigures::Weapon::None;
        figure.Kind = look.Build;
        figure.Enemy = true;
        figure.Accent = engine::Color::FromHex(look.AccentColor);
        UnitParts::AddModel(root, body, root.Name(), UnitFigures::Model(figure), false);
        view.ShotLaunchParticle = look.Ranged ? &AddBarrelMuzzle(root, body) : &AddShotLaunchParticle(root, body);
        UnitParts::AddBody(root, body.Width, body.Height, false);
    }
}

} // namespace Scenes
