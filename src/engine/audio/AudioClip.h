#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound decoded from a WAV file into the mixer's one sample format, so playing it never converts.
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
    // Seconds.
    float Duration() const { return _duration; }
    std::span<const uint8_t> Pcm() const { return _pcm; }

private:
    AudioClip(std::string name, float duration, std::vector<uint8_t> pcm);

    std::string _name;
    float _duration = 0.0f;
    std::vector<uint8_t> _pcm;
};

} // namespace engine
