/*
 * Owns the process's one backend, which Init chooses and Backend fills in with a silent one on
 * demand, and the counter that voice ids come from.
 */
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<IAudioBackend> g_backend;
// Shutdown leaves the counter alone, so an id kept from an earlier backend matches no voice in a
// later one.
VoiceId g_lastVoice = NO_VOICE;

} // namespace

void Audio::Init(bool silent) {
    Shutdown();
    if (!silent) {
        try {
            g_backend = std::make_unique<SdlMixerAudioBackend>();
            return;
        } catch (const AudioError& error) {
            Log::Info(std::string("Audio device unavailable (") + error.what() + "); sound is off");
        }
    }
    g_backend = std::make_unique<SilentAudioBackend>();
}

void Audio::Shutdown() {
    g_backend.reset();
}

VoiceId Audio::NewVoiceId() {
    return ++g_lastVoice;
}

IAudioBackend& Audio::Backend() {
    if (g_backend == nullptr) {
        g_backend = std::make_unique<SilentAudioBackend>();
    }
    return *g_backend;
}

} // namespace engine
