#pragma once

#include "ui/level/BaseStopTimePopup.h"

namespace UI::Popups::Core {

// The pause menu. For now a title and a button that closes it.
class PausePopup : public BaseStopTimePopup {};

} // namespace UI::Popups::Core
