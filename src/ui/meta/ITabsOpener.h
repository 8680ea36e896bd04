#pragma once

#include "ui/meta/TabType.h"

namespace UI::Meta {

// Opens a tab of the menu without the checks of a tap (locked, already open); the menu's tabs implement
// it, pages that lead elsewhere call it.
class ITabsOpener {
public:
    virtual ~ITabsOpener() = default;
    virtual void ForceOpenTab(TabType type) = 0;
};

} // namespace UI::Meta
