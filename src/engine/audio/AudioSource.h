#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A sound emitter on a scene object. It sounds only while enabled and active in a live scene;
// disabling it stops everything it plays. Copies made by Instantiate keep the settings, not the sounds.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Takes effect at the next Play.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // Clamped to 0..1; applies at once to everything the source is playing, one-shots included.
    void SetVolume(float volume);
    // Kept for callers that read it back; the mixer cannot shift pitch, so it is not heard.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

    // Starts the clip from its beginning, replacing the one started before.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Whether the clip started by Play is still sounding (one-shots do not count).
    bool IsPlaying() const;
    // Plays a clip once at volumeScale times the source's volume, over whatever is already playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override { _live = true; }
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId Voice = NO_VOICE;
        float VolumeScale = 1.0f;
    };

    static float Clamp01(float value);
    void StopAll();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _live = false;
    VoiceId _voice = NO_VOICE;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
