/*
 * Builds a complete WAV image in memory, header first and then interleaved left and right samples,
 * and writes it out in one go. The sizes in the header are computed from the frame count before
 * any sample is converted.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;

void PutLe(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first, whatever the byte order of the machine.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

int16_t ToPcm(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Full scale is 32767 both ways, so -1 becomes -32767.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

} // namespace

void WriteWav(const std::filesystem::path& path, const Stereo& samples) {
    const auto frames = static_cast<uint32_t>(samples.Frames());
    const uint32_t dataBytes = frames * CHANNELS * BYTES_PER_SAMPLE;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size field leaves out the eight bytes up to its own end: 44 header bytes less 8 gives
    // 36.
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, CHANNELS, 2);
    PutLe(out, SAMPLE_RATE, 4);
    PutLe(out, SAMPLE_RATE * CHANNELS * BYTES_PER_SAMPLE, 4);
    PutLe(out, CHANNELS * BYTES_PER_SAMPLE, 2);
    PutLe(out, 8 * BYTES_PER_SAMPLE, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        PutLe(out, static_cast<uint16_t>(ToPcm(samples.Left[i])), 2);
        // The frame count comes from Left, so Right must be at least as long.
        PutLe(out, static_cast<uint16_t>(ToPcm(samples.Right[i])), 2);
    }
    // Written beside and renamed, so an interrupted build never leaves a torn file under the real name.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file.flush()) {
            throw std::runtime_error(temporary.string() + ": cannot be written");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        throw std::runtime_error(path.string() + ": cannot be written (" + error.message() + ")");
    }
}

} // namespace synth
