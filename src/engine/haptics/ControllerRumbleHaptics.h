#pragma once

#include "engine/haptics/IHapticsBackend.h"

struct _SDL_GameController;

namespace engine {

// Rumble of the first attached game controller. Supported only while one with rumble is attached;
// a controller plugged in later is picked up by the next support query.
class ControllerRumbleHaptics final : public IHapticsBackend {
public:
    // Half strength on both motors for 40 ms reads as a medium impact rather than a buzz.
    static constexpr unsigned short MEDIUM_STRENGTH = 0x8000;
    static constexpr unsigned int MEDIUM_MILLISECONDS = 40;

    ControllerRumbleHaptics();
    ~ControllerRumbleHaptics() override;
    ControllerRumbleHaptics(const ControllerRumbleHaptics&) = delete;
    ControllerRumbleHaptics& operator=(const ControllerRumbleHaptics&) = delete;

    bool IsSupported() override;
    void PulseMedium() override;

private:
    void OpenFirstController();
    void Close();

    bool _subsystemUp = false;
    _SDL_GameController* _controller = nullptr;
};

} // namespace engine
