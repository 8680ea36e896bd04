#pragma once

#include <filesystem>

namespace engine {
class Transform;
}

namespace UI::Popups::Core {
class VictoryPopup;
}

namespace Scenes {

class UiBuilder;

// The victory screen, hidden, in the lose notice's style: a gold title, a trophy, the level's line, the
// reward counting up and the button; pictures from `dir`.
UI::Popups::Core::VictoryPopup& BuildVictoryPopup(UiBuilder& ui, engine::Transform& parent,
                                                  const std::filesystem::path& dir);

} // namespace Scenes
