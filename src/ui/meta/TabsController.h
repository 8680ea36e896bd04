#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "meta/ITalentsTabNotification.h"
#include "ui/meta/ITabsOpener.h"
#include "ui/meta/TabItem.h"

namespace UI::Meta {

// The menu's row of tabs: one open at a time. A tap on a locked tab or on the open one does nothing;
// the menu's own code may still open any tab (ForceOpenTab).
class TabsController : public engine::Behaviour,
                       public Services::Meta::ITalentsTabNotification,
                       public ITabsOpener {
public:
    // The scene's tabs in row order and the index of the one opened at start. std::out_of_range when the
    // index is outside the list.
    void SetTabs(std::vector<TabItem*> tabs, int defaultTab);
    // Closes every tab, listens to them and opens the default one. Called once, before the services
    // that lock tabs start; std::logic_error when called twice.
    void Construct();

    // Each acts on the first tab of that type, and on none when the row has no such tab. std::out_of_range
    // naming "type" for a value outside the enumeration.
    void SetLock(TabItem::Type type, bool isLock);
    void ForceOpenTab(TabItem::Type type) override;
    void SetNotification(TabItem::Type type, bool active);
    void SetTalentsNotification(bool active) override { SetNotification(TabItem::Type::Talents, active); }

    // The open tab, null before Construct.
    const TabItem* LastActive() const { return _lastActive; }
    const std::vector<TabItem*>& Tabs() const { return _tabs; }
    // The first tab of that type, or null.
    TabItem* Find(TabItem::Type type) const;

protected:
    void OnDestroy() override;

private:
    void OnTabClicked(TabItem& tab);
    void OpenTab(TabItem& tab);

    std::vector<TabItem*> _tabs;
    int _defaultTab = 0;
    TabItem* _lastActive = nullptr;
    std::vector<engine::Event<TabItem&>::Token> _clicks;
    bool _constructed = false;
};

} // namespace UI::Meta
