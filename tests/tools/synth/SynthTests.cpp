/*
 * Checks the sound synthesiser at three points: mixing a sound into a buffer, writing samples to a
 * WAV file that the engine then loads, and making the effects twice over. The expected values are
 * exact, so a change in rounding, clamping or channel order fails here. Each test builds its own
 * data, and the WAV test writes only to a temporary folder.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "Clips.h"
#include "Synth.h"
#include "Wav.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/TempFolder.h"

namespace {

// At half gain the tail is 0.5, 1, 1.5, 2 and starts at index 4 of 6: looping puts the last two at
// indices 0 and 1, cutting drops them.
TEST(SynthMix, ALoopedSoundRingsOnFromTheStartAndACutOneStops) {
    const synth::Mono tail = {1.0f, 2.0f, 3.0f, 4.0f};
    synth::Mono looped(6, 0.0f);
    synth::Mix(looped, tail, 4, 0.5f, true);
    EXPECT_EQ(looped, (synth::Mono{1.5f, 2.0f, 0.0f, 0.0f, 0.5f, 1.0f}));
    synth::Mono cut(6, 0.0f);
    synth::Mix(cut, tail, 4, 0.5f);
    EXPECT_EQ(cut, (synth::Mono{0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f}));
}

TEST(SynthWav, TheEngineReadsBackEverySampleInItsChannel) {
    engine::testing::TempFolder folder;
    synth::Stereo samples;
    samples.Left = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f};
    samples.Right = {0.25f, -0.25f, 0.0f, -1.0f, 0.0f, 0.1f};
    synth::WriteWav(folder / "Probe.wav", samples);

    const auto clip = engine::AudioClip::Load(folder / "Probe.wav");
    // A frame is four bytes, two channels of 16 bits. The check must stop the test before the
    // memcpy, whose target is sized from the samples and not from the clip.
    ASSERT_EQ(clip->Pcm().size(), samples.Frames() * 4);
    std::vector<int16_t> read(samples.Frames() * 2);
    std::memcpy(read.data(), clip->Pcm().data(), clip->Pcm().size());
    // Beyond full scale is clamped, never wrapped round to the other sign.
    const std::vector<int16_t> expected = {0,     8192,   16384, -8192, -16384, 0,
                                           32767, -32767, 32767, 0,     -32767, 3277};
    // Left and right alternate at a scale of 32767: 0.1 gives 3276.7, stored as 3277.
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(folder.List() == std::vector<std::string>{"Probe.wav"}) << "no temporary file is left";
}

TEST(SynthEffects, EveryBuildMakesTheSameSounds) {
    const std::vector<synth::Clip> first = synth::MakeEffects();
    const std::vector<synth::Clip> second = synth::MakeEffects();
    // The loop indexes both lists by the size of the first, so unequal sizes must end the test
    // here.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].Name);
        EXPECT_EQ(first[i].Name, second[i].Name);
        EXPECT_EQ(first[i].Samples.Left, second[i].Samples.Left);
        EXPECT_EQ(first[i].Samples.Right, second[i].Samples.Right);
    }
}

} // namespace
