/*
 * Builds three of the player's models in Initialize and hands out references to them, with one
 * shared check in front of each accessor. Running Initialize again replaces the models, so
 * references taken earlier would dangle.
 */
#include "core/world/PlayerRuntimeDataModel.h"

#include <stdexcept>
#include <string>

namespace Models {

void PlayerRuntimeDataModel::Initialize() {
    _expModel = std::make_unique<PlayerExperienceModel>();
    _inputModel = std::make_unique<PlayerInputModel>();
    _companionPickModel = std::make_unique<PlayerCompanionPickModel>();
}

PlayerExperienceModel& PlayerRuntimeDataModel::ExpModel() const {
    RequireInitialized("ExpModel");
    return *_expModel;
}

PlayerInputModel& PlayerRuntimeDataModel::InputModel() const {
    RequireInitialized("InputModel");
    return *_inputModel;
}

PlayerCompanionPickModel& PlayerRuntimeDataModel::CompanionPickModel() const {
    RequireInitialized("CompanionPickModel");
    return *_companionPickModel;
}

void PlayerRuntimeDataModel::RequireInitialized(const char* model) const {
    // Initialize sets the three pointers together, so this one answers for the others.
    if (_inputModel == nullptr) {
        throw std::logic_error(std::string("PlayerRuntimeDataModel: ") + model + " read before Initialize");
    }
}

} // namespace Models
