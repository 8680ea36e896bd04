#include "RunReport.h"

#include <nlohmann/json.hpp>

#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Storage.h"

namespace app {

std::optional<LevelSnapshot> TakeLevelSnapshot(const container::Scope* levelScope) {
    if (levelScope == nullptr) {
        return std::nullopt;
    }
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
    if (model.PlayerEntity().Unpack(world, player)) {
        snapshot.PlayerAlive = true;
        snapshot.PlayerPosition =
            world.GetPool<ECS::Components::UnitComponent>().Get(player).Transform->GetPosition();
        snapshot.PlayerHealth = world.GetPool<ECS::Components::HealthComponent>().Get(player).Health;
        snapshot.PlayerMaxHealth = stats.Get(player, Data::StatType::MaxHealth);
    }
    return snapshot;
}

bool WriteRunReport(const std::filesystem::path& file, const engine::RunSummary& summary, uint32_t seed,
                    const std::optional<LevelSnapshot>& level) {
    nlohmann::ordered_json report;
    report["frames"] = summary.Frames;
    report["simulatedSeconds"] = summary.SimulatedSeconds;
    report["wallSeconds"] = summary.WallSeconds;
    report["seed"] = seed;
    if (level && level->PlayerAlive) {
        const glm::vec3& p = level->PlayerPosition;
        report["player"] = {{"position", {p.x, p.y, p.z}},
                            {"health", level->PlayerHealth},
                            {"maxHealth", level->PlayerMaxHealth}};
    } else {
        report["player"] = nullptr;
    }
    report["entities"] = level ? level->Entities : 0;
    report["enemiesAlive"] = level ? level->EnemiesAlive : 0;
    return engine::Storage::WriteFileAtomic(file, report.dump(2) + "\n");
}

} // namespace app
