#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/WaveEnums.h"

namespace engine {
class GameObject;
}

namespace Data {

// One spawn stream inside a wave. Times are seconds of game time.
struct EnemyWave {
    // An Id of the enemy preset table.
    std::string EnemyId;
    // Since the wave started.
    float StartSpawnTime = 0.0f;
    // The stream spawns while the wave time lies in [StartSpawnTime, StartSpawnTime + SpawnDuration].
    float SpawnDuration = 0.0f;
    float SpawnCooldown = 0.0f;
    // Raised when the stream spawns its first enemy; EliteEnemy also shows its enemies' health bars.
    WaveAlertType WaveType = WaveAlertType::None;
};

struct LevelWave {
    // Seconds of game time the wave must be survived.
    float Duration = 0.0f;
    std::vector<EnemyWave> EnemyWaves;
};

struct LevelConfig {
    std::string Name;
    // The scene holding the level's arena.
    std::string SceneName;
    uint64_t SoftReward = 0;
    // Not owned; null while the level has no preview.
    const engine::GameObject* PreviewGO = nullptr;
    // At least one.
    std::vector<LevelWave> Waves;
};

} // namespace Data
