/*
 * Builds a named event with typed parameters for each game moment and hands it straight to the
 * injected back end. The one piece of mutable state is the registration time: Initialize reads it
 * to recognise a first start and then overwrites it, and both level results count whole days from
 * it. A level result therefore needs Initialize to have run first.
 */
#include "services/analytics/AnalyticsService.h"

#include "engine/core/Clock.h"
#include "services/analytics/IAnalyticsRealization.h"

namespace Services::Analytics {

AnalyticsService::AnalyticsService(IAnalyticsRealization& analytics) : _analytics(analytics) {}

void AnalyticsService::Initialize() {
    // FirstStart looks at the previous registration time, so the event has to be built before the
    // assignment below; in the other order a first launch would report false.
    _analytics.SendEvent("technical", {{"step_name", std::string(APP_LAUNCH)}, {"first_start", FirstStart()}},
                         false);
    _registrationTime = engine::Clock::NowTicks();
}

void AnalyticsService::TrackLevelStarted(std::string_view levelName) {
    _analytics.SendEvent("level_started", {{"level_name", std::string(levelName)}}, true);
}

void AnalyticsService::TrackLevelPartFinished(std::string_view levelName, int32_t secondsPassed) {
    _analytics.SendEvent("level_part_finished",
                         {{"seconds_passed", secondsPassed}, {"level_name", std::string(levelName)}}, false);
}

void AnalyticsService::TrackLevelWin(std::string_view levelName) {
    _analytics.SendEvent("level_finished",
                         {{"result", std::string("win")},
                          {"level_name", std::string(levelName)},
                          {"days_since_reg", DaysSinceRegistration()}},
                         true);
}

void AnalyticsService::TrackLevelLose(std::string_view levelName, bool leave) {
    _analytics.SendEvent("level_finished",
                         {{"result", std::string("lose")},
                          {"reason", std::string(leave ? "leave" : "death")},
                          {"level_name", std::string(levelName)},
                          {"days_since_reg", DaysSinceRegistration()}},
                         true);
}

void AnalyticsService::TrackMetaTutorial(int32_t step) {
    _analytics.SendEvent("tutorial_step_finished", {{"step", step}}, false);
}

void AnalyticsService::TrackTalentUpgraded(int32_t totalUpgradesCount) {
    _analytics.SendEvent("talent_upgraded", {{"total_upgrades_count", totalUpgradesCount}}, false);
}

int32_t AnalyticsService::DaysSinceRegistration() const {
    // Integer division drops the unfinished day: 36 hours are 1,296,000,000,000 ticks and give 1,
    // 23 hours give 0. These are elapsed days, not calendar dates.
    return static_cast<int32_t>((engine::Clock::NowTicks() - _registrationTime) / TICKS_PER_DAY);
}

} // namespace Services::Analytics
