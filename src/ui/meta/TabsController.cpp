/*
 * Keeps a row of tabs with one open at a time. SetTabs stores the row, then Construct closes each
 * tab, subscribes to its clicks and opens the default; later taps pass through OnTabClicked, which
 * filters them, to OpenTab, which does the switch and records it in _lastActive.
 */
#include "ui/meta/TabsController.h"

#include <stdexcept>
#include <string>

namespace UI::Meta {

void TabsController::SetTabs(std::vector<TabItem*> tabs, int defaultTab) {
    if (defaultTab < 0 || static_cast<size_t>(defaultTab) >= tabs.size()) {
        throw std::out_of_range("defaultTab: " + std::to_string(defaultTab) + " is not one of the " +
                                std::to_string(tabs.size()) + " tabs");
    }
    // Both checks come before the members change, so a rejected list leaves the previous row in
    // place.
    for (const TabItem* tab : tabs) {
        if (tab == nullptr) {
            throw std::invalid_argument("tabs: a tab is missing");
        }
    }
    _tabs = std::move(tabs);
    _defaultTab = defaultTab;
}

void TabsController::Construct() {
    if (_constructed) {
        throw std::logic_error("the tabs are constructed twice");
    }
    _constructed = true;
    for (TabItem* tab : _tabs) {
        tab->SetActive(false);
        _clicks.push_back(tab->Clicked.Add(this, &TabsController::OnTabClicked));
    }
    // The default goes through the tap path, so if it is already locked here no tab opens.
    if (!_tabs.empty()) {
        OnTabClicked(*_tabs[static_cast<size_t>(_defaultTab)]);
    }
}

TabItem* TabsController::Find(TabItem::Type type) const {
    for (TabItem* tab : _tabs) {
        if (tab->TabType() == type) {
            return tab;
        }
    }
    return nullptr;
}

void TabsController::SetLock(TabItem::Type type, bool isLock) {
    RequireTabType(type, "type");
    if (TabItem* tab = Find(type)) {
        tab->SetLock(isLock);
    }
}

void TabsController::ForceOpenTab(TabItem::Type type) {
    RequireTabType(type, "type");
    if (TabItem* tab = Find(type)) {
        OpenTab(*tab);
    }
}

void TabsController::SetNotification(TabItem::Type type, bool active) {
    RequireTabType(type, "type");
    if (TabItem* tab = Find(type)) {
        tab->SetNotification(active);
    }
}

void TabsController::OnTabClicked(TabItem& tab) {
    if (tab.IsLocked() || &tab == _lastActive) {
        return;
    }
    OpenTab(tab);
}

// No lock check here, which lets ForceOpenTab open a locked tab. Reopening the current one must
// skip the closing step, or it would hide itself.
void TabsController::OpenTab(TabItem& tab) {
    tab.SetActive(true);
    if (_lastActive != nullptr && _lastActive != &tab) {
        _lastActive->SetActive(false);
    }
    _lastActive = &tab;
}

void TabsController::OnDestroy() {
    // Tokens were stored in row order, so the same index pairs each with its tab.
    for (size_t i = 0; i < _clicks.size() && i < _tabs.size(); ++i) {
        _tabs[i]->Clicked.Remove(_clicks[i]);
    }
}

} // namespace UI::Meta
