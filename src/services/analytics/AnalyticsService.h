#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "container/ScopeLifecycle.h"

namespace Services::Analytics {

class IAnalyticsRealization;

// Turns game moments into analytics events and remembers the latest launch, so that level results
// carry the days since then.
class AnalyticsService : public container::IInitializable {
public:
    static constexpr std::string_view APP_LAUNCH = "01_appLaunch";
    // Before the first launch has been reported.
    static constexpr int64_t NO_REGISTRATION = -1;

    explicit AnalyticsService(IAnalyticsRealization& analytics);

    // Reports the launch, then makes this launch the registration time. Runs after the project save
    // file has been read, so a saved registration time counts.
    void Initialize() override;

    void TrackLevelStarted(std::string_view levelName);
    void TrackLevelPartFinished(std::string_view levelName, int32_t secondsPassed);
    void TrackLevelWin(std::string_view levelName);
    // `leave`: the player left from the pause popup rather than died.
    void TrackLevelLose(std::string_view levelName, bool leave);
    void TrackMetaTutorial(int32_t step);
    void TrackTalentUpgraded(int32_t totalUpgradesCount);

    // Wall-clock ticks (Clock) of the latest launch, NO_REGISTRATION before the first.
    int64_t RegistrationTime() const { return _registrationTime; }
    void SetRegistrationTime(int64_t registrationTime) { _registrationTime = registrationTime; }

private:
    static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;

    bool FirstStart() const { return _registrationTime == NO_REGISTRATION; }
    int32_t DaysSinceRegistration() const;

    IAnalyticsRealization& _analytics;
    int64_t _registrationTime = NO_REGISTRATION;
};

} // namespace Services::Analytics
