/*
 * Formats durations as clock text. The float overload cuts its input to whole seconds and converts
 * them to ticks, so both overloads end in the same tick formatter. That one keeps only the seconds
 * within a day and leaves out an hour of 0: 3,725 seconds give 01:02:05, and 86,405 give 00:05.
 */
#include "utils/TimeUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Utils {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86'400;
constexpr int64_t MAX_WHOLE_SECONDS = std::numeric_limits<int64_t>::max() / TimeUtils::TICKS_PER_SECOND;

std::string TwoDigits(int64_t value) {
    char text[4] = {};
    std::snprintf(text, sizeof(text), "%02d", static_cast<int>(value));
    return text;
}

} // namespace

std::string TimeUtils::ToString(int64_t ticks) {
    if (ticks < 0) {
        return "00:00";
    }
    const int64_t secondOfDay = (ticks / TICKS_PER_SECOND) % SECONDS_PER_DAY;
    const int64_t hour = secondOfDay / 3600;
    const std::string minutesAndSeconds =
        TwoDigits(secondOfDay / 60 % 60) + ":" + TwoDigits(secondOfDay % 60);
    if (hour < 1) {
        return minutesAndSeconds;
    }
    const int64_t clockHour = hour % 12 == 0 ? 12 : hour % 12;
    return TwoDigits(clockHour) + ":" + minutesAndSeconds;
}

std::string TimeUtils::ToString(float secs) {
    if (std::isnan(secs) || secs < 0.0f) {
        return "00:00";
    }
    const double whole = std::trunc(static_cast<double>(secs));
    // The limit is checked while the value is still a double, because casting one outside the
    // int64_t range is undefined; it also keeps the multiplication below from overflowing.
    const int64_t seconds =
        whole >= static_cast<double>(MAX_WHOLE_SECONDS) ? MAX_WHOLE_SECONDS : static_cast<int64_t>(whole);
    return ToString(seconds * TICKS_PER_SECOND);
}

} // namespace Utils
