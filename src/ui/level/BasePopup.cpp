/*
 * Wires the optional close button to Close for the life of the object and refreshes the contents
 * on each enable.
 */
#include "ui/level/BasePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace UI::Popups::Core {

void BasePopup::Awake() {
    if (_close != nullptr) {
        _closeSubscription = _close->OnClick.Add([this] { Close(); });
        _closeWired = true;
    }
}

void BasePopup::OnEnable() {
    UpdateView();
}

void BasePopup::OnDestroy() {
    // Only Awake sets the flag, so without a subscription there is nothing to remove.
    if (_closeWired) {
        _close->OnClick.Remove(_closeSubscription);
        _closeWired = false;
    }
}

void BasePopup::Close() {
    GetGameObject().SetActive(false);
    Closed.Invoke();
}

} // namespace UI::Popups::Core
