/*
 * Builds a real game session from a fixed seed, fills its level with companions, enemies and orbs
 * around the player, and steps it frame by frame while adding up time and allocations per group of
 * work. The constructor sorts the level's run systems into groups once, by type name, and then
 * sets up the fight without running a frame. After that, callers warm the level up and call
 * RunFrame, or RunWorld for the part without the engine's updates. Both add to arrays that the
 * caller owns and indexes by Group.
 */
#pragma once

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#include "BenchAssets.h"
#include "CountingAllocator.h"
#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/waves/EnemySpawnSystem.h"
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
#include "engine/app/EngineHost.h"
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

// The level pipeline under a fight: the player and its companions shooting at a crowd of enemies that
// hits back. Every system is timed on its own and the times are summed per group, so the next
// optimisation is chosen by measurement.
namespace bench {

using namespace ECS::Components;

// The game's clock moves by this amount per frame however long the frame really took, so a slow
// machine simulates the same steps as a fast one.
constexpr float FRAME = 1.0f / 60.0f;
// Seeds the session and the enemy positions; the orbs use the next number.
constexpr uint32_t SEED = 11;
constexpr const char* ENEMY_PRESET = "Grunt";
// Distances from the player at which enemies are placed. The radius is drawn evenly between the
// two, so the crowd is denser towards the inner edge than an even spread over the area would be.
constexpr float SPAWN_RING_INNER = 6.0f;
constexpr float SPAWN_RING_OUTER = 25.0f;
// At 60 frames a second this is 10 seconds of game time.
constexpr int WARM_UP_FRAMES = 600;
// In radians: a full turn of the joystick takes about 628 frames, a little over 10 seconds of game
// time.
constexpr float PLAYER_TURN_PER_FRAME = 0.01f;
// Nobody dies of the fight, so the crowd and the squad stay as set up and the frames stay comparable.
constexpr float UNDYING_HEALTH = 1e9f;
// The squad fires fast, far-flying piercing shots, so the sky holds about as many projectiles as a late
// wave's squad throws (about 100 with 20 companions).
constexpr float SQUAD_COOLDOWN = 0.05f;
// Within a projectile's inline hit list.
constexpr float SQUAD_PIERCE = 8.0f;
constexpr float SQUAD_PROJECTILE_DURATION = 1.0f;
// Orbs lie beyond the player's walk (a circle of about 8 around the start) and its collect distance.
constexpr float ORB_RING_INNER = 18.0f;
constexpr float ORB_RING_OUTER = 30.0f;
constexpr const char* ORB_TEMPLATE = "ExperienceOrb";
// As the formation lays them out: rings of eight, 1.5 apart.
constexpr int RING_SIZE = 8;
constexpr float RING_STEP = 1.5f;

// Ties the type handed to CreateCompanion to the id looked up among the content's companion
// presets.
struct CompanionKind {
    Data::CompanionType Type;
    const char* GradeOnePreset;
};
// The order matters: companions are dealt out in turn from this list. With all six found, 20
// companions make three full rounds and two more, so there are four Knife and four MachineGun but
// three of each other kind.
constexpr std::array<CompanionKind, 6> COMPANIONS = {{{Data::CompanionType::Knife, "Knife1"},
                                                      {Data::CompanionType::MachineGun, "MachineGun1"},
                                                      {Data::CompanionType::Rpg, "Rpg1"},
                                                      {Data::CompanionType::Famas, "Famas1"},
                                                      {Data::CompanionType::LaserStrike, "LaserStrike1"},
                                                      {Data::CompanionType::Sniper, "Sniper1"}}};

// The values index GROUP_NAMES and the arrays of seconds and allocations, so GROUP_COUNT must stay
// last. GroupOf hands out the groups up to OTHER; PHYSICS and ENGINE are charged directly by
// RunWorld and RunFrame.
enum Group { TARGETING, PROJECTILES, DAMAGE, DEATH, AURAS, OTHER, PHYSICS, ENGINE, GROUP_COUNT };
// In the order of Group. A name left out would still compile and leave a null pointer at the end
// of the array.
constexpr std::array<const char*, GROUP_COUNT> GROUP_NAMES = {
    "targeting", "projectiles", "damage", "death", "auras", "other", "physics", "engine"};

// Gives the name of the object's concrete class, not of the interface, because typeid looks
// through the reference. If demangling fails, the raw name is used; it still holds the identifiers
// that GroupOf searches for.
inline std::string TypeName(const ecs::ISystem& system) {
    int status = 0;
    // With no buffer passed in, the result is allocated with malloc, so it has to be copied into
    // the string before it is released with free. On failure it is null, which free accepts.
    char* name = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name != nullptr ? name : typeid(system).name();
    std::free(name);
    return readable;
}

// True when at least one part occurs in the text, matching case; an empty list gives false.
inline bool Contains(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [text](std::string_view part) { return text.find(part) != std::string_view::npos; });
}

// The first match wins, so the order of the tests is part of the result: a name with both
// "Projectile" and "Damage" counts as projectiles. The name searched includes namespaces, so a
// namespace with one of these words in it would match too.
inline Group GroupOf(const ecs::ISystem& system) {
    const std::string name = TypeName(system);
    if (Contains(name, {"Projectile", "Boomerang"})) {
        return PROJECTILES;
    }
    if (Contains(name, {"Death"})) {
        return DEATH;
    }
    if (Contains(name, {"Aura"})) {
        return AURAS;
    }
    // Both excluded names contain "Damage" and would otherwise be caught here.
    // CollectUnitsToDamage is picked up by the next test as targeting, while InstantDamage ends up
    // in OTHER unless its name also holds one of the targeting words.
    if (Contains(name, {"Damage", "Armor", "Vampirism", "Heal", "Emission", "HitDisplay"}) &&
        !Contains(name, {"CollectUnitsToDamage", "InstantDamage"})) {
        return DAMAGE;
    }
    if (Contains(name, {"CollectUnitsToDamage", "Cooldown", "WeaponDistance", "Attack"})) {
        return TARGETING;
    }
    return OTHER;
}

// A system with its group, worked out once at construction so that no name is built or searched
// during a measured frame. The system is not owned.
struct Timed {
    ecs::IRunSystem* System;
    Group Kind;
};

// Owns the session and a temporary data folder. The raw pointers are borrowed from the session's
// level scope, so they are good only as long as the session lives.
class FightLevel {
public:
    // `display` HeadlessWithScreenshot draws offscreen, so the interface can be measured too.
    FightLevel(int enemies, int companions, int orbs,
               engine::DisplayMode display = engine::DisplayMode::Headless)
        : _folder(std::filesystem::temp_directory_path() / ("level-fight-" + std::to_string(::getpid()))) {
        // The process id in the name keeps benchmarks running side by side out of each other's
        // data. Levels in the same process share the folder, so one has to be gone before the next
        // is made.
        std::filesystem::create_directories(_folder);
        Scenes::GameSessionSettings settings;
        settings.AssetsDir = bench::AssetsDir();
        settings.Seed = SEED;
        settings.Engine.Display = display;
        settings.Engine.DataDir = _folder;
        settings.Engine.SilentAudio = true;
        _session = std::make_unique<Scenes::GameSession>(settings);
        container::Scope& scope = *_session->LevelScope();
        _runtime = &scope.Resolve<Services::Core::EcsRuntimeService>();
        _stats = &scope.Resolve<Services::Core::StatsService>();
        _model = &scope.Resolve<Models::EcsRuntimeModel>();
        _input = &scope.Resolve<Models::PlayerRuntimeDataModel>().InputModel();
        // Keeps the systems in the order ResolveAll gives them, which is the order RunWorld runs
        // them in. Systems without a Run step are left out.
        for (ecs::ISystem* system : scope.ResolveAll<ecs::ISystem>()) {
            if (auto* run = dynamic_cast<ecs::IRunSystem*>(system)) {
                _timed.push_back({run, GroupOf(*system)});
            }
        }
        // No frame runs during this setup, so the player stands still and the companions, enemies
        // and orbs are all laid out around the same point.
        HoldQuietWave(scope);
        MakeUndying(PlayerEntity());
        MakeFiringFast(PlayerEntity());
        AddCompanions(companions);
        AddEnemies(enemies);
        AddOrbs(orbs);
    }
    // The session goes first, so that nothing still uses the folder when it is deleted. The error
    // code overload keeps a failed delete from throwing out of the destructor.
    ~FightLevel() {
        _session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    FightLevel(const FightLevel&) = delete;
    FightLevel& operator=(const FightLevel&) = delete;

    // One frame as the engine runs it: the clock and the joystick, the physics step, each system, then the
    // engine's own updates (behaviours, routines, effects, destruction) minus drawing.
    void RunFrame(std::array<double, GROUP_COUNT>& seconds, std::array<long long, GROUP_COUNT>& allocations) {
        // Both arrays are added to and not cleared, so a caller can sum many frames and divide at
        // the end; they must start at zero.
        RunWorld(seconds, allocations);
        seconds[ENGINE] += Time(
            [] {
                engine::SceneManager::UpdateBehaviours();
                UpdateEngineAfterBehaviours();
            },
            allocations[ENGINE]);
    }

    // The frame up to the end of the level pipeline.
    void RunWorld(std::array<double, GROUP_COUNT>& seconds, std::array<long long, GROUP_COUNT>& allocations) {
        // The clock goes first because the physics step reads its delta time.
        engine::Time::Advance(FRAME);
        _heading += PLAYER_TURN_PER_FRAME;
        // Cosine and sine give a vector of length 1, so the stick stays fully pushed and only its
        // direction turns.
        _input->InputDirection = glm::vec2(std::cos(_heading), std::sin(_heading));
        seconds[PHYSICS] +=
            Time([] { engine::Physics::Step(engine::Time::DeltaTime()); }, allocations[PHYSICS]);
        ecs::Systems& systems = *_runtime->Systems();
        for (const Timed& timed : _timed) {
            seconds[timed.Kind] += Time([&] { timed.System->Run(systems); }, allocations[timed.Kind]);
        }
    }

    // Routines, tweens, effects and destruction: the engine's part of a frame after the behaviours.
    static void UpdateEngineAfterBehaviours() {
        engine::TaskScheduler::Update();
        engine::TweenManager::Update();
        engine::ParticleEffect::UpdateAll();
        engine::Animator::UpdateAll();
        // Last, so that objects given up by the updates above are also cleared within this frame.
        engine::SceneManager::FlushDestroys();
    }

    // `step` timed, and the allocations it made added to `allocations`.
    template <class F> static double Time(F&& step, long long& allocations) {
        // Counting starts before the first clock reading and is read after the second, so the
        // counter's own work stays out of the measured time.
        const bench::AllocationCount counted;
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += counted.Count();
        return seconds;
    }

    container::Scope& LevelScope() const { return *_session->LevelScope(); }
    ecs::World& World() const { return *_runtime->World(); }
    // The enemies made for the fight, in the order they were made.
    const std::vector<int>& Enemies() const { return _enemies; }

    // Runs whole frames and throws the figures away; what counts is the state the level is left
    // in.
    void WarmUp() {
        std::array<double, GROUP_COUNT> ignored{};
        std::array<long long, GROUP_COUNT> allocations{};
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            RunFrame(ignored, allocations);
        }
    }

    // Projectiles in flight and scene objects made so far: a frame that made objects shot or spawned.
    int Entities() const { return _runtime->World()->GetEntitiesCount(); }
    // Asks the model, since the list behind Enemies() is filled at creation and does not shrink.
    int EnemiesAlive() const { return _model->EnemiesCountLeft(); }
    int OrbsLying() const { return static_cast<int>(_model->GetAllExpGOs().size()); }

private:
    // The model keeps a packed handle that has to be unpacked against the world. A failure throws,
    // so callers never go on with the -1.
    int PlayerEntity() const {
        int player = -1;
        if (!_model->PlayerEntity().Unpack(*_runtime->World(), player)) {
            throw std::logic_error("the level started without its player");
        }
        return player;
    }

    glm::vec3 PlayerPosition() const {
        return _runtime->World()->GetPool<UnitComponent>().Get(PlayerEntity()).Transform->GetPosition();
    }

    // Past the first wave's streams, so the spawner runs without spawning.
    static void HoldQuietWave(container::Scope& scope) {
        auto& waves = scope.Resolve<Models::WavesRuntimeModel>();
        const auto* level = scope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
        waves.CurrentWaveIndex = 0;
        waves.WaveState = Data::WaveState::InProgress;
        // The largest float below the wave's duration: for a duration of 60 it is about 59.999996.
        waves.WaveTime = std::nextafter(level->Waves.at(0).Duration, 0.0f);
    }

    // Used for the player and the companions; enemies keep the values of their preset.
    void MakeFiringFast(int unit) {
        _stats->SetBaseStat(unit, Data::StatType::Cooldown, SQUAD_COOLDOWN);
        _stats->SetBaseStat(unit, Data::StatType::ProjectilePierce, SQUAD_PIERCE);
        _stats->SetBaseStat(unit, Data::StatType::Duration, SQUAD_PROJECTILE_DURATION);
    }

    // Raises the current health along with the maximum, as the health component holds its own
    // value.
    void MakeUndying(int unit) {
        _stats->SetBaseStat(unit, Data::StatType::MaxHealth, UNDYING_HEALTH);
        _runtime->World()->GetPool<HealthComponent>().Get(unit).Health = UNDYING_HEALTH;
    }

    // The grade-1 companions the content has, in type order.
    std::vector<std::pair<CompanionKind, const Data::UnitPreset*>> CompanionPresets() const {
        std::vector<std::pair<CompanionKind, const Data::UnitPreset*>> found;
        for (const CompanionKind& kind : COMPANIONS) {
            for (const Data::UnitPreset& preset : _session->Content().CompanionPresets.Presets()) {
                if (preset.Id == kind.GradeOnePreset) {
                    found.emplace_back(kind, &preset);
                    // The first preset with the id is taken. A kind without a preset is skipped,
                    // and the others close the gap.
                    break;
                }
            }
        }
        // AddCompanions takes a remainder by the size of this list, so an empty one must not get
        // through.
        if (found.empty()) {
            throw std::logic_error("the content has no grade-1 companion");
        }
        return found;
    }

    // Fills rings from the inside out. For the companion with i = 17 of 20: ring 2, four in that
    // ring, place 1 of 4, so a quarter turn at radius 4.5 and a slot of about (0, 0, 4.5).
    void AddCompanions(int count) {
        const glm::vec3 centre = PlayerPosition();
        const auto presets = CompanionPresets();
        for (int i = 0; i < count; ++i) {
            const auto& [kind, preset] = presets[static_cast<size_t>(i) % presets.size()];
            const int ring = i / RING_SIZE;
            // The last ring may be partly filled; dividing by its real number spreads its
            // companions evenly round the circle.
            const int inRing = std::min(RING_SIZE, count - ring * RING_SIZE);
            const float angle =
                2.0f * glm::pi<float>() * static_cast<float>(i % RING_SIZE) / static_cast<float>(inRing);
            const float radius = RING_STEP * static_cast<float>(ring + 1);
            const glm::vec3 slot{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
            // The slot is used twice: added to the centre as the starting position, and on its own
            // as the last argument.
            const int companion = ECS::Systems::CreateHelper::CreateCompanion(
                                      *_runtime->World(), *preset, _session->Content().WeaponPresets, *_stats,
                                      *_model, centre + slot, kind.Type, 1, slot)
                                      .first;
            MakeUndying(companion);
            MakeFiringFast(companion);
        }
    }

    void AddEnemies(int count) {
        const Data::UnitPreset* preset = _session->Content().EnemyPresets.GetPreset(ENEMY_PRESET);
        if (preset == nullptr) {
            throw std::logic_error("the benchmark's enemy preset is missing");
        }
        const glm::vec3 centre = PlayerPosition();
        // A fresh generator per call, with two draws per enemy, so a larger crowd begins with the
        // same positions as a smaller one.
        std::mt19937 generator(SEED);
        std::uniform_real_distribution<float> angle(0.0f, 2.0f * glm::pi<float>());
        std::uniform_real_distribution<float> radius(SPAWN_RING_INNER, SPAWN_RING_OUTER);
        for (int i = 0; i < count; ++i) {
            // Drawn in separate statements to fix the order of the draws; as arguments of one call
            // they could be evaluated in either order.
            const float a = angle(generator);
            const float r = radius(generator);
            const int enemy =
                ECS::Systems::CreateHelper::CreateEnemy(
                    *_runtime->World(), *preset, _session->Content().WeaponPresets, *_stats, *_model,
                    centre + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a)), false, 1.0f)
                    .first;
            MakeUndying(enemy);
            _enemies.push_back(enemy);
        }
    }

    void AddOrbs(int count) {
        const engine::GameObject* orb = _session->Content().Templates.Find(ORB_TEMPLATE);
        if (orb == nullptr) {
            throw std::logic_error("the content has no experience orb");
        }
        const glm::vec3 centre = PlayerPosition();
        // With the enemies' seed, each orb would lie in the same direction as the enemy of the
        // same number.
        std::mt19937 generator(SEED + 1);
        std::uniform_real_distribution<float> angle(0.0f, 2.0f * glm::pi<float>());
        std::uniform_real_distribution<float> radius(ORB_RING_INNER, ORB_RING_OUTER);
        for (int i = 0; i < count; ++i) {
            const float a = angle(generator);
            const float r = radius(generator);
            ECS::Systems::CreateHelper::CreateExperienceOrb(
                *_runtime->World(), *orb, *_model, centre + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a)),
                1.0f);
        }
    }

    std::filesystem::path _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    Services::Core::EcsRuntimeService* _runtime = nullptr;
    Services::Core::StatsService* _stats = nullptr;
    Models::EcsRuntimeModel* _model = nullptr;
    Models::PlayerInputModel* _input = nullptr;
    std::vector<Timed> _timed;
    std::vector<int> _enemies;
    // In radians. It grows without wrapping, since cosine and sine take any angle.
    float _heading = 0.0f;
};

} // namespace bench
