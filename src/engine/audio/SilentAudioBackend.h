#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// What a voice played, as the silent backend saw it.
struct PlayedSound {
    std::string Clip;
    float Volume = 0.0f;
    bool Loop = false;
    bool OneShot = false;
};

// Plays nothing and remembers what it was asked to play: headless runs, tests, machines without a
// sound device. A voice lasts its clip's duration in unscaled frame time, or until stopped when looped.
class SilentAudioBackend final : public IAudioBackend {
public:
    // Keeps a long headless run from growing the history without bound.
    static constexpr size_t MAX_HISTORY = 1024;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Every start, oldest first, with the volume it started at.
    const std::deque<PlayedSound>& Played() const { return _played; }
    // The voices playing now, with their current volumes.
    std::vector<PlayedSound> Sounding() const;
    void ClearPlayed() { _played.clear(); }

private:
    struct Voice {
        VoiceId Id = NO_VOICE;
        PlayedSound Sound;
        double EndTime = 0.0;
    };

    bool HasEnded(const Voice& voice) const;
    const Voice* Find(VoiceId id) const;

    std::deque<PlayedSound> _played;
    std::vector<Voice> _voices;
};

} // namespace engine
