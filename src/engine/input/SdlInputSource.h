#pragma once

#include <SDL.h>
#include <array>
#include <cstdint>

#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

namespace engine {

// The window's input: the left mouse button is pointer 0, each finger takes a free pointer id; WASD and
// the arrows make the keyboard axis; F12 asks for a screenshot; closing the window asks to quit; losing
// focus, minimising or going to the background pauses (held pointers are cancelled, keys let go).
class SdlInputSource : public IInputSource {
public:
    void Poll() override;
    // Translates one event; Poll calls it for everything SDL has queued.
    void Handle(const SDL_Event& event);

private:
    static constexpr int MOUSE_POINTER = 0;
    static constexpr int NO_POINTER = -1;

    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(SDL_Scancode key, bool down);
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
};

} // namespace engine
