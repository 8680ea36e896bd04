#include "Game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AutoplayBot.h"
#include "FrameTimeOverlay.h"
#include "ReplayRun.h"
#include "RunReport.h"
#include "SessionLog.h"
#include "StressRun.h"
#include "container/Scope.h"
#include "engine/app/EngineHost.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "persistence/SaveSlot.h"
#include "scenes/GameSession.h"

namespace app {
namespace {

constexpr long long DEFAULT_HEADLESS_FRAMES = 600;
// The seed clock's seed 0 reads midnight of this new year's day; each unit of seed is one second later.
constexpr int SEED_CLOCK_YEAR = 2025;

engine::DisplayMode DisplayFor(const Options& options) {
    if (!options.Headless) {
        return engine::DisplayMode::Window;
    }
    return options.Screenshot.empty() ? engine::DisplayMode::Headless
                                      : engine::DisplayMode::HeadlessWithScreenshot;
}

// The synthesised clips: a "sounds" folder beside the assets' own folders when there is one (an installed
// game), otherwise the folder the build wrote them to.
std::filesystem::path SoundsDir(const std::filesystem::path& assetsDir) {
    std::error_code error;
    const std::filesystem::path beside = assetsDir / "sounds";
    return std::filesystem::is_directory(beside, error) ? beside : std::filesystem::path(GAME_DEFAULT_SOUNDS);
}

// What stands at an output's path when it is not a regular file to replace, or empty. The file is
// written to a temporary one renamed over the path, which would replace a device, a FIFO or a link (not
// what it points to) with a regular file: such a path is refused instead.
std::string NotAFileToReplace(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::symlink_status(path, error).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return "";
    case fs::file_type::directory:
        return "it is a folder";
    case fs::file_type::symlink:
        return "it is a symbolic link";
    case fs::file_type::fifo:
        return "it is a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device";
    case fs::file_type::socket:
        return "it is a socket";
    default:
        return error ? "it cannot be examined: " + error.message() : "it is not a regular file";
    }
}

// Why a file asked for cannot be written at the end of the run, or empty. Checked before the run so a
// long run does not end with nothing written; the folder is not created, as a typo would go unseen.
std::string OutputFileProblem(const std::string& flag, const std::string& file) {
    if (file.empty()) {
        return "";
    }
    const std::filesystem::path path(file);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::string problem;
    if (!std::filesystem::exists(folder, error)) {
        problem = "the folder '" + folder.string() + "' does not exist";
    } else if (!std::filesystem::is_directory(folder, error)) {
        problem = "'" + folder.string() + "' is not a folder";
    } else {
        problem = NotAFileToReplace(path);
    }
    return problem.empty() ? "" : "cannot write " + flag + " '" + file + "': " + problem;
}

// The wall clock of a run that must repeat or outrun real time: it starts at a moment fixed by the seed
// (--seed-clock) or at the real now, and moves with the run's unscaled time (fixed steps headless), times
// --clock-speed, so every reading differs from the last as the real clock's would.
std::function<int64_t()> RunClock(const Options& options) {
    const int64_t start = options.SeedClock
                              ? engine::Clock::TicksFromCivil(SEED_CLOCK_YEAR, 1, 1) +
                                    static_cast<int64_t>(options.Seed) * engine::Clock::TICKS_PER_SECOND
                              : engine::Clock::RealNowTicks();
    const double speed = options.ClockSpeed > 0.0 ? options.ClockSpeed : 1.0;
    // A run long enough to pass the clock's last year stays there.
    const double room = static_cast<double>(engine::Clock::TicksFromCivil(9999, 12, 31, 23, 59, 59) - start);
    return [start, speed, room] {
        const double seconds = engine::Time::UnscaledTimeSinceStart() * speed;
        const double ticks = seconds * static_cast<double>(engine::Clock::TICKS_PER_SECOND);
        return start + static_cast<int64_t>(std::min(ticks, room));
    };
}

Scenes::GameSessionSettings SessionSettings(const Options& options) {
    Scenes::GameSessionSettings settings;
    settings.AssetsDir = AssetsDir(options);
    settings.SoundsDir = SoundsDir(settings.AssetsDir);
    settings.Seed = options.Seed;
    // 0: the scene flow opens the menu, or level 1 on the very first start.
    settings.FirstLevel = options.Level;
    settings.Engine.Display = DisplayFor(options);
    settings.Engine.DataDir = options.DataDir;
    // A run asked for a number of levels ends with them, however long they take.
    settings.Engine.MaxFrames = options.Frames > 0 ? options.Frames
                                : options.Headless && options.Levels == 0 ? DEFAULT_HEADLESS_FRAMES
                                                                          : 0;
    // The demo a machine without a display plays must not use up the player's first start.
    settings.Engine.TemporaryDataWithoutDisplay = !options.Headless && options.DataDir.empty();
    settings.Engine.ScreenshotWanted = !options.Screenshot.empty();
    if (options.Width > 0 && options.Height > 0) {
        settings.Engine.Width = options.Width;
        settings.Engine.Height = options.Height;
    }
    if (options.SeedClock || options.ClockSpeed > 0.0) {
        settings.WallClock = RunClock(options);
    }
    return settings;
}

void PlayItself(Scenes::GameSession& session) {
    Scenes::GameSession* playing = &session;
    session.Host().SetInputSource(std::make_unique<AutoplayBot>([playing] { return playing->LevelScope(); },
                                                                [playing] { return playing->MenuScope(); }));
}

struct EndOfRun {
    std::optional<LevelSnapshot> Level;
    SessionSnapshot Session;
};

EndOfRun TakeEndOfRun(const Scenes::GameSession& session, const SessionLog& log) {
    EndOfRun end;
    end.Level = TakeLevelSnapshot(session.LevelScope());
    if (end.Level) {
        end.Level->PeakEnemiesAlive = log.Crowd().Alive;
        end.Level->PeakEnemiesOnScreen = log.Crowd().OnScreen;
    } else {
        end.Level = log.LastLevel();
    }
    end.Session = TakeSessionSnapshot(session.ApplicationScope());
    end.Session.LevelsFinished = log.LevelsFinished();
    end.Session.Levels = log.Levels();
    return end;
}

// The save files are named in the summary line, without the reasons the log has given.
std::string NotSavedList(const std::vector<std::string>& saveErrors) {
    std::string names;
    for (const std::string& error : saveErrors) {
        names += (names.empty() ? "" : ",") + error.substr(0, error.find(": "));
    }
    return names;
}

int ExitCodeOf(const engine::RunSummary& summary) {
    switch (summary.Reason) {
    case engine::StopReason::Signal:
        return EXIT_SIGNAL_BASE + summary.Signal;
    case engine::StopReason::Failed:
        return EXIT_FAILED;
    default:
        return 0;
    }
}

} // namespace

std::filesystem::path AssetsDir(const Options& options) {
    return options.AssetsDir.empty() ? std::filesystem::path(GAME_DEFAULT_ASSETS)
                                     : std::filesystem::path(options.AssetsDir);
}

int RunGame(const Options& asked, const BeforeRun& beforeRun) {
    const std::pair<const char*, const std::string&> outputs[] = {
        {"--report", asked.Report}, {"--screenshot", asked.Screenshot}, {"--record", asked.Record}};
    for (const auto& [flag, file] : outputs) {
        if (const std::string problem = OutputFileProblem(flag, file); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return EXIT_BAD_INPUT;
        }
    }
    if (asked.Stress) {
        return RunStress(asked);
    }
    Persistence::SaveSlot::ForgetWrites();
    Options options = asked;
    ReplayRun replay;
    if (const std::string problem = replay.Prepare(options); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return EXIT_BAD_INPUT;
    }
    Scenes::GameSessionSettings settings = SessionSettings(options);
    replay.Configure(settings);

    std::optional<Scenes::GameSession> session;
    try {
        session.emplace(settings);
    } catch (const Scenes::UnknownLevelError& error) {
        std::fprintf(stderr, "bad value '%d' for --level: %s\n%s", error.LevelNumber(), error.what(),
                     Usage());
        return EXIT_BAD_INPUT;
    }
    engine::EngineHost& host = session->Host();
    const bool headless = host.Display() != engine::DisplayMode::Window;
    if (headless && !options.Headless && options.Frames == 0 && options.Levels == 0) {
        // No display: the demo plays itself for the default length.
        host.App().SetMaxFrames(DEFAULT_HEADLESS_FRAMES);
    }
    const bool botPlays = options.Autoplay || headless;
    if (botPlays && !replay.Replaying()) {
        PlayItself(*session);
    }
    // A run the bot plays ends with its level unless asked for more.
    const int levelsToPlay = replay.LevelsToPlay(options.Levels > 0 ? options.Levels : (botPlays ? 1 : 0));
    SessionLog log(*session, {levelsToPlay, replay.LevelFrames(options.LevelFrames), options.BuyTalents});
    replay.Attach(*session, options, levelsToPlay);
    if (!headless) {
        FrameTimeOverlay::Install(*session);
    }
    host.App().AddFrameHandler(engine::FramePhase::Services, [&log] { log.OnFrame(); });
    if (beforeRun) {
        beforeRun(*session);
    }

    const engine::RunSummary summary = host.App().Run();
    log.AnnounceProgress();
    if (summary.Reason == engine::StopReason::Failed) {
        std::fprintf(stderr, "error: %s\n", summary.Failure.c_str());
    }
    int exitCode = ExitCodeOf(summary);
    if (!options.Screenshot.empty() && !host.SaveScreenshot(options.Screenshot)) {
        exitCode = EXIT_FAILED;
    }
    EndOfRun end = TakeEndOfRun(*session, log);
    // The last saves, at the session's end, read the clock a recording keeps; the report and the exit
    // status tell whether they reached the disk.
    session.reset();
    end.Session.SaveErrors = Persistence::SaveSlot::FailedWrites();
    if (!end.Session.SaveErrors.empty()) {
        for (const std::string& error : end.Session.SaveErrors) {
            std::fprintf(stderr, "not saved: %s\n", error.c_str());
        }
        exitCode = EXIT_FAILED;
    }
    if (!options.Report.empty() &&
        !WriteRunReport(options.Report, summary, options.Seed, end.Level, end.Session)) {
        exitCode = EXIT_FAILED;
    }
    if (headless) {
        std::printf("frames=%lld simulatedSeconds=%.3f wallSeconds=%.3f seed=%u", summary.Frames,
                    summary.SimulatedSeconds, summary.WallSeconds, options.Seed);
        if (summary.Reason == engine::StopReason::Signal) {
            std::printf(" stoppedBy=%s", engine::StopSignals::Name(summary.Signal));
        }
        if (!end.Session.SaveErrors.empty()) {
            std::printf(" notSaved=%s", NotSavedList(end.Session.SaveErrors).c_str());
        }
        std::printf("\n");
    }
    return replay.Finish(summary, exitCode);
}

} // namespace app
