/*
 * Shows the won level's number and counts its reward up on unscaled time. UpdateView loads the
 * total and restarts the count, then Update feeds frame time to Advance until the shown amount
 * equals the total. ShowReward is the one place that writes _shown and the reward text. Close
 * hands control back to the waves through their shared state.
 */
#include "ui/level/VictoryPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "container/Scope.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/level/BindPopup.h"
#include "utils/CurrencyExtensions.h"

namespace UI::Popups::Core {

void VictoryPopup::Install(container::Scope& levelScope, const PopupsService& popups) {
    Construct(popups, levelScope.Lifetime(), levelScope.Resolve<Models::WavesRuntimeModel>(),
              levelScope.Resolve<Models::LevelRuntimeModel>());
    // Binding comes after Construct, so the popup already has its models when the scope gets it.
    BindPopup(levelScope, *this);
}

void VictoryPopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                             Models::WavesRuntimeModel& wavesRuntimeModel,
                             const Models::LevelRuntimeModel& levelRuntimeModel) {
    BaseStopTimePopup::Construct(popups, std::move(lifetime));
    _wavesRuntimeModel = &wavesRuntimeModel;
    _levelRuntimeModel = &levelRuntimeModel;
}

uint64_t VictoryPopup::CountedReward(uint64_t total, float elapsed) {
    const float t = std::clamp(elapsed / COUNT_UP_SECONDS, 0.0f, 1.0f);
    // Cubic ease-out: with a total of 1000, 0.4 s gives t = 0.5 and 1 - 0.125 = 0.875, so 875 is
    // shown at half time.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    // Returns the total itself at the end, since a very large one would not survive the trip
    // through double exactly.
    if (t >= 1.0f) {
        return total;
    }
    return std::min(total, static_cast<uint64_t>(std::floor(static_cast<double>(total) * eased)));
}

void VictoryPopup::UpdateView() {
    const Data::LevelConfig* level =
        _levelRuntimeModel == nullptr ? nullptr : _levelRuntimeModel->SelectedLevel();
    _total = level == nullptr ? 0 : level->SoftReward;
    if (_views.LevelText != nullptr && _levelRuntimeModel != nullptr) {
        std::string text = LEVEL_FORMAT;
        text.replace(text.find("{0}"), 3, std::to_string(_levelRuntimeModel->LevelNumber()));
        _views.LevelText->SetText(text);
    }
    // Must be zero before ShowReward(0): _shown may already be 0, and then a zero _elapsed is what
    // forces the text to be written.
    _elapsed = 0.0f;
    ShowReward(0);
}

void VictoryPopup::Update() {
    Advance(engine::Time::UnscaledDeltaTime());
}

void VictoryPopup::Advance(float unscaledSeconds) {
    // Also ends the count at once for a reward of 0.
    if (_shown == _total) {
        return;
    }
    _elapsed += unscaledSeconds;
    ShowReward(CountedReward(_total, _elapsed));
}

void VictoryPopup::ShowReward(uint64_t amount) {
    const bool changed = amount != _shown || _elapsed == 0.0f;
    _shown = amount;
    if (changed && _views.RewardText != nullptr) {
        _views.RewardText->SetText(Utils::CurrencyExtensions::FormatCurrency(amount));
    }
}

void VictoryPopup::Close() {
    if (_wavesRuntimeModel != nullptr) {
        _wavesRuntimeModel->WaveState = Data::WaveState::StartNextWave;
    }
    BaseStopTimePopup::Close();
}

} // namespace UI::Popups::Core
