#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "engine/app/Application.h"

namespace Scenes {
class GameSession;
struct GameSessionSettings;
} // namespace Scenes

namespace app {

class ReplayPlayer;
class ReplayRecorder;

// What --record and --replay add to a run, in the order the run needs it.
class ReplayRun {
public:
    ReplayRun();
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // Reads the replay asked for (the options then follow the recording: seed, level, frames, talent
    // buying, assets; the data folder starts with the recorded files) and opens the recording. The
    // reason on bad input, else empty.
    std::string Prepare(Options& options);
    // The wall clock and, for a replay, the recorded screen size.
    void Configure(Scenes::GameSessionSettings& settings) const;
    bool Replaying() const { return _player != nullptr; }
    // A replay ends after the levels its recording played; otherwise `asked`.
    int LevelsToPlay(int asked) const;
    // And leaves levels after the frames its recording did.
    long long LevelFrames(long long asked) const;
    // Once the session is built; a replay becomes its input.
    void Attach(Scenes::GameSession& session, const Options& options, int levelsToPlay);
    // After the session has been torn down: the recording's last lines, or the replay's verdict on stderr.
    // `exitCode` unless the recording could not be written or the replay diverged.
    int Finish(const engine::RunSummary& summary, int exitCode);

private:
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ReplayPlayer> _player;
    // A replay without --data-dir plays in a folder of its own, removed at the end.
    std::filesystem::path _ownFolder;
};

} // namespace app
