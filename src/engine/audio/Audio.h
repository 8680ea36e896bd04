#pragma once

#include <memory>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// The process's sound output. Until Init the backend is silent, so sources work in any test.
class Audio {
public:
    // Opens the sound device, or the silent backend when `silent` is set or the device cannot open
    // (logged as an info line: sound is simply off on such a machine).
    static void Init(bool silent);
    // Stops every sound and closes the device; the backend is silent again afterwards.
    static void Shutdown();
    static IAudioBackend& Backend();
    // A voice id never handed out before in this run (backends number their voices with it).
    static VoiceId NewVoiceId();
};

} // namespace engine
