/*
 * Marks a level's enemies for death by giving them an expired death timer; the LevelFixture
 * overload just passes on its running world.
 */
#include "support/LevelEnemies.h"

#include "core/combat/DeathComponent.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "support/LevelFixture.h"

namespace Tests::Support {

int KillAllEnemies(ecs::World& world) {
    using ECS::Components::DeathComponent;
    using ECS::Components::EnemyComponent;
    auto& deaths = world.GetPool<DeathComponent>();
    int marked = 0;
    // Adding a DeathComponent inside the loop doesn't alter which entities match, as the filter
    // looks at EnemyComponent alone. An enemy already dying has its remaining time cut to zero and
    // is counted too.
    for (const int enemy : world.Filter<EnemyComponent>().End()) {
        (deaths.Has(enemy) ? deaths.Get(enemy) : deaths.Add(enemy)).TimeLeft = 0.0f;
        ++marked;
    }
    return marked;
}

int KillAllEnemies(const LevelFixture& level) {
    return KillAllEnemies(level.World());
}

} // namespace Tests::Support
