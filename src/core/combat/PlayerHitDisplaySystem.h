#pragma once

#include "container/Scope.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "services/vibration/VibratorService.h"

namespace ECS::Systems {

// A frame in which the player's unit was hit vibrates once (medium impact) and plays its blood effect with
// the effect's children. Companions show nothing.
class PlayerHitDisplaySystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // The vibrator is bound after the systems, so it is reached on first use.
    explicit PlayerHitDisplaySystem(container::Lazy<Services::Core::VibratorService> vibrator);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    container::Lazy<Services::Core::VibratorService> _vibrator;
    ecs::Pool<ECS::Components::PlayerComponent>* _players = nullptr;
    ecs::Filter* _hitPlayers = nullptr;
};

} // namespace ECS::Systems
