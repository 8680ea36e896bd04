/*
 * Keeps the open popups in a vector whose back is the top of the stack, and finds a popup to show
 * by its exact class. Initialize has to run before Show, as it fills the class map and subscribes
 * to Closed. From then on Show pushes and hides the previous top, while a popup's own Close comes
 * back through OnAnyPopupClosed, which removes it and reveals the one below. Hiding a covered
 * popup does not raise Closed, so it stays in the stack.
 */
#include "ui/level/PopupsService.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/level/BaseStopTimePopup.h"

namespace UI::Popups::Core {
namespace {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

PopupsService::PopupsService(std::vector<IPopup*> popups) : _popups(std::move(popups)) {
    if (std::find(_popups.begin(), _popups.end(), nullptr) != _popups.end()) {
        throw std::invalid_argument("PopupsService: a registered popup is missing");
    }
}

void PopupsService::Initialize() {
    for (IPopup* registered : _popups) {
        auto* popup = dynamic_cast<BasePopup*>(registered);
        if (popup == nullptr) {
            throw std::invalid_argument("PopupsService: " + ClassName(typeid(*registered)) +
                                        " is not a BasePopup");
        }
        const std::string name = popup->GetGameObject().Name();
        // Checked before the popup is hidden below, because a stop-time popup needs its service
        // pointer in OnDisable to give the time back.
        if (const auto* stopTime = dynamic_cast<const BaseStopTimePopup*>(popup);
            stopTime != nullptr && !stopTime->IsConstructed()) {
            throw std::logic_error("PopupsService: popup '" + name + "' was not constructed");
        }
        // typeid of the dereferenced pointer yields the most derived class, the same key Show<T>
        // looks up. Asking for a base class does not find a popup derived from it.
        if (!_popupsMap.emplace(typeid(*popup), popup).second) {
            throw std::logic_error("PopupsService: popup '" + name + "' is a second popup of its class");
        }
        popup->GetGameObject().SetActive(false);
        _subscriptions.emplace_back(popup, popup->Closed.Add([this, popup] { OnAnyPopupClosed(*popup); }));
    }
}

void PopupsService::Dispose() {
    for (const auto& [popup, token] : _subscriptions) {
        popup->Closed.Remove(token);
    }
    _subscriptions.clear();
    _activePopups.clear();
    // Only the level's stop-time popups stop the clock; a restore cut short by the level's end must not
    // leave the next scene frozen.
    if (engine::Time::TimeScale() == 0.0f) {
        engine::Time::SetTimeScale(1.0f);
    }
}

bool PopupsService::AnyStopTimeActive() const {
    return std::any_of(_activePopups.begin(), _activePopups.end(), [](const BasePopup* popup) {
        return dynamic_cast<const BaseStopTimePopup*>(popup) != nullptr;
    });
}

BasePopup& PopupsService::Show(const std::type_info& type) {
    const auto found = _popupsMap.find(type);
    if (found == _popupsMap.end()) {
        throw std::out_of_range("PopupsService::Show: no popup of class " + ClassName(type) +
                                " is registered");
    }
    BasePopup& popup = *found->second;
    if (IsOpen(popup)) {
        return popup;
    }
    popup.GetTransform().SetAsLastSibling();
    // The new popup is enabled before the old one is hidden. Between two stop-time popups the
    // scale is thus set to 0 again first, and the restore started by hiding the old one finds both
    // in the stack when it is due.
    popup.GetGameObject().SetActive(true);
    if (!_activePopups.empty()) {
        _activePopups.back()->GetGameObject().SetActive(false);
    }
    _activePopups.push_back(&popup);
    return popup;
}

void PopupsService::OnAnyPopupClosed(BasePopup& popup) {
    // Only the top popup is on screen to close itself; anything else closing leaves the stack's order.
    const auto found = std::find(_activePopups.begin(), _activePopups.end(), &popup);
    if (found == _activePopups.end()) {
        return;
    }
    // Worked out before erase, which invalidates the iterator. With A, B, C open, closing C shows
    // B again; removing B instead leaves C on top and activates nothing.
    const bool wasTop = std::next(found) == _activePopups.end();
    _activePopups.erase(found);
    if (wasTop && !_activePopups.empty()) {
        _activePopups.back()->GetGameObject().SetActive(true);
    }
}

bool PopupsService::IsOpen(const BasePopup& popup) const {
    return std::find(_activePopups.begin(), _activePopups.end(), &popup) != _activePopups.end();
}

} // namespace UI::Popups::Core
