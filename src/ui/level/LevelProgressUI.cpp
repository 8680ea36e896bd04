/*
 * Polls the wave model each frame and redraws one shared title, value and icon pair from it.
 * Refresh picks the countdown or the enemy count by wave state and hands it to Show, which does
 * the drawing. Construct supplies the three models together, so Refresh tests just one of them for
 * null.
 */
#include "ui/level/LevelProgressUI.h"

#include <utility>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "utils/TimeUtils.h"

namespace UI::Core {

void LevelProgressUI::Construct(const Models::LevelRuntimeModel& levelRuntimeModel,
                                const Models::WavesRuntimeModel& wavesRuntimeModel,
                                const Models::EcsRuntimeModel& ecsRuntimeModel) {
    _levelRuntimeModel = &levelRuntimeModel;
    _wavesRuntimeModel = &wavesRuntimeModel;
    _ecsRuntimeModel = &ecsRuntimeModel;
}

void LevelProgressUI::Refresh() {
    if (_wavesRuntimeModel == nullptr) {
        return;
    }
    switch (_wavesRuntimeModel->WaveState) {
    case Data::WaveState::InProgress: {
        const Data::LevelConfig* level = _levelRuntimeModel->SelectedLevel();
        const auto index = static_cast<size_t>(_wavesRuntimeModel->CurrentWaveIndex);
        // A wave the level does not have leaves the last display rather than reading past the list.
        if (level == nullptr || _wavesRuntimeModel->CurrentWaveIndex < 0 || index >= level->Waves.size()) {
            return;
        }
        // A duration of 60 at wave time 42.5 leaves 17.5.
        const float left = level->Waves[index].Duration - _wavesRuntimeModel->WaveTime;
        Show(SURVIVE_TITLE, Utils::TimeUtils::ToString(left), true);
        return;
    }
    // Both states show the enemy count; the list of waves is not read here, so the wave index does
    // not matter.
    case Data::WaveState::FinishThem:
    case Data::WaveState::Finished:
        Show(ENEMIES_LEFT_TITLE, std::to_string(_ecsRuntimeModel->EnemiesCountLeft()), false);
        return;
    // Other states leave the last display as it is.
    default:
        return;
    }
}

void LevelProgressUI::Show(const char* title, std::string value, bool timer) {
    if (_title != nullptr) {
        _title->SetText(title);
    }
    if (_timerText != nullptr) {
        _timerText->SetText(std::move(value));
    }
    if (_timerIcon != nullptr) {
        _timerIcon->SetActive(timer);
    }
    if (_enemiesIcon != nullptr) {
        _enemiesIcon->SetActive(!timer);
    }
}

} // namespace UI::Core
