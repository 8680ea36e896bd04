#pragma once

#include "core/combat/IHitFeedback.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// A frame in which the player's unit was hit gives the hit feedback once and plays its blood effect with
// the effect's children. Companions show nothing.
class PlayerHitDisplaySystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit PlayerHitDisplaySystem(Services::Core::IHitFeedback& feedback);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::IHitFeedback& _feedback;
    ecs::Pool<ECS::Components::PlayerComponent>* _players = nullptr;
    ecs::Filter* _hitPlayers = nullptr;
};

} // namespace ECS::Systems
