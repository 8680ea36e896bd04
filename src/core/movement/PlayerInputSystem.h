#pragma once

#include "core/world/PlayerInputModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Turns the joystick direction into the player's movement and facing: full speed along the first leg of
// the mesh path toward the point the joystick points at, whatever the deflection.
class PlayerInputSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit PlayerInputSystem(Models::PlayerRuntimeDataModel& playerRuntimeData);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Models::PlayerRuntimeDataModel& _playerRuntimeData;
    // The runtime data creates it in its Initialize, which runs before the systems' Init.
    const Models::PlayerInputModel* _inputModel = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Filter* _players = nullptr;
};

} // namespace ECS::Systems
