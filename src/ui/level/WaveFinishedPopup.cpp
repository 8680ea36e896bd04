/*
 * Fills the wave summary from the runtime models each time the popup is shown, and on closing
 * writes the request for the next step into the waves model. Construct supplies both models;
 * without them, or without a selected level, the texts stay as they are.
 */
#include "ui/level/WaveFinishedPopup.h"

#include <string>
#include <utility>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/ui/Text.h"

namespace UI::Popups::Core {
namespace {

std::string FormatTitle(int waveNumber) {
    std::string title = WaveFinishedPopup::TITLE_FORMAT;
    const std::string placeholder = "{0}";
    // Wave 3 gives "WAVE 3 CLEARED". The format must contain the placeholder: if find fails,
    // replace throws std::out_of_range.
    title.replace(title.find(placeholder), placeholder.size(), std::to_string(waveNumber));
    return title;
}

} // namespace

void WaveFinishedPopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                                  Models::WavesRuntimeModel& wavesRuntimeModel,
                                  const Models::LevelRuntimeModel& levelRuntimeModel) {
    BaseStopTimePopup::Construct(popups, std::move(lifetime));
    _wavesRuntimeModel = &wavesRuntimeModel;
    _levelRuntimeModel = &levelRuntimeModel;
}

void WaveFinishedPopup::UpdateView() {
    if (_wavesRuntimeModel == nullptr || _levelRuntimeModel == nullptr ||
        _levelRuntimeModel->SelectedLevel() == nullptr) {
        return;
    }
    const int index = _wavesRuntimeModel->CurrentWaveIndex;
    const auto waves = static_cast<int>(_levelRuntimeModel->SelectedLevel()->Waves.size());
    // The index counts from 0: with 5 waves, index 4 is the last one and the title shows 5.
    const bool isLastWave = waves == index + 1;
    if (_title != nullptr) {
        _title->SetText(FormatTitle(index + 1));
    }
    if (_nextWaveButtonText != nullptr) {
        _nextWaveButtonText->SetText(isLastWave ? LAST_WAVE_TEXT : NEXT_WAVE_TEXT);
    }
}

void WaveFinishedPopup::Close() {
    if (_wavesRuntimeModel != nullptr) {
        // Set before the base Close, so handlers of Closed already see the new state.
        _wavesRuntimeModel->WaveState = Data::WaveState::StartNextWave;
    }
    BaseStopTimePopup::Close();
}

} // namespace UI::Popups::Core
