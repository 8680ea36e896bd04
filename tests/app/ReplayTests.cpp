/*
 * Records headless bot runs through RunGame, replays them and checks that a replay either repeats
 * its recording or is refused. Each test builds Options, lets the first run write a recording and
 * its data folder under a temporary folder, then starts a second run from that recording alone.
 * The two runs are compared by exit code, by a hash of the level's state, by their JSON reports
 * and by the files they leave. The damage tests instead split a good recording into lines, change
 * one place and feed the text back through ReadReplay or RunGame. The recording has to exist
 * before its replay, and a replay needs a data folder without files, so the two are given
 * different folder names.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "Replay.h"
#include "engine/app/Application.h"
#include "engine/storage/TempFolder.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"
#include "support/WorldHash.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t SESSION_SEED = 31;
// A level the bot has not ended by then is left (it can get stuck behind a box, and the talent it buys
// between the levels follows the wall clock, so each recording is another session), so two levels and
// the menu between them always fit in the run; it ends when the second level has.
constexpr long long SESSION_LEVEL_FRAMES = 60LL * 60 * 3;
// Three level budgets make 3 * 10800 = 32400 frames, so two levels that both run to their cap
// still leave 10800 frames for the menu.
constexpr long long SESSION_FRAME_LIMIT = 3 * SESSION_LEVEL_FRAMES;
// The level's state is folded into the run's hash this often.
constexpr long long HASH_EVERY_FRAMES = 30;

// Binary mode keeps every byte as it is on disk, which the save comparisons need. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement and the next line can already read the file.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Splits at newlines and drops them. A final newline adds no empty line: "a\nb\n" gives two
// entries, so the last entry of a recording is its end line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The reverse of Lines for text that ends in a newline, since the last line gets one too.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The data folder's files by name, bytes and all.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Looks at the folder's own entries only and skips subfolders. A folder that does not exist
    // makes the iterator throw, which fails the test.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// The report's levels without the process's memory, which no replay repeats.
nlohmann::json PlayedLevels(const nlohmann::json& report) {
    // Works on a copy, so the report itself keeps the memory figures.
    nlohmann::json levels = report.at("levels");
    for (nlohmann::json& level : levels) {
        level.erase("residentKb");
    }
    return levels;
}

struct RunResult {
    int ExitCode = 0;
    // The level states of the run folded in order.
    uint64_t Hash = 0;
    // Counts the frames that had a level, not the states folded: 95 such frames fold three states,
    // at 30, 60 and 90.
    long long HashedFrames = 0;
    // Stays null when the options name no report file.
    nlohmann::json Report;
};

// Runs the game with a frame handler that samples the level. The handler is called long after the
// hook has returned, so it holds the session as a copied pointer, while the hash and the counter
// are locals here that are read only once RunGame is done.
RunResult RunHashed(const Options& options) {
    Tests::Support::StateHash hash;
    long long hashed = 0;
    const BeforeRun hook = [&](Scenes::GameSession& session) {
        Scenes::GameSession* playing = &session;
        session.App().AddFrameHandler(engine::FramePhase::Destroy, [playing, &hash, &hashed] {
            const container::Scope* level = playing->LevelScope();
            // The null check comes first, so menu frames do not advance the counter and sampling
            // follows level frames alone. Time spent in the menu therefore cannot shift which
            // level states are hashed.
            if (level != nullptr && ++hashed % HASH_EVERY_FRAMES == 0) {
                hash.Add(Tests::Support::HashLevelScope(*level));
            }
        });
    };
    RunResult result;
    result.ExitCode = RunGame(options, hook);
    result.Hash = hash.Value();
    result.HashedFrames = hashed;
    // The report is read after the run has returned. A missing or broken file makes the parse
    // throw, so the test fails here and not in a later comparison.
    if (!options.Report.empty()) {
        std::ifstream file(options.Report);
        result.Report = nlohmann::json::parse(file);
    }
    return result;
}

class Replays : public ::testing::Test {
protected:
    Options Headless() const {
        Options options;
        options.Headless = true;
        options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
        return options;
    }

    // A short recording of the bot in level 1, kept as NAME.replay; the runs share one data folder.
    fs::path RecordShortRun(long long frames = 240, const std::string& name = "short") const {
        // A second call in the same test starts from the saves the first one left, and needs
        // another name or it would write to the same recording path.
        Options options = Headless();
        options.Autoplay = true;
        options.Level = 1;
        options.Frames = frames;
        options.Seed = 5;
        options.DataDir = ShortRunData().string();
        options.Record = (_folder.Path() / (name + ".replay")).string();
        // EXPECT and not ASSERT, because an ASSERT can only return from a void function. After a
        // failed run the caller still gets the path.
        EXPECT_EQ(RunGame(options), 0);
        return options.Record;
    }
    fs::path ShortRunData() const { return _folder.Path() / "short-data"; }

    // Leaves seed, level, autoplay and frame limits at their defaults, so what the replay does
    // differently from a default run comes from the recording.
    Options ReplayOf(const fs::path& file, const std::string& dataName) const {
        Options options = Headless();
        options.Replay = file.string();
        options.DataDir = (_folder.Path() / dataName).string();
        return options;
    }

    engine::testing::TempFolder _folder;
};

// The bot plays a fresh start's level and, from the menu, the next one; the replay, fed only the
// recording, walks the same levels through the same states and leaves the same save files behind.
TEST_F(Replays, ABotSessionOfTwoLevelsReplaysToTheSameWorldAndSaveFiles) {
    Options record = Headless();
    record.Autoplay = true;
    record.Levels = 2;
    record.Seed = SESSION_SEED;
    record.Frames = SESSION_FRAME_LIMIT;
    record.LevelFrames = SESSION_LEVEL_FRAMES;
    record.DataDir = (_folder.Path() / "recorded").string();
    record.Record = (_folder.Path() / "session.replay").string();
    record.Report = (_folder.Path() / "recorded.json").string();
    const RunResult recorded = RunHashed(record);
    ASSERT_EQ(recorded.ExitCode, 0);
    // Stops here if only one level was played, as the comparisons below would then pass without
    // covering the menu and the second level.
    ASSERT_EQ(recorded.Report.at("levels").size(), 2u) << "the session ended before its second level";

    Options replay = ReplayOf(record.Record, "replayed");
    replay.Report = (_folder.Path() / "replayed.json").string();
    const RunResult replayed = RunHashed(replay);

    EXPECT_EQ(replayed.ExitCode, 0) << "the replay left its recording (see stderr)";
    // Two runs that never reached a level would have equal hashes of nothing.
    EXPECT_GT(recorded.HashedFrames, 0);
    // The hash alone misses a small difference in length: 100 and 110 level frames both fold three
    // states.
    EXPECT_EQ(replayed.HashedFrames, recorded.HashedFrames);
    EXPECT_EQ(replayed.Hash, recorded.Hash);
    EXPECT_EQ(PlayedLevels(replayed.Report), PlayedLevels(recorded.Report));
    EXPECT_EQ(replayed.Report.at("frames"), recorded.Report.at("frames"));
    const auto recordedFiles = FilesOf(record.DataDir);
    const auto replayedFiles = FilesOf(replay.DataDir);
    // Only these two files have to match byte for byte. Presence is asserted first because at()
    // throws on a missing key.
    for (const char* save : {"tolmeka.project.vandrel.store", "tolmeka.meta.vandrel.store"}) {
        ASSERT_TRUE(recordedFiles.count(save)) << save;
        ASSERT_TRUE(replayedFiles.count(save)) << save;
        EXPECT_EQ(replayedFiles.at(save), recordedFiles.at(save)) << save << " differs after the replay";
    }
}

// A recording that starts from saved files carries them: the replay starts where the recording did.
TEST_F(Replays, StartsFromTheFilesTheRecordingStartedFrom) {
    const fs::path first = RecordShortRun();
    const Replay read = ReadReplay(first);
    EXPECT_TRUE(read.Start.Files.empty()) << "the first run started from an empty folder";

    // This run starts from the files the 240-frame run left in the shared folder, so its recording
    // has something to carry.
    const fs::path again = RecordShortRun(60, "second");
    const Replay second = ReadReplay(again);
    std::map<std::string, std::string> carried(second.Start.Files.begin(), second.Start.Files.end());
    ASSERT_TRUE(carried.count("tolmeka.project.vandrel.store"));

    const Options replay = ReplayOf(again, "second-replayed");
    ASSERT_EQ(RunGame(replay), 0);
    // The shared folder now holds the save as the second recording left it. The replay began in
    // its own folder, so it can match only by starting from the carried files.
    EXPECT_EQ(FilesOf(replay.DataDir).at("tolmeka.project.vandrel.store"),
              FilesOf(ShortRunData()).at("tolmeka.project.vandrel.store"));
}

// Damage that the reader must refuse with a message naming what is wrong, never a crash or a silent run.
TEST_F(Replays, RefusesDamagedFilesWithAMessage) {
    const std::vector<std::string> good = Lines(ReadAll(RecordShortRun()));
    // The cases below edit the first line, the second and the last, so these have to be three
    // different lines.
    ASSERT_GE(good.size(), 3u);
    // Edits a copy, so each case carries one damage and the good lines stay as they were.
    auto withLine = [&](size_t index, const std::string& line) {
        std::vector<std::string> lines = good;
        lines[index] = line;
        return Joined(lines);
    };
    // Drops lines from the end: a count of 1 removes the end line, and size - 1 leaves only the
    // start line.
    auto withoutLast = [&](size_t count) {
        return Joined(std::vector<std::string>(good.begin(), good.end() - static_cast<long>(count)));
    };
    nlohmann::json newer = nlohmann::json::parse(good[0]);
    newer["replay"] = REPLAY_VERSION + 1;
    nlohmann::json noSeed = nlohmann::json::parse(good[0]);
    noSeed.erase("seed");
    nlohmann::json badScreen = nlohmann::json::parse(good[0]);
    badScreen["screen"] = {0, 960};
    nlohmann::json badFile = nlohmann::json::parse(good[0]);
    // nlohmann::json reads a list of pairs that begin with a string as an object, so this is one
    // file named "../outside", a path that would leave the data folder.
    badFile["files"] = {{"../outside", "00"}};
    nlohmann::json badPointer = nlohmann::json::parse(good[1]);
    // Four items in the inner list keep it an array, so this is a list of one pointer event with
    // an unknown kind.
    badPointer["pointers"] = {{"swipe", 1, 0.0, 0.0}};
    nlohmann::json farPointer = nlohmann::json::parse(good[1]);
    farPointer["pointers"] = {{"down", 99, 0.0, 0.0}};
    std::vector<std::string> repeated = good;
    // The copy goes in before the line it repeats, so the same frame stands twice in a row and the
    // second one does not move forward.
    repeated.insert(repeated.begin() + 1, good[1]);
    const size_t endLine = good.size() - 1;
    nlohmann::json end = nlohmann::json::parse(good[endLine]);
    nlohmann::json endlessEnd = end;
    // This is still a valid whole number, so only the limit on how many frames a run can play
    // catches it. The 1e300 below is a floating-point value that fits no long long and fails the
    // whole number check instead.
    endlessEnd["frames"] = std::numeric_limits<long long>::max();
    nlohmann::json fractionEnd = end;
    fractionEnd["frames"] = 1e300;
    nlohmann::json unknownEnd = end;
    unknownEnd["end"] = "crash";
    nlohmann::json farClock = nlohmann::json::parse(good[0]);
    farClock["clock"] = {1e300};

    struct Case {
        const char* Name;
        std::string Text;
        const char* Message;
    };
    // Each message is a fragment that has to occur in the error text. The cut inside a line takes
    // off 7 characters: the final newline and the last 6 of the end line, which leaves JSON that
    // does not close.
    const std::vector<Case> cases = {
        {"empty", "", "is empty"},
        {"not JSON", "hello\n", "line 1: not a JSON object"},
        {"another kind of JSON", "{\"level\": 1}\n", "line 1: not a replay of this game"},
        {"from a newer version", withLine(0, newer.dump()), "newer version"},
        {"a start without its seed", withLine(0, noSeed.dump()), "'seed' is missing"},
        {"a screen without width", withLine(0, badScreen.dump()), "'screen'"},
        {"a file outside the data folder", withLine(0, badFile.dump()), "not a plain name"},
        {"cut after the start", withoutLast(good.size() - 1), "truncated"},
        {"cut before the end line", withoutLast(1), "truncated"},
        {"cut inside a line", Joined(good).substr(0, Joined(good).size() - 7), "line"},
        {"an unknown pointer event", withLine(1, badPointer.dump()), "unknown pointer event 'swipe'"},
        {"a pointer id out of range", withLine(1, farPointer.dump()), "pointer id 99"},
        {"a frame twice", Joined(repeated), "comes after frame"},
        {"text after the end", Joined(good) + "{}\n", "after the end line"},
        {"an end after more frames than a run can play", withLine(endLine, endlessEnd.dump()),
         "more than a run can have played"},
        {"an end count that is no whole number", withLine(endLine, fractionEnd.dump()),
         "'frames' is not a whole number"},
        {"an unknown end", withLine(endLine, unknownEnd.dump()), "the end reason is not one of"},
        {"a clock reading that is no whole number", withLine(0, farClock.dump()),
         "'clock' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = _folder.Path() / "damaged.replay";
        WriteAll(file, c.Text);
        // Only ReplayError counts as a refusal. Another exception type passes this handler and
        // fails the test.
        try {
            ReadReplay(file);
            ADD_FAILURE() << "read without complaint";
        } catch (const ReplayError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }

    const fs::path file = _folder.Path() / "truncated.replay";
    // The same damage given to the whole game has to come back as an exit code, not as an
    // exception.
    WriteAll(file, withoutLast(1));
    EXPECT_EQ(RunGame(ReplayOf(file, "truncated-data")), EXIT_BAD_INPUT);
    // A damaged end line is found before the run, not after it.
    const fs::path endless = _folder.Path() / "endless.replay";
    WriteAll(endless, withLine(endLine, endlessEnd.dump()));
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(ReplayOf(endless, "endless-data")), EXIT_BAD_INPUT);
    // Messages count lines from 1 while endLine is an index from 0, hence the + 1.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              endless.string() + " line " + std::to_string(endLine + 1) + ": the end counts " +
                  std::to_string(std::numeric_limits<long long>::max()) +
                  " frames, more than a run can have played (1000000000000)\n");
    // The missing analytics file is the sign that the refusal came before the run began.
    EXPECT_FALSE(fs::exists(_folder.Path() / "endless-data" / "analytics.jsonl")) << "the run started";
    EXPECT_EQ(RunGame(ReplayOf(_folder.Path() / "missing.replay", "missing-data")), EXIT_BAD_INPUT);
}

// A replay that does not meet its recording (here a clock reading taken away) says so and fails.
TEST_F(Replays, ALeftRecordingFailsTheReplay) {
    std::vector<std::string> lines = Lines(ReadAll(RecordShortRun()));
    nlohmann::json start = nlohmann::json::parse(lines[0]);
    // Also guards the erase below: with an empty list, size() - 1 would wrap round to a huge
    // index.
    ASSERT_FALSE(start.at("clock").empty()) << "the start reads the wall clock";
    // With its last reading gone, the start asks for one clock value more than the recording
    // holds, so the replay leaves it before a frame is played.
    start["clock"].erase(start["clock"].size() - 1);
    lines[0] = start.dump();
    const fs::path file = _folder.Path() / "tampered.replay";
    WriteAll(file, Joined(lines));

    testing::internal::CaptureStderr();
    const int exitCode = RunGame(ReplayOf(file, "tampered-data"));
    const std::string errors = testing::internal::GetCapturedStderr();

    // The file is well formed and can be read, so this is a failed run and not bad input.
    EXPECT_EQ(exitCode, EXIT_FAILED);
    EXPECT_NE(errors.find("the replay left its recording before the first frame"), std::string::npos)
        << errors;
}

// Only an empty data folder takes a replay, so no one's saves are written over.
TEST_F(Replays, RefusesADataFolderThatHoldsFiles) {
    const fs::path file = RecordShortRun();
    const Options replay = ReplayOf(file, "full");
    // The folder has to exist first, since opening a file for writing creates no folders.
    fs::create_directories(replay.DataDir);
    WriteAll(fs::path(replay.DataDir) / "keep.txt", "mine");

    EXPECT_EQ(RunGame(replay), EXIT_BAD_INPUT);
    EXPECT_EQ(ReadAll(fs::path(replay.DataDir) / "keep.txt"), "mine");
}

// --buy-talents keeps a run in the menu until the bot's coins no longer pay for a talent: a recording of
// such a run holds the flag, so its replay waits as long without being told.
TEST_F(Replays, ARunThatBoughtTalentsReplaysWithoutTheFlag) {
    Options record = Headless();
    record.Autoplay = true;
    record.Levels = 1;
    record.BuyTalents = true;
    record.Seed = SESSION_SEED;
    // Caps the level at 300 frames, so the run gets to the menu quickly.
    record.LevelFrames = 300;
    record.Frames = SESSION_FRAME_LIMIT;
    record.DataDir = (_folder.Path() / "buying").string();
    record.Record = (_folder.Path() / "buying.replay").string();
    record.Report = (_folder.Path() / "buying.json").string();
    const RunResult recorded = RunHashed(record);
    ASSERT_EQ(recorded.ExitCode, 0);
    // Reaching the limit would mean the run was cut off and not that the bot ran out of coins.
    ASSERT_LT(recorded.Report.at("frames").get<long long>(), SESSION_FRAME_LIMIT) << "the run never ended";
    // Adds up the levels of all talents, so one purchase of any kind is enough.
    int bought = 0;
    for (const auto& [stat, level] : recorded.Report.at("talents").items()) {
        bought += level.get<int>();
    }
    ASSERT_GT(bought, 0) << "the bot bought nothing, so the menu was left as without the flag";
    EXPECT_TRUE(ReadReplay(record.Record).Start.BuyTalents);

    // ReplayOf does not set BuyTalents, so an equal frame count shows that the flag came from the
    // recording.
    Options replay = ReplayOf(record.Record, "bought");
    replay.Report = (_folder.Path() / "bought.json").string();
    const RunResult replayed = RunHashed(replay);

    EXPECT_EQ(replayed.ExitCode, 0) << "the replay left its recording (see stderr)";
    EXPECT_EQ(replayed.Report.at("frames"), recorded.Report.at("frames"));
    EXPECT_EQ(replayed.Report.at("talents"), recorded.Report.at("talents"));
}

TEST_F(Replays, TakesNoFlagThatTheRecordingDecides) {
    const fs::path file = RecordShortRun();
    Options replay = ReplayOf(file, "flags");
    // The recording is good and the folder new, so the given seed is what is left to refuse. Seed
    // itself keeps its default: that it was given is enough.
    replay.SeedGiven = true;
    EXPECT_EQ(RunGame(replay), EXIT_BAD_INPUT);
}

} // namespace
} // namespace app
