#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// The sound device through SDL_mixer. Each voice takes one mixer channel and plays from the clip's decoded
// samples, except a long looped clip (music), which is streamed from its file: the two music loops would
// otherwise hold about 25 MB of samples. SDL_mixer streams one file at a time, so a second streamed loop
// replaces the first.
class SdlMixerAudioBackend final : public IAudioBackend {
public:
    // Enough for a burst of weapon one-shots over the music; a one-shot finding every channel busy is
    // dropped.
    static constexpr int CHANNEL_COUNT = 32;
    // Samples per mix: about 23 ms at 44.1 kHz, short enough for hit sounds to feel immediate.
    static constexpr int CHUNK_SAMPLES = 1024;
    // A looped clip at least this long is streamed rather than decoded.
    static constexpr float STREAM_SECONDS = 10.0f;

    // Opens the default device; throws AudioError with SDL's reason when it cannot.
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void Prepare(const AudioClip& clip) override;
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Channel;
    struct Stream;

    static bool Streamed(const AudioClip& clip, bool loop);
    VoiceId PlayStreamed(const std::shared_ptr<AudioClip>& clip, float volume);
    int FindChannel(VoiceId voice) const;
    int FindFreeChannel() const;

    std::vector<Channel> _channels;
    std::unique_ptr<Stream> _stream;
};

} // namespace engine
