/*
 * Writes small WAV files for the audio tests, a 44-byte header followed by the samples. Numbers go
 * out as they lie in memory, which matches the format on little-endian machines.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {

// Writes a 16-bit PCM WAV of a quiet square wave.
inline void WriteWav(const std::filesystem::path& path, float seconds, int sampleRate = 22050,
                     int channels = 1) {
    // The fraction is cut off: 0.25 s at 22050 Hz gives 5512 frames, or 11024 bytes in mono.
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(sampleRate));
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header,
    // plus the samples.
    u32(36u + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16u);
    u16(1u);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16u);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames * static_cast<uint32_t>(channels); ++i) {
        u16((i / 50u) % 2u == 0u ? 1000u : static_cast<uint16_t>(-1000));
    }
}

} // namespace engine::testing
