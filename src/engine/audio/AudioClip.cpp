/*
 * Turns a WAV file into samples the mixer can play as they are. Load checks the path, lets SDL
 * decode the file, measures the duration in the source format and then converts the samples.
 * Failures go through Fail, which puts the path first in the AudioError.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <cstring>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& problem) {
    throw AudioError(path.string() + ": " + problem);
}

std::vector<uint8_t> ConvertToMixerFormat(const std::filesystem::path& path, const SDL_AudioSpec& wavFormat,
                                          const Uint8* samples, Uint32 length) {
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                          AudioClip::CHANNELS, AudioClip::SAMPLE_RATE) < 0) {
        Fail(path, std::string("unsupported sample format (") + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input; len_cvt later gives the size really used.
    std::vector<uint8_t> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), samples, length);
    if (cvt.needed != 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Fail(path, std::string("cannot convert samples (") + SDL_GetError() + ")");
        }
        buffer.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // The mixer plays whole frames only.
    buffer.resize(buffer.size() - buffer.size() % AudioClip::BYTES_PER_FRAME);
    return buffer;
}

} // namespace

AudioClip::AudioClip(std::string name, float duration, std::vector<uint8_t> pcm)
    : _name(std::move(name)), _duration(duration), _pcm(std::move(pcm)) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Fail(path, "no such sound file");
    }
    SDL_AudioSpec wavFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &wavFormat, &samples, &length) == nullptr) {
        Fail(path, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    }
    // Frees SDL's buffer on every way out, including the throws below.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, &SDL_FreeWAV);
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8u * wavFormat.channels;
    if (frameBytes == 0 || wavFormat.freq <= 0 || length < frameBytes) {
        Fail(path, "holds no samples");
    }
    // Whole source frames over the source rate: 88200 bytes of 16-bit stereo at 22050 Hz are 22050
    // frames, so 1 second.
    const float duration = static_cast<float>(length / frameBytes) / static_cast<float>(wavFormat.freq);
    std::vector<uint8_t> pcm = ConvertToMixerFormat(path, wavFormat, samples, length);
    if (pcm.empty()) {
        Fail(path, "holds no samples");
    }
    // The constructor is private and std::make_shared cannot reach it, hence the plain new.
    return std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), duration, std::move(pcm)));
}

} // namespace engine
