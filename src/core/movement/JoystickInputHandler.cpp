/*
 * Feeds the joystick's direction into the input model that PlayerInputSystem reads, doing nothing
 * while either pointer is null.
 */
#include "core/movement/JoystickInputHandler.h"

#include "engine/ui/Joystick.h"

namespace UI::Core {

void JoystickInputHandler::Construct(engine::Joystick& joystick,
                                     Models::PlayerRuntimeDataModel& playerRuntimeData) {
    _joystick = &joystick;
    _playerRuntimeData = &playerRuntimeData;
}

void JoystickInputHandler::Update() {
    if (_joystick == nullptr || _playerRuntimeData == nullptr) {
        return;
    }
    _playerRuntimeData->InputModel().InputDirection = _joystick->Direction();
}

// Points a cloned handler at the joystick the map gives for the old one; the runtime data pointer
// is not remapped.
void JoystickInputHandler::RemapReferences(const engine::CloneMap& map) {
    _joystick = map.Map(_joystick);
}

} // namespace UI::Core
