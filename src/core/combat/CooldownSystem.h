#pragma once

#include "core/combat/CombatComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Runs weapon cooldowns down by the scaled frame time and lifts the ones that ran out, so target
// acquisition later in the same frame already sees the weapon free.
class CooldownSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ecs::Pool<ECS::Components::CooldownComponent>* _cooldowns = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
