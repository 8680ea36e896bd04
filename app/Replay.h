#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Button;
}

namespace Scenes {
class GameSession;
}

namespace app {

// A recorded run, as `--record` writes it: one JSON object per line. The first line is the start
//   {"replay": 1, "seed", "level", "levels", "levelFrames", "buyTalents", "assets", "screen": [w, h], "step",
//   "files": {name: hex}, "clock": [...]}
// (every flag that changes the run, so a replay needs none of them again; "assets" only when given)
// then one line per frame that had anything to note
//   {"f": frame, "dt", "pointers": [["down"|"move"|"up"|"cancel", id, x, y]], "axis": [x, y], "back",
//    "pause", "quit", "screen": [w, h], "clicks": [path], "clock": [...]}
// ("dt" only when it differs from "step"; the frame's clock readings are those from its physics step
// to the next one's), and last {"end": "frames"|"quit"|"signal"|"failed", "frames": N}. A file without
// its end line is truncated.
inline constexpr int REPLAY_VERSION = 1;

// A file that is not a recording this game can play: unreadable, damaged, truncated or from a newer
// version. The message names the file and, where it can, the line.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayStart {
    uint32_t Seed = 0;
    // The level the run started straight into, 0 for the menu or the first start's level.
    int Level = 0;
    // Levels to play before the run ended, 0 for no limit.
    int Levels = 0;
    // Frames after which a level still running was left, 0 for no limit.
    long long LevelFrames = 0;
    // --buy-talents: the run waited in the menu for the bot's purchases before it ended.
    bool BuyTalents = false;
    // --assets, as given; empty for the game's own.
    std::string AssetsDir;
    int Width = 0;
    int Height = 0;
    float Step = 1.0f / 60.0f;
    // The data folder's files the game reads (saves, their backups, preferences), by name.
    std::vector<std::pair<std::string, std::string>> Files;
    // Wall-clock readings before the first frame's physics step.
    std::vector<int64_t> Clock;
};

struct ReplayFrame {
    long long Frame = 0;
    // Unscaled seconds the frame lasted.
    float Seconds = 0.0f;
    std::vector<engine::PointerEvent> Pointers;
    // Only where they changed.
    std::optional<glm::vec2> KeyboardAxis;
    std::optional<bool> Paused;
    std::optional<std::pair<int, int>> Screen;
    bool Back = false;
    bool Quit = false;
    // Buttons clicked, by their path from the scene root ("Canvas/Popup/Close").
    std::vector<std::string> Clicks;
    std::vector<int64_t> Clock;

    // Nothing beyond its length.
    bool Plain() const;
};

struct Replay {
    ReplayStart Start;
    // The frames that had anything to note, in order.
    std::vector<ReplayFrame> Frames;
    long long FrameCount = 0;
    // "frames", "quit", "signal" or "failed".
    std::string EndReason;
};

// Throws ReplayError.
Replay ReadReplay(const std::filesystem::path& file);

// The path of a button from its scene's root, as recordings name it.
std::string ButtonPath(const engine::Button& button);

// Writes what a run reads from outside (input, frame lengths, the wall clock) while it runs.
class ReplayRecorder {
public:
    // Throws ReplayError when the file cannot be opened.
    explicit ReplayRecorder(const std::filesystem::path& file);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The wall clock the session must use from its start: `base` (the real one when empty), every
    // reading noted.
    std::function<int64_t()> WallClock(std::function<int64_t()> base = {});
    // Once the session is built: notes the start (the data folder's files among it) and follows the frames.
    void Attach(Scenes::GameSession& session, ReplayStart start);
    // After the session has been torn down (its last saves read the clock too). False, after a message on
    // stderr, when the file could not be written.
    bool Finish(const engine::RunSummary& summary);

private:
    void OnPhysics();
    void WritePending();

    std::filesystem::path _path;
    std::ofstream _out;
    ReplayStart _start;
    bool _started = false;
    bool _finished = false;
    std::optional<ReplayFrame> _pending;
    std::vector<int64_t> _clock;
    std::vector<std::string> _clicks;
    uint64_t _clickToken = 0;
    long long _frames = 0;
    glm::vec2 _axis{0.0f};
    bool _paused = false;
    std::pair<int, int> _screen{0, 0};
};

// Plays a recording back: its input, frame lengths and clock readings, and notes the first place the run
// leaves it (a click or a clock reading the recording does not have).
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const ReplayStart& Start() const { return _replay.Start; }
    long long FrameCount() const { return _replay.FrameCount; }
    std::function<int64_t()> WallClock();
    // Makes the recording the session's input and frame clock.
    void Attach(Scenes::GameSession& session);
    // After the session has been torn down. The first divergence, or empty when the run followed the
    // recording to its end (a run stopped by a signal is only checked as far as it went).
    std::string Finish(const engine::RunSummary& summary);

    // Feeds frame `Polled()`'s recorded input; the session's input source calls it.
    void Poll();

private:
    const ReplayFrame* Find(long long frame, size_t& cursor) const;
    int64_t ReadClock();
    void OnPhysics();
    void Diverge(const std::string& what);

    Replay _replay;
    size_t _pollCursor = 0;
    size_t _timeCursor = 0;
    size_t _physicsCursor = 0;
    long long _polled = 0;
    long long _timed = 0;
    long long _physics = 0;
    // The clock readings of the current window (the start's, then each frame's) and how many were read.
    const std::vector<int64_t>* _clockWindow = nullptr;
    size_t _clockRead = 0;
    int64_t _lastClock = 0;
    std::vector<std::string> _clicks;
    uint64_t _clickToken = 0;
    std::string _divergence;
};

} // namespace app
