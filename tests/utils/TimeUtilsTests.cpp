/*
 * Checks how a tick count or a number of seconds is written as a clock. Each test runs a table
 * through one of the two ToString overloads: fractions of a second are cut, negative input gives
 * 00:00, and the hour field appears only when the hour of the day is not zero. Hours above twelve
 * wrap, so 13 hours read as 01, but 12 stays 12.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "utils/TimeUtils.h"

namespace {

using Utils::TimeUtils;

constexpr int64_t SECOND = TimeUtils::TICKS_PER_SECOND;
constexpr int64_t HOUR = 3600 * SECOND;

TEST(TimeUtils, TicksReadAsATimeOfDayOnATwelveHourClock) {
    struct Case {
        int64_t Ticks = 0;
        std::string Text;
    };
    // The last case is 922337203685 whole seconds; taking off 10675199 days of 86400 seconds
    // leaves 10085, which is 2 h 48 min 5 s.
    const std::vector<Case> cases = {
        {0, "00:00"},
        {SECOND - 1, "00:00"},
        {342 * SECOND, "05:42"},
        {HOUR - SECOND, "59:59"},
        {HOUR, "01:00:00"},
        {HOUR + 61 * SECOND, "01:01:01"},
        {12 * HOUR, "12:00:00"},
        {13 * HOUR + 5 * SECOND, "01:00:05"},
        {23 * HOUR + 59 * 60 * SECOND, "11:59:00"},
        // Whole days are dropped.
        {24 * HOUR + 5 * 60 * SECOND, "05:00"},
        {26 * HOUR, "02:00:00"},
        {-SECOND, "00:00"},
        {std::numeric_limits<int64_t>::max(), "02:48:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::ToString(c.Ticks), c.Text) << c.Ticks;
    }
}

TEST(TimeUtils, SecondsAreTruncatedAndOutOfRangeValuesGiveAClock) {
    struct Case {
        float Secs = 0.0f;
        std::string Text;
    };
    constexpr float INF = std::numeric_limits<float>::infinity();
    // The largest whole number of seconds that ticks hold, 922337203685, is 02:48:05 into its day.
    const std::string largest = "02:48:05";
    const std::vector<Case> cases = {
        {342.9f, "05:42"},  {59.999f, "00:59"}, {3600.0f, "01:00:00"},
        {-0.5f, "00:00"},   {-342.0f, "00:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {-INF, "00:00"},    {INF, largest},     {std::numeric_limits<float>::max(), largest},
        {1.0e12f, largest},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::ToString(c.Secs), c.Text) << c.Secs;
    }
}

} // namespace
