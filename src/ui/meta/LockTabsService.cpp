/*
 * Sets the starting lock of five tabs through the tabs controller, leaving Talents and Play open
 * and locking the rest.
 */
#include "ui/meta/LockTabsService.h"

#include "ui/meta/TabsController.h"

namespace UI::Meta {

void LockTabsService::Initialize() {
    _tabsController.SetLock(TabItem::Type::Heroes, true);
    _tabsController.SetLock(TabItem::Type::Talents, false);
    _tabsController.SetLock(TabItem::Type::Play, false);
    _tabsController.SetLock(TabItem::Type::Equip, true);
    _tabsController.SetLock(TabItem::Type::Shop, true);
}

} // namespace UI::Meta
