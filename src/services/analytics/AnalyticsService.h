#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "core/world/ILevelAnalytics.h"
#include "persistence/ISavable.h"

namespace Services::Analytics {

class IAnalyticsRealization;

// Turns game moments into analytics events and remembers the latest launch in the application's save
// file, so that the launch report knows a first start and level results carry the days since then.
class AnalyticsService : public container::IInitializable,
                         public Persistence::IProjectSavable,
                         public Services::Core::ILevelAnalytics {
public:
    static constexpr std::string_view APP_LAUNCH = "01_appLaunch";
    // Before the first launch has been reported.
    static constexpr int64_t NO_REGISTRATION = -1;

    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(int64_t registrationTime) : RegistrationTime(registrationTime) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        int64_t RegistrationTime = NO_REGISTRATION;
    };

    explicit AnalyticsService(IAnalyticsRealization& analytics);

    // Reports the launch, then makes this launch the registration time. Runs after the project save
    // file has been read, so a saved registration time counts.
    void Initialize() override;

    void TrackLevelStarted(std::string_view levelName) override;
    void TrackLevelPartFinished(std::string_view levelName, int32_t secondsPassed) override;
    void TrackLevelWin(std::string_view levelName) override;
    void TrackLevelLose(std::string_view levelName, bool leave) override;
    void TrackMetaTutorial(int32_t step);
    void TrackTalentUpgraded(int32_t totalUpgradesCount);

    // Wall-clock ticks (Clock) of the latest launch, NO_REGISTRATION before the first.
    int64_t RegistrationTime() const { return _registrationTime; }

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // A saved time that no launch can have (negative other than NO_REGISTRATION, or later than now) is
    // logged and read as now: the file shows an earlier launch, and now is the nearest sure time.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Services.Analytics.AnalyticsService"; }
    std::string_view SaveDataType() const override {
        return "Services.Analytics.AnalyticsService+SaveData, Game";
    }
    // "RegistrationTime" must be a whole number.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;

    bool FirstStart() const { return _registrationTime == NO_REGISTRATION; }
    int32_t DaysSinceRegistration() const;

    IAnalyticsRealization& _analytics;
    int64_t _registrationTime = NO_REGISTRATION;
};

} // namespace Services::Analytics
