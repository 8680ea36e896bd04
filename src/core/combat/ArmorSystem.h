#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/stats/StatsService.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Takes the target's Armor off every pending hit, down to 0 at most: armour never heals. Units without
// an armour stat take their hits unchanged.
class ArmorSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit ArmorSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _damages = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
