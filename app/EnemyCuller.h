#pragma once

#include <unordered_map>
#include <vector>

#include "ecs/PackedEntity.h"
#include "utils/PackedEntityHash.h"

namespace container {
class Scope;
}

namespace ecs {
class World;
}

namespace engine {
class GameObject;
}

namespace Models {
class EcsRuntimeModel;
}

namespace app {

// Takes one enemy off the field as a death would, until combat can kill: it leaves the registry
// (raising UnitDead), its object is destroyed at the end of the frame, and its entity and its weapon's
// are deleted.
void RemoveEnemy(ecs::World& world, Models::EcsRuntimeModel& runtimeModel, engine::GameObject& enemy);

// Stands in for the squad's weapons in autoplay runs, which would otherwise stall in every wave's
// finishing phase: an enemy that has lived ENEMY_LIFETIME seconds of game time leaves the field.
class EnemyCuller {
public:
    static constexpr double ENEMY_LIFETIME = 10.0;

    // Once per frame, after the scopes have ticked; does nothing while no level runs.
    void Update(const container::Scope* levelScope);

private:
    void ForgetTheGone(const ecs::World& world);

    std::unordered_map<ecs::PackedEntity, double, Utils::PackedEntityHash> _firstSeen;
    std::vector<engine::GameObject*> _expired;
};

} // namespace app
