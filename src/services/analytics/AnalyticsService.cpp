/*
 * Builds a named parameter list for each game moment and passes it straight to the back end,
 * queueing nothing itself. The only state is the registration time, which decides the first-start
 * flag and the day count in level results. Deserialize has to come before Initialize, which
 * reports the launch from the restored time and then overwrites it.
 */
#include "services/analytics/AnalyticsService.h"

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "persistence/SaveFields.h"
#include "services/analytics/IAnalyticsRealization.h"

namespace Services::Analytics {

AnalyticsService::AnalyticsService(IAnalyticsRealization& analytics) : _analytics(analytics) {}

void AnalyticsService::Initialize() {
    _analytics.SendEvent("technical", {{"step_name", std::string(APP_LAUNCH)}, {"first_start", FirstStart()}},
                         false);
    // Stamped only after the event is sent: FirstStart() compares this field with NO_REGISTRATION,
    // so an earlier stamp would report every launch as a repeat one.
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
    // The literals are wrapped in std::string because, under older std::variant conversion rules,
    // a bare character pointer selects the bool alternative.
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

void AnalyticsService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["RegistrationTime"] = RegistrationTime;
}

std::unique_ptr<Persistence::ISaveData> AnalyticsService::Serialize() const {
    return std::make_unique<SaveData>(_registrationTime);
}

void AnalyticsService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    // A record of another type leaves the current registration time as it was.
    if (record == nullptr) {
        engine::Log::Error("Saved registration: the record is not the analytics'; it is ignored");
        return;
    }
    // Read once, so that the check and the fallback use the same moment.
    const int64_t now = engine::Clock::NowTicks();
    const int64_t saved = record->RegistrationTime;
    // NO_REGISTRATION (-1) passes and keeps the next launch a first start, while -5 or a time one
    // tick ahead of now is replaced.
    if ((saved < 0 && saved != NO_REGISTRATION) || saved > now) {
        engine::Log::Error("Saved registration time " + std::to_string(saved) +
                           " is not a past time; it is read as now");
        _registrationTime = now;
        return;
    }
    _registrationTime = saved;
}

std::unique_ptr<Persistence::ISaveData>
AnalyticsService::ReadSaveData(const Persistence::EntryReader& entry) const {
    // Deserialize reads a time no launch can have as now.
    return std::make_unique<SaveData>(entry.WholeNumber("RegistrationTime", std::numeric_limits<int64_t>::min(),
                                                        std::numeric_limits<int64_t>::max(), _registrationTime));
}

int32_t AnalyticsService::DaysSinceRegistration() const {
    // Integer division counts full 24-hour spans, not calendar dates: 36 hours is 1.5 days of
    // ticks and gives 1.
    return static_cast<int32_t>((engine::Clock::NowTicks() - _registrationTime) / TICKS_PER_DAY);
}

} // namespace Services::Analytics
