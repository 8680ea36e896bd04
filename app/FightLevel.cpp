/*
 * Builds a repeatable fight inside a real game session and advances it by whole frames or by
 * separate steps. The constructor opens the session in a temporary folder, keeps pointers to the
 * level's services, and then places the squad, the crowd and the orbs around the player. Those
 * pointers must be set before the helpers run, and they belong to the session's level scope. Both
 * ways of advancing use the same fixed step and turn the player's heading once a frame. Only the
 * whole-frame path pins the wave again each time.
 */
#include "FightLevel.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

#include "container/Scope.h"
#include "core/combat/IProjectilePools.h"
#include "core/combat/ProjectileComponents.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/CompanionType.h"
#include "data/LevelConfig.h"
#include "ecs/IRunSystem.h"
#include "ecs/ISystem.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"

namespace app {
namespace {

using namespace ECS::Components;

constexpr float FRAME = 1.0f / 60.0f;
// Seeds the session and the crowd's positions; the orbs use the next value.
constexpr uint32_t SEED = 11;
constexpr const char* ENEMY_PRESET = "Grunt";
// Up to 24 companions fill three rings, the last at 4.5, so they start inside the crowd's inner
// edge.
constexpr float SPAWN_RING_INNER = 6.0f;
constexpr float SPAWN_RING_OUTER = 25.0f;
// In radians: a full turn takes about 628 frames, some 10.5 seconds of game time.
constexpr float PLAYER_TURN_PER_FRAME = 0.01f;
// Nobody dies of the fight, so the crowd and the squad stay as set up and the frames stay comparable.
constexpr float UNDYING_HEALTH = 1e9f;
// Within a projectile's inline hit list.
constexpr float SQUAD_PIERCE = 8.0f;
constexpr float SQUAD_PROJECTILE_DURATION = 1.0f;
// Orbs lie beyond the player's walk (a circle of about 8 around the start, which the crowd pushes about)
// and its collect distance.
constexpr float ORB_RING_INNER = 24.0f;
constexpr float ORB_RING_OUTER = 36.0f;
constexpr const char* ORB_TEMPLATE = "ExperienceOrb";
// As the formation lays them out: rings of eight, 1.5 apart.
constexpr int RING_SIZE = 8;
constexpr float RING_STEP = 1.5f;

// The type is kept beside the preset's id because CreateCompanion takes the type as an argument of
// its own.
struct CompanionKind {
    Data::CompanionType Type;
    const char* GradeOnePreset;
};
constexpr std::array<CompanionKind, 6> COMPANIONS = {{{Data::CompanionType::Knife, "Knife1"},
                                                      {Data::CompanionType::MachineGun, "MachineGun1"},
                                                      {Data::CompanionType::Rpg, "Rpg1"},
                                                      {Data::CompanionType::Famas, "Famas1"},
                                                      {Data::CompanionType::LaserStrike, "LaserStrike1"},
                                                      {Data::CompanionType::Sniper, "Sniper1"}}};

// Past the first wave's streams and a frame short of its end, so the spawner runs without spawning and
// the wave's own tick never ends it.
void HoldQuietWave(container::Scope& scope) {
    auto& waves = scope.Resolve<Models::WavesRuntimeModel>();
    // A level must be selected by now, as the pointer is used unchecked. The at(0) below throws if
    // the level has no waves.
    const auto* level = scope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    waves.CurrentWaveIndex = 0;
    waves.WaveState = Data::WaveState::InProgress;
    // With a duration of 30 s this gives about 29.967; one tick brings it to about 29.983, still
    // short of the end. It has to be set again before each session frame, or the ticks would add
    // up and finish the wave.
    waves.WaveTime = level->Waves.at(0).Duration - 2.0f * FRAME;
}

// The grade-1 companions the content has, in type order.
std::vector<std::pair<CompanionKind, const Data::UnitPreset*>>
CompanionPresets(const Scenes::GameContent& content) {
    std::vector<std::pair<CompanionKind, const Data::UnitPreset*>> found;
    for (const CompanionKind& kind : COMPANIONS) {
        for (const Data::UnitPreset& preset : content.CompanionPresets.Presets()) {
            if (preset.Id == kind.GradeOnePreset) {
                // Stores the address of the content's own preset, so the result must not outlive
                // the content. The first matching id wins, which gives at most one entry per kind.
                found.emplace_back(kind, &preset);
                break;
            }
        }
    }
    // AddCompanions takes an index modulo this list's size, so an empty list must not get through.
    if (found.empty()) {
        throw std::logic_error("the content has no grade-1 companion");
    }
    return found;
}

// Gives an offset in the ground plane, with y at 0. The radius itself is drawn uniformly, not the
// area, so points lie denser towards the inner edge. Each call takes the angle first and then the
// radius from the caller's generator, so the same seed repeats the same points.
glm::vec3 OnRing(std::mt19937& generator, float inner, float outer) {
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * glm::pi<float>());
    std::uniform_real_distribution<float> radius(inner, outer);
    const float a = angle(generator);
    const float r = radius(generator);
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

} // namespace

FightLevel::FightLevel(const std::filesystem::path& assetsDir, FightSize size)
    : _folder(std::filesystem::temp_directory_path() / ("level-fight-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_folder);
    Scenes::GameSessionSettings settings = Scenes::HeadlessSessionSettings(assetsDir, _folder);
    settings.Seed = SEED;
    settings.Engine.Display = size.Display;
    _session = std::make_unique<Scenes::GameSession>(settings);
    container::Scope& scope = *_session->LevelScope();
    _runtime = &scope.Resolve<Services::Core::EcsRuntimeService>();
    _stats = &scope.Resolve<Services::Core::StatsService>();
    _model = &scope.Resolve<Models::EcsRuntimeModel>();
    _input = &scope.Resolve<Models::PlayerRuntimeDataModel>().InputModel();
    // Keeps the order in which the scope returns the systems; those without a per-frame run are
    // left out.
    for (ecs::ISystem* system : scope.ResolveAll<ecs::ISystem>()) {
        if (auto* run = dynamic_cast<ecs::IRunSystem*>(system)) {
            _runSystems.push_back(run);
        }
    }
    HoldQuietWave(scope);
    MakeUndying(PlayerEntity());
    MakeFiringFast(PlayerEntity());
    // The player joins the squad list too, so later cooldown changes reach it along with the
    // companions.
    _squad.push_back(PlayerEntity());
    AddCompanions(size.Companions);
    AddEnemies(size.Enemies);
    AddOrbs(size.Orbs);
}

FightLevel::~FightLevel() {
    // The session goes first because it may still write its saves into the folder as it ends.
    _session.reset();
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing, as an exception
    // must not leave a destructor.
    std::filesystem::remove_all(_folder, ignored);
}

void FightLevel::RunFrame() {
    // The previous frame's tick moved the wave's time on, so it is put back before this frame
    // reads it.
    HoldQuietWave(LevelScope());
    Walk();
    _session->App().RunFrame(FRAME);
}

void FightLevel::AdvanceClock() {
    // Must come before StepPhysics, which takes its step from the engine's delta time.
    engine::Time::Advance(FRAME);
    Walk();
}

void FightLevel::Walk() {
    _heading += PLAYER_TURN_PER_FRAME;
    // The direction has length 1 at any heading, so the input's strength stays constant and only
    // its direction turns.
    _input->InputDirection = glm::vec2(std::cos(_heading), std::sin(_heading));
}

void FightLevel::StepPhysics() {
    engine::Physics::Step(engine::Time::DeltaTime());
}

ecs::Systems& FightLevel::Pipeline() const {
    return *_runtime->Systems();
}

void FightLevel::StepEngine() {
    engine::SceneManager::UpdateBehaviours();
    StepEngineAfterBehaviours();
}

void FightLevel::StepEngineAfterBehaviours() {
    engine::TaskScheduler::Update();
    engine::TweenManager::Update();
    engine::ParticleEffect::UpdateAll();
    engine::Animator::UpdateAll();
    engine::SceneManager::FlushDestroys();
}

void FightLevel::SetSquadCooldown(float seconds) {
    // Kept as well as applied, because MakeFiringFast reads this field for the units it sets up.
    _cooldown = seconds;
    for (const int unit : _squad) {
        _stats->SetBaseStat(unit, Data::StatType::Cooldown, _cooldown);
    }
}

void FightLevel::ReserveShots(int shots) {
    // Asks every registered system, not just the run systems, and skips those that do not offer
    // projectile pools.
    for (ecs::ISystem* system : LevelScope().ResolveAll<ecs::ISystem>()) {
        if (auto* pools = dynamic_cast<Services::Core::IProjectilePools*>(system)) {
            pools->Reserve(shots);
        }
    }
}

int FightLevel::Entities() const {
    return _runtime->World()->GetEntitiesCount();
}

container::Scope& FightLevel::LevelScope() const {
    return *_session->LevelScope();
}

ecs::World& FightLevel::World() const {
    return *_runtime->World();
}

int FightLevel::EnemiesAlive() const {
    return _model->EnemiesCountLeft();
}

int FightLevel::OrbsLying() const {
    return static_cast<int>(_model->GetAllExpGOs().size());
}

int FightLevel::Companions() const {
    return _runtime->World()->Filter<CompanionComponent>().End().GetEntitiesCount();
}

int FightLevel::Projectiles() const {
    ecs::World& world = *_runtime->World();
    // One sum over three separate filters: an entity carrying two of these components would count
    // twice.
    return world.Filter<SimpleProjectileComponent>().End().GetEntitiesCount() +
           world.Filter<ExplosionProjectileComponent>().End().GetEntitiesCount() +
           world.Filter<BoomerangComponent>().End().GetEntitiesCount();
}

glm::vec3 FightLevel::PlayerPosition() const {
    return _runtime->World()->GetPool<UnitComponent>().Get(PlayerEntity()).Transform->GetPosition();
}

int FightLevel::PlayerEntity() const {
    int player = -1;
    // The model holds a packed reference that unpacks only while it still matches an entity in the
    // world. PlayerPosition goes through here as well, so it throws in the same case.
    if (!_model->PlayerEntity().Unpack(*_runtime->World(), player)) {
        throw std::logic_error("the level started without its player");
    }
    return player;
}

void FightLevel::MakeFiringFast(int unit) {
    _stats->SetBaseStat(unit, Data::StatType::Cooldown, _cooldown);
    _stats->SetBaseStat(unit, Data::StatType::ProjectilePierce, SQUAD_PIERCE);
    _stats->SetBaseStat(unit, Data::StatType::Duration, SQUAD_PROJECTILE_DURATION);
}

// Sets the maximum and the current health together, so the unit starts full. Near 1e9 neighbouring
// floats lie 64 apart, so taking less than 32 from the starting value in float arithmetic leaves
// it unchanged.
void FightLevel::MakeUndying(int unit) {
    _stats->SetBaseStat(unit, Data::StatType::MaxHealth, UNDYING_HEALTH);
    _runtime->World()->GetPool<HealthComponent>().Get(unit).Health = UNDYING_HEALTH;
}

void FightLevel::AddCompanions(int count) {
    ecs::World& world = *_runtime->World();
    const glm::vec3 centre = PlayerPosition();
    const auto presets = CompanionPresets(_session->Content());
    for (int i = 0; i < count; ++i) {
        // Goes round the presets found: with six of them, companion 6 gets the same kind as
        // companion 0.
        const auto& [kind, preset] = presets[static_cast<size_t>(i) % presets.size()];
        const int ring = i / RING_SIZE;
        // The last ring may be partly filled, and its units are spread evenly over the full
        // circle. For count 20 and i 17, ring is 2, inRing is min(8, 20 - 16) = 4, the angle is a
        // quarter turn and the radius 4.5, so the slot is about (0, 0, 4.5).
        const int inRing = std::min(RING_SIZE, count - ring * RING_SIZE);
        const float angle =
            2.0f * glm::pi<float>() * static_cast<float>(i % RING_SIZE) / static_cast<float>(inRing);
        const float radius = RING_STEP * static_cast<float>(ring + 1);
        const glm::vec3 slot{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
        // The slot is used twice: added to the centre as the starting position, and passed alone
        // as the last argument.
        const int companion =
            ECS::Systems::CreateHelper::CreateCompanion(world, *preset, _session->Content().WeaponPresets,
                                                        *_stats, *_model, centre + slot, kind.Type, 1, slot)
                .first;
        MakeUndying(companion);
        MakeFiringFast(companion);
        _squad.push_back(companion);
    }
}

void FightLevel::AddEnemies(int count) {
    const Data::UnitPreset* preset = _session->Content().EnemyPresets.GetPreset(ENEMY_PRESET);
    // Checked before the loop, so a missing preset throws even when no enemies are asked for.
    if (preset == nullptr) {
        throw std::logic_error("the fight's enemy preset is missing");
    }
    ecs::World& world = *_runtime->World();
    const glm::vec3 centre = PlayerPosition();
    // A fresh generator on each call: around the same centre, a crowd of 100 begins with the very
    // positions of a crowd of 50.
    std::mt19937 generator(SEED);
    for (int i = 0; i < count; ++i) {
        const int enemy = ECS::Systems::CreateHelper::CreateEnemy(
                              world, *preset, _session->Content().WeaponPresets, *_stats, *_model,
                              centre + OnRing(generator, SPAWN_RING_INNER, SPAWN_RING_OUTER), false, 1.0f)
                              .first;
        MakeUndying(enemy);
        _enemies.push_back(enemy);
    }
}

void FightLevel::AddOrbs(int count) {
    const engine::GameObject* orb = _session->Content().Templates.Find(ORB_TEMPLATE);
    if (orb == nullptr) {
        throw std::logic_error("the content has no experience orb");
    }
    ecs::World& world = *_runtime->World();
    const glm::vec3 centre = PlayerPosition();
    // A different seed from the crowd's, otherwise the orbs would lie at the same angles as the
    // enemies.
    std::mt19937 generator(SEED + 1);
    for (int i = 0; i < count; ++i) {
        ECS::Systems::CreateHelper::CreateExperienceOrb(
            world, *orb, *_model, centre + OnRing(generator, ORB_RING_INNER, ORB_RING_OUTER), 1.0f);
    }
}

} // namespace app
