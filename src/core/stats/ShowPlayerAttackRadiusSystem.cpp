/*
 * Copies the player's attack distance from StatsService into the scale of its marker on every run.
 * The stat is read as it stands at that moment, so the systems that add modifiers must run earlier
 * in the frame.
 */
#include "core/stats/ShowPlayerAttackRadiusSystem.h"

#include <glm/vec3.hpp>

#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

ShowPlayerAttackRadiusSystem::ShowPlayerAttackRadiusSystem(Services::Core::StatsService& stats)
    : _stats(stats) {}

void ShowPlayerAttackRadiusSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _players = &world.GetPool<ECS::Components::PlayerComponent>();
    _filter = &world.Filter<ECS::Components::PlayerComponent>().End();
}

void ShowPlayerAttackRadiusSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        engine::Transform* marker = _players->Get(entity).AttackRadius;
        // A player view without a marker has nothing to show.
        if (marker == nullptr) {
            continue;
        }
        // Get returns 0 for a player without this stat, which shrinks the marker to nothing; a
        // distance of 5 gives the scale (5, 5, 5).
        const float distance = _stats.Get(entity, Data::StatType::AttackDistance);
        marker->SetLocalScale(glm::vec3(distance));
    }
}

} // namespace ECS::Systems
