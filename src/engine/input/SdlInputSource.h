#pragma once

#include <SDL.h>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

namespace engine {

// The window's input: the left mouse button is pointer 0, each finger takes a free pointer id; WASD and
// the arrows make the keyboard axis; the arrows, Tab (Shift+Tab back) and Enter / Space also move and
// press the interface's focus; Esc is back, F11 toggles fullscreen, F12 asks for a screenshot; closing
// the window asks to quit; losing focus, minimising or going to the background pauses (held pointers
// are cancelled, keys and sticks let go).
// Game controllers, once enabled, are opened as they are plugged in: the left stick (after
// CONTROLLER_DEAD_ZONE) is Input::ControllerStick, the d-pad moves the focus, A presses, B is back and
// Start pauses.
class SdlInputSource : public IInputSource {
public:
    // A share of the stick's travel; worn sticks rest a little off centre.
    static constexpr float CONTROLLER_DEAD_ZONE = 0.2f;

    SdlInputSource() = default;
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Starts SDL's game-controller events and opens the controllers attached now; later ones arrive as
    // device events. Off until called, so a run without a window never touches a device. False (logged)
    // when SDL cannot start them.
    bool EnableControllers();
    int OpenControllerCount() const { return static_cast<int>(_controllers.size()); }

    void Poll() override;
    // Translates one event; Poll calls it for everything SDL has queued.
    void Handle(const SDL_Event& event);

    // A stick position from SDL's axis values (y down) to a direction (y up): zero within the dead
    // zone, then growing from 0 to 1 over the rest of the travel, at most 1 long.
    static glm::vec2 StickDirection(int16_t x, int16_t y, float deadZone = CONTROLLER_DEAD_ZONE);

private:
    struct Controller {
        SDL_GameController* Handle = nullptr;
        SDL_JoystickID Id = 0;
        int16_t X = 0;
        int16_t Y = 0;
    };

    static constexpr int MOUSE_POINTER = 0;
    static constexpr int NO_POINTER = -1;

    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(SDL_Scancode key, bool down, bool repeat, uint16_t modifiers);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& event);
    static void HandleControllerButton(uint8_t button);
    void PublishControllerStick() const;
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void Pause(bool paused);
    static void UpdateScreenSize(uint32_t windowId);
    int FindFinger(SDL_FingerID finger) const;
    int TakeFreePointer(SDL_FingerID finger);
    static glm::vec2 MousePoint(uint32_t windowId, int x, int y);
    static glm::vec2 TouchPoint(float x, float y);
    void PublishKeyboardAxis() const;

    std::array<SDL_FingerID, Input::MAX_POINTERS> _fingers{};
    std::array<bool, Input::MAX_POINTERS> _fingerInUse{};
    // One bit per axis key, so a key released while its twin is held does not stop the axis.
    uint8_t _keys = 0;
    std::vector<Controller> _controllers;
    bool _controllersUp = false;
};

} // namespace engine
