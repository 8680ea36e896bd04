#pragma once

#include <memory>

#include "engine/haptics/IHapticsBackend.h"

namespace engine {

// Haptic feedback for the process. Without a backend nothing is supported and nothing pulses.
class Haptics {
public:
    // Uses game-controller rumble.
    static void Init();
    // Replaces the backend (tests pass a RecordingHaptics).
    static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
    // Drops the backend and turns the enable flag back on.
    static void Shutdown();

    static bool IsSupported();
    // The global switch: while off, pulses are silent.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Does nothing when disabled or unsupported.
    static void PulseMedium();
};

} // namespace engine
