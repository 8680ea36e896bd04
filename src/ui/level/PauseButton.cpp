/*
 * Subscribes to the button on the same object and shows the pause popup on a click; the stored
 * service doubles as the mark of a live subscription.
 */
#include "ui/level/PauseButton.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"

namespace UI::Core {

void PauseButton::Construct(UI::Popups::Core::PopupsService& popupsService) {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        throw std::logic_error("the pause button's object '" + GetGameObject().Name() + "' has no button");
    }
    // A null service means not subscribed yet, so a second Construct swaps the service without
    // adding another handler that would ask for the popup twice per click.
    if (_popupsService == nullptr) {
        _click = button->OnClick.Add([this] { OnClick(); });
    }
    _popupsService = &popupsService;
}

void PauseButton::OnDestroy() {
    if (_popupsService != nullptr) {
        if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
            button->OnClick.Remove(_click);
        }
    }
}

void PauseButton::OnClick() {
    _popupsService->Show<UI::Popups::Core::PausePopup>();
}

} // namespace UI::Core
