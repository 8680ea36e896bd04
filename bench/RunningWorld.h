#pragma once

#include <benchmark/benchmark.h>
#include <string>

#include "engine/core/Time.h"

namespace bench {

// Counts the measured frames in which the game's time did not run at its normal speed. A lose popup sets
// the time scale to 0, and from then on every step moves nothing: such frames measure a paused world.
class RunningWorld {
public:
    void CheckFrame() { _stopped += engine::Time::TimeScale() != 1.0f ? 1 : 0; }

    // False, with the benchmark failed, when a measured frame ran at another time scale.
    bool Holds(benchmark::State& state) const {
        if (_stopped == 0) {
            return true;
        }
        state.SkipWithError((std::to_string(_stopped) +
                             " measured frames ran at a time scale other than 1: the world stood still")
                                .c_str());
        return false;
    }

private:
    long long _stopped = 0;
};

} // namespace bench
