#pragma once

#include <filesystem>

namespace engine {
class Transform;
}

namespace UI::Popups::Core {
class WaveFinishedPopup;
}

namespace Scenes {

class UiBuilder;

// The wave summary, hidden: its title, the strip of waves, the reward so far and the button; pictures
// from `dir`.
UI::Popups::Core::WaveFinishedPopup& BuildWaveFinishedPopup(UiBuilder& ui, engine::Transform& parent,
                                                            const std::filesystem::path& dir);

} // namespace Scenes
