/*
 * Measures the levels by running the game many times as child processes and summarising their
 * reports. RunBalance checks the output folder and the level count, then BalanceRunner::Play
 * drives one loop over a queue: Start launches a run in its own folder, and Finish sorts its
 * outcome into results, failures or stopped runs. A progression session plays levels in order and,
 * when it leaves one, copies its saves; the talented runs of the next level are queued from that
 * copy. WriteOutputs turns the collected results into tables, balance.json and balance.svg.
 */
#include "BalanceRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BalanceStats.h"
#include "ChildProcesses.h"
#include "Game.h"
#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/app/StopSignals.h"
#include "engine/storage/Storage.h"
#include "scenes/UnitTemplates.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A generous game-time limit for one level: its waves take about three minutes.
constexpr long long DEFAULT_RUN_FRAMES = 60LL * 60 * 10;
// A progression that keeps losing a level moves on after this many tries, as a player would stop
// grinding; the talents bought so far still count.
constexpr int PROGRESSION_ATTEMPTS = 4;
// The progression's seeds lie apart from the measuring runs' 1..N.
constexpr int PROGRESSION_SEED_BASE = 100000;
constexpr double PROGRESS_PERIOD_SECONDS = 1.0;

// Plain runs play without a balance session's saves, Progression runs share one save folder and
// follow one another, and Talented runs start from a copy of that folder.
enum class RunKind { Plain, Progression, Talented };

// The queue fills this by position, as {kind, level, seed, attempt}, so the order of the fields
// matters.
struct PlannedRun {
    RunKind Kind = RunKind::Plain;
    int Level = 0;
    int Seed = 0;
    // Counts from 1 for progression runs; the other kinds leave it at 0.
    int Attempt = 0;
};

const char* KindFolder(RunKind kind) {
    switch (kind) {
    case RunKind::Plain:
        return "without-talents";
    case RunKind::Progression:
        return "progression";
    case RunKind::Talented:
        return "with-talents";
    }
    return "runs";
}

// The status a game exits with when a stop signal ends it, by its own hand or the signal's.
bool StoppedBySignal(int status) {
    return status == EXIT_SIGNAL_BASE + SIGINT || status == EXIT_SIGNAL_BASE + SIGTERM ||
           status == EXIT_SIGNAL_BASE + SIGHUP;
}

// Gives an empty string when the file cannot be opened, so a run without a report reaches the
// parser as empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rounds to the nearest second before splitting, so 119.6 becomes 2:00 and not 1:60. Hours stay in
// the minutes: 3725 gives 62:05.
std::string MinutesAndSeconds(double seconds) {
    const long long whole = static_cast<long long>(seconds + 0.5);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

// Reads the level config just for its size. A ConfigError passes through to RunBalance, which
// reports it.
int LevelCount(const std::string& assetsDir) {
    const fs::path assets = assetsDir.empty() ? fs::path(GAME_DEFAULT_ASSETS) : fs::path(assetsDir);
    const Scenes::UnitTemplates templates;
    return static_cast<int>(Data::ConfigLoader::LoadLevels(
                                assets / "config" / Data::ConfigLoader::LEVELS_FILE, templates.Resolver())
                                .Levels()
                                .size());
}

class BalanceRunner {
public:
    explicit BalanceRunner(const BalanceSettings& settings) : _settings(settings) {}

    int Play(int levelCount);

private:
    fs::path RunFolder(const PlannedRun& run) const;
    // Shared by all progression runs, which is why no two of them may be running at once.
    fs::path SessionData() const { return _settings.OutDir / "runs" / "progression" / "data"; }
    fs::path Snapshot(int level) const {
        return _settings.OutDir / "runs" / "progression" / ("saves-before-level-" + std::to_string(level));
    }
    std::vector<std::string> Arguments(const PlannedRun& run, const fs::path& folder) const;
    bool Start(const PlannedRun& run);
    void Finish(const ChildProcesses::Finished& finished);
    void FinishProgression(const PlannedRun& run, bool won);
    void SnapshotBefore(int level);
    void Progress(bool force);
    int Total() const;
    void WriteOutputs(bool complete);
    std::vector<int> CompleteLevels(RunKind kind) const;

    BalanceSettings _settings;
    // Numbers 1 to N in ascending order; front() and back() are relied on as the first and last
    // level.
    std::vector<int> _levels;
    std::deque<PlannedRun> _pending;
    ChildProcesses _children;
    // Runs whose child is still going, by the tag given to ChildProcesses; Finish takes them out
    // again.
    std::map<int, PlannedRun> _started;
    int _nextTag = 0;
    // Counts runs that finished, failed, could not start or were ended by a signal to them alone,
    // so it measures progress and not success.
    int _done = 0;
    int _progressionRuns = 0;
    bool _progressionOver = false;
    std::vector<BalanceRunResult> _plain;
    std::vector<BalanceRunResult> _talented;
    std::vector<std::string> _failures;
    // Runs that a stop signal ended (the user's Ctrl-C reaches the children too): neither results nor
    // failures.
    int _stopped = 0;
    Clock::time_point _begin = Clock::now();
    Clock::time_point _lastProgress{};
};

// Gives names such as level-2-seed-7 or, in the progression, level-2-try-3. No two runs of a
// balance share a folder, so parallel children do not overwrite each other's report and log.
fs::path BalanceRunner::RunFolder(const PlannedRun& run) const {
    std::string name = "level-" + std::to_string(run.Level);
    name += run.Kind == RunKind::Progression ? "-try-" + std::to_string(run.Attempt)
                                             : "-seed-" + std::to_string(run.Seed);
    return _settings.OutDir / "runs" / KindFolder(run.Kind) / name;
}

std::vector<std::string> BalanceRunner::Arguments(const PlannedRun& run, const fs::path& folder) const {
    const long long frames = _settings.Frames > 0 ? _settings.Frames : DEFAULT_RUN_FRAMES;
    std::vector<std::string> arguments = {
        _settings.GameBinary,
        "--headless",
        "--autoplay",
        "--level",
        std::to_string(run.Level),
        "--seed",
        std::to_string(run.Seed),
        "--frames",
        std::to_string(frames),
        "--report",
        (folder / "report.json").string(),
        "--data-dir",
        (run.Kind == RunKind::Progression ? SessionData() : folder / "data").string()};
    if (run.Kind == RunKind::Progression) {
        // The same session buys the same talents in every balance run.
        arguments.insert(arguments.end(), {"--levels", "1", "--buy-talents", "--seed-clock"});
    }
    if (!_settings.AssetsDir.empty()) {
        arguments.push_back("--assets");
        arguments.push_back(_settings.AssetsDir);
    }
    return arguments;
}

// Empties the run's folder first, so a report.json left there earlier cannot be read as this run's
// result. When the child does not start, the problem is noted as a failure and no entry is made in
// _started; the caller then has to count the run as done.
bool BalanceRunner::Start(const PlannedRun& run) {
    const fs::path folder = RunFolder(run);
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (run.Kind == RunKind::Talented) {
        // Each seed gets its own copy of the saves, at the path Arguments passes as --data-dir, so
        // parallel runs never write to the snapshot or to each other's state.
        fs::copy(Snapshot(run.Level), folder / "data", fs::copy_options::recursive, error);
    }
    if (run.Kind == RunKind::Progression) {
        // An existing folder is left as it is, so a retry or the next level goes on from the saves
        // of the run before.
        fs::create_directories(SessionData(), error);
    }
    std::string problem;
    const int tag = _nextTag++;
    if (!_children.Start(tag, Arguments(run, folder), (folder / "log.txt").string(), problem)) {
        _failures.push_back(problem);
        return false;
    }
    _started[tag] = run;
    return true;
}

// Called while no progression child is running, so the saves do not change during the copy. The
// old snapshot goes first because a plain recursive copy reports an error on files that already
// exist. Only then are the level's talented runs queued, as Start needs the snapshot in place.
void BalanceRunner::SnapshotBefore(int level) {
    std::error_code error;
    fs::remove_all(Snapshot(level), error);
    fs::create_directories(Snapshot(level), error);
    fs::copy(SessionData(), Snapshot(level), fs::copy_options::recursive, error);
    for (int seed = 1; seed <= _settings.Seeds; ++seed) {
        _pending.push_back({RunKind::Talented, level, seed, 0});
    }
}

// Queues the one progression run that may follow, which keeps the session sequential. A run
// without a usable report counts as lost. Losing level 3 at try 1 queues try 2 with seed 100000 +
// 30 + 2 = 100032; after a loss at try 4 the session moves on. The run goes to the front of the
// queue because later talented runs wait on this chain.
void BalanceRunner::FinishProgression(const PlannedRun& run, bool won) {
    ++_progressionRuns;
    const bool moveOn = won || run.Attempt >= PROGRESSION_ATTEMPTS;
    if (!moveOn) {
        _pending.push_front({RunKind::Progression, run.Level,
                             PROGRESSION_SEED_BASE + 10 * run.Level + run.Attempt + 1, run.Attempt + 1});
        return;
    }
    const int next = run.Level + 1;
    SnapshotBefore(next);
    // The last level is not played by the session, as no level after it needs the saves. With
    // three levels it plays 1 and 2, snapshots before 2 and 3, and is over.
    if (next < _levels.back()) {
        _pending.push_front({RunKind::Progression, next, PROGRESSION_SEED_BASE + 10 * next + 1, 1});
    } else {
        _progressionOver = true;
    }
}

void BalanceRunner::Finish(const ChildProcesses::Finished& finished) {
    const PlannedRun run = _started.at(finished.Tag);
    _started.erase(finished.Tag);
    ++_done;
    const fs::path folder = RunFolder(run);
    std::optional<BalanceRunResult> result;
    if (finished.Status == 0) {
        result = ReadBalanceRun(ReadText(folder / "report.json"), run.Level);
    }
    // Returning here also keeps a stopped progression run from being taken for a loss and queuing
    // a retry.
    if (StoppedBySignal(finished.Status)) {
        ++_stopped;
        return;
    }
    if (!result) {
        _failures.push_back("level " + std::to_string(run.Level) + " (" + KindFolder(run.Kind) +
                            ") ended with status " + std::to_string(finished.Status) + ": see " +
                            (folder / "log.txt").string());
    }
    switch (run.Kind) {
    case RunKind::Plain:
        if (result) {
            _plain.push_back(*result);
        }
        break;
    case RunKind::Talented:
        if (result) {
            _talented.push_back(*result);
        }
        break;
    case RunKind::Progression:
        FinishProgression(run, result && result->Won);
        break;
    }
}

// An estimate until the progression ends, because retries add runs. With 3 levels and 50 seeds it
// starts at 150 plain + 2 progression + 100 talented = 252, and it grows once retries push the
// session past two runs.
int BalanceRunner::Total() const {
    const int levels = static_cast<int>(_levels.size());
    int total = levels * _settings.Seeds;
    if (_settings.Progression && levels > 1) {
        const int progression =
            _progressionOver ? _progressionRuns : std::max(_progressionRuns + 1, levels - 1);
        total += progression + (levels - 1) * _settings.Seeds;
    }
    return total;
}

void BalanceRunner::Progress(bool force) {
    const Clock::time_point now = Clock::now();
    const double sinceLast = std::chrono::duration<double>(now - _lastProgress).count();
    if (!force && sinceLast < PROGRESS_PERIOD_SECONDS) {
        return;
    }
    _lastProgress = now;
    const double elapsed = std::chrono::duration<double>(now - _begin).count();
    const int total = Total();
    std::string line = "balance: " + std::to_string(_done) + "/" + std::to_string(total) + " runs, " +
                       MinutesAndSeconds(elapsed) + " elapsed";
    if (_done > 0) {
        // Scales the average wall time per finished run, which already reflects the parallel jobs:
        // 20 of 252 runs after 60 seconds gives 3 * 232 = 696 seconds, shown as 11:36.
        line += ", about " + MinutesAndSeconds(elapsed / _done * (total - _done)) + " left";
    }
    const bool terminal = isatty(STDERR_FILENO) == 1;
    // On a terminal the line is redrawn in place, padded so that a shorter text covers a longer
    // one; into a file or pipe each update is a line of its own.
    std::fprintf(stderr, terminal ? "\r%-72s" : "%s\n", line.c_str());
    std::fflush(stderr);
}

// A level counts only when all its seeds gave a result, so one failed, stopped or unplayed run
// leaves it out.
std::vector<int> BalanceRunner::CompleteLevels(RunKind kind) const {
    const std::vector<BalanceRunResult>& results = kind == RunKind::Plain ? _plain : _talented;
    std::vector<int> complete;
    for (const int level : _levels) {
        int runs = 0;
        for (const BalanceRunResult& result : results) {
            runs += result.Level == level ? 1 : 0;
        }
        if (runs == _settings.Seeds) {
            complete.push_back(level);
        }
    }
    return complete;
}

// With `complete` set, all levels are summarised, even those where some runs failed; otherwise
// only levels with a full set of results are.
void BalanceRunner::WriteOutputs(bool complete) {
    const std::vector<int> plainLevels = complete ? _levels : CompleteLevels(RunKind::Plain);
    const std::vector<BalanceRow> plain = SummariseBalance(plainLevels, _plain);
    std::vector<BalanceRow> talented;
    if (_settings.Progression) {
        // The first level is played without any talent bought, as the plain runs played it.
        if (!plain.empty() && plain.front().Level == _levels.front()) {
            talented.push_back(plain.front());
        }
        std::vector<int> talentedLevels = complete ? _levels : CompleteLevels(RunKind::Talented);
        // Level 1 has no talented runs, and its row was taken from the plain ones above.
        std::erase(talentedLevels, _levels.front());
        for (const BalanceRow& row : SummariseBalance(talentedLevels, _talented)) {
            talented.push_back(row);
        }
    }
    std::printf("%s", FormatBalanceTable(
                          "Without talents (" + std::to_string(_settings.Seeds) + " seeds per level)", plain)
                          .c_str());
    if (_settings.Progression) {
        std::printf("\n%s", FormatBalanceTable("With the progression's talents (" +
                                                   std::to_string(_settings.Seeds) + " seeds per level)",
                                               talented)
                                .c_str());
    }
    engine::Storage::WriteFileAtomic(_settings.OutDir / "balance.json", BalanceJson(plain, talented));
    engine::Storage::WriteFileAtomic(_settings.OutDir / "balance.svg", BalanceSvg(plain, talented));
}

int BalanceRunner::Play(int levelCount) {
    const int count = _settings.Levels > 0 ? std::min(_settings.Levels, levelCount) : levelCount;
    for (int level = 1; level <= count; ++level) {
        _levels.push_back(level);
    }
    // With a single level there is nothing to play before it, so no session is needed.
    if (_settings.Progression && count > 1) {
        _pending.push_back({RunKind::Progression, 1, PROGRESSION_SEED_BASE + 11, 1});
    } else {
        _progressionOver = true;
    }
    for (const int level : _levels) {
        for (int seed = 1; seed <= _settings.Seeds; ++seed) {
            _pending.push_back({RunKind::Plain, level, seed, 0});
        }
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed for
    // the loop to get anywhere.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = _settings.Jobs > 0 ? _settings.Jobs : static_cast<int>(cores);

    const engine::StopSignals::Listen listen;
    Progress(true);
    // An empty queue alone does not end the loop: a progression child still running may queue more
    // runs when it finishes.
    while (!_pending.empty() || _children.Running() > 0) {
        while (engine::StopSignals::Received() == 0 && _children.Running() < jobs && !_pending.empty()) {
            const PlannedRun run = _pending.front();
            _pending.pop_front();
            if (!Start(run)) {
                // Such a run never reaches Finish, so it is counted here to let the progress reach
                // the total.
                ++_done;
            }
        }
        if (engine::StopSignals::Received() != 0) {
            break;
        }
        ChildProcesses::Finished finished;
        if (_children.WaitAny(finished)) {
            Finish(finished);
        }
        Progress(false);
    }
    const int signal = engine::StopSignals::Received();
    if (signal != 0) {
        // Children stopped here do not go through Finish, so they appear in neither the done nor
        // the stopped count.
        _children.StopAll();
    }
    Progress(true);
    if (isatty(STDERR_FILENO) == 1) {
        std::fputc('\n', stderr);
    }
    for (const std::string& failure : _failures) {
        std::fprintf(stderr, "failed: %s\n", failure.c_str());
    }
    if (signal != 0) {
        std::fprintf(stderr,
                     "stopped by %s after %d of %d runs; written: the levels whose runs all finished\n",
                     engine::StopSignals::Name(signal), _done, Total());
    } else if (_stopped > 0) {
        // A signal sent to the runs alone: their levels lack them, so only complete ones are written.
        std::fprintf(stderr, "stopped: %d run(s) ended by a signal sent to them alone\n", _stopped);
    }
    // Failed runs alone do not make the output partial; a signal to this process or to a run does.
    WriteOutputs(signal == 0 && _stopped == 0);
    const double elapsed = std::chrono::duration<double>(Clock::now() - _begin).count();
    std::fprintf(stderr, "balance: %d runs in %s, %zu failed, %d stopped; wrote %s and %s\n", _done,
                 MinutesAndSeconds(elapsed).c_str(), _failures.size(), _stopped,
                 (_settings.OutDir / "balance.json").string().c_str(),
                 (_settings.OutDir / "balance.svg").string().c_str());
    if (signal != 0) {
        // Uses the same exit status scheme that StoppedBySignal checks for in the children.
        return EXIT_SIGNAL_BASE + signal;
    }
    return _failures.empty() && _stopped == 0 ? 0 : EXIT_FAILED;
}

} // namespace

BalanceSettings BalanceSettingsFrom(const Options& options, std::string gameBinary) {
    BalanceSettings settings;
    settings.GameBinary = std::move(gameBinary);
    settings.OutDir = options.Out;
    settings.AssetsDir = options.AssetsDir;
    settings.Seeds = options.Seeds;
    settings.Levels = options.Levels;
    // Any other value of the flag leaves the progression off.
    settings.Progression = options.Talents == "progression";
    settings.Jobs = options.Jobs;
    settings.Frames = options.Frames;
    return settings;
}

int RunBalance(const BalanceSettings& settings) {
    std::error_code error;
    fs::create_directories(settings.OutDir, error);
    if (error || !fs::is_directory(settings.OutDir, error)) {
        std::fprintf(stderr, "cannot use --out '%s' as a folder\n", settings.OutDir.string().c_str());
        return EXIT_BAD_INPUT;
    }
    int levelCount = 0;
    try {
        levelCount = LevelCount(settings.AssetsDir);
    } catch (const Data::ConfigError& problem) {
        std::fprintf(stderr, "error: %s\n", problem.what());
        return EXIT_FAILED;
    }
    // Play and WriteOutputs take the front and back of the level list, so it must not be empty.
    if (levelCount == 0) {
        std::fprintf(stderr, "error: the game has no level to measure\n");
        return EXIT_FAILED;
    }
    return BalanceRunner(settings).Play(levelCount);
}

} // namespace app
