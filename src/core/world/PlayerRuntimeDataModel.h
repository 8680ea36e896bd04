#pragma once

#include <memory>

#include "container/ScopeLifecycle.h"
#include "core/world/PlayerInputModel.h"

namespace Models {

// The player's per-level models, created by Initialize before the level's systems subscribe to them.
class PlayerRuntimeDataModel : public container::IInitializable {
public:
    void Initialize() override;

    // Throws std::logic_error before Initialize.
    PlayerInputModel& InputModel() const;

private:
    std::unique_ptr<PlayerInputModel> _inputModel;
};

} // namespace Models
