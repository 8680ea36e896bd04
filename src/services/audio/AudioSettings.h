#pragma once

namespace engine {
class AudioSource;
}

namespace Services {

class AudioClipsStorage;

// What the application scope hands the audio service: its two sources and the clips. A missing source is
// null; the sources belong to scene objects that must outlive the service's last Play or switch.
struct AudioSettings {
    engine::AudioSource* MusicSource = nullptr;
    engine::AudioSource* SoundsSource = nullptr;
    const AudioClipsStorage* Storage = nullptr;
};

} // namespace Services
