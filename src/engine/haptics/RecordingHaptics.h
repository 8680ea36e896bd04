#pragma once

#include "engine/haptics/IHapticsBackend.h"

namespace engine {

// Counts pulses instead of giving them (tests).
class RecordingHaptics final : public IHapticsBackend {
public:
    explicit RecordingHaptics(bool supported = true) : _supported(supported) {}

    bool IsSupported() override { return _supported; }
    void PulseMedium() override { ++_pulses; }

    int Pulses() const { return _pulses; }

private:
    bool _supported;
    int _pulses = 0;
};

} // namespace engine
