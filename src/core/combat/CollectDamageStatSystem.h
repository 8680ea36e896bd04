#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/world/DamageModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Records one damage number per pending hit (after armour) at the damaged unit's position, for the
// damage-number display, which empties the list as it shows them.
class CollectDamageStatSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit CollectDamageStatSystem(Models::DamageModel& damageModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Models::DamageModel& _damageModel;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _damages = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
