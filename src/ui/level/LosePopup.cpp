/*
 * Fills the loss notice with the reward still owed. Install takes both models from the level
 * scope, passes them to Construct and then binds the popup, so what gets bound is already
 * constructed. UpdateView computes the amount afresh from the selected level and the current wave
 * index whenever it runs.
 */
#include "ui/level/LosePopup.h"

#include <cstdint>
#include <utility>

#include "container/Scope.h"
#include "core/progression/PlayerResurrectSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/level/BindPopup.h"
#include "utils/CurrencyExtensions.h"

namespace UI::Popups::Core {

void LosePopup::Install(container::Scope& levelScope, const PopupsService& popups) {
    Construct(popups, levelScope.Lifetime(), levelScope.Resolve<Models::WavesRuntimeModel>(),
              levelScope.Resolve<Models::LevelRuntimeModel>());
    BindPopup(levelScope, *this);
}

void LosePopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                          const Models::WavesRuntimeModel& wavesRuntimeModel,
                          const Models::LevelRuntimeModel& levelRuntimeModel) {
    BaseStopTimePopup::Construct(popups, std::move(lifetime));
    _wavesRuntimeModel = &wavesRuntimeModel;
    _levelRuntimeModel = &levelRuntimeModel;
}

void LosePopup::UpdateView() {
    // A missing level model and a level not selected both end up as a null level, and with it a
    // reward of 0.
    const Data::LevelConfig* level =
        _levelRuntimeModel == nullptr ? nullptr : _levelRuntimeModel->SelectedLevel();
    // The same amount the loss pays when the notice closes.
    const uint64_t reward =
        level == nullptr || _wavesRuntimeModel == nullptr
            ? 0
            : ECS::Systems::PlayerResurrectSystem::LoseReward(*level, _wavesRuntimeModel->CurrentWaveIndex);
    // With a reward of 0 the text is still written, but its root is hidden below.
    if (_rewardText != nullptr) {
        _rewardText->SetText(Utils::CurrencyExtensions::FormatCurrency(reward));
    }
    if (_rewardRoot != nullptr) {
        _rewardRoot->SetActive(reward > 0);
    }
}

} // namespace UI::Popups::Core
