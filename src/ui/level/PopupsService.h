#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"
#include "ui/level/BasePopup.h"

namespace UI::Popups::Core {

// The stack of open popups of the level interface. The top one is on screen; showing another hides it,
// and closing the top one shows the one below again.
class PopupsService : public container::IInitializable, public container::IDisposable {
public:
    // Every popup of the interface scope, each a BasePopup of a class of its own. They must outlive
    // the service's Dispose.
    explicit PopupsService(std::vector<IPopup*> popups);
    PopupsService(const PopupsService&) = delete;
    PopupsService& operator=(const PopupsService&) = delete;

    // Maps each popup to its class and follows its Closed event. Throws std::invalid_argument for a
    // popup that is not a BasePopup and std::logic_error for two popups of one class or a stop-time
    // popup that was not constructed. Popups start hidden.
    void Initialize() override;
    // Stops following the popups. The clock does not stay stopped once the level's popups are gone.
    void Dispose() override;

    // Puts the popup of class T on top and returns it; a popup that is already open stays where it is
    // and is not refreshed. A class without a registered popup throws std::out_of_range.
    template <class T> T& Show() {
        static_assert(std::is_base_of_v<BasePopup, T>, "Show<T>: T must be a popup class");
        return static_cast<T&>(Show(typeid(T)));
    }

    // A popup is open.
    bool AnyActive() const { return !_activePopups.empty(); }
    // A popup that stops time is open, on screen or hidden under another.
    bool AnyStopTimeActive() const;

private:
    BasePopup& Show(const std::type_info& type);
    void OnAnyPopupClosed(BasePopup& popup);
    bool IsOpen(const BasePopup& popup) const;

    std::vector<IPopup*> _popups;
    std::unordered_map<std::type_index, BasePopup*> _popupsMap;
    std::vector<BasePopup*> _activePopups;
    std::vector<std::pair<BasePopup*, engine::Event<>::Token>> _subscriptions;
};

} // namespace UI::Popups::Core
