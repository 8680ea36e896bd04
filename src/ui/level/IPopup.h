#pragma once

namespace UI::Popups::Core {

// Marks every popup of the level interface.
class IPopup {
public:
    virtual ~IPopup() = default;

protected:
    IPopup() = default;
    IPopup(const IPopup&) = default;
    IPopup& operator=(const IPopup&) = default;
};

} // namespace UI::Popups::Core
