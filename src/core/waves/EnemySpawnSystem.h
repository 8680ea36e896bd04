#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace Data {
class UnitPresetsData;
class WeaponPresetsData;
struct EnemyWave;
struct LevelConfig;
struct UnitPreset;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

// While the current wave is in progress, runs each spawn stream of the wave on its own timetable and
// places each new enemy just outside the visible screen around the player, on the navigation mesh,
// with its Damage and MaxHealth scaled by the difficulty amplifier.
//
// A spawn whose frame point has no navigation-mesh point within NAVMESH_SEARCH_RADIUS is skipped:
// the stream's timetable goes on as if it had spawned (its cooldown restarts, its first attempt still
// raises the wave alert), so a level without a reachable mesh is not searched every frame, and one
// error line per stream tells the arena's author.
class EnemySpawnSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Screen pixels by which the spawn frame lies outside each screen edge.
    static constexpr float SPAWN_OFFSET = 50.0f;
    static constexpr float NAVMESH_SEARCH_RADIUS = 100.0f;

    EnemySpawnSystem(const Data::UnitPresetsData& enemyPresets, const Data::WeaponPresetsData& weaponPresets,
                     Models::EcsRuntimeModel& ecsRuntimeModel, Models::LevelRuntimeModel& levelRuntimeModel,
                     Models::WavesRuntimeModel& wavesRuntimeModel,
                     Services::Core::StatsService& statsService);

    // Throws std::logic_error when the scene has no main camera.
    void Init(ecs::Systems& systems) override;
    // Throws std::logic_error for a stream naming no enemy preset, std::out_of_range for a wave index
    // outside the selected level.
    void Run(ecs::Systems& systems) override;

    // e^(1.7 × passed / total) × 0.884 × (levelNumber × 0.15 + 0.45) in 32-bit floats, where passed
    // is the earlier waves' durations plus, during the first wave only, its elapsed time. A level
    // whose waves last 0 s in total gives 1.
    static float CalculateAmplifierKoef(const Data::LevelConfig& level, int levelNumber, int currentWaveIndex,
                                        float waveTime);

    // The corners of the spawn frame on the ground: left bottom, left top, right top, right bottom.
    const std::array<glm::vec3, 4>& SpawnFrame() const { return _corners; }

    // Enemies the streams of wave `waveIndex` of the running level have spawned so far; 0 for a wave
    // outside it. For run reports and balance.
    int SpawnedInWave(int waveIndex) const;

private:
    // What the stream of one (wave, stream) position has done so far.
    struct StreamState {
        // The game time after which the stream may spawn again; empty until its first spawn.
        std::optional<double> Cooldown;
        bool NavMeshMissLogged = false;
        int Spawned = 0;
    };

    void PrepareStreams(const Data::LevelConfig& level);
    StreamState& Stream(int waveIndex, int streamIndex);
    bool CanSpawn(const Data::EnemyWave& enemyWave, const StreamState& state) const;
    // False when the frame point has no navigation-mesh point near enough; `point` is then the frame point.
    static bool GetSpawnPoint(const std::array<glm::vec3, 4>& corners, glm::vec3& point);
    void SpawnEnemy(const glm::vec3& point, const Data::UnitPreset& preset, bool showHealth);
    float CalculateAmplifierKoef() const;
    void UpdateSpawnPoints(const glm::vec3& playerPosition);
    void CalculateSpawnPoints();
    const Data::UnitPreset& EnemyPreset(const Data::EnemyWave& enemyWave) const;
    static void LogNavMeshMiss(int waveIndex, int streamIndex, const Data::EnemyWave& enemyWave,
                               const glm::vec3& point);

    const Data::UnitPresetsData& _enemyPresets;
    const Data::WeaponPresetsData& _weaponPresets;
    Models::EcsRuntimeModel& _ecsRuntimeModel;
    Models::LevelRuntimeModel& _levelRuntimeModel;
    Models::WavesRuntimeModel& _wavesRuntimeModel;
    Services::Core::StatsService& _statsService;

    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _players = nullptr;

    // Keyed by position in the level's tables, so two equal streams keep their own timetables. Sized
    // once per level: spawning never grows it.
    const Data::LevelConfig* _streamsLevel = nullptr;
    std::vector<std::size_t> _firstStreamOfWave;
    std::vector<StreamState> _wavesCooldown;

    std::array<glm::vec3, 4> _corners{};
    // Corner minus player position, fixed by the first run in progress.
    std::optional<std::array<glm::vec3, 4>> _playerOffsets;
};

} // namespace ECS::Systems
