/*
 * Tracks the voices one source has started: a main voice for the clip and a list of one-shots.
 * Sounds start only between OnEnable and OnDisable. The source keeps just the ids, so it learns
 * that a sound ended by asking the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {

// The voices and the live flag stay at their defaults; with shared ids, destroying the copy would
// silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), _clip(other._clip), _loop(other._loop), _volume(other._volume), _pitch(other._pitch) {
}

AudioSource::~AudioSource() {
    StopAll();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    Audio::Backend().Stop(_voice);
    _voice = NO_VOICE;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    IAudioBackend& backend = Audio::Backend();
    backend.SetVolume(_voice, _volume);
    // Each one-shot keeps its own scale: 0.5 at source volume 0.8 sounds at 0.4, and drops to 0.2
    // when the volume becomes 0.4.
    for (const OneShot& shot : _oneShots) {
        backend.SetVolume(shot.Voice, Clamp01(shot.VolumeScale * _volume));
    }
}

void AudioSource::Play() {
    IAudioBackend& backend = Audio::Backend();
    backend.Stop(_voice);
    _voice = NO_VOICE;
    if (_live && _clip != nullptr) {
        _voice = backend.Play(_clip, _volume, _loop, false);
    }
}

void AudioSource::Stop() {
    StopAll();
}

bool AudioSource::IsPlaying() const {
    return Audio::Backend().IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!_live || clip == nullptr) {
        return;
    }
    IAudioBackend& backend = Audio::Backend();
    // Ended one-shots are dropped here, or the list would grow with each shot until the next
    // StopAll.
    std::erase_if(_oneShots, [&backend](const OneShot& shot) { return !backend.IsPlaying(shot.Voice); });
    const VoiceId voice = backend.Play(clip, Clamp01(volumeScale * _volume), false, true);
    if (voice != NO_VOICE) {
        _oneShots.push_back({voice, volumeScale});
    }
}

void AudioSource::OnDisable() {
    _live = false;
    StopAll();
}

float AudioSource::Clamp01(float value) {
    // NaN compares false both ways and would slip through std::clamp.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::StopAll() {
    // Returning before Backend keeps the destructor of a source that started nothing from creating
    // a backend.
    if (_voice == NO_VOICE && _oneShots.empty()) {
        return;
    }
    IAudioBackend& backend = Audio::Backend();
    backend.Stop(_voice);
    _voice = NO_VOICE;
    for (const OneShot& shot : _oneShots) {
        backend.Stop(shot.Voice);
    }
    _oneShots.clear();
}

} // namespace engine
