#pragma once

#include "ui/level/BaseStopTimePopup.h"

namespace UI::Popups::Core {

// The notice that the level is lost. For now a title and a button that closes it.
class LosePopup : public BaseStopTimePopup {};

} // namespace UI::Popups::Core
