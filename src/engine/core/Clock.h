#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Local wall-clock time as ticks of 100 ns since 0001-01-01 00:00:00.
class Clock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    static int64_t NowTicks();
    // Replaces the wall clock (tests); an empty function restores the real one.
    static void SetSource(std::function<int64_t()> source);
    // The machine's clock, whatever the source (a recording source reads through it).
    static int64_t RealNowTicks();

    // Ticks of the given local civil time (no time zone conversion).
    static int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

} // namespace engine
