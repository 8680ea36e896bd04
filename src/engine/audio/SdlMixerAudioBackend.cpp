/*
 * Plays clips through SDL_mixer along two paths. Play sends long loops to the single music stream
 * and everything else to a free mixer channel, whose index is also its slot in _channels. Both
 * paths hand out ids from Audio::NewVoiceId, and Stop, SetVolume and IsPlaying look an id up in
 * the stream first, then among the channels. SDL_mixer keeps raw pointers to the chunks and the
 * music, so playback is halted before what they point to is released.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Maps 0..1 onto SDL_mixer's integer range of 0 to 128, rounding to the nearest step: 0.3 gives
// 38.4, hence 38.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

// The chunk points into the clip's samples; holding the clip keeps them alive while the mixer reads them.
struct SdlMixerAudioBackend::Channel {
    VoiceId Voice = NO_VOICE;
    std::shared_ptr<AudioClip> Clip;
    Mix_Chunk Chunk{};
};

// The file SDL_mixer streams while it plays.
struct SdlMixerAudioBackend::Stream {
    VoiceId Voice = NO_VOICE;
    Mix_Music* Music = nullptr;
    ~Stream() {
        Mix_HaltMusic();
        Mix_FreeMusic(Music);
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        throw AudioError(SDL_GetError());
    }
    // No format changes allowed: clips are stored in exactly this format and SDL converts for the device.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, CHUNK_SAMPLES, nullptr,
                            0) < 0) {
        const std::string reason = Mix_GetError();
        // The destructor does not run when a constructor throws, so the subsystem opened above is
        // closed here. The reason is copied beforehand, because closing could change SDL's error
        // text.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError(reason);
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    // Sized once and never again: the mixer holds pointers to the Chunk members while they play,
    // and a reallocation would move them.
    _channels.resize(CHANNEL_COUNT);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The music must be freed while the mixer is still open. Channels are halted next, since the
    // clips they read from are released only when _channels is destroyed after this body.
    _stream.reset();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Streamed(const AudioClip& clip, bool loop) {
    return loop && clip.Duration() >= STREAM_SECONDS;
}

void SdlMixerAudioBackend::Prepare(const AudioClip& clip) {
    // Whether it will loop is not known yet: a long clip is left for its first play.
    if (clip.Duration() < STREAM_SECONDS) {
        try {
            clip.Pcm();
        } catch (const AudioError& error) {
            Log::Error(error.what());
        }
    }
}

VoiceId SdlMixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                   bool /*oneShot*/) {
    if (clip == nullptr) {
        return NO_VOICE;
    }
    if (Streamed(*clip, loop)) {
        return PlayStreamed(clip, volume);
    }
    const int index = FindFreeChannel();
    if (index < 0) {
        return NO_VOICE;
    }
    // The samples are fetched before the channel is touched, so a clip that fails to decode leaves
    // the slot as it was.
    std::span<const uint8_t> pcm;
    try {
        pcm = clip->Pcm();
    } catch (const AudioError& error) {
        Log::Error(error.what());
        return NO_VOICE;
    }
    Channel& channel = _channels[static_cast<size_t>(index)];
    Mix_HaltChannel(index);
    // The mixer only reads through this pointer.
    channel.Chunk =
        Mix_Chunk{0, const_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size()), MIX_MAX_VOLUME};
    // Replacing the clip drops the one this slot played before, which it had kept since that sound
    // ended.
    channel.Clip = clip;
    Mix_Volume(index, MixerVolume(volume));
    // The mixer takes the number of extra repeats: 0 plays once, -1 loops without end.
    if (Mix_PlayChannel(index, &channel.Chunk, loop ? -1 : 0) < 0) {
        channel.Clip.reset();
        channel.Voice = NO_VOICE;
        return NO_VOICE;
    }
    channel.Voice = Audio::NewVoiceId();
    return channel.Voice;
}

VoiceId SdlMixerAudioBackend::PlayStreamed(const std::shared_ptr<AudioClip>& clip, float volume) {
    // The old stream has to go before the new music starts, because its destructor halts whatever
    // music is playing. If the new file then fails to load, the old loop is still gone.
    _stream.reset();
    Mix_Music* music = Mix_LoadMUS(clip->Path().string().c_str());
    if (music == nullptr) {
        Log::Error(clip->Path().string() + ": cannot be streamed (" + Mix_GetError() + ")");
        return NO_VOICE;
    }
    _stream = std::make_unique<Stream>();
    _stream->Music = music;
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, -1) < 0) {
        _stream.reset();
        return NO_VOICE;
    }
    _stream->Voice = Audio::NewVoiceId();
    return _stream->Voice;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (_stream != nullptr && voice != NO_VOICE && _stream->Voice == voice) {
        _stream.reset();
        return;
    }
    const int index = FindChannel(voice);
    if (index >= 0) {
        Mix_HaltChannel(index);
        // With the id cleared, later calls for this voice find nothing. The slot keeps its clip
        // until it is reused.
        _channels[static_cast<size_t>(index)].Voice = NO_VOICE;
    }
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (_stream != nullptr && voice != NO_VOICE && _stream->Voice == voice) {
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    const int index = FindChannel(voice);
    if (index >= 0) {
        Mix_Volume(index, MixerVolume(volume));
    }
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    if (_stream != nullptr && voice != NO_VOICE && _stream->Voice == voice) {
        return Mix_PlayingMusic() != 0;
    }
    const int index = FindChannel(voice);
    return index >= 0 && Mix_Playing(index) != 0;
}

// A match does not mean the voice is still sounding: a sound that ends by itself leaves its id in
// the slot until the next Play there, which is why IsPlaying also asks the mixer.
int SdlMixerAudioBackend::FindChannel(VoiceId voice) const {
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

// Asks the mixer rather than looking at the stored ids, which outlive their sounds.
int SdlMixerAudioBackend::FindFreeChannel() const {
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        if (Mix_Playing(i) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace engine
