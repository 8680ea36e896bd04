/*
 * Checks saving and loading through the services, with the files looked at from outside. A
 * ProjectRun stands for one start of the game: it owns four fake savables and the list in which
 * they report loads. Many tests change the first run, save, alter the files and load into a new
 * run from Restart, which shares only the folder with the first. Saving keeps the previous file as
 * a backup; loading prefers the save, sets a bad one aside under a number and then tries the
 * backup. The clock is stopped, so whole documents can be compared.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "persistence/CoreSaveService.h"
#include "persistence/MetaSaveService.h"
#include "persistence/ProjectSaveService.h"
#include "persistence/SaveFixture.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSlot.h"

namespace {

using Persistence::testing::FakeSavable;
using Json = nlohmann::ordered_json;

constexpr const char* PASSWORD = "bristle.nomvady";
constexpr const char* SAVE = "tolmeka.project.vandrel.store";

// One run's application-scope objects, with records shaped like the real ones.
struct ProjectRun {
    // The literals choose how the fakes read a field: 100u, 0u and 50u are unsigned amounts, the
    // plain 0 is a signed number. The savables keep the address of applied, so a run has to stay
    // where it was built.
    ProjectRun()
        : audio("Services.AudioService", Json{{"SoundActive", true}, {"MusicActive", true}}, &applied),
          analytics("Services.Analytics.AnalyticsService", Json{{"RegistrationTime", 0}}, &applied),
          sceneLoad("Services.Meta.SceneLoadService", Json{{"IsFirstStart", true}}, &applied),
          currencies("Data.Currencies",
                     Json{{"Currencies", Json{{"Soft", 100u}, {"Hard", 0u}, {"Energy", 50u}}}}, &applied) {}

    std::vector<Persistence::IProjectSavable*> Savables() {
        return {&audio, &analytics, &sceneLoad, &currencies};
    }
    // Each call makes a new service over the same savables; what carries over between calls lies
    // in the savables and the folder, not in the service object.
    Persistence::ProjectSaveService Service(const std::string& password = PASSWORD) {
        return Persistence::ProjectSaveService(Savables(), password);
    }
    void Play() {
        audio.State()["MusicActive"] = false;
        analytics.State()["RegistrationTime"] = 637000000000000000;
        sceneLoad.State()["IsFirstStart"] = false;
        // This is 2^64 - 1, which neither a signed 64-bit number nor a double can hold exactly, so
        // a detour through either would show.
        currencies.State()["Currencies"]["Soft"] = 18446744073709551615u;
    }
    void ExpectDefaults() const {
        // An empty list shows that no Deserialize ran; unchanged values alone could also come from
        // a save that happens to hold the defaults.
        EXPECT_TRUE(applied.empty());
        EXPECT_EQ(currencies.State()["Currencies"]["Soft"], 100u);
    }

    std::vector<std::string> applied;
    FakeSavable<Persistence::IProjectSavable> audio;
    FakeSavable<Persistence::IProjectSavable> analytics;
    FakeSavable<Persistence::IProjectSavable> sceneLoad;
    FakeSavable<Persistence::IProjectSavable> currencies;
};

class ProjectSaves : public Persistence::testing::SaveFixture {
protected:
    // The objects of the game's next start, reading the same folder.
    ProjectRun& Restart() {
        // Destroys the run made by an earlier call, so references to that one must not be used any
        // more.
        _next = std::make_unique<ProjectRun>();
        return *_next;
    }
    Persistence::ProjectSaveService Service() { return first.Service(); }

    ProjectRun first;

private:
    std::unique_ptr<ProjectRun> _next;
};

// Spelled out in full to pin the exact text: Time from the fixture's clock, the entries in the
// order of Savables(), and "$type" first in each entry.
const std::string PLAYED_DOCUMENT =
    R"({"Time":638000000000000000,"Data":{)"
    R"("Services.AudioService":{"$type":"Services.AudioService+SaveData, Game","SoundActive":true,"MusicActive":false},)"
    R"("Services.Analytics.AnalyticsService":{"$type":"Services.Analytics.AnalyticsService+SaveData, Game","RegistrationTime":637000000000000000},)"
    R"("Services.Meta.SceneLoadService":{"$type":"Services.Meta.SceneLoadService+SaveData, Game","IsFirstStart":false},)"
    R"("Data.Currencies":{"$type":"Data.Currencies+SaveData, Game","Currencies":{"Soft":18446744073709551615,"Hard":0,"Energy":50}}}})";

TEST_F(ProjectSaves, AWrittenSaveDecryptsWithTheOpensslToolIntoTheDocumentInRegistrationOrder) {
    first.Play();
    Service().SaveGame();

    const std::string text = ReadBytes(SAVE);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line, no trailing break";
    // The comparison includes the 4-byte length, and the plaintext comes from the openssl tool,
    // not from Decode, so an error shared by Encode and Decode cannot hide.
    EXPECT_EQ(OpensslDecrypt(SAVE, PASSWORD), Framed(PLAYED_DOCUMENT));
}

TEST_F(ProjectSaves, EachServiceWritesItsOwnFileWithItsOwnPassword) {
    FakeSavable<Persistence::IMetaSavable> levels("Services.Meta.LevelsService",
                                                  Json{{"FinishedLevelsCount", 3}});
    FakeSavable<Persistence::ICoreSavable> vibrator("Services.Core.VibratorService",
                                                    Json{{"VibratorActive", false}});
    // All three services write into the same folder; the names differ by one word, and each file
    // is opened below with its own password.
    Persistence::ProjectSaveService project(first.Savables(), "p.one");
    Persistence::MetaSaveService meta({&levels}, "m.two");
    Persistence::CoreSaveService core({&vibrator}, "c.three");
    EXPECT_EQ(project.SaveFilePath(), File("tolmeka.project.vandrel.store"));
    EXPECT_EQ(meta.SaveFilePath(), File("tolmeka.meta.vandrel.store"));
    EXPECT_EQ(core.SaveFilePath(), File("tolmeka.core.vandrel.store"));

    project.SaveGame();
    meta.SaveGame();
    core.SaveGame();

    EXPECT_EQ(OpensslDecrypt("tolmeka.meta.vandrel.store", "m.two"),
              Framed(R"({"Time":638000000000000000,"Data":{"Services.Meta.LevelsService":{"$type":)"
                     R"("Services.Meta.LevelsService+SaveData, Game","FinishedLevelsCount":3}}})"));
    EXPECT_EQ(OpensslDecrypt("tolmeka.core.vandrel.store", "c.three"),
              Framed(R"({"Time":638000000000000000,"Data":{"Services.Core.VibratorService":{"$type":)"
                     R"("Services.Core.VibratorService+SaveData, Game","VibratorActive":false}}})"));
    EXPECT_NE(OpensslDecrypt("tolmeka.project.vandrel.store", "p.one").find("Data.Currencies"),
              std::string::npos);
}

TEST_F(ProjectSaves, AHandWrittenDocumentIsReadBackInDocumentOrder) {
    // Another order than the registration's, and an entry left by an older build.
    const std::string document =
        R"({"Time":5,"Data":{)"
        R"("Data.Currencies":{"$type":"Data.Currencies+SaveData, Game","Currencies":{"Soft":999999999999999999,"Hard":7,"Energy":12}},)"
        R"("Services.Retired.OldService":{"$type":"Services.Retired.OldService+SaveData, Game","Whatever":1},)"
        R"("Services.AudioService":{"$type":"Services.AudioService+SaveData, Game","SoundActive":false,"MusicActive":true}}})";
    OpensslEncrypt(SAVE, Framed(document), PASSWORD);
    engine::LogCapture log;

    Service().Initialize();

    // Currencies comes first because the document is walked from start to end; the retired key has
    // no savable and is passed over.
    EXPECT_EQ(first.applied, (std::vector<std::string>{"Data.Currencies", "Services.AudioService"}));
    // This amount is above 2^53, so reading it as a double would round it to 1000000000000000000.
    EXPECT_EQ(first.currencies.State()["Currencies"]["Soft"], 999999999999999999u);
    EXPECT_EQ(first.currencies.State()["Currencies"]["Hard"], 7u);
    EXPECT_EQ(first.audio.State()["SoundActive"], false);
    EXPECT_EQ(first.sceneLoad.Deserialized, 0) << "no entry, no call";
    EXPECT_TRUE(log.Lines().empty()) << "an unknown key is no error";
}

TEST_F(ProjectSaves, ARecordGoesToEverySavableOfItsKey) {
    first.Play();
    Service().SaveGame();

    ProjectRun& next = Restart();
    std::vector<std::string> applied;
    FakeSavable<Persistence::IProjectSavable> twin(
        "Services.AudioService", Json{{"SoundActive", true}, {"MusicActive", true}}, &applied);
    // Only two savables with one key are registered, so the other entries of the file count as
    // unknown keys and are ignored.
    Persistence::ProjectSaveService({&next.audio, &twin}, PASSWORD).Initialize();
    EXPECT_EQ(next.audio.State()["MusicActive"], false);
    EXPECT_EQ(twin.State()["MusicActive"], false);
}

TEST_F(ProjectSaves, ASaveSurvivesARestart) {
    first.Play();
    Service().SaveGame();

    ProjectRun& next = Restart();
    next.Service().Initialize();
    EXPECT_EQ(next.applied,
              (std::vector<std::string>{"Services.AudioService", "Services.Analytics.AnalyticsService",
                                        "Services.Meta.SceneLoadService", "Data.Currencies"}));
    // Records are read by field name, so the comparison ignores member order.
    EXPECT_EQ(nlohmann::json(next.currencies.State()), nlohmann::json(first.currencies.State()))
        << "unsigned 64-bit amounts stay exact";
    EXPECT_EQ(nlohmann::json(next.analytics.State()), nlohmann::json(first.analytics.State()));
    EXPECT_EQ(nlohmann::json(next.audio.State()), nlohmann::json(first.audio.State()));
}

TEST_F(ProjectSaves, AFirstStartWithoutFilesKeepsTheDefaultsQuietly) {
    engine::LogCapture log;
    Service().Initialize();
    first.ExpectDefaults();
    EXPECT_TRUE(log.Lines().empty());
    // Loading must not create a save; the two names allowed belong to the storage itself.
    for (const std::string& file : Files()) {
        EXPECT_TRUE(file == "preferences.json" || file == engine::Storage::LOCK_FILE) << file;
    }
}

// Every way a file can be unreadable gives the defaults, one error line and the file kept aside.
TEST_F(ProjectSaves, AnUnreadableFileIsSetAsideAndTheDefaultsStay) {
    const std::string good = Persistence::SaveFormat::Encode(PLAYED_DOCUMENT, PASSWORD);
    const std::string negative = "\xff\xff\xff\xff{}";
    // The nested case puts 40 arrays inside the outer object, 41 levels against a limit of 32.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"wrong password", Persistence::SaveFormat::Encode(PLAYED_DOCUMENT, "lupa.wintrom"), ""},
        {"empty file", "", ""},
        {"truncated file", good.substr(0, good.size() / 2), ""},
        {"truncated at a block", good.substr(0, 44), ""},
        {"length past the data", Persistence::SaveFormat::Encode("", PASSWORD), ""},
        {"negative length", "", "does not fit"},
        {"random bytes", std::string("\x13\x80\xfe\x00 garbage \x7f\x01", 16), ""},
        {"not JSON", Persistence::SaveFormat::Encode("{\"Time\":1,", PASSWORD), "not JSON"},
        {"no Data", Persistence::SaveFormat::Encode(R"({"Time":1})", PASSWORD), "Data"},
        {"nested too deep",
         Persistence::SaveFormat::Encode(
             R"({"Data":{},"x":)" + std::string(40, '[') + std::string(40, ']') + "}", PASSWORD),
         "nested deeper than 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRun& run = Restart();
        // Encode writes the true length, so the two files with a wrong one are made with the
        // openssl tool: -1 in the first, and 9 in front of two bytes in the second.
        if (std::string(c.name) == "negative length") {
            OpensslEncrypt(SAVE, negative, PASSWORD);
        } else if (std::string(c.name) == "length past the data") {
            OpensslEncrypt(SAVE, Framed("{}").replace(0, 1, 1, '\x09'), PASSWORD);
        } else {
            WriteBytes(SAVE, c.bytes);
        }
        const std::string bytes = ReadBytes(SAVE);
        // Started after the file is in place, so the one line counted below comes from loading.
        engine::LogCapture log;

        run.Service().Initialize();

        run.ExpectDefaults();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
        EXPECT_TRUE(log.ContainsError("set aside as tolmeka.project.vandrel.store.bad-1"));
        EXPECT_TRUE(log.ContainsError(c.reason));
        EXPECT_FALSE(std::filesystem::exists(File(SAVE)));
        EXPECT_EQ(ReadBytes(std::string(SAVE) + ".bad-1"), bytes) << "kept as it was";
        // Frees number 1, because the next case expects .bad-1 again.
        std::filesystem::remove(File(std::string(SAVE) + ".bad-1"));
    }
}

TEST_F(ProjectSaves, SetAsideFilesAreNeverOverwritten) {
    WriteBytes(SAVE, "first bad");
    Service().Initialize();
    // The first Initialize moved the bad file away, so this creates a new one; the second must
    // find number 1 taken and use 2.
    WriteBytes(SAVE, "second bad");
    Service().Initialize();

    EXPECT_EQ(ReadBytes(std::string(SAVE) + ".bad-1"), "first bad");
    EXPECT_EQ(ReadBytes(std::string(SAVE) + ".bad-2"), "second bad");
}

TEST_F(ProjectSaves, ABadFileFallsBackToTheBackupOfThePreviousSave) {
    first.Play();
    Service().SaveGame();
    first.currencies.State()["Currencies"]["Hard"] = 5u;
    Service().SaveGame();
    // The second save kept the first as its backup, so Hard is still 0 in it. The clock stands
    // still, so the document is equal down to Time.
    EXPECT_EQ(Persistence::SaveFormat::Decode(ReadBytes(std::string(SAVE) + ".bak"), PASSWORD),
              PLAYED_DOCUMENT)
        << "the backup is the previous save";

    WriteBytes(SAVE, "damaged");
    ProjectRun& next = Restart();
    engine::LogCapture log;
    next.Service().Initialize();

    EXPECT_EQ(next.currencies.State()["Currencies"]["Soft"], 18446744073709551615u);
    // Only the step from 0 to 5 made by the damaged save is lost.
    EXPECT_EQ(next.currencies.State()["Currencies"]["Hard"], 0u);
    EXPECT_TRUE(log.ContainsError("set aside as tolmeka.project.vandrel.store.bad-1"));
    EXPECT_TRUE(log.Contains("read from its backup"));
}

TEST_F(ProjectSaves, ABackupIsOnlyMadeOfAFileThatStillDecodes) {
    first.Play();
    Service().SaveGame();
    // The second save is needed for a backup to exist: the first had no previous file to keep.
    Service().SaveGame();
    const std::string backup = ReadBytes(std::string(SAVE) + ".bak");
    WriteBytes(SAVE, "damaged after the start");

    engine::LogCapture log;
    Service().SaveGame();

    // Had the damaged file been copied, it would have replaced the one backup that still decodes.
    EXPECT_EQ(ReadBytes(std::string(SAVE) + ".bak"), backup);
    EXPECT_TRUE(log.ContainsError("does not decode"));
}

TEST_F(ProjectSaves, AnInterruptedSaveLeavesThePreviousProgressReadable) {
    first.Play();
    Service().SaveGame();
    first.currencies.State()["Currencies"]["Hard"] = 5u;
    {
        // In a block of its own, so this capture has ended before the one below starts and its
        // error is not counted there.
        engine::LogCapture log;
        // Stops the write after 10 bytes. They are left in a temporary file, and the save under
        // its own name must stay as it was.
        engine::Storage::InterruptNextWriteAfter(10);
        Service().SaveGame();
        EXPECT_TRUE(log.ContainsError("interrupted"));
    }
    const auto temporaries = [this] {
        const std::vector<std::string> files = Files();
        return std::count_if(files.begin(), files.end(),
                             [](const std::string& name) { return engine::Storage::IsTemporaryName(name); });
    };
    EXPECT_EQ(temporaries(), 1) << "the crash left its temporary";

    // The next start of the game takes the folder again.
    engine::Storage::Init("", "", File(""));
    EXPECT_EQ(temporaries(), 0) << "the folder's next user removes what the crash left";
    ProjectRun& next = Restart();
    engine::LogCapture log;
    next.Service().Initialize();
    // Hard is 0, the value of the first save: the interrupted one counts as if it had never been
    // made.
    EXPECT_EQ(next.currencies.State()["Currencies"]["Soft"], 18446744073709551615u);
    EXPECT_EQ(next.currencies.State()["Currencies"]["Hard"], 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// New members are optional; a bad member costs only itself, a bad entry only itself.
TEST_F(ProjectSaves, AnEntryOfAnotherTypeOrABadMemberCostsOnlyItself) {
    const std::string document =
        R"({"Time":5,"Data":{)"
        R"("Services.AudioService":{"$type":"Services.AudioService+SaveData, Game","SoundActive":false,"MusicActive":false},)"
        R"("Data.Currencies":{"$type":"Services.AudioService+SaveData, Game","Currencies":{}},)"
        R"("Services.Meta.SceneLoadService":{"$type":"Services.Meta.SceneLoadService+SaveData, Game","IsFirstStart":false}}})";
    const std::string badMember =
        R"({"Time":5,"Data":{"Services.AudioService":{"$type":"Services.AudioService+SaveData, Game","SoundActive":1,"MusicActive":false},)"
        R"("Services.Meta.SceneLoadService":{"$type":"Services.Meta.SceneLoadService+SaveData, Game","IsFirstStart":false}}})";
    // In the first case the Currencies entry names the audio type and is skipped as a whole. In
    // the second SoundActive is 1, which is no boolean, so it keeps the default true while
    // MusicActive is taken from the file.
    const struct {
        const char* name;
        std::string document;
        std::vector<std::string> applied;
        const char* logged;
    } cases[] = {
        {"wrong $type", document, {"Services.AudioService", "Services.Meta.SceneLoadService"},
         "entry \"Data.Currencies\" was not read"},
        {"member of the wrong kind", badMember, {"Services.AudioService", "Services.Meta.SceneLoadService"},
         "entry \"Services.AudioService\", member \"SoundActive\" (1) is not true or false; it is read as true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRun& run = Restart();
        WriteBytes(SAVE, Persistence::SaveFormat::Encode(c.document, PASSWORD));
        engine::LogCapture log;

        run.Service().Initialize();

        EXPECT_EQ(run.applied, c.applied);
        EXPECT_EQ(run.audio.State()["MusicActive"], false) << "the entry's other members are read";
        EXPECT_EQ(run.sceneLoad.State()["IsFirstStart"], false) << "the entries after it are read";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsError(c.logged));
        EXPECT_TRUE(std::filesystem::exists(File(SAVE))) << "a file that decodes is not set aside";
    }
}

// A file of which nothing at all can be read is as good as damaged: the backup is tried.
TEST_F(ProjectSaves, AFileWithNothingReadableIsSetAsideAndTheBackupRead) {
    first.Play();
    Service().SaveGame();
    // Saved twice so that a backup exists; loading only reads it, so it serves all three
    // documents.
    Service().SaveGame();
    // No entries, a known entry without any of its members, and only an unknown key. An unknown
    // key next to readable entries is passed over in silence; alone it makes the file count as
    // bad.
    const std::string nothing[] = {
        R"({"Time":5,"Data":{}})",
        R"({"Time":5,"Data":{"Services.AudioService":{"$type":"Services.AudioService+SaveData, Game"}}})",
        R"({"Time":5,"Data":{"Some.OtherGame":{"$type":"Some.OtherGame+SaveData, Game","Coins":5}}})",
    };
    for (const std::string& document : nothing) {
        SCOPED_TRACE(document);
        WriteBytes(SAVE, Persistence::SaveFormat::Encode(document, PASSWORD));
        ProjectRun& next = Restart();
        engine::LogCapture log;

        next.Service().Initialize();

        EXPECT_TRUE(log.ContainsError("nothing in it could be read"));
        EXPECT_TRUE(log.Contains("read from its backup"));
        EXPECT_EQ(next.currencies.State()["Currencies"]["Soft"], 18446744073709551615u);
        EXPECT_FALSE(std::filesystem::exists(File(SAVE)));
        std::filesystem::remove(File(std::string(SAVE) + ".bad-1"));
    }
}

TEST_F(ProjectSaves, DeleteSaveThenARestartIsAFirstStartAndOtherFilesStay) {
    FakeSavable<Persistence::IMetaSavable> levels("Services.Meta.LevelsService",
                                                  Json{{"FinishedLevelsCount", 3}});
    first.Play();
    Service().SaveGame();
    Service().SaveGame();
    Persistence::MetaSaveService({&levels}, "m.two").SaveGame();
    // Numbers need not be in sequence: .bad-3 goes without a .bad-1 or .bad-2, while .bad-old
    // stays because its ending is no number.
    WriteBytes(std::string(SAVE) + ".bad-3", "set aside earlier");
    WriteBytes(std::string(SAVE) + ".tmp", "torn");
    WriteBytes(std::string(SAVE) + ".tmp-123-4", "torn by a kill");
    WriteBytes("notes.txt", "the player's own");
    WriteBytes(std::string(SAVE) + ".bad-old", "not ours: no number");
    engine::Storage::Preferences().SetInt("volume", 3);
    engine::Storage::Preferences().Flush();

    // Static and not tied to one service: the meta save is gone too, as are the backup and both
    // temporaries. The lock and preferences files stay, the latter without the volume key.
    Persistence::ProjectSaveService::DeleteSave();

    EXPECT_EQ(Files(), (std::vector<std::string>{"data.lock", "notes.txt", "preferences.json",
                                                 "tolmeka.project.vandrel.store.bad-old"}));
    EXPECT_FALSE(engine::Storage::Preferences().HasKey("volume"));
    EXPECT_EQ(ReadBytes("preferences.json").find("volume"), std::string::npos)
        << "the cleared store is flushed";

    ProjectRun& next = Restart();
    engine::LogCapture log;
    next.Service().Initialize();
    next.ExpectDefaults();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProjectSaves, ASavableThatCannotBeSavedReachesTheCallerAndWritesNothing) {
    Service().SaveGame();
    const std::string before = ReadBytes(SAVE);
    // The third savable throws after two others had their turn, so the whole document has to be
    // complete before the file is touched.
    first.sceneLoad.FailSerialize = true;
    EXPECT_THROW(Service().SaveGame(), std::runtime_error);
    EXPECT_EQ(ReadBytes(SAVE), before);
}

TEST_F(ProjectSaves, AWriteErrorIsLoggedNeverThrownAndNamedUntilAWriteSucceeds) {
    // The list of failed writes is static and outlives a service, so failures from earlier tests
    // are cleared first.
    Persistence::SaveSlot::ForgetWrites();
    // A directory under the save's name cannot be replaced by a file, which makes the write fail
    // at its last step.
    std::filesystem::create_directories(File(SAVE));
    {
        engine::LogCapture log;
        EXPECT_NO_THROW(Service().SaveGame());
        EXPECT_TRUE(log.ContainsError("Could not write"));
    }
    const std::vector<std::string> failed = Persistence::SaveSlot::FailedWrites();
    ASSERT_EQ(failed.size(), 1u);
    // rfind with position 0 only matches at the start, so this asks whether the text begins with
    // the file's name and the reason.
    EXPECT_EQ(failed[0].rfind(std::string(SAVE) + ": cannot replace the file", 0), 0u) << failed[0];

    std::filesystem::remove(File(SAVE));
    Service().SaveGame();
    EXPECT_TRUE(Persistence::SaveSlot::FailedWrites().empty()) << "the last write is what counts";
}

// The backup is what a damaged save falls back on: without it the save has not fully succeeded.
TEST_F(ProjectSaves, ABackupThatCannotBeKeptIsAFailedSave) {
    Persistence::SaveSlot::ForgetWrites();
    // A first save is needed, since only the second has a previous file to back up.
    Service().SaveGame();
    // Puts directories under the backup's names, and not empty ones, since an empty directory
    // could be removed to make way for the file.
    std::filesystem::create_directories(File(std::string(SAVE) + ".bak.tmp") / "in the way");
    std::filesystem::create_directories(File(std::string(SAVE) + ".bak") / "in the way");
    engine::LogCapture log;

    Service().SaveGame();

    const std::vector<std::string> failed = Persistence::SaveSlot::FailedWrites();
    // Only the backup is listed; the save itself was written, as the last check shows.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].rfind(std::string(SAVE) + ".bak: ", 0), 0u) << failed[0];
    EXPECT_EQ(Persistence::SaveFormat::Decode(ReadBytes(SAVE), PASSWORD).find("\"Time\""), 1u)
        << "the progress itself is still written";
}

} // namespace
