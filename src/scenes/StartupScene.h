#pragma once

#include <string_view>

namespace UI::Meta {
class LoadingScreen;
}

namespace Scenes {

// The scene that lives for the whole run: the sound sources and the loading screen, above everything.
inline constexpr std::string_view STARTUP_SCENE = "Bootstrap";

// Registers the start-up scene's builder and loads it. The loading screen starts shown, so the first
// frames show it rather than an empty screen. Returns the loading screen, which lives for the run.
UI::Meta::LoadingScreen& LoadStartupScene();

} // namespace Scenes
