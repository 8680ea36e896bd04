/*
 * Checks how AudioClip::Load turns WAV files into clips and how it reports files it cannot use.
 * Inputs are written to a temporary folder and loaded from there.
 */
#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

TEST(AudioClipLoad, GivesNameDurationAndSamplesInTheMixerFormat) {
    TempFolder folder;
    WriteWav(folder / "LevelUp.wav", 0.5f, 22050, 1);

    const auto clip = AudioClip::Load(folder / "LevelUp.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "LevelUp");
    EXPECT_FLOAT_EQ(clip->Duration(), 0.5f);
    // Pcm is counted in bytes: dividing by the bytes per frame gives frames, and by the sample
    // rate gives seconds.
    const double seconds =
        static_cast<double>(clip->Pcm().size()) / AudioClip::BYTES_PER_FRAME / AudioClip::SAMPLE_RATE;
    EXPECT_NEAR(seconds, 0.5, 0.01) << "resampled to the mixer's rate and channels";
}

TEST(AudioClipLoad, UnusableFileIsAnErrorNamingIt) {
    TempFolder folder;
    std::ofstream(folder / "text.wav") << "not a sound";
    // Zero seconds writes a full header with no samples after it.
    WriteWav(folder / "empty.wav", 0.0f);
    for (const char* name : {"missing.wav", "text.wav", "empty.wav"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = folder / name;
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << "expected AudioError";
        } catch (const AudioError& error) {
            // A search that may only match at position 0 makes this a prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": ", 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace engine::testing
