#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound in a WAV file. Loading reads the file's header only; the samples are decoded into the mixer's
// one sample format on the first call of Pcm(), so a run that plays nothing (headless, silent) holds
// none, and a long clip the backend streams from its file is never decoded at all.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    // Interleaved signed 16-bit samples in the machine's byte order.
    static constexpr int BYTES_PER_FRAME = CHANNELS * 2;

    // Throws AudioError naming the file when it is missing, unreadable, not a WAV or holds no samples.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

    // The file name without its extension.
    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    // Seconds.
    float Duration() const { return _duration; }
    // The decoded samples, decoded now when they were not yet. Throws AudioError naming the file when
    // its samples cannot be decoded or converted.
    std::span<const uint8_t> Pcm() const;
    bool IsDecoded() const { return _decoded; }

private:
    AudioClip(std::filesystem::path path, float duration);

    std::filesystem::path _path;
    std::string _name;
    float _duration = 0.0f;
    mutable std::vector<uint8_t> _pcm;
    mutable bool _decoded = false;
};

} // namespace engine
