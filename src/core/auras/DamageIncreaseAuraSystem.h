#pragma once

#include "core/auras/AuraComponents.h"
#include "core/stats/StatsService.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Multiplies the Damage of every unit standing in a damage aura by the aura's value, for this frame.
class DamageIncreaseAuraSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit DamageIncreaseAuraSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::DamageIncreaseAuraComponent>* _pool = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
