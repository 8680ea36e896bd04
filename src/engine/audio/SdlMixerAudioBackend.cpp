/*
 * Plays clips on a fixed set of mixer channels, where entry i of _channels describes mixer channel
 * i. Play takes the first idle channel, points its chunk at the clip's samples and gives it a new
 * voice id. Stop, SetVolume and IsPlaying find the channel again by that id.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace engine {
namespace {

// Rounds to the mixer's integer scale, whose top is 128: 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

// The chunk points into the clip's samples; holding the clip keeps them alive while the mixer reads them.
struct SdlMixerAudioBackend::Channel {
    // Stays set after a sound ends by itself, which is why IsPlaying asks the mixer too.
    VoiceId Voice = NO_VOICE;
    std::shared_ptr<AudioClip> Clip;
    // The mixer keeps a pointer to this while playing, so _channels must not be resized after the
    // constructor.
    Mix_Chunk Chunk{};
};

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        throw AudioError(SDL_GetError());
    }
    // No format changes allowed: clips are stored in exactly this format and SDL converts for the device.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, CHUNK_SAMPLES, nullptr,
                            0) < 0) {
        // Copied before the next SDL call can overwrite it. A constructor that throws gets no
        // destructor call, so the audio subsystem is closed here.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError(reason);
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    _channels.resize(CHANNEL_COUNT);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The channels and their clips are destroyed after this body, so the mixer has let go of the
    // samples by then.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                   bool /*oneShot*/) {
    if (clip == nullptr) {
        return NO_VOICE;
    }
    const int index = FindFreeChannel();
    if (index < 0) {
        return NO_VOICE;
    }
    Channel& channel = _channels[static_cast<size_t>(index)];
    Mix_HaltChannel(index);
    const std::span<const uint8_t> pcm = clip->Pcm();
    // The mixer only reads through this pointer.
    channel.Chunk =
        Mix_Chunk{0, const_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size()), MIX_MAX_VOLUME};
    channel.Clip = clip;
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_PlayChannel(index, &channel.Chunk, loop ? -1 : 0) < 0) {
        channel.Clip.reset();
        // The channel may still carry the id of the sound that ended on it.
        channel.Voice = NO_VOICE;
        return NO_VOICE;
    }
    channel.Voice = Audio::NewVoiceId();
    return channel.Voice;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    const int index = FindChannel(voice);
    if (index >= 0) {
        Mix_HaltChannel(index);
        _channels[static_cast<size_t>(index)].Voice = NO_VOICE;
    }
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int index = FindChannel(voice);
    if (index >= 0) {
        Mix_Volume(index, MixerVolume(volume));
    }
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int index = FindChannel(voice);
    return index >= 0 && Mix_Playing(index) != 0;
}

int SdlMixerAudioBackend::FindChannel(VoiceId voice) const {
    // Stopped channels carry NO_VOICE, so searching for it would match one of them.
    if (voice == NO_VOICE) {
        return -1;
    }
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].Voice == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SdlMixerAudioBackend::FindFreeChannel() const {
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        if (Mix_Playing(i) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace engine
