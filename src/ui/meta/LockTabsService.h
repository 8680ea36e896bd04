#pragma once

#include "container/ScopeLifecycle.h"

namespace UI::Meta {

class TabsController;

// Locks the tabs this game does not have yet (heroes, equipment, shop) when the menu starts.
class LockTabsService : public container::IInitializable {
public:
    explicit LockTabsService(TabsController& tabsController) : _tabsController(tabsController) {}
    void Initialize() override;

private:
    TabsController& _tabsController;
};

} // namespace UI::Meta
