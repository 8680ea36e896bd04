#pragma once

#include "CommandLine.h"

namespace app {

// Sets up the backends the options ask for, runs the frame loop and returns the process exit code.
int RunGame(const Options& options);

} // namespace app
