#pragma once

#include <filesystem>
#include <functional>

#include "CommandLine.h"

namespace Scenes {
class GameSession;
}

namespace app {

// Exit statuses besides 0: 1 for an error during the run (a file that cannot be written, bad content),
// 2 for bad input found before the run starts, 128 + the signal for a run stopped by SIGINT, SIGTERM or
// SIGHUP.
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_BAD_INPUT = 2;
inline constexpr int EXIT_SIGNAL_BASE = 128;

// Called once the first level runs, just before the frame loop (tests hook frame handlers here).
using BeforeRun = std::function<void(Scenes::GameSession&)>;

// Sets up the session the options ask for, runs the frame loop, writes the screenshot and the report
// asked for and returns the process exit code. Bad input is reported on stderr (with the usage where a
// flag's value is at fault).
int RunGame(const Options& options, const BeforeRun& beforeRun = {});

// --assets, else the repository's assets folder.
std::filesystem::path AssetsDir(const Options& options);

} // namespace app
