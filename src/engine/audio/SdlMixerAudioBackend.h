#pragma once

#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// The sound device through SDL_mixer. Each voice takes one mixer channel; music is simply a looped voice.
class SdlMixerAudioBackend final : public IAudioBackend {
public:
    // Enough for a burst of weapon one-shots over the music; a one-shot finding every channel busy is
    // dropped.
    static constexpr int CHANNEL_COUNT = 32;
    // Samples per mix: about 23 ms at 44.1 kHz, short enough for hit sounds to feel immediate.
    static constexpr int CHUNK_SAMPLES = 1024;

    // Opens the default device; throws AudioError with SDL's reason when it cannot.
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Channel;

    int FindChannel(VoiceId voice) const;
    int FindFreeChannel() const;

    std::vector<Channel> _channels;
};

} // namespace engine
