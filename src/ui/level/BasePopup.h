#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/level/IPopup.h"

namespace engine {
class Button;
}

namespace UI::Popups::Core {

// A modal window of the level interface: shown by activating its object, hidden by deactivating it.
// PopupsService shows it; it stays open until it closes itself.
// Popups are single objects of the level scene, known to its scope: they are not copied.
class BasePopup : public engine::Behaviour, public IPopup {
public:
    BasePopup() = default;
    BasePopup(const BasePopup&) = delete;
    BasePopup& operator=(const BasePopup&) = delete;

    // Raised after the popup has hidden itself in Close.
    engine::Event<> Closed;

    // The optional control wired to Close when the view is created. It must lie inside the popup's
    // hierarchy (or outlive the popup). Set it while building the scene.
    void SetCloseButton(engine::Button* close) { _close = close; }
    engine::Button* CloseButton() const { return _close; }

protected:
    void Awake() override;
    // Each time the popup is shown.
    void OnEnable() override;
    void OnDestroy() override;

    // Hides the popup, then raises Closed.
    virtual void Close();
    // Refreshes the contents; called whenever the popup is shown.
    virtual void UpdateView() {}

private:
    engine::Button* _close = nullptr;
    engine::Event<>::Token _closeSubscription = 0;
    bool _closeWired = false;
};

} // namespace UI::Popups::Core
