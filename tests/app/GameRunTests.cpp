/*
 * Runs the whole game in-process through RunGame and judges it by what it leaves behind: the exit
 * status, the text on stdout and stderr, the JSON report, the screenshot and the files in the data
 * folder. Each test starts from HeadlessOptions(), changes the fields it is about, calls RunGame
 * and reads the output back once the run has returned. Tests that need to reach inside a run pass
 * a callback, which receives the session before the first frame and can change the wallet, replace
 * the clock or add frame handlers. Each test has its own temporary folder, so runs share saves
 * only where a test keeps the same DataDir on purpose.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game.h"
#include "container/Scope.h"
#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "meta/Currencies.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the fixture's
        // address tells apart fixtures alive within one process.
        _directory = std::filesystem::temp_directory_path() /
                     ("game-run-" + std::to_string(::getpid()) + "-" +
                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_directory);
    }
    // GoogleTest calls this even after a failed ASSERT has left the test body early, so the folder
    // goes in that case too.
    void TearDown() override { std::filesystem::remove_all(_directory); }

    // The baseline for the tests: a short run with a fixed seed, played by the bot. DataDir is a
    // subfolder that SetUp does not create, so a test's first run starts without saves. The assets
    // are the shared ones; a test that alters them has to work on a copy.
    Options HeadlessOptions() const {
        Options options;
        options.Headless = true;
        options.Frames = 120;
        options.Seed = 7;
        options.Autoplay = true;
        options.DataDir = (_directory / "data").string();
        options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
        return options;
    }

    std::filesystem::path _directory;
};

TEST_F(HeadlessRun, WritesAScreenshotOfTheWindowSizeThatShowsMoreThanOneColour) {
    Options options = HeadlessOptions();
    options.Screenshot = (_directory / "shot.png").string();
    ASSERT_EQ(RunGame(options), 0);

    SDL_Surface* loaded = IMG_Load(options.Screenshot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting gives four bytes per pixel whatever format the PNG was loaded in, which is what
    // lets the loop below read a pixel as one uint32_t. The result is a separate surface, so the
    // loaded one can be freed straight away.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    std::set<uint32_t> colours;
    const auto* pixels = static_cast<const uint32_t*>(picture->pixels);
    // Looks at every 97th pixel: 540 * 960 = 518400 pixels give 5345 samples. 97 has no common
    // factor with the width of 540, so the samples drift across the columns instead of hitting the
    // same few in each row. Indexing the picture as one flat array works because 32-bit rows carry
    // no padding.
    for (int i = 0; i < picture->w * picture->h; i += 97) {
        colours.insert(pixels[i]);
    }
    SDL_FreeSurface(picture);
    // At least four different values are needed, so a blank or merely two-tone frame fails.
    EXPECT_GT(colours.size(), 3u);
}

TEST_F(HeadlessRun, ReportsTheLevelStateAtTheEnd) {
    Options options = HeadlessOptions();
    options.Level = 1;
    options.Report = (_directory / "report.json").string();
    ASSERT_EQ(RunGame(options), 0);

    std::ifstream file(options.Report);
    const nlohmann::json report = nlohmann::json::parse(file);
    EXPECT_EQ(report.at("frames"), 120);
    // Headless frames advance the simulation by a fixed step: 120 frames at 60 a second make 2.0
    // seconds, however fast the machine runs them.
    EXPECT_NEAR(report.at("simulatedSeconds").get<double>(), 2.0, 1e-3);
    EXPECT_EQ(report.at("seed"), 7);
    const int enemies = report.at("enemiesAlive");
    EXPECT_GT(enemies, 0) << "the first wave spawns from its start";
    EXPECT_EQ(report.at("entities"), 3 + 2 * enemies)
        << "player, its weapon, the camera, and each enemy with its weapon";
    const auto& player = report.at("player");
    EXPECT_EQ(player.at("position").size(), 3u);
    EXPECT_GT(player.at("maxHealth").get<double>(), 0.0);
    // Equal values mean that nothing has hurt the player within these two seconds.
    EXPECT_EQ(player.at("health"), player.at("maxHealth"));
    EXPECT_EQ(report.at("waveIndex"), 0);
    EXPECT_EQ(report.at("waveState"), "InProgress");
    // The tolerance is wider than for simulatedSeconds: 0.05 s is three frames, which leaves room
    // for the wave's clock to be slightly off the run's.
    EXPECT_NEAR(report.at("waveTime").get<double>(), 2.0, 0.05);
    // The run is still in wave 0, so the total has to equal the first wave's count.
    EXPECT_EQ(report.at("enemiesSpawned"), report.at("enemiesSpawnedPerWave").at(0));
    EXPECT_EQ(report.at("outcome"), "running");
    EXPECT_TRUE(std::filesystem::exists(_directory / "data" / "analytics.jsonl"));
}

// The quit saves the application's and the level's files; the next run with the same data folder starts
// from them: the wallet carries over and the launch is no longer the first.
TEST_F(HeadlessRun, ASecondRunWithTheSameDataStartsWithTheFirstRunsWalletAndIsNoFirstStart) {
    Options options = HeadlessOptions();
    options.Report = (_directory / "first.json").string();
    // The callback adds to the wallet in the application's scope, and only in this first run. The
    // second run gets no callback, so the extra 23 can reach it only through the saved files.
    ASSERT_EQ(RunGame(options,
                      [](Scenes::GameSession& session) {
                          session.ApplicationScope().Resolve<Data::Currencies>().Add(Data::CurrencyType::Soft,
                                                                                     23);
                      }),
              0);
    // Only the report path changes. DataDir stays the same, which is what joins the two runs.
    options.Report = (_directory / "second.json").string();
    ASSERT_EQ(RunGame(options), 0);

    const auto read = [](const std::string& path) {
        std::ifstream file(path);
        return nlohmann::json::parse(file);
    };
    const nlohmann::json first = read((_directory / "first.json").string());
    const nlohmann::json second = read((_directory / "second.json").string());
    // Built from the START_ constants, so a change to the starting amounts does not break the
    // comparison; just the added 23 is fixed.
    const nlohmann::json wallet = {{"soft", Data::Currencies::START_SOFT + 23},
                                   {"hard", Data::Currencies::START_HARD},
                                   {"energy", Data::Currencies::START_ENERGY}};
    EXPECT_EQ(first.at("wallet"), wallet);
    EXPECT_EQ(second.at("wallet"), wallet);
    // JSON arrays compare element by element, so the order of the two names counts as well.
    EXPECT_EQ(first.at("saves"),
              nlohmann::json({"tolmeka.project.vandrel.store", "tolmeka.core.vandrel.store"}));

    // Both runs append to one analytics file with one JSON object per line. The flags are
    // collected in file order, so {true, false} means exactly one "technical" event from each run,
    // the first run's first.
    std::vector<bool> firstStarts;
    std::ifstream events(_directory / "data" / "analytics.jsonl");
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == "technical") {
            firstStarts.push_back(event.at("params").at("first_start"));
        }
    }
    EXPECT_EQ(firstStarts, (std::vector<bool>{true, false}));
}

// From an empty data folder the bot plays the session: level 1 at the first start, then the menu, where
// it buys a talent with its reward and presses play; the run ends when the menu opens after the second
// level.
TEST_F(HeadlessRun, LevelsPlaysThatManyLevelsWithTheMenuBetweenThem) {
    Options options = HeadlessOptions();
    // No frame limit: the levels end the run.
    options.Frames = 0;
    options.Levels = 2;
    options.Report = (_directory / "report.json").string();
    // The talent drawn comes from the wall clock: held still, the run repeats.
    ASSERT_EQ(RunGame(options,
                      [](Scenes::GameSession&) {
                          // The source is called long after this callback has returned, so it
                          // captures the tick value by copy.
                          const int64_t still = engine::Clock::TicksFromCivil(2026, 6, 11, 12);
                          engine::Clock::SetSource([still] { return still; });
                      }),
              0);

    std::ifstream file(options.Report);
    const nlohmann::json report = nlohmann::json::parse(file);
    EXPECT_GT(report.at("frames").get<int>(), 600) << "the headless default does not cut the levels short";
    EXPECT_EQ(report.at("scene"), "MetaScene");
    const auto& levels = report.at("levels");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].at("level"), 1);
    // Winning or losing depends on the fight, so either is accepted. The ten-second minimum rules
    // out a level that ends as soon as it opens.
    for (const auto& level : levels) {
        EXPECT_TRUE(level.at("outcome") == "won" || level.at("outcome") == "lost") << level.dump();
        EXPECT_GT(level.at("seconds").get<double>(), 10.0);
    }
    // The 40 is written out and not derived from START_ENERGY, so a change to the starting energy
    // or to the price of a level has to be repeated here.
    EXPECT_EQ(report.at("wallet").at("energy"), 40) << "the first start is free, the second level costs 10";
    // The report maps each stat to the number bought. The sum is checked because the test does not
    // depend on which talent the draw gave.
    int talentsBought = 0;
    for (const auto& [stat, bought] : report.at("talents").items()) {
        talentsBought += bought.get<int>();
    }
    EXPECT_GE(talentsBought, 1) << "the first level's reward buys a talent";
}

// The bot fights through the first level's waves, answering the offers and the wave popups and growing a
// squad, until the level ends one way or the other, long before the frame limit; the run stops there.
TEST_F(HeadlessRun, AutoplayFightsTheLevelToItsEnd) {
    Options options = HeadlessOptions();
    // 36000 frames are ten minutes at 60 a second. It is a ceiling only: the strict comparison
    // with the reported frames below proves that the level's end stopped the run, not the limit.
    options.Frames = 36000;
    options.Report = (_directory / "report.json").string();
    ASSERT_EQ(RunGame(options), 0);

    std::ifstream file(options.Report);
    const nlohmann::json report = nlohmann::json::parse(file);
    const std::string outcome = report.at("outcome");
    EXPECT_TRUE(outcome == "won" || outcome == "lost") << outcome;
    EXPECT_LT(report.at("frames").get<int>(), 36000);
    // Must hold both ways: a lost level reports no player, and a won one always has it.
    EXPECT_EQ(report.at("player").is_null(), outcome == "lost");
    const std::vector<int> perWave = report.at("enemiesSpawnedPerWave");
    ASSERT_GE(perWave.size(), 2u);
    EXPECT_GT(perWave[1], 0) << "the fight reached the second wave";
    // Recounts the total from the per-wave numbers, since the report gives both and they must
    // agree.
    int spawned = 0;
    for (const int wave : perWave) {
        spawned += wave;
    }
    EXPECT_EQ(report.at("enemiesSpawned"), spawned);
    const int kills = report.at("kills");
    EXPECT_GT(kills, 0);
    EXPECT_LE(kills, spawned);
    EXPECT_GT(report.at("shotsFired").get<int>(), 0) << "a blast may fell several of the crowd at once";
    EXPECT_GT(report.at("damageDealt").get<double>(), 0.0);
    EXPECT_GT(report.at("damageTaken").get<double>(), 0.0);

    const int peakAlive = report.at("peakEnemiesAlive");
    const int peakOnScreen = report.at("peakEnemiesOnScreen");
    // The peaks have to fit in order: enemies alive at the end <= peak alive <= all spawned, and
    // peak on screen <= peak alive.
    EXPECT_GE(peakAlive, report.at("enemiesAlive").get<int>());
    EXPECT_LE(peakAlive, spawned);
    EXPECT_GT(peakOnScreen, 0) << "the crowd walks into view";
    EXPECT_LE(peakOnScreen, peakAlive);
    ASSERT_EQ(report.at("levels").size(), 1u);
    EXPECT_EQ(report.at("levels")[0].at("peakEnemiesAlive"), peakAlive)
        << "the level's entry keeps its peaks";
    EXPECT_EQ(report.at("levels")[0].at("peakEnemiesOnScreen"), peakOnScreen);

    EXPECT_GE(report.at("playerLevel").get<int>(), 3);
    EXPECT_GE(report.at("companions").size(), 2u);
    EXPECT_GT(report.at("orbsCollected").get<int>(), 0);
    // An enemy yields at most one orb, and some may be left lying, so the kills are the upper
    // bound.
    EXPECT_LE(report.at("orbsCollected").get<int>(), kills);
    const uint64_t reward = report.at("reward");
    // Only a win promises a reward; after a loss the amount is left open.
    if (outcome == "won") {
        EXPECT_GT(reward, 0u);
    }
}

TEST_F(HeadlessRun, BadInputFoundBeforeTheRunExitsWithStatusTwoAndAClearLine) {
    // One row of the table. The change receives the test folder as an argument, so the lambdas
    // need no captures, while firstLine is a std::string because several messages contain paths
    // known only at run time.
    struct Case {
        const char* name;
        std::function<void(Options&, const std::filesystem::path&)> change;
        std::string firstLine;
        bool usage;
    };
    // The usage text is expected only for the bad option value. The other rows have well-formed
    // options whose target path cannot be written, and there the single line has to be enough.
    const std::vector<Case> cases = {
        {"a level the game does not have", [](Options& o, const auto&) { o.Level = 99; },
         "bad value '99' for --level: there is no level 99 (the game has 6)", true},
        {"a report into a missing folder",
         [](Options& o, const auto& d) { o.Report = (d / "missing" / "r.json").string(); },
         "cannot write --report '" + (_directory / "missing" / "r.json").string() + "': the folder '" +
             (_directory / "missing").string() + "' does not exist",
         false},
        {"a screenshot into a missing folder",
         [](Options& o, const auto& d) { o.Screenshot = (d / "missing" / "s.png").string(); },
         "cannot write --screenshot '" + (_directory / "missing" / "s.png").string() + "': the folder '" +
             (_directory / "missing").string() + "' does not exist",
         false},
        {"a report onto a folder", [](Options& o, const auto& d) { o.Report = d.string(); },
         "cannot write --report '" + _directory.string() + "': it is a folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each row, so that one row's bad value cannot cause the next row's
        // error.
        Options options = HeadlessOptions();
        c.change(options, _directory);
        ::testing::internal::CaptureStderr();
        const int status = RunGame(options);
        const std::string error = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, EXIT_BAD_INPUT);
        // Compares the text up to the first line break. Without a line break, find returns npos
        // and substr yields the whole text.
        EXPECT_EQ(error.substr(0, error.find('\n')), c.firstLine);
        // Comparing two bools checks both directions: the usage text must be present when the row
        // asks for it and absent when it does not.
        EXPECT_EQ(error.find(Usage()) != std::string::npos, c.usage);
        EXPECT_FALSE(std::filesystem::exists(_directory / "missing")) << "no folder is created";
        // A headless run writes this file, as the report test shows, so its absence means the
        // input was rejected before the game started.
        EXPECT_FALSE(std::filesystem::exists(_directory / "data" / "analytics.jsonl")) << "nothing ran";
    }
}

// An arena whose ground the obstacles cover has nowhere to walk: its navigation mesh cannot be built. The
// level then cannot be played, whether it starts at once (--level) or from the scene flow's loading.
TEST_F(HeadlessRun, ALevelWhoseNavigationMeshCannotBeBuiltEndsTheRunWithStatusOneAndOneLine) {
    // The arena is altered in a copy, because the fixture's assets are shared with the other
    // tests.
    const std::filesystem::path assets = _directory / "assets";
    std::filesystem::copy(Tests::Support::LevelFixture::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    nlohmann::json arena = nlohmann::json::parse(std::ifstream(assets / "arenas" / "Level1.json"));
    // The obstacle's 10 by 10 base is as large as the ground, which leaves no strip to walk on.
    arena["ground"]["size"] = {10, 10};
    arena["obstacles"] = {{{"center", {0, 0}}, {"size", {10, 2, 10}}, {"color", "#808080"}}};
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the run reads it.
    std::ofstream(assets / "arenas" / "Level1.json") << arena.dump();

    // 1 starts the level at once and 0 goes through the scene flow. Each pass has its own data
    // folder, data-1 and data-0, so the second one also begins without saves.
    for (const int level : {1, 0}) {
        SCOPED_TRACE(level);
        Options options = HeadlessOptions();
        options.AssetsDir = assets.string();
        options.Level = level;
        options.DataDir = (_directory / ("data-" + std::to_string(level))).string();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = RunGame(options);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(status, EXIT_FAILED);
        // The whole of stderr is compared, so any extra line fails the test too.
        EXPECT_EQ(errors, "error: cannot play the level: navigation mesh 'Level1': no walkable area\n");
    }
}

TEST_F(HeadlessRun, ASignalStopsTheRunAtTheEndOfAFrameWithTheReportAndScreenshotWritten) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Options options = HeadlessOptions();
        // A limit that no test run reaches, so only the signal can end it.
        options.Frames = 99999999999;
        options.Report = (_directory / "report.json").string();
        options.Screenshot = (_directory / "shot.png").string();
        // The files of the previous signal's pass have the same names. Left in place, they would
        // let the checks below succeed without this run having written anything.
        std::filesystem::remove(options.Report);
        std::filesystem::remove(options.Screenshot);
        // std::raise delivers the signal on the calling thread before it returns, so it arrives in
        // the middle of frame 30. The report still has to say 30 frames, which shows that the
        // frame was completed before the run stopped.
        const auto raiseAtFrame30 = [signal](Scenes::GameSession& session) {
            session.App().AddFrameHandler(engine::FramePhase::Behaviours, [signal] {
                if (engine::Time::FrameCount() == 30) {
                    std::raise(signal);
                }
            });
        };
        ::testing::internal::CaptureStdout();
        const int status = RunGame(options, raiseAtFrame30);
        const std::string output = ::testing::internal::GetCapturedStdout();

        // Each signal gives its own exit status, so a caller can tell them apart.
        EXPECT_EQ(status, EXIT_SIGNAL_BASE + signal);
        EXPECT_NE(output.find(std::string("stoppedBy=") + engine::StopSignals::Name(signal)),
                  std::string::npos)
            << output;
        std::ifstream file(options.Report);
        ASSERT_TRUE(file.good());
        EXPECT_EQ(nlohmann::json::parse(file).at("frames"), 30);
        EXPECT_TRUE(std::filesystem::exists(options.Screenshot));
    }
}

// The talent rolls read the wall clock: with the seed clock two runs of one seed read the same moments,
// another seed other ones, and the readings move on from frame to frame as a real clock's do.
TEST_F(HeadlessRun, TheSeedClockRepeatsForASeedAndMovesWithTheFrames) {
    // Plays 30 frames and returns the clock's reading from each. The handler holds a reference to
    // ticks, which is sound because RunGame returns before ticks leaves this lambda.
    const auto readings = [this](uint32_t seed) {
        Options options = HeadlessOptions();
        options.Frames = 30;
        options.Seed = seed;
        options.SeedClock = true;
        std::vector<int64_t> ticks;
        const auto record = [&ticks](Scenes::GameSession& session) {
            session.App().AddFrameHandler(engine::FramePhase::Behaviours,
                                          [&ticks] { ticks.push_back(engine::Clock::NowTicks()); });
        };
        ::testing::internal::CaptureStdout();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns a vector.
        EXPECT_EQ(RunGame(options, record), 0);
        ::testing::internal::GetCapturedStdout();
        return ticks;
    };
    const std::vector<int64_t> first = readings(7);
    // Fatal, because back() below needs at least one element. It also shows that the handler ran
    // exactly once per frame, from the first frame on.
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(readings(7), first);
    EXPECT_NE(readings(8), first);
    for (size_t frame = 1; frame < first.size(); ++frame) {
        EXPECT_GT(first[frame], first[frame - 1]) << "frame " << frame;
    }
    EXPECT_NE(engine::Clock::NowTicks(), first.back() + engine::Clock::TICKS_PER_SECOND / 60)
        << "the real clock is back once the run is over";
}

TEST_F(HeadlessRun, WithoutADisplayAWindowRunHonoursFramesAndScreenshot) {
    // The tests run on SDL's dummy video driver: asking for a window takes the fallback.
    Options options = HeadlessOptions();
    // Asks for a window that cannot be had; the fallback must still obey the remaining options.
    options.Headless = false;
    options.Autoplay = false;
    options.Frames = 45;
    options.Screenshot = (_directory / "fallback.png").string();
    options.Report = (_directory / "fallback.json").string();
    ::testing::internal::CaptureStdout();
    const int status = RunGame(options);
    const std::string output = ::testing::internal::GetCapturedStdout();

    ASSERT_EQ(status, 0);
    EXPECT_NE(output.find("No display is available"), std::string::npos) << output;
    // The space after the number keeps a longer one, such as frames=450, from matching.
    EXPECT_NE(output.find("frames=45 "), std::string::npos) << output;
    std::ifstream file(options.Report);
    EXPECT_EQ(nlohmann::json::parse(file).at("frames"), 45);
    EXPECT_TRUE(std::filesystem::exists(options.Screenshot));
    EXPECT_FALSE(std::filesystem::is_empty(options.DataDir)) << "a data folder asked for is used";
}

TEST_F(HeadlessRun, WithoutADisplayTheDemoKeepsItsSavesInATemporaryFolderItRemoves) {
    const std::filesystem::path home = _directory / "home";
    const char* kept = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards kept is only
    // compared with null, to tell an unset variable from an empty one.
    const std::string previous = kept == nullptr ? "" : kept;
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    Options options = HeadlessOptions();
    options.Headless = false;
    options.Autoplay = false;
    // No data folder is asked for, unlike in the previous test, so the game has to choose one
    // itself.
    options.DataDir.clear();
    options.Frames = 45;
    ::testing::internal::CaptureStdout();
    const int status = RunGame(options);
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Restored before the first ASSERT, since a failing one returns at once and would leave the
    // changed variable to the tests that follow.
    kept == nullptr ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", previous.c_str(), 1);

    ASSERT_EQ(status, 0) << output;
    const std::string marker = "Saves of this run are kept in ";
    const size_t at = output.find(marker);
    ASSERT_NE(at, std::string::npos) << output;
    // The path runs from the end of the marker to the next space. If no space follows, npos minus
    // from still exceeds what is left, and substr takes the rest of the output.
    const size_t from = at + marker.size();
    const std::filesystem::path temporary = output.substr(from, output.find(' ', from) - from);
    EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary << " is removed at the end";
    // The folder may never have been created, and the directory iterator throws on a missing one.
    if (std::filesystem::exists(home)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            // The lock taken while the window was tried holds nothing of the player's progress.
            if (entry.path().filename() == engine::Storage::LOCK_FILE) {
                continue;
            }
            // Empty folders are allowed; only regular files count as something written.
            EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " was written in the player's folder";
        }
    }
}

} // namespace
} // namespace app
