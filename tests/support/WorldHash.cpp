/*
 * Boils a running level down to one 64-bit number, so that two runs can be compared by a single
 * value. HashLevelScope feeds one StateHash with the wave and tally state, then the squad, then
 * the entity count and each unit in ascending entity order. FNV-1a depends on the order of the
 * bytes it is given, so moving, adding or dropping a single Add changes the result for an
 * unchanged level.
 */
#include "support/WorldHash.h"

#include <algorithm>
#include <vector>

#include "container/Scope.h"
#include "core/combat/CombatTally.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/StatType.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace Tests::Support {
namespace {

// Enums and counts are cast to int32_t because Add hashes sizeof(T) bytes: the cast fixes the
// width at four, whatever type the model uses. Times and damage go through AddQuantised, where
// 12.3456 enters as 12346.
void HashWaves(const container::Scope& level, StateHash& hash) {
    const auto& waves = level.Resolve<Models::WavesRuntimeModel>();
    hash.Add(waves.CurrentWaveIndex);
    hash.Add(static_cast<int32_t>(waves.WaveState));
    hash.AddQuantised(waves.WaveTime);
    hash.Add(static_cast<int32_t>(level.Resolve<Models::EcsRuntimeModel>().EnemiesCountLeft()));
    const auto& tally = level.Resolve<Models::CombatTally>();
    hash.Add(tally.Kills);
    hash.Add(tally.ShotsFired);
    hash.AddQuantised(static_cast<float>(tally.DamageDealt));
    hash.AddQuantised(static_cast<float>(tally.DamageTaken));
}

void HashSquad(const container::Scope& level, ecs::World& world, StateHash& hash) {
    const auto& experience = level.Resolve<Models::PlayerRuntimeDataModel>().ExpModel();
    hash.Add(static_cast<int32_t>(experience.Level()));
    hash.AddQuantised(experience.Experience());
    auto& companions = world.GetPool<ECS::Components::CompanionComponent>();
    for (const int companion : world.Filter<ECS::Components::CompanionComponent>().End()) {
        hash.Add(static_cast<int32_t>(companions.Get(companion).CompanionType));
        hash.Add(static_cast<int32_t>(companions.Get(companion).Grade));
    }
}

} // namespace

std::vector<int> UnitEntitiesInOrder(ecs::World& world) {
    std::vector<int> units;
    for (const int unit : world.Filter<ECS::Components::UnitComponent>().End()) {
        units.push_back(unit);
    }
    // Sorting makes the order depend on the entity numbers alone, not on how the filter walks its
    // units.
    std::sort(units.begin(), units.end());
    return units;
}

uint64_t HashLevelScope(const container::Scope& levelScope) {
    ecs::World& world = *levelScope.Resolve<Services::Core::EcsRuntimeService>().World();
    const auto& stats = levelScope.Resolve<Services::Core::StatsService>();
    auto& unitPool = world.GetPool<ECS::Components::UnitComponent>();
    auto& healthPool = world.GetPool<ECS::Components::HealthComponent>();

    StateHash hash;
    HashWaves(levelScope, hash);
    HashSquad(levelScope, world, hash);
    hash.Add(static_cast<int32_t>(world.GetEntitiesCount()));
    for (const int unit : UnitEntitiesInOrder(world)) {
        const glm::vec3 position = unitPool.Get(unit).Transform->GetPosition();
        hash.AddQuantised(position.x);
        hash.AddQuantised(position.y);
        hash.AddQuantised(position.z);
        const bool hasHealth = healthPool.Has(unit);
        // The flag goes in beside the value, so a unit without health and a unit with 0 health,
        // which both add 0.0, still give different hashes.
        hash.Add(hasHealth);
        hash.AddQuantised(hasHealth ? healthPool.Get(unit).Health : 0.0f);
        // The stats go in by their enum value, so a longer or reordered StatType changes the hash
        // even when no unit differs.
        for (int32_t type = 0; type < Data::STAT_TYPES_COUNT; ++type) {
            hash.AddQuantised(stats.Get(unit, static_cast<Data::StatType>(type)));
        }
    }
    return hash.Value();
}

} // namespace Tests::Support
