#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// A request to move the interface's keyboard focus or to press the focused control.
enum class NavigationCommand : uint8_t { Up, Down, Left, Right, Next, Previous, Submit };

// The input of the current frame. Input sources write it during their Poll; everything else reads.
// Pointer 0 is the mouse; touches take the other ids.
class Input {
public:
    static constexpr int MAX_POINTERS = 10;
    // Far more than a frame of key repeats brings; a fixed buffer keeps frames free of allocations.
    static constexpr int MAX_NAVIGATION_COMMANDS = 16;

    // Forgets the previous frame's presses, releases and requests; held pointers stay held.
    static void BeginFrame();

    // Any pointer went down / is held / went up (or was cancelled) this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    // Where the most recent pointer event happened (pixels, bottom-left origin).
    static glm::vec2 PointerPosition();
    static bool IsPointerHeld(int pointerId);
    // This frame's pointer changes in order; consecutive moves of one pointer are merged.
    static std::span<const PointerEvent> PointerEvents();

    // WASD and arrow keys: each axis -1, 0 or 1 (x right, y up); both at once on a diagonal.
    static glm::vec2 KeyboardAxis() { return _keyboardAxis; }
    // Stays set once the window was closed.
    static bool QuitRequested() { return _quitRequested; }
    static bool ScreenshotRequested() { return _screenshotRequested; }
    // F3 this frame: show or hide the frame-time overlay.
    static bool OverlayToggleRequested() { return _overlayToggleRequested; }
    // Esc (or a phone's back, or a controller's B) this frame, until a widget consumed it.
    static bool BackRequested() { return _backRequested; }
    // A widget that acted on Back calls this, so the game does not act on it a second time.
    static void ConsumeBack() { _backRequested = false; }
    // A controller's Start this frame.
    static bool PauseRequested() { return _pauseRequested; }
    // F11 this frame.
    static bool FullscreenToggleRequested() { return _fullscreenToggleRequested; }
    // This frame's focus moves and presses (Tab, arrows, Enter, a controller's d-pad and A), in order.
    static std::span<const NavigationCommand> NavigationCommands();
    // A game controller's left stick, dead zone applied: length at most 1, x right, y up. It holds its
    // value until the stick moves again.
    static glm::vec2 ControllerStick() { return _controllerStick; }
    static bool Paused() { return _paused; }

    // Raised with true when the application goes to the background or loses focus, false on return.
    static inline Event<bool> PauseChanged;

    // Writers, for input sources. Pointer ids outside [0, MAX_POINTERS) raise std::out_of_range.
    // A press of a held pointer, or a move or release of a free one, is ignored.
    static void PressPointer(int pointerId, const glm::vec2& position);
    static void MovePointer(int pointerId, const glm::vec2& position);
    static void ReleasePointer(int pointerId, const glm::vec2& position);
    // Lets go of every held pointer without a release over anything (the app lost the touch stream).
    static void CancelPointers();
    static void SetKeyboardAxis(const glm::vec2& axis) { _keyboardAxis = axis; }
    static void RequestQuit() { _quitRequested = true; }
    static void RequestScreenshot() { _screenshotRequested = true; }
    static void RequestOverlayToggle() { _overlayToggleRequested = true; }
    static void RequestBack() { _backRequested = true; }
    static void RequestPause() { _pauseRequested = true; }
    static void RequestFullscreenToggle() { _fullscreenToggleRequested = true; }
    // Commands beyond MAX_NAVIGATION_COMMANDS in one frame are dropped.
    static void RequestNavigation(NavigationCommand command);
    static void SetControllerStick(const glm::vec2& stick) { _controllerStick = stick; }
    // Raises PauseChanged when the state changes.
    static void SetPaused(bool paused);

    // Back to a fresh run; event subscribers stay (tests).
    static void Reset();

private:
    static void CheckPointerId(int pointerId);
    static void Record(PointerEvent::Type kind, int pointerId, const glm::vec2& position);

    static inline glm::vec2 _keyboardAxis{0.0f};
    static inline bool _quitRequested = false;
    static inline bool _screenshotRequested = false;
    static inline bool _overlayToggleRequested = false;
    static inline bool _backRequested = false;
    static inline bool _pauseRequested = false;
    static inline bool _fullscreenToggleRequested = false;
    static inline glm::vec2 _controllerStick{0.0f};
    static inline bool _paused = false;
};

} // namespace engine
