#pragma once

namespace engine {

// A device that can give a short haptic pulse.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;

    virtual bool IsSupported() = 0;
    // A medium-impact pulse; failures of the device are swallowed.
    virtual void PulseMedium() = 0;
};

} // namespace engine
