#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"

namespace container {
class Scope;
}

namespace app {

struct CompanionSnapshot {
    std::string Type;
    int Grade = 0;
};

// The state of the level at the end of a run, as the headless report shows it.
struct LevelSnapshot {
    bool PlayerAlive = false;
    glm::vec3 PlayerPosition{0.0f};
    float PlayerHealth = 0.0f;
    float PlayerMaxHealth = 0.0f;
    int Entities = 0;
    int EnemiesAlive = 0;
    // The most enemies alive at once in the level so far, and the most inside the camera's view at once.
    int PeakEnemiesAlive = 0;
    int PeakEnemiesOnScreen = 0;
    int WaveIndex = 0;
    std::string WaveState;
    float WaveTime = 0.0f;
    // One entry per wave of the level, in order.
    std::vector<int> EnemiesSpawnedPerWave;
    // "running", "won" or "lost".
    std::string Outcome;
    int Kills = 0;
    double DamageDealt = 0.0;
    double DamageTaken = 0.0;
    int ShotsFired = 0;
    int PlayerLevel = 1;
    float Experience = 0.0f;
    // In slot order.
    std::vector<CompanionSnapshot> Companions;
    int OrbsCollected = 0;
    // What the level paid, or would pay if it ended now: the whole reward once won, else the share of
    // the cleared waves.
    uint64_t Reward = 0;
};

// One level of the session, as it ended.
struct PlayedLevel {
    int Level = 0;
    // "won", "lost" or "left" (from the pause popup).
    std::string Outcome;
    uint64_t Reward = 0;
    // Game seconds from the level's start to its end.
    double Seconds = 0.0;
    int Kills = 0;
    int PeakEnemiesAlive = 0;
    int PeakEnemiesOnScreen = 0;
    // The process's resident memory when the level ended (soak runs watch it over many levels).
    long long ResidentKb = 0;
};

// What outlives the level: the wallet, talents, the save files on disk, the levels played.
struct SessionSnapshot {
    uint64_t Soft = 0;
    uint64_t Hard = 0;
    uint64_t Energy = 0;
    // The game's save files present in the data folder, by name.
    std::vector<std::string> Saves;
    // The active scene at the end.
    std::string Scene;
    int LevelsFinished = 0;
    // Bought levels by stat name, in the talent table's order.
    std::vector<std::pair<std::string, int>> Talents;
    std::vector<PlayedLevel> Levels;
    // One "<file>: <why>" per save file whose last write failed; empty when every save reached the disk.
    std::vector<std::string> SaveErrors;
};

// The process's resident memory in KiB, or 0 where the system does not tell.
long long ResidentKb();

// Reads the level scope; nothing when no level is running.
std::optional<LevelSnapshot> TakeLevelSnapshot(const container::Scope* levelScope);
// Reads the application scope and the data folder; take it after the run, once the quit has saved.
SessionSnapshot TakeSessionSnapshot(const container::Scope& applicationScope);

// One JSON object: frames, simulatedSeconds, wallSeconds, seed, player {position, health, maxHealth},
// entities, enemiesAlive, peakEnemiesAlive, peakEnemiesOnScreen, waveIndex, waveState, waveTime,
// enemiesSpawned, enemiesSpawnedPerWave, outcome, kills, damageDealt, damageTaken, shotsFired, playerLevel,
// experience, companions [{type, grade}], orbsCollected, reward, wallet {soft, hard, energy}, saves [names],
// scene, levelsFinished, talents {stat: level}, levels [{level, outcome, reward, seconds, kills,
// peakEnemiesAlive, peakEnemiesOnScreen, residentKb}], residentKb, saveErrors [text]. The level fields describe the running
// level, or the last one played. Balance and soak runs read it, so fields are only ever added. Returns false
// (and logs) when the file cannot be written.
bool WriteRunReport(const std::filesystem::path& file, const engine::RunSummary& summary, uint32_t seed,
                    const std::optional<LevelSnapshot>& level, const SessionSnapshot& session);

} // namespace app
