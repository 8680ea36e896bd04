/*
 * Keeps two records of the sounds it is given: _played, the bounded history, and _voices, the
 * sounds that may still be running. Play writes both, while Stop and SetVolume touch only _voices,
 * so the history keeps the starting volumes. No timer ends a voice; HasEnded compares its end time
 * with the current time when asked.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                 bool oneShot) {
    if (clip == nullptr) {
        return NO_VOICE;
    }
    // Ended voices can linger until the next Play, so IsPlaying and Sounding check HasEnded
    // themselves.
    std::erase_if(_voices, [this](const Voice& voice) { return HasEnded(voice); });
    PlayedSound sound{clip->Name(), volume, loop, oneShot};
    if (_played.size() == MAX_HISTORY) {
        _played.pop_front();
    }
    // Must come before the move into _voices below, which takes the contents of sound.
    _played.push_back(sound);
    const VoiceId id = Audio::NewVoiceId();
    _voices.push_back({id, std::move(sound), Time::UnscaledTimeSinceStart() + clip->Duration()});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.Id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices) {
        if (v.Id == voice) {
            v.Sound.Volume = volume;
        }
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && !HasEnded(*found);
}

std::vector<PlayedSound> SilentAudioBackend::Sounding() const {
    std::vector<PlayedSound> sounding;
    for (const Voice& voice : _voices) {
        if (!HasEnded(voice)) {
            sounding.push_back(voice.Sound);
        }
    }
    return sounding;
}

bool SilentAudioBackend::HasEnded(const Voice& voice) const {
    // A 1.5 second clip started at 10.0 has ended at exactly 11.5; a looped one runs until Stop.
    return !voice.Sound.Loop && Time::UnscaledTimeSinceStart() >= voice.EndTime;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    const auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.Id == id; });
    return it == _voices.end() ? nullptr : &*it;
}

} // namespace engine
