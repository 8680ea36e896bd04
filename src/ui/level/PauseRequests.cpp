/*
 * Funnels two pause sources into one popup: the application's pause event, connected from
 * Initialize until Dispose, and the back or pause input polled in Tick. Both ask the popups
 * service first, so nothing opens over an active popup.
 */
#include "ui/level/PauseRequests.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"

namespace UI::Popups::Core {

PauseRequests::PauseRequests(engine::Application& application, PopupsService& popups)
    : _application(application), _popups(popups) {}

void PauseRequests::Initialize() {
    _pauseConnection = _application.PauseChanged.Connect([this](bool paused) {
        if (paused) {
            Pause();
        }
    });
}

void PauseRequests::Tick() {
    if ((engine::Input::BackRequested() || engine::Input::PauseRequested()) && !_popups.AnyActive()) {
        // From the keyboard or a controller, so the next Enter or A resumes.
        _popups.Show<PausePopup>().FocusResume();
    }
}

void PauseRequests::Dispose() {
    // The handler captures this, so it must be disconnected before the object goes.
    _pauseConnection.Reset();
}

void PauseRequests::Pause() {
    if (!_popups.AnyActive()) {
        _popups.Show<PausePopup>();
    }
}

} // namespace UI::Popups::Core
