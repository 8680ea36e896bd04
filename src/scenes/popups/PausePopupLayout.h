#pragma once

namespace engine {
class Transform;
}

namespace UI::Popups::Core {
class PausePopup;
}

namespace Scenes {

class UiBuilder;

// The pause menu, hidden: inside one panel the title, the music, sound and vibration switches, the
// joystick's hand and dead zone, the leave button that opens a confirmation over the popup, and the
// resume button, which Esc and a controller's B press. Sideways the switches stand in one row and the
// two buttons side by side.
UI::Popups::Core::PausePopup& BuildPausePopup(UiBuilder& ui, engine::Transform& parent);

} // namespace Scenes
