#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/app/EngineHost.h"

namespace container {
class Scope;
}

namespace ecs {
class IRunSystem;
class Systems;
class World;
} // namespace ecs

namespace Models {
class EcsRuntimeModel;
class PlayerInputModel;
} // namespace Models

namespace Services::Core {
class EcsRuntimeService;
class StatsService;
} // namespace Services::Core

namespace Scenes {
class GameSession;
}

namespace app {

struct FightSize {
    int Enemies = 0;
    int Companions = 0;
    // Experience orbs lying beyond the squad's reach.
    int Orbs = 0;
    // HeadlessWithScreenshot draws offscreen, so the interface can be measured too.
    engine::DisplayMode Display = engine::DisplayMode::Headless;
};

// Level 1 held in one endless fight for measurements: the player and its companions firing fast,
// far-flying piercing shots at a crowd that hits back, nobody dying, no wave spawning, the player
// walking a slow circle. The frame steps are public so a benchmark can time them one by one.
class FightLevel {
public:
    // Squad weapons cooldown in seconds at the start: about 100 shots in the air with 20 companions.
    static constexpr float SQUAD_COOLDOWN = 0.05f;

    FightLevel(const std::filesystem::path& assetsDir, FightSize size);
    ~FightLevel();
    FightLevel(const FightLevel&) = delete;
    FightLevel& operator=(const FightLevel&) = delete;

    // One frame of the session as the game runs it: the waves, the pipeline, the interface's services
    // and the engine's updates (headless, so nothing is drawn).
    void RunFrame();

    // The world's part of a frame in steps, for benchmarks that time them one by one (the session's
    // frame has them in this order, with the interface's services after the pipeline): the clock and
    // the walk, the physics step, the pipeline's systems, the engine's own updates (behaviours,
    // routines, effects, destruction).
    void AdvanceClock();
    static void StepPhysics();
    // The systems that run each frame, in pipeline order, and the pipeline they run in.
    const std::vector<ecs::IRunSystem*>& RunSystems() const { return _runSystems; }
    ecs::Systems& Pipeline() const;
    static void StepEngine();
    // StepEngine without the behaviours' updates: routines, tweens, effects, destruction.
    static void StepEngineAfterBehaviours();

    container::Scope& LevelScope() const;
    ecs::World& World() const;
    // The crowd, in the order it was made.
    const std::vector<int>& CrowdEnemies() const { return _enemies; }

    // Faster fire puts more shots in the air (squad cooldown in seconds).
    void SetSquadCooldown(float seconds);
    // Pooled copies for `shots` in the air of each of the squad's projectiles, made now so the fight's
    // frames take them instead of growing the pools as the count rises.
    void ReserveShots(int shots);

    int Entities() const;
    int EnemiesAlive() const;
    int OrbsLying() const;
    int Companions() const;
    // Bullets, rockets and boomerangs in flight.
    int Projectiles() const;

private:
    // The player's slow circle: the input the pipeline reads this frame.
    void Walk();
    int PlayerEntity() const;
    glm::vec3 PlayerPosition() const;
    void MakeFiringFast(int unit);
    void MakeUndying(int unit);
    void AddCompanions(int count);
    void AddEnemies(int count);
    void AddOrbs(int count);

    std::filesystem::path _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    Services::Core::EcsRuntimeService* _runtime = nullptr;
    Services::Core::StatsService* _stats = nullptr;
    Models::EcsRuntimeModel* _model = nullptr;
    Models::PlayerInputModel* _input = nullptr;
    std::vector<ecs::IRunSystem*> _runSystems;
    std::vector<int> _squad;
    std::vector<int> _enemies;
    float _heading = 0.0f;
    float _cooldown = SQUAD_COOLDOWN;
};

} // namespace app
