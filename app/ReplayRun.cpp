/*
 * Lets a run be recorded, or play a recording back. Prepare comes first: it reads the recording,
 * rewrites the options it fixes and fills the data folder. Configure then sets the clock and
 * screen size, Attach joins the recorder or player to the built session, and Finish turns the
 * result into an exit code. A replay refuses --record, so at most one of _recorder and _player
 * exists; with neither, the later steps change nothing.
 */
#include "ReplayRun.h"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "Game.h"
#include "Replay.h"
#include "engine/input/IInputSource.h"
#include "engine/storage/Storage.h"
#include "scenes/GameSession.h"

namespace app {
namespace {

// The host takes ownership of its input source, but the player must stay with ReplayRun, which
// still needs it in Finish. This adapter therefore borrows the player, and the ReplayRun has to
// outlive the polling.
class ReplayInput : public engine::IInputSource {
public:
    explicit ReplayInput(ReplayPlayer& player) : _player(player) {}
    void Poll() override { _player.Poll(); }

private:
    ReplayPlayer& _player;
};

// What a replay takes from its recording and so cannot also be given.
std::string ReplayConflict(const Options& options) {
    // Numeric options count as given above zero. The first match in this order is the one named:
    // with both --level 3 and --frames 100, the message speaks of --level.
    const std::pair<bool, const char*> given[] = {
        {options.SeedGiven, "--seed"},         {options.Level > 0, "--level"},
        {options.Levels > 0, "--levels"},      {options.LevelFrames > 0, "--level-frames"},
        {options.Frames > 0, "--frames"},      {options.Autoplay, "--autoplay"},
        {options.BuyTalents, "--buy-talents"}, {options.ClockSpeed > 0.0, "--clock-speed"},
        {!options.Record.empty(), "--record"}};
    for (const auto& [set, flag] : given) {
        if (set) {
            return std::string("--replay plays what the recording holds; it cannot be combined with ") + flag;
        }
    }
    return "";
}

// Only makes up a name; FillDataFolder creates the folder. The process id separates processes and
// the counter separates runs within one: replay-4242-0, then replay-4242-1.
std::filesystem::path FreshFolder() {
    static std::atomic<int> made{0};
    return std::filesystem::temp_directory_path() /
           ("replay-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
}

// The recorded files into an empty data folder; the reason when it is not empty or cannot be written.
std::string FillDataFolder(const std::filesystem::path& folder, const ReplayStart& start) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
        return "the replay's --data-dir '" + folder.string() +
               "' is not empty: a replay starts from the files it recorded";
    }
    // An existing empty folder makes this return false without an error, so the error code is
    // tested and not the result.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make the data folder '" + folder.string() + "': " + error.message();
    }
    for (const auto& [name, bytes] : start.Files) {
        if (!engine::Storage::WriteFileAtomic(folder / name, bytes)) {
            return "cannot write '" + (folder / name).string() + "' for the replay";
        }
    }
    return "";
}

} // namespace

// Defined here because the header only forward-declares the player and recorder, and unique_ptr
// needs their full types to destroy them.
ReplayRun::ReplayRun() = default;

ReplayRun::~ReplayRun() {
    // Set only when Prepare chose the folder itself, so one named by --data-dir is not deleted.
    if (!_ownFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_ownFolder, ignored);
    }
}

std::string ReplayRun::Prepare(Options& options) {
    try {
        if (!options.Replay.empty()) {
            // Must run before the assignments below: they set Level, Frames and BuyTalents, which
            // the check would then take for flags.
            if (std::string conflict = ReplayConflict(options); !conflict.empty()) {
                return conflict;
            }
            _player = std::make_unique<ReplayPlayer>(ReadReplay(options.Replay));
            if (_player->FrameCount() == 0) {
                return "the replay '" + options.Replay + "' holds no frame to play";
            }
            if (options.DataDir.empty()) {
                // Remembered before anything is written, so the destructor also clears up after a
                // filling that failed half-way.
                _ownFolder = FreshFolder();
                options.DataDir = _ownFolder.string();
            }
            options.Seed = _player->Start().Seed;
            options.Level = _player->Start().Level;
            options.Frames = _player->FrameCount();
            options.BuyTalents = _player->Start().BuyTalents;
            // --assets names the folder anew, for a recording whose assets have moved.
            if (options.AssetsDir.empty()) {
                options.AssetsDir = _player->Start().AssetsDir;
            }
            return FillDataFolder(options.DataDir, _player->Start());
        }
        if (!options.Record.empty()) {
            _recorder = std::make_unique<ReplayRecorder>(options.Record);
        }
    } catch (const ReplayError& error) {
        return error.what();
    }
    return "";
}

void ReplayRun::Configure(Scenes::GameSessionSettings& settings) const {
    if (_recorder) {
        settings.WallClock = _recorder->WallClock(settings.WallClock);
    }
    if (_player) {
        settings.WallClock = _player->WallClock();
        settings.Engine.Width = _player->Start().Width;
        settings.Engine.Height = _player->Start().Height;
    }
}

// Prepare does not copy the recording's Levels and LevelFrames into the options, so a caller has
// to ask here and in LevelFrames to get them.
int ReplayRun::LevelsToPlay(int asked) const {
    return _player ? _player->Start().Levels : asked;
}

long long ReplayRun::LevelFrames(long long asked) const {
    return _player ? _player->Start().LevelFrames : asked;
}

void ReplayRun::Attach(Scenes::GameSession& session, const Options& options, int levelsToPlay) {
    if (_recorder) {
        ReplayStart start;
        start.Seed = options.Seed;
        start.Level = options.Level;
        start.Levels = levelsToPlay;
        start.LevelFrames = options.LevelFrames;
        start.BuyTalents = options.BuyTalents;
        if (!options.AssetsDir.empty()) {
            std::error_code error;
            // A relative path would depend on the directory the replay is later started from. If
            // it cannot be resolved, the path is kept as given.
            const std::filesystem::path assets = std::filesystem::absolute(options.AssetsDir, error);
            start.AssetsDir = error ? options.AssetsDir : assets.string();
        }
        _recorder->Attach(session, std::move(start));
    }
    if (_player) {
        _player->Attach(session);
        session.Host().SetInputSource(std::make_unique<ReplayInput>(*_player));
    }
}

int ReplayRun::Finish(const engine::RunSummary& summary, int exitCode) {
    // A failed recording or a divergence replaces the exit code; otherwise the run's own code,
    // failure included, passes through.
    if (_recorder && !_recorder->Finish(summary)) {
        return EXIT_FAILED;
    }
    if (_player) {
        const std::string divergence = _player->Finish(summary);
        if (!divergence.empty()) {
            std::fprintf(stderr, "the replay left its recording %s\n", divergence.c_str());
            return EXIT_FAILED;
        }
        std::fprintf(stderr, "the replay followed its recording over %lld frames\n", summary.Frames);
    }
    return exitCode;
}

} // namespace app
