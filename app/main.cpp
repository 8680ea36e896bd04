#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "BalanceRun.h"
#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult result = app::ParseCommandLine(arguments);
    if (!result.Parsed) {
        std::fprintf(stderr, "%s\n%s", result.Error.c_str(), app::Usage());
        return 2;
    }
    if (result.Parsed->Help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    try {
        if (result.Parsed->Balance) {
            return app::RunBalance(app::BalanceSettingsFrom(*result.Parsed, "/proc/self/exe"));
        }
        return app::RunGame(*result.Parsed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
