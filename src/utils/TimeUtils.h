#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// Durations as clock text: "mm:ss", or "hh:mm:ss" from one hour on.
class TimeUtils {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    // `ticks` of 100 ns, read as a time of day: the hour is that of a 12-hour clock (12 hours show "12",
    // 13 hours "01") and whole days are dropped. A negative duration gives "00:00".
    static std::string ToString(int64_t ticks);
    // Whole seconds (truncated towards zero). NaN and negative durations give "00:00"; durations beyond
    // what ticks can hold (infinity included) are clamped to the largest one, so the text is always a clock.
    static std::string ToString(float secs);
};

} // namespace Utils
