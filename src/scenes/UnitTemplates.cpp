/*
 * Fills the store of unit templates that spawning code looks up by name. The constructor runs the
 * builders in turn, and each template they make is added through NewTemplate to one list, which
 * Find searches. The player, companions and enemies are put together by the same helpers from a
 * Body, so the visual, the collider and the muzzle agree on size. What differs between companions
 * or between enemies comes from the two tables of looks. The views on the roots keep pointers to
 * effects on child objects, so those children are created before the pointers are set.
 */
#include "scenes/UnitTemplates.h"

#include <array>

#include "core/movement/AnimationSystem.h"
#include "core/world/UnitViews.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/ObjectContainer.h"
#include "scenes/AuraTemplates.h"
#include "scenes/EffectTemplates.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/StrikeTemplates.h"

namespace Scenes {

namespace {

using ECS::Components::CompanionView;
using ECS::Components::PlayerView;
using ECS::Components::UnitView;

constexpr std::string_view PLAYER_TAG = "Player";
constexpr std::string_view ENEMY_TAG = "Enemy";
constexpr std::string_view UPPER_BODY_LAYER = "UpperBody";

// Muzzle height and reach in front of a unit of the given height.
constexpr float MUZZLE_HEIGHT_SHARE = 0.6f;
constexpr float MUZZLE_FORWARD = 0.5f;
// The attack radius marker is drawn at radius 1, so its scale is the distance.
constexpr float ATTACK_RADIUS_DIAMETER = 2.0f;
constexpr float ATTACK_RADIUS_BAND = 0.04f;
constexpr float ATTACK_RADIUS_LIFT = 0.02f;
// Below the default layer, so the marker lies under the units.
constexpr int ATTACK_RADIUS_LAYER = -1;

// The measurements that the model, the collider and the muzzle position are all derived from.
struct Body {
    float Width = 0.0f;
    float Height = 0.0f;
    engine::Color Color;
};

struct CompanionLook {
    std::string_view Type;
    const char* Color;
};

struct EnemyLook {
    std::string_view Kind;
    float Width;
    float Height;
    const char* Color;
    // A ranged enemy carries a barrel of this colour, its muzzle at the tip; null for the others.
    const char* BarrelColor = nullptr;
};

constexpr float PLAYER_WIDTH = 1.0f;
constexpr float PLAYER_HEIGHT = 2.0f;
constexpr const char* PLAYER_COLOR = "#2F80ED";
constexpr const char* ATTACK_RADIUS_COLOR = "#9CC8FF80";

constexpr float COMPANION_WIDTH = 0.7f;
constexpr float COMPANION_HEIGHT = 1.4f;
// The array size must match the rows. Too many rows fail to compile, but too few leave an entry
// with an empty type and a null colour. The type becomes the end of the template's name, so
// renaming one changes what Find must be asked for.
constexpr std::array<CompanionLook, 6> COMPANIONS = {{
    {"Knife", "#6FCF97"},
    {"MachineGun", "#F2C94C"},
    {"Rpg", "#F2994A"},
    {"Famas", "#F78FD0"},
    {"LaserStrike", "#BB6BD9"},
    {"Sniper", "#E0E0E0"},
}};

// Rows give kind, width, height and body colour. A fifth value adds a barrel and changes how
// BuildEnemies places the muzzle; leaving it out keeps the null default.
constexpr std::array<EnemyLook, 4> ENEMIES = {{
    {"Grunt", 0.8f, 1.6f, "#B03A2E"},
    {"Runner", 0.6f, 1.3f, "#E5533D"},
    {"Brute", 1.4f, 2.4f, "#6E1B12"},
    {"Shooter", 0.75f, 1.55f, "#8E3FB8", "#2A1433"},
}};

// The barrel sticks out in front at chest height.
constexpr float BARREL_HEIGHT_SHARE = 0.55f;
constexpr float BARREL_THICKNESS = 0.16f;
constexpr float BARREL_LENGTH = 0.7f;
constexpr float BARREL_FORWARD = 0.35f;
constexpr const char* WARM_FLASH_START = "#FFE082";
constexpr const char* WARM_FLASH_END = "#FF8F0000";
// The shooter's shots flash in its own colour, so they read as the enemy's.
constexpr const char* SHOOTER_FLASH_START = "#E1B3FF";
constexpr const char* SHOOTER_FLASH_END = "#7B1FA200";

// Without arguments this is the warm flash of the units that have no barrel; AddBarrel passes the
// shooter's colours instead.
engine::ParticleSettings MuzzleFlash(const char* startColor = WARM_FLASH_START,
                                     const char* endColor = WARM_FLASH_END) {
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
    settings.Count = 20;
    settings.Lifetime = 0.8f;
    settings.Speed = 2.5f;
    settings.StartSize = 0.2f;
    settings.EndSize = 0.04f;
    settings.StartColor = engine::Color::FromHex("#FFD54F");
    settings.EndColor = engine::Color::FromHex("#FFF8E100");
    settings.Shape = engine::ParticleEmitShape::Hemisphere;
    settings.Duration = 0.2f;
    return settings;
}

// Puts the effect on a child object of its own, so its position is relative to the parent. The
// returned component is what the views point to.
engine::ParticleEffect& AddEffect(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, const engine::ParticleSettings& settings) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(localPosition);
    return child.AddComponent<engine::ParticleEffect>(settings);
}

// The visible body: an upright capsule with an animator whose reactions move it.
engine::GameObject& AddModel(engine::GameObject& root, const Body& body) {
    engine::GameObject& model = root.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>(
        std::vector<std::string>{std::string(engine::Animator::BASE_LAYER), std::string(UPPER_BODY_LAYER)});
    // Uses the animation system's own constant, so that the system and the animator agree on the
    // name.
    animator.SetMovingParameter(ECS::Systems::AnimationSystem::IS_MOVING_PARAMETER);
    auto& visual = model.AddComponent<engine::Visual>(engine::VisualShape::CapsuleBillboard, body.Color,
                                                      glm::vec3(body.Width, body.Height, body.Width));
    visual.SetShadow(true);
    return model;
}

// Expects the root's origin at the feet: the collider's centre is raised by half the height. The
// Brute, 1.4 wide and 2.4 high, gets radius 0.7 and centre 1.2. A kinematic body is not pushed by
// collisions, which suits the squad; enemies pass false and can be shoved.
void AddBody(engine::GameObject& root, const Body& body, bool kinematic) {
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(kinematic);
    root.AddComponent<engine::CapsuleCollider>(body.Width * 0.5f, body.Height,
                                               glm::vec3(0.0f, body.Height * 0.5f, 0.0f));
}

engine::ParticleEffect& AddShotLaunchParticle(engine::GameObject& root, const Body& body) {
    return AddEffect(root, "ShotLaunchParticle",
                     glm::vec3(0.0f, body.Height * MUZZLE_HEIGHT_SHARE, MUZZLE_FORWARD), MuzzleFlash());
}

// A barrel on the model, with the muzzle at its tip.
engine::ParticleEffect& AddBarrel(engine::GameObject& root, engine::GameObject& model, const Body& body,
                                  engine::Color color) {
    const float barrelY = body.Height * BARREL_HEIGHT_SHARE;
    engine::GameObject& barrel = model.CreateChild("Barrel");
    barrel.GetTransform().SetLocalPosition(glm::vec3(0.0f, barrelY, BARREL_FORWARD));
    barrel.AddComponent<engine::Visual>(engine::VisualShape::Box, color,
                                        glm::vec3(BARREL_THICKNESS, BARREL_THICKNESS, BARREL_LENGTH));
    // The barrel belongs to the model and moves with it, but the muzzle effect belongs to the
    // root. For the Shooter, 1.55 high, barrelY is 0.8525 and the muzzle lands at y 0.9325 and z
    // 0.7.
    return AddEffect(
        root, "ShotLaunchParticle",
        glm::vec3(0.0f, barrelY + BARREL_THICKNESS * 0.5f, BARREL_FORWARD + BARREL_LENGTH * 0.5f),
        MuzzleFlash(SHOOTER_FLASH_START, SHOOTER_FLASH_END));
}

} // namespace

// The list is already constructed when the body runs, so the free builders can be handed this
// object and call NewTemplate on it.
UnitTemplates::UnitTemplates() {
    BuildPlayer();
    BuildCompanions();
    BuildEnemies();
    BuildAuraTemplates(*this);
    BuildEffectTemplates(*this);
    BuildStrikeTemplates(*this);
    BuildProjectileTemplates(*this);
}

// Defined here because the header only forward-declares Prefab, and the unique pointers need the
// complete type to delete it.
UnitTemplates::~UnitTemplates() = default;

// Compares whole names in the order of building, so the first of two equal names would win. The
// result belongs to this object and must not outlive it.
const engine::GameObject* UnitTemplates::Find(std::string_view name) const {
    for (const auto& prefab : _prefabs) {
        if (prefab->Name() == name) {
            return &prefab->Root();
        }
    }
    return nullptr;
}

Data::TemplateResolver UnitTemplates::Resolver() const {
    // The lookup happens at each call, so the resolver also finds templates added after it was
    // made.
    return [this](std::string_view name) { return Find(name); };
}

// Each prefab has its own allocation, so the returned root stays valid when the vector grows. The
// name is not checked for duplicates.
engine::GameObject& UnitTemplates::NewTemplate(std::string name) {
    _prefabs.push_back(std::make_unique<engine::Prefab>(std::move(name)));
    return _prefabs.back()->Root();
}

void UnitTemplates::BuildPlayer() {
    const Body body{PLAYER_WIDTH, PLAYER_HEIGHT, engine::Color::FromHex(PLAYER_COLOR)};
    engine::GameObject& root = NewTemplate(std::string(PLAYER_UNIT));
    root.SetTag(std::string(PLAYER_TAG));
    auto& view = root.AddComponent<PlayerView>();
    AddModel(root, body);

    engine::GameObject& attackRadius = root.CreateChild("AttackRadius");
    attackRadius.GetTransform().SetLocalPosition(glm::vec3(0.0f, ATTACK_RADIUS_LIFT, 0.0f));
    auto& ring = attackRadius.AddComponent<engine::Visual>(
        engine::VisualShape::Ring, engine::Color::FromHex(ATTACK_RADIUS_COLOR),
        glm::vec3(ATTACK_RADIUS_DIAMETER, 0.0f, ATTACK_RADIUS_DIAMETER));
    ring.SetRingThickness(ATTACK_RADIUS_BAND);
    ring.SetLayer(ATTACK_RADIUS_LAYER);

    view.ShotLaunchParticle = &AddShotLaunchParticle(root, body);
    view.BloodExplosion = &AddBloodExplosion(root, glm::vec3(0.0f, body.Height * 0.5f, 0.0f));
    // The view gets the transform because the marker is resized by scale: a scale of 5 turns the
    // unit ring into one of radius 5.
    view.AttackRadius = &attackRadius.GetTransform();
    AddBody(root, body, true);
}

void UnitTemplates::BuildCompanions() {
    for (const CompanionLook& look : COMPANIONS) {
        const Body body{COMPANION_WIDTH, COMPANION_HEIGHT, engine::Color::FromHex(look.Color)};
        engine::GameObject& root = NewTemplate(std::string(COMPANION_UNIT_PREFIX) + std::string(look.Type));
        // Companions carry the player's tag too, so the tag tells the side and not the role.
        root.SetTag(std::string(PLAYER_TAG));
        auto& view = root.AddComponent<CompanionView>();
        AddModel(root, body);
        view.ShotLaunchParticle = &AddShotLaunchParticle(root, body);
        // A zero offset places the sparkle at the companion's feet.
        view.LevelUpParticle = &AddEffect(root, "LevelUpParticle", glm::vec3(0.0f), LevelUpSparkle());
        AddBody(root, body, true);
    }
}

void UnitTemplates::BuildEnemies() {
    for (const EnemyLook& look : ENEMIES) {
        const Body body{look.Width, look.Height, engine::Color::FromHex(look.Color)};
        engine::GameObject& root = NewTemplate(std::string(ENEMY_UNIT_PREFIX) + std::string(look.Kind));
        root.SetTag(std::string(ENEMY_TAG));
        auto& view = root.AddComponent<UnitView>();
        // The model is kept here because a barrel has to become its child.
        engine::GameObject& model = AddModel(root, body);
        // Both branches create the muzzle effect and yield its address, so an enemy has one with
        // or without a barrel. The Grunt has no barrel colour and gets its muzzle at 1.6 * 0.6 =
        // 0.96; the Shooter has one and gets it at the barrel's tip.
        view.ShotLaunchParticle =
            look.BarrelColor == nullptr
                ? &AddShotLaunchParticle(root, body)
                : &AddBarrel(root, model, body, engine::Color::FromHex(look.BarrelColor));
        AddBody(root, body, false);
    }
}

} // namespace Scenes
