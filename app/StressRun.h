#pragma once

#include <vector>

#include "CommandLine.h"

namespace app {

// Per-frame figures of one measured fight.
struct StressFigures {
    int Enemies = 0;
    int Companions = 0;
    double Projectiles = 0.0;
    long long Frames = 0;
    // Milliseconds of simulation per frame.
    double MedianMs = 0.0;
    double Percentile99Ms = 0.0;
    double WorstMs = 0.0;
    double AllocationsPerFrame = 0.0;
    long long WorstAllocations = 0;
    long long FramesAllocating = 0;
    // Game seconds simulated per wall second.
    double RealTimeFactor = 0.0;
};

// The nearest-rank percentile (0 to 100) of `values`, which it sorts; 0 for none.
double Percentile(std::vector<double>& values, double percentile);

// `--headless --stress`: holds the big fight (2,000 enemies, 48 companions, about 500 projectiles) and
// then the typical one (300, 20, about 100) for 60 s of game time each, or `--frames`, and prints the
// simulation's milliseconds per frame (median, 99th percentile, worst), allocations per frame and the
// real-time factor. Progress goes to stderr; SIGINT stops it with the figures of what finished. Returns
// the exit status.
int RunStress(const Options& options);

} // namespace app
