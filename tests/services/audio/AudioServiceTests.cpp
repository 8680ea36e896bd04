/*
 * Tests the audio service with its clip storage, its two sources and the button click sound, on a
 * silent back end that records what would be heard. A request to the service picks a clip from the
 * storage and plays it on one of the sources: ambient music loops on the music source, effects run
 * as one-shots on the other. The back end lists the started sounds in Played and those still
 * running in Sounding. Switching music off disables its source, while switching sounds off sets
 * the volume to 0. The scene's volume must be set before the service starts, because that is the
 * value it later returns to.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioService.h"
#include "services/audio/AudioSources.h"
#include "services/audio/ButtonClickSound.h"

namespace {

using Services::AudioClipsStorage;
using Services::AudioService;

// The scene's configured effects volume, not 1, so that a scale applied to the wrong base shows.
constexpr float SCENE_SOUNDS_VOLUME = 0.8f;

// Every clip written as a short WAV named after its field, loaded into one storage.
AudioClipsStorage WriteAndLoadClips(const engine::testing::TempFolder& folder) {
    // The file name is the clip's name, and the tests later compare that same name with the clip
    // that was played.
    for (const std::string_view name : AudioClipsStorage::CLIP_NAMES) {
        engine::testing::WriteWav(folder / (std::string(name) + ".wav"), 0.5f);
    }
    return AudioClipsStorage::Load(folder.Path());
}

// Sets up audio, clips, sources and a started service, in that order, as each step uses the one
// before.
class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests count on this call giving the silent back end, to which Silent() casts.
        engine::Audio::Init(true);
        storage = WriteAndLoadClips(folder);
        settings = Services::CreateAudioSettings(storage);
        // Has to come before MakeService: the volume found at start-up is the one that switching
        // sounds on restores.
        settings.SoundsSource->SetVolume(SCENE_SOUNDS_VOLUME);
        service = MakeService();
    }
    // Takes things down in reverse: first the service that uses the sources, then the scenes that
    // own them, then the audio system.
    void TearDown() override {
        service.reset();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
    }

    // Builds and starts a service on the existing sources. A test can call it again to imitate the
    // next run of the game.
    std::unique_ptr<AudioService> MakeService() {
        auto made = std::make_unique<AudioService>(settings);
        made->Initialize();
        return made;
    }

    // A cast to a reference throws std::bad_cast if another back end is active, instead of giving
    // a null pointer.
    engine::SilentAudioBackend& Silent() {
        return dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend());
    }
    std::vector<engine::PlayedSound> Sounding() { return Silent().Sounding(); }
    engine::AudioSource& Music() { return *settings.MusicSource; }
    engine::AudioSource& Sounds() { return *settings.SoundsSource; }

    engine::testing::TempFolder folder;
    // The settings hold a pointer to this member, so it must outlive them, and a change made to it
    // in a test reaches the service at once.
    AudioClipsStorage storage;
    Services::AudioSettings settings;
    std::unique_ptr<AudioService> service;
};

// One effect: how it is requested, the clip that must sound and its share of the scene's effects
// volume.
struct EffectCase {
    const char* Name;
    std::function<void(AudioService&)> Request;
    const char* Clip;
    float VolumeScale;
};

TEST_F(AudioServiceTest, EachEffectPlaysItsClipOnceAtItsShareOfTheSceneVolume) {
    // Builds a request for a given weapon id and makes it through IWeaponSounds.
    const auto weapon = [](const char* id) {
        return [id](AudioService& audio) {
            static_cast<Services::Core::IWeaponSounds&>(audio).PlayWeaponSound(id);
        };
    };
    const std::vector<EffectCase> cases = {
        {"button click", &AudioService::PlayButtonClick, "ButtonClick", 0.5f},
        {"upgrade talent", &AudioService::PlayUpgradeTalent, "UpgradeTalent", 0.2f},
        {"companion pick", &AudioService::PlayCompanionPick, "CompanionPick", 0.4f},
        {"level up", [](AudioService& a) { static_cast<Services::Core::ISquadSounds&>(a).PlayLevelUp(); },
         "LevelUp", 0.4f},
        {"talent spin", &AudioService::PlayTalentSpin, "TalentSpin", 0.5f},
        {"lose level", [](AudioService& a) { static_cast<Services::Core::ISquadSounds&>(a).PlayLoseLevel(); },
         "LoseLevel", 1.0f},
        {"win level", [](AudioService& a) { static_cast<Services::Core::IWaveSounds&>(a).PlayWinLevel(); },
         "WinLevel", 0.5f},
        {"new wave", [](AudioService& a) { static_cast<Services::Core::IWaveSounds&>(a).PlayStartNewWave(); },
         "StartNewWave", 0.3f},
        {"bullet", weapon("BulletShot"), "BulletShot", 0.15f},
        {"laser", weapon("LaserStrike"), "LaserStrike", 0.15f},
        {"explosion", weapon("RpgExplosion"), "RpgExplosion", 0.15f},
        {"rocket", weapon("RpgLaunch"), "RpgLaunch", 0.15f},
        {"knife", weapon("KnifeThrow"), "KnifeThrow", 0.15f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each case, so the single entry expected below belongs to this request.
        Silent().ClearPlayed();
        c.Request(*service);
        ASSERT_EQ(Silent().Played().size(), 1u);
        const engine::PlayedSound& played = Silent().Played().front();
        EXPECT_EQ(played.Clip, c.Clip);
        EXPECT_TRUE(played.OneShot);
        EXPECT_FALSE(played.Loop);
        // The share multiplies the scene's volume: a button click gives 0.5 * 0.8 = 0.4 and a
        // bullet 0.15 * 0.8 = 0.12.
        EXPECT_FLOAT_EQ(played.Volume, c.VolumeScale * SCENE_SOUNDS_VOLUME);
        EXPECT_FLOAT_EQ(Sounds().Pitch(), 1.0f);
    }
}

// Two shots with the same clip and a level up must all sound together, so a new one-shot does not
// stop an older one, not even one with its own clip.
TEST_F(AudioServiceTest, EffectsOverlapInsteadOfCuttingEachOtherOff) {
    service->PlayWeaponSound("BulletShot");
    service->PlayWeaponSound("BulletShot");
    service->PlayLevelUp();
    EXPECT_EQ(Sounding().size(), 3u);
}

// Ids must match exactly: a change of case or a stray space is enough to miss. "MetaAmbient" and
// "ButtonClick" are real clip names but not weapon sounds, so the id must not be looked up in the
// whole storage.
TEST_F(AudioServiceTest, WeaponIdsOutsideTheFiveKnownOnesPlayNothing) {
    engine::LogCapture log;
    for (const char* id : {"", "bulletshot", "BulletShot ", " KnifeThrow", "RocketLaunch", "Explosion",
                           "MetaAmbient", "ButtonClick"}) {
        SCOPED_TRACE(id);
        service->PlayWeaponSound(id);
        EXPECT_TRUE(Silent().Played().empty());
    }
    // An unknown id is passed over without a log entry.
    EXPECT_TRUE(log.Lines().empty());
}

// The clips are taken out after the service has started; this works because the service sees this
// same storage through the settings. An empty field silences its own request and leaves the others
// alone.
TEST_F(AudioServiceTest, AnEmptyClipFieldPlaysNothing) {
    storage.LevelUp.reset();
    storage.MetaAmbient.reset();
    service->PlayLevelUp();
    EXPECT_TRUE(Silent().Played().empty());
    service->PlayMetaAmbient();
    EXPECT_FALSE(Music().IsPlaying());
    service->PlayWinLevel();
    EXPECT_EQ(Silent().Played().size(), 1u) << "the other fields still play";
}

TEST_F(AudioServiceTest, WithoutSourcesOrClipsEveryRequestAndSwitchIsSkipped) {
    // Default settings hold neither sources nor storage, so each request here has to cope with
    // null pointers.
    AudioService bare{Services::AudioSettings{}};
    bare.Initialize();
    bare.PlayMetaAmbient();
    bare.PlayButtonClick();
    bare.PlayWeaponSound("BulletShot");
    bare.SetMusicActive(false);
    bare.SetSoundsActive(false);
    bare.SetMusicActive(true);
    bare.SetSoundsActive(true);
    EXPECT_TRUE(Silent().Played().empty());
    // The switches keep their state even though there is no source for them to act on.
    EXPECT_TRUE(bare.MusicActive());
    EXPECT_TRUE(bare.SoundsActive());
}

// Both ambients share one source, so the second request stops the first and one sound is left.
TEST_F(AudioServiceTest, AmbientLoopsOnTheMusicSourceAndTheNextOneReplacesIt) {
    service->PlayMetaAmbient();
    service->PlayCoreAmbient();
    const std::vector<engine::PlayedSound> sounding = Sounding();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0].Clip, "CoreAmbient");
    EXPECT_TRUE(sounding[0].Loop);
    EXPECT_FALSE(sounding[0].OneShot);
    // Music has a volume of its own; the scene's effects volume does not apply to it.
    EXPECT_FLOAT_EQ(sounding[0].Volume, Services::MUSIC_SOURCE_VOLUME);
}

TEST_F(AudioServiceTest, MusicOffKeepsTheClipSilentAndOnAgainRestartsItFromTheStart) {
    service->PlayMetaAmbient();
    service->SetMusicActive(false);
    EXPECT_FALSE(service->MusicActive());
    EXPECT_FALSE(Music().Enabled());
    EXPECT_TRUE(Sounding().empty());

    // The scene flow keeps starting music while it is off.
    service->PlayCoreAmbient();
    // The new clip is put on the source although nothing sounds, so that switching on later plays
    // the latest request and not the old one.
    ASSERT_NE(Music().Clip(), nullptr);
    EXPECT_EQ(Music().Clip()->Name(), "CoreAmbient");
    EXPECT_TRUE(Sounding().empty());

    // Clears the list so that the count below covers just the restart.
    Silent().ClearPlayed();
    service->SetMusicActive(true);
    EXPECT_TRUE(Music().Enabled());
    ASSERT_EQ(Silent().Played().size(), 1u) << "started once, from the beginning";
    EXPECT_EQ(Silent().Played().front().Clip, "CoreAmbient");
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioServiceTest, SettingASwitchToItsCurrentValueChangesNothing) {
    service->PlayMetaAmbient();
    Silent().ClearPlayed();
    service->SetMusicActive(true);
    EXPECT_TRUE(Silent().Played().empty()) << "the music must not restart";

    // A volume set by someone else survives a switch that does not change.
    Sounds().SetVolume(0.3f);
    // Had the switch acted again, the volume would have jumped back to the start-up 0.8.
    service->SetSoundsActive(true);
    EXPECT_FLOAT_EQ(Sounds().Volume(), 0.3f);

    service->SetMusicActive(false);
    // Enabled behind the service's back: a second "off" is no change for the service, so the
    // source must stay as it was set here.
    Music().SetEnabled(true);
    service->SetMusicActive(false);
    EXPECT_TRUE(Music().Enabled());
}

TEST_F(AudioServiceTest, SoundsOffMutesAndOnRestoresExactlyTheStartUpVolume) {
    // Changed after start-up: on again goes back to the start-up value, not to this one.
    Sounds().SetVolume(0.55f);
    service->SetSoundsActive(false);
    EXPECT_EQ(Sounds().Volume(), 0.0f);

    // One-shots keep being played, silently.
    service->PlayButtonClick();
    ASSERT_EQ(Silent().Played().size(), 1u);
    EXPECT_EQ(Silent().Played().front().Volume, 0.0f);

    service->SetSoundsActive(true);
    // Compared exactly, since the remembered value is put back as it was, not worked out from the
    // current one.
    EXPECT_EQ(Sounds().Volume(), SCENE_SOUNDS_VOLUME);
    // The click started at volume 0. The volume of a running one-shot follows its source, so it
    // rises to 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(Sounding().front().Volume, 0.5f * SCENE_SOUNDS_VOLUME)
        << "a one-shot still playing is heard again";
}

TEST_F(AudioServiceTest, FirstRunHasBothSwitchesOnAtTheSceneVolume) {
    EXPECT_TRUE(service->MusicActive());
    EXPECT_TRUE(service->SoundsActive());
    EXPECT_TRUE(Music().Enabled());
    EXPECT_EQ(Sounds().Volume(), SCENE_SOUNDS_VOLUME);
}

struct SwitchCase {
    bool Sound;
    bool Music;
};

// Goes through all four pairs of switches. Each round saves the state, starts a new service, loads
// the record and checks both the flags and their effect on the sources.
TEST_F(AudioServiceTest, SavedSwitchesRoundTripAndActOnTheSourcesAtOnce) {
    for (const SwitchCase c : {SwitchCase{true, true}, SwitchCase{false, true}, SwitchCase{true, false},
                               SwitchCase{false, false}}) {
        SCOPED_TRACE(std::string("sound ") + (c.Sound ? "on" : "off") + ", music " +
                     (c.Music ? "on" : "off"));
        service->SetSoundsActive(c.Sound);
        service->SetMusicActive(c.Music);
        nlohmann::ordered_json fields;
        service->Serialize()->WriteFields(fields);
        // The text is compared as a whole, so the order of the two fields counts as well.
        EXPECT_EQ(fields.dump(), std::string("{\"SoundActive\":") + (c.Sound ? "true" : "false") +
                                     ",\"MusicActive\":" + (c.Music ? "true" : "false") + "}");

        // The next run: a fresh service on the start-up sources, before the menu music starts.
        service.reset();
        // The sources outlive the service and still carry the last round's state. Without this
        // reset, a round with sounds off would hand the new service a start-up volume of 0, and
        // switching on could not bring the sound back.
        Music().SetEnabled(true);
        Sounds().SetVolume(SCENE_SOUNDS_VOLUME);
        service = MakeService();
        nlohmann::json entry = nlohmann::json::parse(fields.dump());
        // The type tag is not among the fields the service writes, so it is added here to complete
        // the record.
        entry["$type"] = AudioService::SAVE_DATA_TYPE;
        service->Deserialize(*service->ReadSaveData(Persistence::testing::TestEntry(entry)));
        EXPECT_EQ(service->SoundsActive(), c.Sound);
        EXPECT_EQ(service->MusicActive(), c.Music);
        EXPECT_EQ(Sounds().Volume(), c.Sound ? SCENE_SOUNDS_VOLUME : 0.0f);
        EXPECT_EQ(Music().Enabled(), c.Music);
        // Asked for after loading, so the saved switch must already be in force: with music off
        // the request stays silent.
        service->PlayMetaAmbient();
        EXPECT_EQ(Music().IsPlaying(), c.Music);
    }
}

TEST_F(AudioServiceTest, SavedRecordOfTheWrongShape) {
    EXPECT_EQ(service->SaveKey(), "Services.AudioService");
    EXPECT_EQ(service->SaveDataType(), "Services.AudioService+SaveData, Game");

    // Reads a record and writes it out again, which shows the value each missing or bad switch
    // ended up with.
    const auto read = [this](const char* text) {
        nlohmann::ordered_json fields;
        service->ReadSaveData(Persistence::testing::TestEntry(text))->WriteFields(fields);
        return fields.dump();
    };
    EXPECT_EQ(read(R"({"MusicActive":false})"), R"({"SoundActive":true,"MusicActive":false})")
        << "a missing switch stays on";
    // The number 0 is not taken as false. The valid switch beside it must still be read.
    EXPECT_EQ(read(R"({"SoundActive":0,"MusicActive":false})"), R"({"SoundActive":true,"MusicActive":false})")
        << "a bad switch keeps its state and costs nothing else";
    EXPECT_EQ(read(R"({"SoundActive":false,"MusicActive":"no"})"), R"({"SoundActive":false,"MusicActive":true})");
}

TEST_F(AudioServiceTest, AButtonWithTheClickSoundPlaysItsServicesClickAndACopyDoesToo) {
    // This scene exists because SetUp has already created the sources in it.
    engine::Scene& scene = *engine::SceneManager::GetSceneByName(Services::AUDIO_SCENE);
    engine::GameObject& object = scene.CreateObject("PlayButton");
    auto& button = object.AddComponent<engine::Button>();
    // The button is added first, since the click sound needs one on its own object.
    object.AddComponent<Services::ButtonClickSound>().SetAudio(service.get());
    engine::GameObject& silent = scene.CreateObject("SilentButton");
    auto& silentButton = silent.AddComponent<engine::Button>();
    silent.AddComponent<Services::ButtonClickSound>();

    button.OnClick.Invoke();
    silentButton.OnClick.Invoke();
    ASSERT_EQ(Silent().Played().size(), 1u) << "a button given no service is silent";
    EXPECT_EQ(Silent().Played().front().Clip, "ButtonClick");
    EXPECT_FLOAT_EQ(Silent().Played().front().Volume, 0.5f * SCENE_SOUNDS_VOLUME);

    // The copy is made after SetAudio and is given no service itself, so its click shows that the
    // service came along with the copy.
    engine::GameObject& copy =
        engine::Instantiate(object, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.RequireComponent<engine::Button>().OnClick.Invoke();
    EXPECT_EQ(Silent().Played().size(), 2u) << "a copy clicks with the original's service";
}

// Adding the component is enough to bring up the error, without a click, and the message names the
// object.
TEST_F(AudioServiceTest, TheClickSoundOnAnObjectWithoutAButtonIsReported) {
    engine::LogCapture log;
    engine::Scene& scene = *engine::SceneManager::GetSceneByName(Services::AUDIO_SCENE);
    scene.CreateObject("Label").AddComponent<Services::ButtonClickSound>();
    EXPECT_TRUE(log.ContainsError("'Label' has no button"));
}

// Asking a second time returns the same two sources instead of adding more, and the settings point
// at the caller's storage rather than at a copy.
TEST_F(AudioServiceTest, TheSourcesAreMadeOnceInTheSceneThatLivesForTheRun) {
    const Services::AudioSettings again = Services::CreateAudioSettings(storage);
    EXPECT_EQ(again.MusicSource, settings.MusicSource);
    EXPECT_EQ(again.SoundsSource, settings.SoundsSource);
    EXPECT_EQ(again.Storage, &storage);
    EXPECT_EQ(Music().GetGameObject().Name(), "MusicSource");
    EXPECT_EQ(Sounds().GetGameObject().Name(), "SoundsSource");
    EXPECT_EQ(Music().GetGameObject().GetScene()->Name(), Services::AUDIO_SCENE);
    EXPECT_FLOAT_EQ(Music().Volume(), Services::MUSIC_SOURCE_VOLUME);
}

// Runs without the fixture. Objects with the expected names are used where they are, whichever
// scene holds them.
TEST(AudioSourcesTest, ObjectsPlacedInAnotherSceneAreTakenUp) {
    engine::SceneManager::RegisterBuilder("Authored", [](engine::Scene& scene) {
        // This object has no AudioSource of its own, yet the settings must come back with one on
        // it, so the component is added when it is absent.
        scene.CreateObject("MusicSource");
        scene.CreateObject("SoundsSource").AddComponent<engine::AudioSource>().SetVolume(0.25f);
    });
    engine::SceneManager::LoadScene("Authored");
    const AudioClipsStorage storage;
    const Services::AudioSettings settings = Services::CreateAudioSettings(storage);
    EXPECT_EQ(settings.MusicSource->GetGameObject().GetScene()->Name(), "Authored");
    EXPECT_FLOAT_EQ(settings.SoundsSource->Volume(), 0.25f) << "the scene's own volume is kept";
    // With both objects found, the separate audio scene is not created at all.
    EXPECT_EQ(engine::SceneManager::GetSceneByName(Services::AUDIO_SCENE), nullptr);
}

// Covers a good file, a file that is not a WAV, and files that are absent. The last two both leave
// a null field and an error with the clip's name, and loading goes on with the other clips.
TEST(AudioClipsStorageTest, AMissingFileLeavesItsFieldEmptyAndIsLogged) {
    engine::testing::TempFolder folder;
    engine::testing::WriteWav(folder / "LevelUp.wav", 0.2f);
    // The temporary stream closes here, so Load finds the finished file.
    std::ofstream(folder / "WinLevel.wav") << "not a wave";
    engine::LogCapture log;
    const AudioClipsStorage storage = AudioClipsStorage::Load(folder.Path());
    ASSERT_NE(storage.LevelUp, nullptr);
    EXPECT_EQ(storage.LevelUp->Name(), "LevelUp");
    EXPECT_EQ(storage.WinLevel, nullptr);
    EXPECT_EQ(storage.BulletShot, nullptr);
    EXPECT_TRUE(log.ContainsError("WinLevel"));
    EXPECT_TRUE(log.ContainsError("BulletShot"));
    // The good clip's name may not appear in an error, not even in one about another clip.
    EXPECT_FALSE(log.ContainsError("LevelUp"));
}

// An empty path means that no clips are wanted, so it is not reported, unlike a folder in which
// files are missing.
TEST(AudioClipsStorageTest, NoFolderGivesNoClipsAndNoErrors) {
    engine::LogCapture log;
    const AudioClipsStorage storage = AudioClipsStorage::Load({});
    for (const std::string_view name : AudioClipsStorage::CLIP_NAMES) {
        // Field returns a pointer to the field itself, so it is the dereferenced clip that must be
        // null.
        EXPECT_EQ(*storage.Field(name), nullptr) << name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

// Every name in CLIP_NAMES must lead to a field, and no two names to the same one.
TEST(AudioClipsStorageTest, EveryFieldHasItsName) {
    AudioClipsStorage storage;
    std::vector<const Services::ClipRef*> seen;
    for (const std::string_view name : AudioClipsStorage::CLIP_NAMES) {
        const Services::ClipRef* field = storage.Field(name);
        ASSERT_NE(field, nullptr) << name;
        // Compares the addresses of the fields, since their contents are all empty here and could
        // not tell them apart.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), field), 0) << name << " shares a field";
        seen.push_back(field);
    }
    // An unknown name gives a null pointer, which callers have to tell apart from a field that
    // exists but is empty.
    EXPECT_EQ(storage.Field("Unknown"), nullptr);
}

} // namespace
