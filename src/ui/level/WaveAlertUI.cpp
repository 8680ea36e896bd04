/*
 * Polls the waves model for a pending alert and shows each one as a timed banner. Update copies
 * the alert and starts a routine; ShowAlert clears it in the model, shows the banner, waits and
 * hides it. The model's field thus works as a one-place mailbox that this class empties.
 */
#include "ui/level/WaveAlertUI.h"

#include <utility>

#include "core/waves/WavesRuntimeModel.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"

namespace UI::Core {

void WaveAlertUI::Construct(Models::WavesRuntimeModel& wavesRuntimeModel,
                            engine::CancellationToken lifetime) {
    _wavesRuntimeModel = &wavesRuntimeModel;
    _lifetime = std::move(lifetime);
}

const char* WaveAlertUI::AlertText(Data::WaveAlertType alert) {
    switch (alert) {
    case Data::WaveAlertType::EliteEnemy:
        return ELITE_ENEMY_TEXT;
    case Data::WaveAlertType::BigWave:
        return BIG_WAVE_TEXT;
    default:
        return "";
    }
}

void WaveAlertUI::Update() {
    if (_wavesRuntimeModel == nullptr || _wavesRuntimeModel->WaveAlert == Data::WaveAlertType::None) {
        return;
    }
    const Data::WaveAlertType alert = _wavesRuntimeModel->WaveAlert;
    // The alert is captured by value because ShowAlert resets the model's field before it looks up
    // the text.
    engine::StartRoutine(_lifetime, [this, alert] { return ShowAlert(alert); });
}

engine::Task<> WaveAlertUI::ShowAlert(Data::WaveAlertType alert) {
    // Taking the alert out of the model keeps later frames from starting another banner for it.
    _wavesRuntimeModel->WaveAlert = Data::WaveAlertType::None;
    if (_alertText != nullptr) {
        _alertText->SetText(AlertText(alert));
    }
    if (_alertRoot != nullptr) {
        _alertRoot->SetActive(true);
    }
    // Each alert hides the banner when its own time is up, even if a later one replaced the text.
    co_await engine::Delay(SHOW_SECONDS, engine::DelayType::Scaled);
    if (_alertRoot != nullptr) {
        _alertRoot->SetActive(false);
    }
}

} // namespace UI::Core
