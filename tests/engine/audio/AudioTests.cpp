/*
 * Drives the audio layer through its public interface, choosing SDL's audio driver through the
 * environment so that opening a device succeeds or fails on demand. One group checks which backend
 * Audio::Backend() returns, another plays generated WAV files through the mixer and follows the
 * voice ids it hands back, and the last uses a silent backend directly. The installed backend is
 * shared state, so both fixtures shut audio down after each test. The driver name has to be in
 * place before Audio::Init(), because SDL reads it when audio starts.
 */
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "WavFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

// Points SDL at one audio driver for the test's lifetime.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied into a string, since the pointer from getenv may stop being
        // valid once setenv changes the variable.
        if (const char* value = std::getenv("SDL_AUDIODRIVER")) {
            _previous = value;
        }
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was absent is unset again rather than left empty, so later tests see the
        // environment as it was.
        _previous ? ::setenv("SDL_AUDIODRIVER", _previous->c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
    }
    // A copy would restore the variable in its own destructor and end the override while the
    // original still needs it.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> _previous;
};

class AudioInit : public ::testing::Test {
protected:
    void TearDown() override { Audio::Shutdown(); }
    // Built before the test body runs, so it already listens when Audio::Init() logs.
    LogCapture log;
};

TEST_F(AudioInit, FallsBackToSilenceWhenTheDeviceCannotOpen) {
    const AudioDriver driver("no-such-driver");
    Audio::Init(false);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::Backend()), nullptr);
    // ASSERT, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the reason
    // inside the brackets is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio device unavailable (", 0), 0u) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("); sound is off"));
}

TEST_F(AudioInit, SilentOnRequestWithoutTryingTheDevice) {
    Audio::Init(true);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::Backend()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioInit, SilentBeforeInit) {
    // The cast is done on a pointer, so a different backend gives null and a failed check instead
    // of an exception.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::Backend()), nullptr);
}

TEST_F(AudioInit, OpensTheMixerWhenADeviceExists) {
    const AudioDriver driver("dummy");
    Audio::Init(false);
    EXPECT_NE(dynamic_cast<SdlMixerAudioBackend*>(&Audio::Backend()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

class SdlMixerVoices : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWav(folder / "Beep.wav", 0.05f);
        beep = AudioClip::Load(folder / "Beep.wav");
        Audio::Init(false);
        mixer = dynamic_cast<SdlMixerAudioBackend*>(&Audio::Backend());
        // Init may have fallen back to silence, which leaves the cast null; skipping here keeps
        // the test bodies from using a null mixer.
        if (mixer == nullptr) {
            GTEST_SKIP() << "no audio device";
        }
    }
    void TearDown() override { Audio::Shutdown(); }

    // A member rather than a local: it is built before SetUp() calls Audio::Init() and destroyed
    // after TearDown() has shut audio down.
    const AudioDriver driver{"dummy"};
    TempFolder folder;
    std::shared_ptr<AudioClip> beep;
    SdlMixerAudioBackend* mixer = nullptr;
};

TEST_F(SdlMixerVoices, OverlapStopAndFinish) {
    // The loop cannot end by itself, so it serves as the control: it must still play after one
    // voice is stopped and another runs out.
    const VoiceId looped = mixer->Play(beep, 1.0f, true, false);
    const VoiceId first = mixer->Play(beep, 0.5f, false, true);
    const VoiceId second = mixer->Play(beep, 0.5f, false, true);
    ASSERT_NE(first, NO_VOICE);
    ASSERT_NE(second, NO_VOICE);
    EXPECT_TRUE(mixer->IsPlaying(first));
    EXPECT_TRUE(mixer->IsPlaying(second));

    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsPlaying(first));
    EXPECT_TRUE(mixer->IsPlaying(second)) << "stopping one voice leaves the others";

    // Playback runs in real time, so the end is polled for; the five seconds only bound the wait
    // if the voice never ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer->IsPlaying(second) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer->IsPlaying(second)) << "a 50 ms clip ends";
    EXPECT_TRUE(mixer->IsPlaying(looped));
}

TEST_F(SdlMixerVoices, FullMixerDropsFurtherSoundsAndAStaleIdNeverStopsANewSound) {
    std::vector<VoiceId> voices;
    // Looping voices hold their channels for good, so the extra Play below is sure to find none
    // free.
    for (int i = 0; i < SdlMixerAudioBackend::CHANNEL_COUNT; ++i) {
        voices.push_back(mixer->Play(beep, 1.0f, true, false));
    }
    EXPECT_EQ(mixer->Play(beep, 1.0f, false, true), NO_VOICE);

    // With the other channels still busy, the new sound can only take the one freed here. The old
    // id must therefore differ from the new one even though the channel is the same.
    mixer->Stop(voices[0]);
    const VoiceId reused = mixer->Play(beep, 1.0f, true, false);
    ASSERT_NE(reused, NO_VOICE);
    mixer->Stop(voices[0]);
    EXPECT_TRUE(mixer->IsPlaying(reused));
}

TEST_F(SdlMixerVoices, ALongLoopIsStreamedFromItsFileAndAShortClipDecodedAhead) {
    // Exactly the threshold length, so the test also fixes that a clip of STREAM_SECONDS already
    // counts as long.
    const float length = SdlMixerAudioBackend::STREAM_SECONDS;
    WriteWav(folder / "Menu.wav", length);
    WriteWav(folder / "Level.wav", length);
    const auto menu = AudioClip::Load(folder / "Menu.wav");
    const auto level = AudioClip::Load(folder / "Level.wav");

    mixer->Prepare(*beep);
    mixer->Prepare(*menu);
    EXPECT_TRUE(beep->IsDecoded()) << "a short clip starts without decoding";
    EXPECT_FALSE(menu->IsDecoded());

    const VoiceId first = mixer->Play(menu, 0.5f, true, false);
    ASSERT_NE(first, NO_VOICE);
    EXPECT_TRUE(mixer->IsPlaying(first));
    EXPECT_FALSE(menu->IsDecoded()) << "music is never held as samples";
    const VoiceId effect = mixer->Play(beep, 1.0f, true, false);
    EXPECT_TRUE(mixer->IsPlaying(effect)) << "effects play over the music";

    const VoiceId second = mixer->Play(level, 0.5f, true, false);
    ASSERT_NE(second, NO_VOICE);
    EXPECT_FALSE(mixer->IsPlaying(first)) << "one streamed loop at a time";
    EXPECT_TRUE(mixer->IsPlaying(second));
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(second)) << "a stale id stops nothing";
    mixer->Stop(second);
    EXPECT_FALSE(mixer->IsPlaying(second));
    EXPECT_TRUE(mixer->IsPlaying(effect));

    // The same long clip, not looped this time, gets decoded: streaming needs both the length and
    // the loop.
    const VoiceId once = mixer->Play(menu, 0.5f, false, false);
    ASSERT_NE(once, NO_VOICE);
    EXPECT_TRUE(menu->IsDecoded()) << "played once it is an ordinary voice";
}

TEST(SilentAudioBackendHistory, KeepsOnlyTheMostRecentStarts) {
    TempFolder folder;
    WriteWav(folder / "Tick.wav", 0.01f);
    const auto tick = AudioClip::Load(folder / "Tick.wav");
    SilentAudioBackend silent;
    // The volume carries the index of each start. Indices run from 0 to MAX_HISTORY + 9, so
    // finding that last value at the back shows that the oldest ten entries were the ones dropped.
    for (size_t i = 0; i < SilentAudioBackend::MAX_HISTORY + 10; ++i) {
        silent.Play(tick, static_cast<float>(i), false, true);
    }
    ASSERT_EQ(silent.Played().size(), SilentAudioBackend::MAX_HISTORY);
    EXPECT_EQ(silent.Played().back().Volume, static_cast<float>(SilentAudioBackend::MAX_HISTORY + 9));
    EXPECT_FALSE(tick->IsDecoded()) << "a run that plays no sound decodes none";
}

} // namespace
} // namespace engine::testing
