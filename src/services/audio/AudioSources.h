#pragma once

#include <string_view>

#include "services/audio/AudioSettings.h"

namespace Services {

inline constexpr std::string_view MUSIC_SOURCE = "MusicSource";
inline constexpr std::string_view SOUNDS_SOURCE = "SoundsSource";
// The scene that lives for the whole run and holds the two sources. Scene scopes come and go with their
// scenes; the sources must not.
inline constexpr std::string_view AUDIO_SCENE = "Bootstrap";
// The sources' configured volumes: the music sits under the effects.
inline constexpr float MUSIC_SOURCE_VOLUME = 0.6f;
inline constexpr float SOUNDS_SOURCE_VOLUME = 1.0f;

// The settings of the audio service: the objects "MusicSource" and "SoundsSource" found by name in the
// loaded scenes, or made in AUDIO_SCENE (loaded here when it is not) with an AudioSource each. An object
// of that name without an AudioSource gets one. `storage` must outlive the service.
AudioSettings CreateAudioSettings(const AudioClipsStorage& storage);

} // namespace Services
