#include "support/LevelEnemies.h"

#include <vector>

#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "support/LevelFixture.h"

namespace Tests::Support {

int RemoveAllEnemies(ecs::World& world, Models::EcsRuntimeModel& runtimeModel) {
    using ECS::Components::EnemyComponent;
    using ECS::Components::UnitComponent;
    std::vector<int> enemies;
    for (const int enemy : world.Filter<EnemyComponent>().Inc<UnitComponent>().End()) {
        enemies.push_back(enemy);
    }
    auto& units = world.GetPool<UnitComponent>();
    for (const int enemy : enemies) {
        const UnitComponent& unit = units.Get(enemy);
        const ecs::PackedEntity packed = world.PackEntity(enemy);
        if (unit.Transform != nullptr) {
            engine::GameObject& object = unit.Transform->GetGameObject();
            if (runtimeModel.GetUnitEntity(&object) == packed) {
                runtimeModel.RemoveUnit(&object);
            }
            engine::Destroy(object);
        }
        runtimeModel.UnregisterDeathDependency(packed);
        int weapon = -1;
        if (unit.Weapon.Unpack(world, weapon)) {
            world.DelEntity(weapon);
        }
        world.DelEntity(enemy);
    }
    return static_cast<int>(enemies.size());
}

int RemoveAllEnemies(const LevelFixture& level) {
    return RemoveAllEnemies(level.World(), level.RuntimeModel());
}

} // namespace Tests::Support
