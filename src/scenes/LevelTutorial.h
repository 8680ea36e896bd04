#pragma once

#include "ui/level/CoreTutorialReferencesHandler.h"

namespace Scenes {

class UiBuilder;

// The level's hint bubbles on a canvas of their own above the popups, all hidden; they let touches
// through.
Tutorial::Core::CoreTutorialReferencesHandler BuildTutorialBubbles(UiBuilder& ui);

} // namespace Scenes
