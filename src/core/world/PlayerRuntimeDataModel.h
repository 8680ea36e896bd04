#pragma once

#include <memory>

#include "container/ScopeLifecycle.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/progression/PlayerExperienceModel.h"
#include "core/world/PlayerInputModel.h"

namespace Models {

// The player's per-level models, created by Initialize before the level's systems subscribe to them.
class PlayerRuntimeDataModel : public container::IInitializable {
public:
    void Initialize() override;

    // Each throws std::logic_error before Initialize.
    PlayerExperienceModel& ExpModel() const;
    PlayerInputModel& InputModel() const;
    PlayerCompanionPickModel& CompanionPickModel() const;

private:
    void RequireInitialized(const char* model) const;

    std::unique_ptr<PlayerExperienceModel> _expModel;
    std::unique_ptr<PlayerInputModel> _inputModel;
    std::unique_ptr<PlayerCompanionPickModel> _companionPickModel;
};

} // namespace Models
