/*
 * Computes local time as 100 ns ticks by turning a calendar date into a day count and adding the
 * time of day. NowTicks prefers the function given to SetSource and otherwise falls back to
 * RealNowTicks, which splits the system clock into local calendar fields and a sub-second rest.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 this gives year
    // 1969, era 4, yoe 369, doy 306 and doe 135080, so daysSince1970 is 0 and the result 719162.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    constexpr int64_t DAYS_0001_TO_1970 = 719162;
    return daysSince1970 + DAYS_0001_TO_1970;
}

} // namespace

int64_t Clock::NowTicks() {
    if (Source()) {
        return Source()();
    }
    return RealNowTicks();
}

void Clock::SetSource(std::function<int64_t()> source) {
    Source() = std::move(source);
}

int64_t Clock::TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * TICKS_PER_SECOND;
}

int64_t Clock::RealNowTicks() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The calendar fields stop at whole seconds, so the microseconds are added separately, at 10
    // ticks each.
    const int64_t subSecondMicros = sinceEpoch.count() % 1'000'000;
    return TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec) +
           subSecondMicros * 10;
}

} // namespace engine
