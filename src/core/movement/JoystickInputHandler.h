#pragma once

#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Joystick;
}

namespace UI::Core {

// Copies the on-screen joystick's direction into the player's input model once per frame. Until the
// installer has called Construct there is nothing to copy into, and nothing is written.
class JoystickInputHandler : public engine::Behaviour {
public:
    // The input model is looked up each frame: the runtime data creates it only when the scope initialises.
    void Construct(engine::Joystick& joystick, Models::PlayerRuntimeDataModel& playerRuntimeData);

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Joystick* _joystick = nullptr;
    Models::PlayerRuntimeDataModel* _playerRuntimeData = nullptr;
};

} // namespace UI::Core
