#pragma once

#include <tuple>

#include "core/stats/StatComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

namespace ECS::Systems {

// Empties every stat's modifiers at the start of the frame, so the bonus systems rebuild them from scratch.
class ResetStatToBaseSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    template <class T> struct StatEntities {
        ecs::Pool<T>* Pool = nullptr;
        ecs::Filter* Filter = nullptr;

        void Fetch(ecs::World& world) {
            Pool = &world.GetPool<T>();
            Filter = &world.Filter<T>().End();
        }

        void ResetModifiers() {
            for (const int entity : *Filter) {
                Pool->Get(entity).ResetModifiers();
            }
        }
    };

    template <class Components> struct StatEntitiesOf;
    template <class... T> struct StatEntitiesOf<std::tuple<T...>> {
        using Type = std::tuple<StatEntities<T>...>;
    };

    // In StatType order.
    StatEntitiesOf<ECS::Components::StatComponentTypes>::Type _stats;
};

} // namespace ECS::Systems
