#pragma once

#include "ui/level/BaseStopTimePopup.h"

namespace UI::Popups::Core {

// The companion pick after a level-up. For now a title and a button that closes it.
class PickCompanionPopup : public BaseStopTimePopup {};

} // namespace UI::Popups::Core
