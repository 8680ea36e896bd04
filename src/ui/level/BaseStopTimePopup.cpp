/*
 * Ties the engine's time scale to the popup's visibility: enabling sets 0 at once, disabling
 * starts a delayed routine that sets 1 if the popup stack then holds no stop-time popup.
 */
#include "ui/level/BaseStopTimePopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"
#include "ui/level/PopupsService.h"

namespace UI::Popups::Core {

void BaseStopTimePopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime) {
    _popups = &popups;
    _lifetime = std::move(lifetime);
}

void BaseStopTimePopup::OnEnable() {
    BasePopup::OnEnable();
    engine::Time::SetTimeScale(0.0f);
}

void BaseStopTimePopup::OnDisable() {
    if (_popups == nullptr) {
        engine::Log::Error("popup '" + GetGameObject().Name() +
                           "' was hidden before Construct: time stays as it is");
        return;
    }
    const PopupsService* popups = _popups;
    // Captures the service pointer and not this, since the popup may be destroyed during the
    // delay.
    engine::StartRoutine(_lifetime, [popups] { return RestoreTimeScale(popups); });
}

engine::Task<> BaseStopTimePopup::RestoreTimeScale(const PopupsService* popups) {
    // Unscaled, because game time may stand at 0 here and a scaled delay would not elapse. The
    // wait also lets PopupsService update its stack, as Close hides the popup before raising
    // Closed.
    co_await engine::Delay(RESTORE_DELAY, engine::DelayType::Unscaled);
    if (!popups->AnyStopTimeActive()) {
        engine::Time::SetTimeScale(1.0f);
    }
}

} // namespace UI::Popups::Core
