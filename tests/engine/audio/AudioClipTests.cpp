/*
 * Loads WAV files written on the spot and checks the name, the length and the decoded samples,
 * then the error for files that hold no usable sound. Loading and decoding are separate steps: the
 * duration is known at once, while the samples are converted on the first call to Pcm.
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
    // Must come before the call to Pcm below, which decodes the clip.
    EXPECT_FALSE(clip->IsDecoded()) << "loading reads the header only";
    const double seconds =
        static_cast<double>(clip->Pcm().size()) / AudioClip::BYTES_PER_FRAME / AudioClip::SAMPLE_RATE;
    EXPECT_NEAR(seconds, 0.5, 0.01) << "resampled to the mixer's rate and channels";
    EXPECT_TRUE(clip->IsDecoded());
}

TEST(AudioClipLoad, ACutOffFileLastsAsLongAsTheSamplesItHolds) {
    TempFolder folder;
    WriteWav(folder / "Cut.wav", 1.0f, 22050, 1);
    // Keeps the 44-byte header, which still promises one second, and 22050 bytes of samples. At
    // two bytes for each mono sample that is 11025 samples, or 0.5 s at 22050 Hz.
    std::filesystem::resize_file(folder / "Cut.wav", 44 + 22050);
    EXPECT_NEAR(AudioClip::Load(folder / "Cut.wav")->Duration(), 0.5f, 1e-4f);
}

TEST(AudioClipLoad, UnusableFileIsAnErrorNamingIt) {
    TempFolder folder;
    std::ofstream(folder / "text.wav") << "not a sound";
    // Samples without the format chunk that says what they are.
    const std::string noFormat("RIFF\x10\0\0\0WAVEdata\x04\0\0\0" "abcd", 24);
    // Written by length and in binary mode because the data contains zero bytes, at which a plain
    // C string would end.
    std::ofstream(folder / "formatless.wav", std::ios::binary).write(noFormat.data(), 24);
    WriteWav(folder / "empty.wav", 0.0f);
    for (const char* name : {"missing.wav", "text.wav", "formatless.wav", "empty.wav"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = folder / name;
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << "expected AudioError";
        } catch (const AudioError& error) {
            // rfind with a start of 0 can only match at the very beginning, so this asks whether
            // the message starts with the full path.
            EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": ", 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace engine::testing
