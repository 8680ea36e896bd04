/*
 * Measures the sound clips made by the build and checks that each is usable in the game: present,
 * of a fitting length, audible, unclipped, free of clicks and distinct from the others. The suite
 * loads the clip storage once, runs Analyse on each clip that loaded and keeps the results by name
 * in a shared map. The tests then only read that map, against the table in ExpectedClips. Effects
 * and music part ways on clicks: effects must fade at both ends, while music must join its end to
 * its start.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "services/audio/AudioClipsStorage.h"

namespace {

using Services::AudioClipsStorage;

// The build writes the clips here before the tests run; GAME_SOUNDS points elsewhere.
std::filesystem::path SoundsFolder() {
    const char* folder = std::getenv("GAME_SOUNDS");
    return folder == nullptr ? std::filesystem::path(GAME_BUILT_SOUNDS) : std::filesystem::path(folder);
}

// One channel of a clip as it reaches the mixer, in -1..1.
struct Channel {
    std::vector<float> Samples;
};

struct Analysis {
    float Seconds = 0.0f;
    float Peak = 0.0f;
    float Rms = 0.0f;
    // Sign changes per second of the left channel: a rough measure of pitch and noisiness.
    float CrossingsPerSecond = 0.0f;
    // Loudness in 16 equal slices, relative to the loudest slice: the clip's shape in time.
    std::vector<float> Envelope;
    Channel Left;
    Channel Right;
};

// Reads the PCM as interleaved 16-bit samples, even indices left and odd ones right. Peak and RMS
// cover both channels, crossings and envelope the left one alone. It divides by the frame count
// and by the loudest slice, so the clip needs at least one frame and a left channel that is not
// silent.
Analysis Analyse(const engine::AudioClip& clip) {
    Analysis a;
    const std::span<const uint8_t> pcm = clip.Pcm();
    std::vector<int16_t> samples(pcm.size() / 2);
    // Copied rather than read through an int16_t pointer, for which the bytes need not be aligned.
    // An odd byte at the end is left out.
    std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
    double sum = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Dividing by 32768 maps -32768 to exactly -1, and 32767 to just under 1.
        const float s = static_cast<float>(samples[i]) / 32768.0f;
        (i % 2 == 0 ? a.Left : a.Right).Samples.push_back(s);
        a.Peak = std::max(a.Peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    a.Rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    a.Seconds =
        static_cast<float>(a.Left.Samples.size()) / static_cast<float>(engine::AudioClip::SAMPLE_RATE);
    const std::vector<float>& left = a.Left.Samples;
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i) {
        // Zero counts as not negative, so the samples -1, 0, 1 make one crossing and not two.
        crossings += (left[i - 1] < 0.0f) != (left[i] < 0.0f) ? 1 : 0;
    }
    a.CrossingsPerSecond = static_cast<float>(crossings) / a.Seconds;
    constexpr size_t SLICES = 16;
    a.Envelope.assign(SLICES, 0.0f);
    for (size_t i = 0; i < left.size(); ++i) {
        // Multiplying before dividing keeps the slice between 0 and 15: of 1600 frames, frame 99
        // goes to slice 0, frame 100 to slice 1 and frame 1599 to slice 15.
        a.Envelope[i * SLICES / left.size()] += left[i] * left[i];
    }
    const float loudest = *std::max_element(a.Envelope.begin(), a.Envelope.end());
    for (float& e : a.Envelope) {
        // The slices hold summed squares; the root turns them back into amplitude, so a slice with
        // a quarter of the loudest one's energy becomes 0.5.
        e = std::sqrt(e / loudest);
    }
    return a;
}

// The biggest step between neighbouring samples within `frames` of either end.
float LargestStepNearTheEnds(const std::vector<float>& s, size_t frames) {
    // Pass i takes the i-th step from the start and the i-th from the end, up to frames - 1. The
    // clip therefore needs at least `frames` samples, or the index at the end would run below
    // zero.
    float largest = 0.0f;
    for (size_t i = 1; i < frames; ++i) {
        largest =
            std::max({largest, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
    }
    return largest;
}

// The length limits are inclusive. Music selects the check of the loop's seam in place of the
// check that both ends fade.
struct Expected {
    const char* Name;
    float MinSeconds;
    float MaxSeconds;
    bool Music;
};

const std::vector<Expected>& ExpectedClips() {
    static const std::vector<Expected> clips = {
        {"MetaAmbient", 60.0f, 90.0f, true},   {"CoreAmbient", 60.0f, 90.0f, true},
        {"ButtonClick", 0.03f, 0.15f, false},  {"UpgradeTalent", 0.3f, 1.2f, false},
        {"CompanionMerge", 0.4f, 1.5f, false}, {"CompanionPick", 0.1f, 0.5f, false},
        {"LevelUp", 0.5f, 1.5f, false},        {"TalentSpin", 0.8f, 2.0f, false},
        {"LoseLevel", 1.0f, 3.0f, false},      {"WinLevel", 1.0f, 3.0f, false},
        {"StartNewWave", 0.6f, 1.6f, false},   {"BulletShot", 0.05f, 0.3f, false},
        {"LaserStrike", 0.2f, 0.7f, false},    {"RpgExplosion", 0.6f, 2.0f, false},
        {"RpgLaunch", 0.3f, 1.0f, false},      {"KnifeThrow", 0.1f, 0.4f, false},
    };
    return clips;
}

class SynthesisedClips : public ::testing::Test {
protected:
    // Runs once for the suite, so the long music clips are not analysed again for each test. The
    // capture has to exist before Load, or what loading logs would be missed. A clip that is null
    // gets no entry in the map, and the tests notice the gap.
    static void SetUpTestSuite() {
        engine::LogCapture log;
        storage = std::make_unique<AudioClipsStorage>(AudioClipsStorage::Load(SoundsFolder()));
        errors = log.Lines().size();
        for (const std::string_view name : AudioClipsStorage::CLIP_NAMES) {
            if (const Services::ClipRef& clip = *storage->Field(name)) {
                analyses[std::string(name)] = Analyse(*clip);
            }
        }
    }
    // Statics would otherwise hold the clips until the process ends, well past the last test of
    // the suite.
    static void TearDownTestSuite() {
        storage.reset();
        analyses.clear();
    }

    static inline std::unique_ptr<AudioClipsStorage> storage;
    static inline size_t errors = 0;
    static inline std::map<std::string, Analysis> analyses;
};

// Equal sizes together with every expected name found mean that the table and the storage list the
// same clips. A field added to the storage without a row in the table fails on the size.
TEST_F(SynthesisedClips, EveryFieldOfTheStorageLoads) {
    EXPECT_EQ(errors, 0u);
    EXPECT_EQ(ExpectedClips().size(), AudioClipsStorage::CLIP_NAMES.size());
    for (const Expected& e : ExpectedClips()) {
        EXPECT_TRUE(analyses.count(e.Name) == 1) << e.Name;
    }
}

TEST_F(SynthesisedClips, EachClipHasItsLengthIsAudibleAndStaysBelowFullScale) {
    for (const Expected& e : ExpectedClips()) {
        SCOPED_TRACE(e.Name);
        const auto found = analyses.find(e.Name);
        // Must end the test before `found` is dereferenced; a clip that did not load has no entry.
        ASSERT_NE(found, analyses.end());
        const Analysis& a = found->second;
        EXPECT_GE(a.Seconds, e.MinSeconds);
        EXPECT_LE(a.Seconds, e.MaxSeconds);
        EXPECT_GT(a.Rms, 0.03f) << "quieter than -30 dBFS";
        EXPECT_LT(a.Peak, 0.99f) << "clipped";
        if (!e.Music) {
            // Effects fade in and out: a step at either end is a click.
            for (const Channel* c : {&a.Left, &a.Right}) {
                EXPECT_LT(std::fabs(c->Samples.front()), 0.01f);
                EXPECT_LT(std::fabs(c->Samples.back()), 0.01f);
            }
        }
    }
}

TEST_F(SynthesisedClips, MusicRunsFromItsLastSampleIntoItsFirstWithoutAClick) {
    // 10 ms either side of the seam: the seam must be no bigger a step than the music takes there anyway.
    constexpr size_t NEAR = engine::AudioClip::SAMPLE_RATE / 100;
    // About -34 dBFS: a step this small at the seam is not heard as a click.
    constexpr float SEAM_STEP = 0.02f;
    for (const Expected& e : ExpectedClips()) {
        if (!e.Music) {
            continue;
        }
        SCOPED_TRACE(e.Name);
        // For a missing clip, at throws and so fails the test, where operator[] would add an empty
        // analysis whose front and back could not be read.
        const Analysis& a = analyses.at(e.Name);
        for (const Channel* c : {&a.Left, &a.Right}) {
            const float seam = std::fabs(c->Samples.front() - c->Samples.back());
            EXPECT_LT(seam, SEAM_STEP);
            EXPECT_LT(std::fabs(c->Samples.front()), SEAM_STEP) << "the loop starts near silence";
            // The seam is held to its surroundings as well as to the fixed limit: where the
            // largest step nearby is 0.005, a seam of 0.01 fails although it is below SEAM_STEP.
            EXPECT_LE(seam, LargestStepNearTheEnds(c->Samples, NEAR));
        }
        EXPECT_NE(a.Left.Samples, a.Right.Samples) << "the music is in stereo";
    }
}

// Takes each pair once, and one clear difference is enough: clips of 0.5 s and 0.6 s pass on a
// length ratio of 1.2. Both ratios put the larger value on top, so the order within a pair does
// not matter. The shape distance is the mean gap between the two envelopes, from 0 for equal
// shapes up to at most 1.
TEST_F(SynthesisedClips, NoTwoClipsSoundAlike) {
    for (auto first = analyses.begin(); first != analyses.end(); ++first) {
        for (auto second = std::next(first); second != analyses.end(); ++second) {
            SCOPED_TRACE(first->first + " and " + second->first);
            const Analysis& a = first->second;
            const Analysis& b = second->second;
            const float lengths = std::max(a.Seconds, b.Seconds) / std::min(a.Seconds, b.Seconds);
            const float brightness = std::max(a.CrossingsPerSecond, b.CrossingsPerSecond) /
                                     std::min(a.CrossingsPerSecond, b.CrossingsPerSecond);
            float shape = 0.0f;
            for (size_t i = 0; i < a.Envelope.size(); ++i) {
                shape += std::fabs(a.Envelope[i] - b.Envelope[i]) / static_cast<float>(a.Envelope.size());
            }
            EXPECT_TRUE(lengths > 1.15f || brightness > 1.25f || shape > 0.1f)
                << "length ratio " << lengths << ", brightness ratio " << brightness << ", shape distance "
                << shape;
        }
    }
}

} // namespace
