#pragma once

#include <filesystem>
#include <string>

#include "CommandLine.h"

namespace app {

struct BalanceSettings {
    // The game's own program, started once per run.
    std::string GameBinary;
    std::filesystem::path OutDir;
    // Handed to every run when not empty.
    std::string AssetsDir;
    int Seeds = 50;
    // The first this many levels; 0 for all of them.
    int Levels = 0;
    // Also measure each level with the talents a session that played the levels before it had bought.
    bool Progression = false;
    // Runs at once; 0 for one per core.
    int Jobs = 0;
    // Frame limit of one run; a run that reaches it has not won.
    long long Frames = 0;
};

// The balance settings the flags ask for; `gameBinary` is the program each run starts.
BalanceSettings BalanceSettingsFrom(const Options& options, std::string gameBinary);

// Plays every level with the bot, `Seeds` runs each from a fresh state, in parallel child processes,
// showing progress on stderr; prints a table per level and writes balance.json and balance.svg into
// `OutDir`. Ctrl-C stops the runs, says what finished and writes the levels that are complete. Returns
// the process exit code.
int RunBalance(const BalanceSettings& settings);

} // namespace app
