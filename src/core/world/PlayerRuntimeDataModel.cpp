/*
 * Creates the input model on Initialize and hands it out by reference; a second Initialize would
 * invalidate references taken earlier.
 */
#include "core/world/PlayerRuntimeDataModel.h"

#include <stdexcept>

namespace Models {

void PlayerRuntimeDataModel::Initialize() {
    _inputModel = std::make_unique<PlayerInputModel>();
}

PlayerInputModel& PlayerRuntimeDataModel::InputModel() const {
    if (_inputModel == nullptr) {
        throw std::logic_error("PlayerRuntimeDataModel: InputModel read before Initialize");
    }
    return *_inputModel;
}

} // namespace Models
