/*
 * Turns a WAV file into a clip in two stages. Load walks the RIFF chunks just far enough to work
 * out the duration and never reads the samples. Pcm later lets SDL decode the whole file, converts
 * the result to the mixer's format and caches it in the clip, so later calls return the same
 * buffer. Problems found in either stage go through Fail, which puts the path in front of the
 * message.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& problem) {
    throw AudioError(path.string() + ": " + problem);
}

// Goes from the last byte to the first, so the result does not depend on the machine's byte order:
// 44 AC 00 00 (hex) gives 0xAC44, which is 44100. A count above 4 would push the high bytes out of
// the value.
uint32_t ReadLittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8u) | bytes[i];
    }
    return value;
}

struct WavHeader {
    uint32_t SampleRate = 0;
    uint32_t BlockAlign = 0;
    uint32_t DataBytes = 0;
};

// The format and the size of the samples, from the RIFF chunks before the samples.
WavHeader ReadHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(path, "cannot be opened");
    }
    std::array<unsigned char, 12> riff{};
    if (!file.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        Fail(path, "not a readable WAV file (no RIFF WAVE header)");
    }
    WavHeader header;
    bool format = false;
    std::array<unsigned char, 8> chunk{};
    while (file.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const uint32_t size = ReadLittleEndian(chunk.data() + 4, 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fields{};
            if (size < fields.size() || !file.read(reinterpret_cast<char*>(fields.data()), fields.size())) {
                Fail(path, "not a readable WAV file (short format chunk)");
            }
            header.SampleRate = ReadLittleEndian(fields.data() + 4, 4);
            // Bytes per frame, meaning one sample for every channel; Load divides by it.
            header.BlockAlign = ReadLittleEndian(fields.data() + 12, 2);
            format = true;
            // Skips what an extended format chunk holds beyond the 16 bytes read, plus the pad
            // byte of an odd size. A size of 18 skips 2 bytes, a size of 16 none.
            file.seekg(static_cast<std::streamoff>(size - fields.size() + size % 2u), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!format) {
                Fail(path, "not a readable WAV file (samples before their format)");
            }
            // A cut-off file holds fewer samples than its header says.
            const auto left = static_cast<uint64_t>(std::filesystem::file_size(path)) -
                              static_cast<uint64_t>(file.tellg());
            header.DataBytes = static_cast<uint32_t>(std::min<uint64_t>(size, left));
            return header;
        } else {
            // Chunks are padded to an even length.
            file.seekg(static_cast<std::streamoff>(size + size % 2u), std::ios::cur);
        }
    }
    Fail(path, "not a readable WAV file (no samples chunk)");
}

std::vector<uint8_t> ConvertToMixerFormat(const std::filesystem::path& path, const SDL_AudioSpec& wavFormat,
                                          const Uint8* samples, Uint32 length) {
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                          AudioClip::CHANNELS, AudioClip::SAMPLE_RATE) < 0) {
        Fail(path, std::string("unsupported sample format (") + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate result,
    // len_mult times the input, before the samples are copied in.
    std::vector<uint8_t> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), samples, length);
    if (cvt.needed != 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Fail(path, std::string("cannot convert samples (") + SDL_GetError() + ")");
        }
        // The converted length is known only now; the rest of the buffer was working space.
        buffer.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // The mixer plays whole frames only.
    buffer.resize(buffer.size() - buffer.size() % AudioClip::BYTES_PER_FRAME);
    return buffer;
}

} // namespace

// The name is taken from _path, not from the parameter, which has been moved from by then. This
// relies on _path being declared before _name.
AudioClip::AudioClip(std::filesystem::path path, float duration)
    : _path(std::move(path)), _name(_path.stem().string()), _duration(duration) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    // With an error code the check returns false instead of throwing a filesystem error, so
    // callers see an AudioError here.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Fail(path, "no such sound file");
    }
    const WavHeader header = ReadHeader(path);
    if (header.SampleRate == 0 || header.BlockAlign == 0 || header.DataBytes < header.BlockAlign) {
        Fail(path, "holds no samples");
    }
    // The integer division counts whole frames: 176400 bytes at 4 bytes per frame are 44100
    // frames, which last 1 second at 44100 Hz.
    const float duration =
        static_cast<float>(header.DataBytes / header.BlockAlign) / static_cast<float>(header.SampleRate);
    return std::shared_ptr<AudioClip>(new AudioClip(path, duration));
}

std::span<const uint8_t> AudioClip::Pcm() const {
    if (_decoded) {
        return _pcm;
    }
    SDL_AudioSpec wavFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(_path.string().c_str(), &wavFormat, &samples, &length) == nullptr) {
        Fail(_path, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    }
    // Frees SDL's buffer on every way out, including when the conversion throws.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, &SDL_FreeWAV);
    _pcm = ConvertToMixerFormat(_path, wavFormat, samples, length);
    if (_pcm.empty()) {
        Fail(_path, "holds no samples");
    }
    // Set only after success, so a call that threw leaves the clip undecoded and the next call
    // tries again.
    _decoded = true;
    return _pcm;
}

} // namespace engine
