/*
 * Keeps one SDL game controller open and rumbles it. IsSupported is also the hot-plug step: it
 * closes a detached controller and searches for another. PulseMedium only uses the controller
 * already held, so a replacement is found only if that query runs first.
 */
#include "engine/haptics/ControllerRumbleHaptics.h"

#include <SDL.h>

namespace engine {

ControllerRumbleHaptics::ControllerRumbleHaptics()
    : _subsystemUp(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    OpenFirstController();
}

ControllerRumbleHaptics::~ControllerRumbleHaptics() {
    Close();
    // Quitting balances only an init that succeeded; the controller is closed beforehand, while
    // its subsystem is still up.
    if (_subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool ControllerRumbleHaptics::IsSupported() {
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_FALSE) {
        Close();
    }
    if (_controller == nullptr) {
        OpenFirstController();
    }
    return _controller != nullptr && SDL_GameControllerHasRumble(_controller) == SDL_TRUE;
}

void ControllerRumbleHaptics::PulseMedium() {
    if (_controller != nullptr) {
        SDL_GameControllerRumble(_controller, MEDIUM_STRENGTH, MEDIUM_STRENGTH, MEDIUM_MILLISECONDS);
    }
}

void ControllerRumbleHaptics::OpenFirstController() {
    if (!_subsystemUp) {
        return;
    }
    const int count = SDL_NumJoysticks();
    // A failed open leaves _controller null, so the scan goes on to the next device.
    for (int i = 0; i < count && _controller == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            _controller = SDL_GameControllerOpen(i);
        }
    }
}

void ControllerRumbleHaptics::Close() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
}

} // namespace engine
