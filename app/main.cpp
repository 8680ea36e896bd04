#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "BalanceRun.h"
#include "CommandLine.h"
#include "Game.h"
#include "Shots.h"
#include "engine/core/Log.h"

// The stress run counts allocations per frame. Not under the address sanitizer, whose own allocation
// functions check that new[] meets delete[].
#ifndef __SANITIZE_ADDRESS__
#include "engine/core/CountingAllocator.h"
#endif

int main(int argc, char** argv) {
    // A reader that goes away (`play ... | head -c 1`) must not end the run before its saves: writes to the
    // closed pipe fail instead, and the run ends by its usual rules.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult result = app::ParseCommandLine(arguments);
    if (!result.Parsed) {
        std::fprintf(stderr, "%s\n%s", result.Error.c_str(), app::Usage());
        return 2;
    }
    engine::Log::SetVerbose(result.Parsed->Verbose);
    if (result.Parsed->Help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    try {
        if (result.Parsed->Balance) {
            return app::RunBalance(app::BalanceSettingsFrom(*result.Parsed, "/proc/self/exe"));
        }
        if (!result.Parsed->Shots.empty()) {
            const std::filesystem::path folder(result.Parsed->Shots);
            std::error_code error;
            if (!std::filesystem::is_directory(folder, error)) {
                std::fprintf(stderr, "cannot write --shots '%s': it is not a folder\n",
                             folder.string().c_str());
                return 2;
            }
            return app::WriteShots(folder, *result.Parsed);
        }
        return app::RunGame(*result.Parsed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
