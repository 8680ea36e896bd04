#pragma once

#include "container/Scope.h"
#include "ui/level/BasePopup.h"
#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IPopup.h"

namespace UI::Popups::Core {

// The single instance of its class, under its class and every popup interface.
template <class T> void BindPopup(container::Scope& scope, T& popup) {
    scope.BindExisting(popup).template As<IPopup>().template As<BasePopup>().template As<BaseStopTimePopup>();
}

} // namespace UI::Popups::Core
