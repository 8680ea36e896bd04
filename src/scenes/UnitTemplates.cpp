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
#include "scenes/UnitParts.h"

namespace Scenes {

namespace {

using ECS::Components::PlayerView;
using ECS::Components::UnitView;
using UnitParts::Body;

// Muzzle height and reach in front of a unit of the given height.
constexpr float MUZZLE_HEIGHT_SHARE = 0.6f;
constexpr float MUZZLE_FORWARD = 0.5f;
// The attack radius marker is drawn at radius 1, so its scale is the distance.
constexpr float ATTACK_RADIUS_DIAMETER = 2.0f;
constexpr float ATTACK_RADIUS_BAND = 0.04f;
constexpr float ATTACK_RADIUS_LIFT = 0.02f;
constexpr int ATTACK_RADIUS_LAYER = -1;

struct EnemyLook {
    std::string_view Kind;
    float Width;
    float Height;
    const char* Color;
    // A ranged enemy carries a barrel of this colour, its muzzle at the tip; null for the others.
    const char* BarrelColor = nullptr;
    // An aura carrier wears an antenna with a glowing knob of this colour.
    const char* AntennaColor = nullptr;
    // A boss bristles with spikes of this colour.
    const char* SpikeColor = nullptr;
};

constexpr float PLAYER_WIDTH = 1.0f;
constexpr float PLAYER_HEIGHT = 2.0f;
constexpr const char* PLAYER_COLOR = "#2F80ED";
constexpr const char* PLAYER_HEAD_COLOR = "#DDEEFF";
constexpr const char* PLAYER_GUN_COLOR = "#1B2744";
constexpr float PLAYER_GUN_THICKNESS = 0.2f;
constexpr const char* ATTACK_RADIUS_COLOR = "#9CC8FF80";

constexpr std::array<EnemyLook, 6> ENEMIES = {{
    {"Grunt", 0.8f, 1.6f, "#B03A2E"},
    {"Runner", 0.6f, 1.3f, "#E5533D"},
    {"Brute", 1.4f, 2.4f, "#6E1B12"},
    {"Shooter", 0.75f, 1.55f, "#8E3FB8", "#2A1433"},
    {"Carrier", 0.85f, 1.7f, "#D63AAF", nullptr, "#FF9CEB"},
    {"Boss", 2.0f, 3.2f, "#2B1A1F", nullptr, nullptr, "#F2C14E"},
}};

// The barrel sticks out in front at chest height.
constexpr float BARREL_HEIGHT_SHARE = 0.55f;
constexpr float BARREL_THICKNESS = 0.16f;
constexpr float BARREL_LENGTH = 0.7f;
constexpr float BARREL_FORWARD = 0.35f;
// The shooter's shots flash in its own colour, so they read as the enemy's.
constexpr const char* SHOOTER_FLASH_START = "#E1B3FF";
constexpr const char* SHOOTER_FLASH_END = "#7B1FA200";

engine::ParticleEffect& AddShotLaunchParticle(engine::GameObject& root, const Body& body) {
    return UnitParts::AddEffect(root, "ShotLaunchParticle",
                                glm::vec3(0.0f, body.Height * MUZZLE_HEIGHT_SHARE, MUZZLE_FORWARD),
                                UnitParts::MuzzleFlash());
}

// A barrel on the model, with the muzzle at its tip.
engine::ParticleEffect& AddBarrel(engine::GameObject& root, engine::GameObject& model, const Body& body,
                                  engine::Color color) {
    const float barrelY = body.Height * BARREL_HEIGHT_SHARE;
    UnitParts::AddBox(model, "Barrel", glm::vec3(0.0f, barrelY, BARREL_FORWARD),
                      glm::vec3(BARREL_THICKNESS, BARREL_THICKNESS, BARREL_LENGTH), color);
    return UnitParts::AddEffect(
        root, "ShotLaunchParticle",
        glm::vec3(0.0f, barrelY + BARREL_THICKNESS * 0.5f, BARREL_FORWARD + BARREL_LENGTH * 0.5f),
        UnitParts::MuzzleFlash(SHOOTER_FLASH_START, SHOOTER_FLASH_END));
}

constexpr float ANTENNA_THICKNESS = 0.08f;
constexpr float ANTENNA_LENGTH = 0.6f;
constexpr float ANTENNA_KNOB = 0.28f;
// Spikes round the shoulders and one on the crown, as shares of the body.
constexpr float SPIKE_SHARE = 0.22f;
constexpr float SPIKE_HEIGHT_SHARE = 0.8f;
constexpr int SHOULDER_SPIKES = 4;

// A thin mast on the head ending in a bright knob: the carrier's silhouette.
void AddAntenna(engine::GameObject& model, const Body& body, engine::Color color) {
    UnitParts::AddBox(model, "Antenna", glm::vec3(0.0f, body.Height, 0.0f),
                      glm::vec3(ANTENNA_THICKNESS, ANTENNA_LENGTH, ANTENNA_THICKNESS), color);
    UnitParts::AddOutlinedSphere(model, "AntennaKnob", glm::vec3(0.0f, body.Height + ANTENNA_LENGTH, 0.0f),
                                 ANTENNA_KNOB, color);
}

// Spikes on the shoulders and the crown, so the boss reads as one at a glance.
void AddSpikes(engine::GameObject& model, const Body& body, engine::Color color) {
    const float spike = body.Width * SPIKE_SHARE;
    const float shoulder = body.Height * SPIKE_HEIGHT_SHARE;
    for (int k = 0; k < SHOULDER_SPIKES; ++k) {
        const float side = (k % 2 == 0 ? -1.0f : 1.0f) * body.Width * (k < 2 ? 0.5f : 0.3f);
        UnitParts::AddBox(model, "Spike", glm::vec3(side, shoulder, 0.0f),
                          glm::vec3(spike, spike * 1.6f, spike), color);
    }
    UnitParts::AddBox(model, "Spike", glm::vec3(0.0f, body.Height, 0.0f),
                      glm::vec3(spike, spike * 2.0f, spike), color);
}

} // namespace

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
    AttachLevelUpRing();
}

UnitTemplates::~UnitTemplates() = default;

// A copy of the ring rides on the player, so a level-up rings out from wherever the player stands.
void UnitTemplates::AttachLevelUpRing() {
    engine::GameObject* player = nullptr;
    for (const auto& prefab : _prefabs) {
        if (prefab->Name() == PLAYER_UNIT) {
            player = &prefab->Root();
        }
    }
    const engine::GameObject* ring = Find(PLAYER_LEVEL_UP_RING_TEMPLATE);
    if (player == nullptr || ring == nullptr) {
        throw std::logic_error("the level-up ring needs the player's template and its own");
    }
    engine::GameObject& copy = engine::Instantiate(*ring, &player->GetTransform());
    player->RequireComponent<PlayerView>().LevelUpRing = &copy.RequireComponent<engine::ParticleEffect>();
}

const engine::GameObject* UnitTemplates::Find(std::string_view name) const {
    for (const auto& prefab : _prefabs) {
        if (prefab->Name() == name) {
            return &prefab->Root();
        }
    }
    return nullptr;
}

Data::TemplateResolver UnitTemplates::Resolver() const {
    return [this](std::string_view name) { return Find(name); };
}

engine::GameObject& UnitTemplates::NewTemplate(std::string name) {
    _prefabs.push_back(std::make_unique<engine::Prefab>(std::move(name)));
    return _prefabs.back()->Root();
}

void UnitTemplates::BuildPlayer() {
    const Body body{PLAYER_WIDTH, PLAYER_HEIGHT, engine::Color::FromHex(PLAYER_COLOR)};
    engine::GameObject& root = NewTemplate(std::string(PLAYER_UNIT));
    root.SetTag(std::string(UnitParts::PLAYER_TAG));
    auto& view = root.AddComponent<PlayerView>();
    engine::GameObject& model = UnitParts::AddModel(root, body);
    const float head = body.Width * 0.7f;
    UnitParts::AddOutlinedSphere(model, "Head", {0.0f, body.Height - head * 0.2f, 0.0f}, head,
                                 engine::Color::FromHex(PLAYER_HEAD_COLOR));
    // The gun's tip is the muzzle.
    const float gunY = body.Height * MUZZLE_HEIGHT_SHARE - PLAYER_GUN_THICKNESS * 0.5f;
    UnitParts::AddBox(model, "Gun", {0.0f, gunY, MUZZLE_FORWARD * 0.55f},
                      {PLAYER_GUN_THICKNESS, PLAYER_GUN_THICKNESS, MUZZLE_FORWARD * 0.9f},
                      engine::Color::FromHex(PLAYER_GUN_COLOR));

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
        engine::GameObject& root = NewTemplate(std::string(ENEMY_UNIT_PREFIX) + std::string(look.Kind));
        root.SetTag(std::string(UnitParts::ENEMY_TAG));
        auto& view = root.AddComponent<UnitView>();
        // Not outlined yet: the hit display's tests count an enemy's visuals.
        engine::GameObject& model = UnitParts::AddModel(root, body, false);
        if (look.AntennaColor != nullptr) {
            AddAntenna(model, body, engine::Color::FromHex(look.AntennaColor));
        }
        if (look.SpikeColor != nullptr) {
            AddSpikes(model, body, engine::Color::FromHex(look.SpikeColor));
        }
        view.ShotLaunchParticle =
            look.BarrelColor == nullptr
                ? &AddShotLaunchParticle(root, body)
                : &AddBarrel(root, model, body, engine::Color::FromHex(look.BarrelColor));
        UnitParts::AddBody(root, body.Width, body.Height, false);
    }
}

} // namespace Scenes
