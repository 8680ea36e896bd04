#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// A playing sound. Ids are unique for the whole run, so a stale id never reaches a later sound.
using VoiceId = uint64_t;
inline constexpr VoiceId NO_VOICE = 0;

// Where sound goes. Volumes are 0..1; an unknown or finished voice is ignored.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Gets a clip ready to start without delay (decodes what the backend will play from memory).
    virtual void Prepare(const AudioClip& /*clip*/) {}
    // Starts the clip from its beginning; NO_VOICE when nothing could start.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

} // namespace engine
