#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "ui/level/BasePopup.h"

namespace UI::Popups::Core {

class PopupsService;

// A popup that stops game time (time scale 0) while it is shown. Once hidden it gives the time back
// RESTORE_DELAY unscaled seconds later, unless a stop-time popup is open by then (the one it was hidden
// under, or the one shown again below it), so the game never runs under a popup waiting in the stack.
class BaseStopTimePopup : public BasePopup {
public:
    static constexpr float RESTORE_DELAY = 0.1f;

    // `popups` is asked, when a restore is due, whether a stop-time popup is open; `lifetime` (the level
    // scope's) ends a pending restore with the scope. Called by the installer before the scope starts.
    void Construct(const PopupsService& popups, engine::CancellationToken lifetime);
    bool IsConstructed() const { return _popups != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes its state as parameters: it may outlive the popup's object, never the scope.
    static engine::Task<> RestoreTimeScale(const PopupsService* popups);

    const PopupsService* _popups = nullptr;
    engine::CancellationToken _lifetime;
};

} // namespace UI::Popups::Core
