#pragma once

namespace container {
class Scope;
}

namespace UI::Popups::Core {

class IPopup;
class PopupsService;

// A popup of the level interface as its installer meets it, one of a list: it takes its collaborators
// from the level scope and binds itself there (see BindPopup), so a new popup asks nothing of the
// installer.
class IInstalledPopup {
public:
    virtual ~IInstalledPopup() = default;
    virtual IPopup& Popup() = 0;
    // Called once, while the level scope is composed; `popups` is the stack that shows it.
    virtual void Install(container::Scope& levelScope, const PopupsService& popups) = 0;

protected:
    IInstalledPopup() = default;
    IInstalledPopup(const IInstalledPopup&) = default;
    IInstalledPopup& operator=(const IInstalledPopup&) = default;
};

} // namespace UI::Popups::Core
