#pragma once

#include <filesystem>

namespace engine {
class Transform;
}

namespace UI::Popups::Core {
class LosePopup;
}

namespace Scenes {

class UiBuilder;

// The lose notice, hidden: title, a broken heart, a line of text, the reward the loss pays and the
// button; pictures from `dir`.
UI::Popups::Core::LosePopup& BuildLosePopup(UiBuilder& ui, engine::Transform& parent,
                                            const std::filesystem::path& dir);

} // namespace Scenes
