/*
 * Copies the game's state into plain snapshots and writes them as one JSON report.
 * TakeLevelSnapshot reads the level scope and TakeSessionSnapshot the application scope and data
 * folder; WriteRunReport works from those copies, so the level may be gone by the time it runs.
 * The snapshot functions leave the crowd peaks, LevelsFinished, Levels and SaveErrors at their
 * defaults, and the caller fills them in before writing.
 */
#include "RunReport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "container/Scope.h"
#include "core/combat/CombatTally.h"
#include "core/progression/ExperienceCollectSystem.h"
#include "core/progression/PlayerResurrectSystem.h"
#include "core/stats/StatsService.h"
#include "core/waves/EnemySpawnSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "data/StatType.h"
#include "ecs/ISystem.h"
#include "ecs/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Storage.h"
#include "meta/Currencies.h"
#include "meta/TalentsModel.h"
#include "persistence/SaveFileNames.h"

namespace app {
namespace {

// The pipeline's systems are bound as systems only, not under their own classes.
template <class T> const T* FindSystem(const container::Scope& levelScope) {
    // Tries the level's systems one after another and returns the first whose dynamic type fits.
    // Callers have to handle null, which means the level runs no such system.
    for (const ecs::ISystem* system : levelScope.ResolveAll<ecs::ISystem>()) {
        if (const auto* found = dynamic_cast<const T*>(system)) {
            return found;
        }
    }
    return nullptr;
}

void TakeWaves(const container::Scope& levelScope, LevelSnapshot& snapshot) {
    const auto& waves = levelScope.Resolve<Models::WavesRuntimeModel>();
    snapshot.WaveIndex = waves.CurrentWaveIndex;
    snapshot.WaveState = Data::ToString(waves.WaveState);
    snapshot.WaveTime = waves.WaveTime;
    const auto* spawner = FindSystem<ECS::Systems::EnemySpawnSystem>(levelScope);
    const Data::LevelConfig* level = levelScope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    // Without a selected level the count is 0 and the per-wave list stays empty.
    const int waveCount = level == nullptr ? 0 : static_cast<int>(level->Waves.size());
    for (int wave = 0; wave < waveCount; ++wave) {
        // A missing spawner still adds a zero for the wave, so the list's length matches the
        // level: three waves give 0, 0, 0.
        snapshot.EnemiesSpawnedPerWave.push_back(spawner == nullptr ? 0 : spawner->SpawnedInWave(wave));
    }
}

const char* OutcomeOf(const container::Scope& levelScope, bool playerAlive) {
    // Asked before the player's state, so a finished level counts as won even if the player is
    // dead by then.
    if (levelScope.Resolve<Models::LevelRuntimeModel>().IsLevelFinished()) {
        return "won";
    }
    return playerAlive ? "running" : "lost";
}

void TakeSquad(const container::Scope& levelScope, ecs::World& world, LevelSnapshot& snapshot) {
    const auto& experience = levelScope.Resolve<Models::PlayerRuntimeDataModel>().ExpModel();
    snapshot.PlayerLevel = experience.Level();
    snapshot.Experience = experience.Experience();
    auto& companions = world.GetPool<ECS::Components::CompanionComponent>();
    for (const int entity : world.Filter<ECS::Components::CompanionComponent>().End()) {
        const auto& companion = companions.Get(entity);
        snapshot.Companions.push_back(
            {std::string(Data::CompanionTypeName(companion.CompanionType)), companion.Grade});
    }
    const auto* collector = FindSystem<ECS::Systems::ExperienceCollectSystem>(levelScope);
    snapshot.OrbsCollected = collector == nullptr ? 0 : collector->OrbsCollected();
}

// Relies on Outcome and WaveIndex being filled in already. A running level is priced like a lost
// one, by LoseReward for the wave it has reached.
uint64_t RewardOf(const container::Scope& levelScope, const LevelSnapshot& snapshot) {
    const Data::LevelConfig* level = levelScope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    if (level == nullptr) {
        return 0;
    }
    return snapshot.Outcome == "won"
               ? level->SoftReward
               : ECS::Systems::PlayerResurrectSystem::LoseReward(*level, snapshot.WaveIndex);
}

} // namespace

long long ResidentKb() {
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    // Read only to get past the first column; the second is the one wanted.
    long long pages = 0;
    long long resident = 0;
    // Where /proc does not exist the stream fails to open, the read fails with it, and the answer
    // is 0.
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Dividing the page size first gives KiB per page: with 4096-byte pages, 25600 resident pages
    // are 25600 * 4 = 102400 KiB. sysconf returns -1 on failure, which also ends as 0.
    return pageSize > 0 ? resident * (pageSize / 1024) : 0;
}

std::optional<LevelSnapshot> TakeLevelSnapshot(const container::Scope* levelScope) {
    if (levelScope == nullptr) {
        return std::nullopt;
    }
    // The scope may exist without a world, before one is made or after it is gone, and that counts
    // as no level. Past this check the other models are resolved without a test for null.
    const auto* runtime = levelScope->TryResolve<Services::Core::EcsRuntimeService>();
    if (runtime == nullptr || runtime->World() == nullptr) {
        return std::nullopt;
    }
    ecs::World& world = *runtime->World();
    const auto& model = levelScope->Resolve<Models::EcsRuntimeModel>();
    const auto& stats = levelScope->Resolve<Services::Core::StatsService>();

    LevelSnapshot snapshot;
    snapshot.Entities = world.GetEntitiesCount();
    snapshot.EnemiesAlive = model.EnemiesCountLeft();
    int player = -1;
    // Unpack fails once the player's entity no longer exists. PlayerAlive then stays false, and
    // position and health keep their zero defaults.
    if (model.PlayerEntity().Unpack(world, player)) {
        snapshot.PlayerAlive = true;
        snapshot.PlayerPosition =
            world.GetPool<ECS::Components::UnitComponent>().Get(player).Transform->GetPosition();
        snapshot.PlayerHealth = world.GetPool<ECS::Components::HealthComponent>().Get(player).Health;
        snapshot.PlayerMaxHealth = stats.Get(player, Data::StatType::MaxHealth);
    }
    TakeWaves(*levelScope, snapshot);
    const auto& tally = levelScope->Resolve<Models::CombatTally>();
    snapshot.Kills = tally.Kills;
    snapshot.DamageDealt = tally.DamageDealt;
    snapshot.DamageTaken = tally.DamageTaken;
    snapshot.ShotsFired = tally.ShotsFired;
    // The order matters from here: the outcome needs PlayerAlive from above, and RewardOf needs
    // this outcome together with the wave index TakeWaves stored.
    snapshot.Outcome = OutcomeOf(*levelScope, snapshot.PlayerAlive);
    TakeSquad(*levelScope, world, snapshot);
    snapshot.Reward = RewardOf(*levelScope, snapshot);
    return snapshot;
}

SessionSnapshot TakeSessionSnapshot(const container::Scope& applicationScope) {
    SessionSnapshot snapshot;
    const auto& currencies = applicationScope.Resolve<Data::Currencies>();
    snapshot.Soft = currencies.Get(Data::CurrencyType::Soft);
    snapshot.Hard = currencies.Get(Data::CurrencyType::Hard);
    snapshot.Energy = currencies.Get(Data::CurrencyType::Energy);
    for (const auto& entry : applicationScope.Resolve<Models::TalentsModel>().TalentUpgrades()) {
        snapshot.Talents.emplace_back(Data::ToString(entry.Key), entry.Value.Level);
    }
    // With no active scene the name stays empty.
    if (const engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        snapshot.Scene = active->Name();
    }
    for (const std::string_view name : Persistence::SAVE_NAMES) {
        std::error_code ignored;
        // The error-code overload does not throw on a path that cannot be examined; such a save is
        // left out of the list.
        if (std::filesystem::exists(engine::Storage::PersistentDataPath() / name, ignored)) {
            snapshot.Saves.emplace_back(name);
        }
    }
    return snapshot;
}

bool WriteRunReport(const std::filesystem::path& file, const engine::RunSummary& summary, uint32_t seed,
                    const std::optional<LevelSnapshot>& level, const SessionSnapshot& session) {
    // The ordered variant keeps keys in the order they are added, where plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json report;
    report["frames"] = summary.Frames;
    report["simulatedSeconds"] = summary.SimulatedSeconds;
    report["wallSeconds"] = summary.WallSeconds;
    report["seed"] = seed;
    // A dead player and a missing level both give null here, so a reader has to look at the
    // outcome to tell them apart.
    if (level && level->PlayerAlive) {
        const glm::vec3& p = level->PlayerPosition;
        report["player"] = {{"position", {p.x, p.y, p.z}},
                            {"health", level->PlayerHealth},
                            {"maxHealth", level->PlayerMaxHealth}};
    } else {
        report["player"] = nullptr;
    }
    // Without a level the keys are still written, with the defaults of a fresh snapshot, so a
    // reader finds the same fields either way. The outcome is then "running" and the player level
    // 1.
    report["entities"] = level ? level->Entities : 0;
    report["enemiesAlive"] = level ? level->EnemiesAlive : 0;
    report["peakEnemiesAlive"] = level ? level->PeakEnemiesAlive : 0;
    report["peakEnemiesOnScreen"] = level ? level->PeakEnemiesOnScreen : 0;
    report["waveIndex"] = level ? level->WaveIndex : 0;
    report["waveState"] = level ? level->WaveState : "";
    report["waveTime"] = level ? level->WaveTime : 0.0f;
    int spawned = 0;
    // Sums the waves, so 12, 18 and 0 give 30. The conditional yields a temporary copy of the
    // list, which the range-for keeps alive until the loop ends.
    for (const int count : level ? level->EnemiesSpawnedPerWave : std::vector<int>{}) {
        spawned += count;
    }
    report["enemiesSpawned"] = spawned;
    report["enemiesSpawnedPerWave"] = level ? level->EnemiesSpawnedPerWave : std::vector<int>{};
    report["outcome"] = level ? level->Outcome : "running";
    report["kills"] = level ? level->Kills : 0;
    report["damageDealt"] = level ? level->DamageDealt : 0.0;
    report["damageTaken"] = level ? level->DamageTaken : 0.0;
    report["shotsFired"] = level ? level->ShotsFired : 0;
    report["playerLevel"] = level ? level->PlayerLevel : 1;
    report["experience"] = level ? level->Experience : 0.0f;
    // Made an array explicitly: a default JSON value is null, and an empty squad would be written
    // as null instead of []. The talents object and the levels array below start the same way for
    // the same reason.
    nlohmann::ordered_json companions = nlohmann::ordered_json::array();
    for (const CompanionSnapshot& companion : level ? level->Companions : std::vector<CompanionSnapshot>{}) {
        companions.push_back({{"type", companion.Type}, {"grade", companion.Grade}});
    }
    report["companions"] = companions;
    report["orbsCollected"] = level ? level->OrbsCollected : 0;
    report["reward"] = level ? level->Reward : 0u;
    report["wallet"] = {{"soft", session.Soft}, {"hard", session.Hard}, {"energy", session.Energy}};
    report["saves"] = session.Saves;
    report["scene"] = session.Scene;
    report["levelsFinished"] = session.LevelsFinished;
    nlohmann::ordered_json talents = nlohmann::ordered_json::object();
    for (const auto& [stat, bought] : session.Talents) {
        talents[stat] = bought;
    }
    report["talents"] = talents;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const PlayedLevel& played : session.Levels) {
        levels.push_back({{"level", played.Level},
                          {"outcome", played.Outcome},
                          {"reward", played.Reward},
                          {"seconds", played.Seconds},
                          {"kills", played.Kills},
                          {"peakEnemiesAlive", played.PeakEnemiesAlive},
                          {"peakEnemiesOnScreen", played.PeakEnemiesOnScreen},
                          {"residentKb", played.ResidentKb}});
    }
    report["levels"] = levels;
    // Measured now, as the report is written, while the figure inside a level's entry was taken
    // when that level ended.
    report["residentKb"] = ResidentKb();
    report["saveErrors"] = session.SaveErrors;
    // dump(2) indents by two spaces. The result of the write goes straight back, so the caller
    // decides what a failed report means for the run.
    return engine::Storage::WriteFileAtomic(file, report.dump(2) + "\n");
}

} // namespace app
