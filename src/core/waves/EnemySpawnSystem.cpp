/*
 * Spawns enemies on a frame around the player while a wave is in progress. Init projects the
 * screen's corners, shifted by SPAWN_OFFSET, onto the ground, and each run moves that frame along
 * with the player. Run then goes through the current wave's streams; one that is inside its time
 * window and off cooldown picks a random point on the frame, looks for a walkable position near it
 * and creates an enemy there, scaled by level and wave progress. Counts and cooldowns are kept per
 * stream in one flat list, rebuilt when another level is selected.
 */
#include "core/waves/EnemySpawnSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "data/UnitPresetsData.h"
#include "ecs/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

namespace {

using ECS::Components::PlayerComponent;
using ECS::Components::UnitComponent;

// Indices of the spawn frame's corners.
constexpr std::size_t LEFT_BOT = 0;
constexpr std::size_t LEFT_TOP = 1;
constexpr std::size_t RIGHT_TOP = 2;
constexpr std::size_t RIGHT_BOT = 3;

constexpr float AMPLIFIER_GROWTH = 1.7f;
constexpr float AMPLIFIER_SCALE = 0.884f;
constexpr float AMPLIFIER_PER_LEVEL = 0.15f;
constexpr float AMPLIFIER_BASE = 0.45f;

// Where the ground plane (normal up, through the origin) meets the ray; the ray's origin when the ray
// runs parallel to it. A negative distance is kept: the point then lies behind the ray's origin.
glm::vec3 OnGroundPlane(const engine::Ray& ray) {
    const float along = ray.Direction.y;
    if (std::abs(along) < 1e-6f) {
        return ray.Origin;
    }
    // Solves Origin.y + distance * Direction.y = 0: a height of 10 and a direction of -0.5 give a
    // distance of 20.
    const float distance = -ray.Origin.y / along;
    return ray.GetPoint(distance);
}

} // namespace

EnemySpawnSystem::EnemySpawnSystem(const Data::UnitPresetsData& enemyPresets,
                                   const Data::WeaponPresetsData& weaponPresets,
                                   Models::EcsRuntimeModel& ecsRuntimeModel,
                                   Models::LevelRuntimeModel& levelRuntimeModel,
                                   Models::WavesRuntimeModel& wavesRuntimeModel,
                                   Services::Core::StatsService& statsService)
    : _enemyPresets(enemyPresets), _weaponPresets(weaponPresets), _ecsRuntimeModel(ecsRuntimeModel),
      _levelRuntimeModel(levelRuntimeModel), _wavesRuntimeModel(wavesRuntimeModel),
      _statsService(statsService) {}

void EnemySpawnSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    // Requires UnitComponent as well, because Run reads the player's position from it.
    _players = &_world->Filter<PlayerComponent>().Inc<UnitComponent>().End();
    CalculateSpawnPoints();
}

void EnemySpawnSystem::Run(ecs::Systems&) {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    // Outside a running wave the frame stays where it was, and the cooldowns keep their values.
    if (level == nullptr || _wavesRuntimeModel.WaveState != Data::WaveState::InProgress) {
        return;
    }
    // With no matching player the corners keep their last position and spawning goes on around
    // them.
    for (const int player : *_players) {
        UpdateSpawnPoints(_units->Get(player).Transform->GetPosition());
    }
    // Has to come before Stream, which indexes the lists built here.
    PrepareStreams(*level);

    const int waveIndex = _wavesRuntimeModel.CurrentWaveIndex;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(level->Waves.size())) {
        throw std::out_of_range("CurrentWaveIndex " + std::to_string(waveIndex) + " is outside the level's " +
                                std::to_string(level->Waves.size()) + " waves");
    }
    const auto& streams = level->Waves[static_cast<std::size_t>(waveIndex)].EnemyWaves;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const Data::EnemyWave& enemyWave = streams[i];
        StreamState& state = Stream(waveIndex, static_cast<int>(i));
        if (!CanSpawn(enemyWave, state)) {
            continue;
        }
        // An empty cooldown means that the stream has not tried to spawn yet, so each stream
        // raises its alert once. If several streams start in one frame, the last one's type
        // remains.
        if (!state.Cooldown.has_value()) {
            _wavesRuntimeModel.WaveAlert = enemyWave.WaveType;
        }
        glm::vec3 point{0.0f};
        // Only a created enemy raises the count; a miss still falls through to the cooldown below,
        // so the stream waits before trying another point.
        if (GetSpawnPoint(_corners, point)) {
            SpawnEnemy(point, EnemyPreset(enemyWave), enemyWave.WaveType == Data::WaveAlertType::EliteEnemy);
            ++state.Spawned;
        } else if (!state.NavMeshMissLogged) {
            state.NavMeshMissLogged = true;
            LogNavMeshMiss(waveIndex, static_cast<int>(i), enemyWave, point);
        }
        // Counted from now and not from the previous deadline, so a stream spawns at most once per
        // run and does not catch up after a long frame.
        state.Cooldown = engine::Time::TimeSinceStart() + static_cast<double>(enemyWave.SpawnCooldown);
    }
}

float EnemySpawnSystem::CalculateAmplifierKoef(const Data::LevelConfig& level, int levelNumber,
                                               int currentWaveIndex, float waveTime) {
    float total = 0.0f;
    float passed = 0.0f;
    // With three waves of 60 seconds, 30 seconds into the first gives 30 / 180; the whole second
    // wave stays at 60 / 180.
    for (std::size_t i = 0; i < level.Waves.size(); ++i) {
        const float duration = level.Waves[i].Duration;
        total += duration;
        if (static_cast<int>(i) < currentWaveIndex) {
            passed += duration;
        } else if (i == 0) {
            // Only the first wave's elapsed time counts: balance relies on later waves stepping.
            passed += waveTime;
        }
    }
    // Covers a level without waves or with zero durations, where the division below would have no
    // meaning; 1 is the neutral factor.
    if (total == 0.0f) {
        return 1.0f;
    }
    // At level 1 this grows from 0.884 * 0.6, about 0.53, with no progress to about 2.9 at full
    // progress.
    return std::exp(AMPLIFIER_GROWTH * passed / total) * AMPLIFIER_SCALE *
           (static_cast<float>(levelNumber) * AMPLIFIER_PER_LEVEL + AMPLIFIER_BASE);
}

// Answers for the level that PrepareStreams last saw; before the first such call, or for an index
// outside its waves, the result is 0.
int EnemySpawnSystem::SpawnedInWave(int waveIndex) const {
    if (_streamsLevel == nullptr || waveIndex < 0 ||
        waveIndex >= static_cast<int>(_streamsLevel->Waves.size())) {
        return 0;
    }
    const std::size_t first = _firstStreamOfWave[static_cast<std::size_t>(waveIndex)];
    const std::size_t count = _streamsLevel->Waves[static_cast<std::size_t>(waveIndex)].EnemyWaves.size();
    int spawned = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        spawned += _wavesCooldown[i].Spawned;
    }
    return spawned;
}

void EnemySpawnSystem::PrepareStreams(const Data::LevelConfig& level) {
    // Levels are compared by address, so counts and cooldowns last for as long as the same object
    // stays selected.
    if (_streamsLevel == &level) {
        return;
    }
    _streamsLevel = &level;
    _firstStreamOfWave.clear();
    std::size_t count = 0;
    // Stores where each wave's streams begin in the flat list: waves with 2, 3 and 1 streams start
    // at 0, 2 and 5, with 6 states in total.
    for (const Data::LevelWave& wave : level.Waves) {
        _firstStreamOfWave.push_back(count);
        count += wave.EnemyWaves.size();
    }
    _wavesCooldown.assign(count, StreamState{});
}

// Does no range check; Run validates the wave index first. With the starts 0, 2 and 5, wave 1 and
// stream 2 lead to element 4.
EnemySpawnSystem::StreamState& EnemySpawnSystem::Stream(int waveIndex, int streamIndex) {
    return _wavesCooldown[_firstStreamOfWave[static_cast<std::size_t>(waveIndex)] +
                          static_cast<std::size_t>(streamIndex)];
}

bool EnemySpawnSystem::CanSpawn(const Data::EnemyWave& enemyWave, const StreamState& state) const {
    const float waveTime = _wavesRuntimeModel.WaveTime;
    // Both ends of the window are included: a start of 10 and a duration of 5 allow spawning from
    // 10 through 15.
    if (enemyWave.StartSpawnTime > waveTime ||
        waveTime > enemyWave.StartSpawnTime + enemyWave.SpawnDuration) {
        return false;
    }
    return !state.Cooldown.has_value() || *state.Cooldown < engine::Time::TimeSinceStart();
}

bool EnemySpawnSystem::GetSpawnPoint(const std::array<glm::vec3, 4>& corners, glm::vec3& point) {
    // All three numbers are drawn before any branch, so each attempt uses up the same amount of
    // randomness.
    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    const float r3 = engine::Random::Value();
    std::size_t from = LEFT_BOT;
    std::size_t to = LEFT_TOP;
    // The first number chooses between the horizontal and the vertical edges, the second picks one
    // of that pair, and the third is the position along it. For example, 0.7, 0.2 and 0.25 give a
    // point on the bottom edge, a quarter of the way from the left.
    if (r1 >= 0.5f) {
        from = r2 >= 0.5f ? LEFT_TOP : LEFT_BOT;
        to = r2 >= 0.5f ? RIGHT_TOP : RIGHT_BOT;
    } else {
        from = r2 >= 0.5f ? RIGHT_BOT : LEFT_BOT;
        to = r2 >= 0.5f ? RIGHT_TOP : LEFT_TOP;
    }
    const glm::vec3 onFrame = corners[from] + (corners[to] - corners[from]) * std::clamp(r3, 0.0f, 1.0f);
    return engine::NavMesh::SamplePosition(onFrame, NAVMESH_SEARCH_RADIUS, point);
}

void EnemySpawnSystem::SpawnEnemy(const glm::vec3& point, const Data::UnitPreset& preset, bool showHealth) {
    CreateHelper::CreateEnemy(*_world, preset, _weaponPresets, _statsService, _ecsRuntimeModel, point,
                              showHealth, CalculateAmplifierKoef());
}

// Dereferences the selected level without a check, so it relies on Run having returned early when
// there is none.
float EnemySpawnSystem::CalculateAmplifierKoef() const {
    return CalculateAmplifierKoef(*_levelRuntimeModel.SelectedLevel(), _levelRuntimeModel.LevelNumber(),
                                  _wavesRuntimeModel.CurrentWaveIndex, _wavesRuntimeModel.WaveTime);
}

void EnemySpawnSystem::UpdateSpawnPoints(const glm::vec3& playerPosition) {
    // The offsets are taken once, on the first update, while the corners still hold what
    // CalculateSpawnPoints projected. A corner at x = -12 with the player at 2 gives -14, so once
    // the player reaches 10 that corner sits at -4.
    if (!_playerOffsets.has_value()) {
        std::array<glm::vec3, 4> offsets{};
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            offsets[i] = _corners[i] - playerPosition;
        }
        _playerOffsets = offsets;
    }
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        _corners[i] = playerPosition + (*_playerOffsets)[i];
        // Keeps the frame on the ground plane whatever the player's height.
        _corners[i].y = 0.0f;
    }
}

void EnemySpawnSystem::CalculateSpawnPoints() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        throw std::logic_error("the level scene has no main camera to place the spawn frame by");
    }
    // The screen size is read here, and UpdateSpawnPoints only shifts the corners, so a later
    // resize leaves the frame's shape unchanged.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    _corners[LEFT_BOT] = OnGroundPlane(camera->ScreenPointToRay(glm::vec2(-SPAWN_OFFSET, -SPAWN_OFFSET)));
    _corners[LEFT_TOP] =
        OnGroundPlane(camera->ScreenPointToRay(glm::vec2(-SPAWN_OFFSET, height + SPAWN_OFFSET)));
    _corners[RIGHT_TOP] =
        OnGroundPlane(camera->ScreenPointToRay(glm::vec2(width + SPAWN_OFFSET, height + SPAWN_OFFSET)));
    _corners[RIGHT_BOT] =
        OnGroundPlane(camera->ScreenPointToRay(glm::vec2(width + SPAWN_OFFSET, -SPAWN_OFFSET)));
}

// Called once a spawn point has been found, so an unknown enemy throws at the stream's first
// successful placement and not when the level is loaded.
const Data::UnitPreset& EnemySpawnSystem::EnemyPreset(const Data::EnemyWave& enemyWave) const {
    const Data::UnitPreset* preset = _enemyPresets.GetPreset(enemyWave.EnemyId);
    if (preset == nullptr) {
        throw std::logic_error("a spawn stream names the enemy \"" + enemyWave.EnemyId +
                               "\", which the enemy presets lack");
    }
    return *preset;
}

void EnemySpawnSystem::LogNavMeshMiss(int waveIndex, int streamIndex, const Data::EnemyWave& enemyWave,
                                      const glm::vec3& point) {
    char where[128] = {};
    // The size limit makes snprintf cut an overlong text short and still terminate it.
    std::snprintf(where, sizeof(where),
                  "No walkable point within %.0f units of the spawn point (%.1f, %.1f, %.1f)",
                  static_cast<double>(NAVMESH_SEARCH_RADIUS), static_cast<double>(point.x),
                  static_cast<double>(point.y), static_cast<double>(point.z));
    // Wave and stream are reported counting from one, unlike the indices used in the code.
    engine::Log::Error(std::string(where) + ": wave " + std::to_string(waveIndex + 1) + ", stream " +
                       std::to_string(streamIndex + 1) + " (" + enemyWave.EnemyId +
                       ") skips such spawns; this is its only report.");
}

} // namespace ECS::Systems
