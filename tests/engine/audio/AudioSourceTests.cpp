/*
 * Plays clips through an AudioSource into a silent backend that records sounds instead of sending
 * them to a device. Played lists what has been started, while Sounding lists what is still heard,
 * and most tests compare the two after a change to the source. Time moves only when a test
 * advances it, so the end of a sound is exact and needs no waiting. The fixture starts audio
 * before it builds the scene and shuts it down after the scene is gone.
 */
#include <functional>
#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFixture.h"
#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

class AudioSourcePlayback : public SceneFixture {
protected:
    void SetUp() override {
        // The argument picks the silent backend, which the cast in Silent depends on.
        Audio::Init(true);
        WriteWav(folder / "Ambient.wav", 1.0f);
        WriteWav(folder / "Shot.wav", 0.25f);
        ambient = AudioClip::Load(folder / "Ambient.wav");
        shot = AudioClip::Load(folder / "Shot.wav");
        Load("Sound");
        source = &SceneManager::GetActiveScene()->CreateObject("SoundsSource").AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The scene goes first, so sources that stop their sounds while being destroyed still have
        // a backend to talk to.
        SceneFixture::TearDown();
        Audio::Shutdown();
    }

    // A cast to a reference throws std::bad_cast if another backend is active, so a wrong setup
    // fails here instead of giving a bad pointer.
    SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }

    TempFolder folder;
    std::shared_ptr<AudioClip> ambient;
    std::shared_ptr<AudioClip> shot;
    // Owned by its game object in the active scene. It must not be used once that object has been
    // destroyed.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourcePlayback, PlayStartsTheClipWithTheSourceSettings) {
    source->SetClip(ambient);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();

    ASSERT_EQ(Silent().Played().size(), 1u);
    const PlayedSound& played = Silent().Played().front();
    EXPECT_EQ(played.Clip, "Ambient");
    EXPECT_FLOAT_EQ(played.Volume, 0.8f);
    EXPECT_TRUE(played.Loop);
    EXPECT_FALSE(played.OneShot);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourcePlayback, PlayAgainRestartsInsteadOfLayering) {
    source->SetClip(ambient);
    source->Play();
    source->Play();
    EXPECT_EQ(Silent().Played().size(), 2u);
    // Two starts but one sound: the second Play ended the first before beginning again.
    EXPECT_EQ(Silent().Sounding().size(), 1u);
}

TEST_F(AudioSourcePlayback, OneShotsOverlapAtTheirScaleOfTheSourceVolume) {
    source->SetClip(ambient);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot, 0.25f);

    // Sounds are listed in the order they started, with the looped clip at 0 and the shots at 1
    // and 2. Their volumes are 0.8 * 0.5 = 0.4 and 0.8 * 0.25 = 0.2.
    const std::vector<PlayedSound> sounding = Silent().Sounding();
    ASSERT_EQ(sounding.size(), 3u);
    EXPECT_TRUE(sounding[1].OneShot);
    EXPECT_FALSE(sounding[1].Loop);
    EXPECT_FLOAT_EQ(sounding[1].Volume, 0.4f);
    EXPECT_FLOAT_EQ(sounding[2].Volume, 0.2f);
    EXPECT_TRUE(source->IsPlaying()) << "one-shots leave the clip alone";
}

TEST_F(AudioSourcePlayback, StopSilencesTheClipAndItsOneShots) {
    source->SetClip(ambient);
    source->Play();
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Silent().Sounding().empty());
}

TEST_F(AudioSourcePlayback, VolumeChangesReachWhatIsAlreadyPlaying) {
    source->SetClip(ambient);
    source->Play();
    source->PlayOneShot(shot, 0.5f);

    source->SetVolume(0.0f);
    for (const PlayedSound& sound : Silent().Sounding()) {
        EXPECT_EQ(sound.Volume, 0.0f) << sound.Clip;
    }
    // Coming back from 0 shows that a one-shot keeps its own scale: 0.6 * 0.5 = 0.3. Rescaling the
    // current volume instead would leave it at 0 for good.
    source->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(Silent().Sounding()[1].Volume, 0.3f);
}

TEST_F(AudioSourcePlayback, VolumeIsClampedToTheUnitRange) {
    // NaN fails ordinary comparisons and can slip through a simple clamp, so it has a case of its
    // own and must end up as 0.
    for (const auto& [given, kept] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}}) {
        source->SetVolume(given);
        EXPECT_EQ(source->Volume(), kept) << given;
    }
    source->SetVolume(1.0f);
    // The scale is clamped as well: 3.0 on a source at full volume plays at 1.0.
    source->PlayOneShot(shot, 3.0f);
    EXPECT_EQ(Silent().Played().back().Volume, 1.0f);
}

TEST_F(AudioSourcePlayback, UnloopedSoundEndsAfterItsDurationLoopedOneKeepsGoing) {
    source->SetClip(ambient);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(shot);
    // 0.3 s is past the shot's 0.25 s, so only the looped clip remains.
    Time::Advance(0.3f);
    ASSERT_EQ(Silent().Sounding().size(), 1u);
    EXPECT_EQ(Silent().Sounding()[0].Clip, "Ambient");

    source->SetLoop(false);
    source->Play();
    // Now without the loop, 1.1 s is past the clip's one second.
    Time::Advance(1.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourcePlayback, SourceThatIsOffPlaysNothingButKeepsItsClip) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> turnOff;
        std::function<void(AudioSource&)> turnOn;
    };
    // A source can be off by itself or through its object. Each case brings its own way back on,
    // so both can run on the same source.
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }, [](AudioSource& s) { s.SetEnabled(true); }},
        {"object inactive", [](AudioSource& s) { s.GetGameObject().SetActive(false); },
         [](AudioSource& s) { s.GetGameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record left by the previous case, or the count of 2 below would include its
        // sounds.
        Silent().ClearPlayed();
        source->SetClip(ambient);
        source->SetLoop(true);
        source->Play();
        source->PlayOneShot(shot);

        c.turnOff(*source);
        EXPECT_TRUE(Silent().Sounding().empty()) << "turning a source off stops it";
        source->Play();
        source->PlayOneShot(shot);
        // Both entries date from before the source was turned off; the Play and PlayOneShot just
        // above added none.
        EXPECT_EQ(Silent().Played().size(), 2u) << "nothing new starts";
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Clip(), ambient);

        c.turnOn(*source);
        EXPECT_FALSE(source->IsPlaying()) << "turning on does not start by itself";
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
    }
}

TEST_F(AudioSourcePlayback, TemplateSourcesNeverSoundAndCopiesStartSilent) {
    Prefab prefab("Speaker");
    auto& original = prefab.Root().AddComponent<AudioSource>();
    // The source sits on a prefab's root, a template outside the scene, so Play on it must start
    // nothing.
    original.SetClip(ambient);
    original.SetVolume(0.3f);
    original.Play();
    EXPECT_TRUE(Silent().Played().empty());

    auto& copy = Instantiate(original, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The copy takes over the clip and the volume but not the earlier request to play; it needs a
    // Play of its own.
    EXPECT_EQ(copy.Clip(), ambient);
    EXPECT_FLOAT_EQ(copy.Volume(), 0.3f);
    EXPECT_FALSE(copy.IsPlaying());
    copy.Play();
    EXPECT_TRUE(copy.IsPlaying());
}

TEST_F(AudioSourcePlayback, ChangingTheClipStopsTheOldOne) {
    source->SetClip(ambient);
    source->SetLoop(true);
    source->Play();
    // Setting the clip it already has must not interrupt the sound. Only a different clip stops
    // it, and the new one waits for Play.
    source->SetClip(ambient);
    EXPECT_TRUE(source->IsPlaying()) << "the same clip again changes nothing";
    source->SetClip(shot);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Silent().Sounding().empty());
}

TEST_F(AudioSourcePlayback, MissingClipPlaysNothing) {
    // No clip has been set yet, so both this call and the null one-shot below must be ignored
    // without an error.
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Silent().Played().empty());
}

TEST_F(AudioSourcePlayback, DestroyingTheObjectStopsItsSounds) {
    source->SetClip(ambient);
    source->SetLoop(true);
    source->Play();
    Destroy(source->GetGameObject());
    // Destroy only marks the object; it is removed, and its looped sound ended, when the pending
    // destroys are flushed.
    SceneManager::FlushDestroys();
    EXPECT_TRUE(Silent().Sounding().empty());
}

} // namespace
} // namespace engine::testing
