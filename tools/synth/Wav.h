#pragma once

#include <filesystem>

#include "Synth.h"

namespace synth {

// 16-bit PCM, two channels, SAMPLE_RATE. Samples beyond ±1 are clamped. Throws std::runtime_error naming
// the file when it cannot be written.
void WriteWav(const std::filesystem::path& path, const Stereo& samples);

} // namespace synth
