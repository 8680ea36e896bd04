/*
 * Drives the analytics service against a back end that records events and a clock moved by hand,
 * then compares what was sent and what would be saved. A new launch is imitated by building a
 * second service on the same back end, giving it a saved record with Deserialize and then calling
 * Initialize. Initialize sends the "technical" event and sets the registration time to the current
 * time. The saved record thus decides first_start, while days_since_reg counts from the latest
 * launch.
 */
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsRealization.h"

namespace {

using Services::Analytics::AnalyticsService;
using Services::Analytics::EventParameters;
using Services::Analytics::EventValue;

// One recorded call. The parameters are a sequence, so equality also depends on their order.
struct SentEvent {
    std::string Id;
    EventParameters Parameters;
    bool ForceSend = false;

    // Compares all three fields, which lets a test compare whole lists of events in a single
    // check.
    bool operator==(const SentEvent&) const = default;
};

// gtest finds this by its name and argument type and uses it in failure messages. A launch event
// prints as "technical { step_name=01_appLaunch first_start=1 } force=0", with bools shown as 0 or
// 1.
void PrintTo(const SentEvent& event, std::ostream* out) {
    *out << event.Id << " {";
    for (const auto& [key, value] : event.Parameters) {
        *out << ' ' << key << '=';
        // The generic lambda prints whichever alternative the value holds at the moment.
        std::visit([out](const auto& v) { *out << v; }, value);
    }
    *out << " } force=" << event.ForceSend;
}

// Appends a copy of each event in the order of arrival. Several services may write to one
// recorder, so tests either count the earlier events in or clear the list.
class RecordingAnalytics : public Services::Analytics::IAnalyticsRealization {
public:
    void SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) override {
        Events.push_back({id, dic, forceSend});
    }

    std::vector<SentEvent> Events;
};

// A wall clock the test moves by hand.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    static constexpr int64_t TICKS_PER_HOUR = 3600 * engine::Clock::TICKS_PER_SECOND;

    void SetUp() override {
        // The clock reads _now at each call, so a test moves time just by changing the member. The
        // lambda captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        engine::Clock::SetSource([this] { return _now; });
    }
    void TearDown() override { engine::Clock::SetSource({}); }

    // A fixed moment, noon on 1 March 2024, keeps results independent of the machine's clock.
    int64_t _now = engine::Clock::TicksFromCivil(2024, 3, 1, 12);
    RecordingAnalytics _backEnd;
    // Declared after _backEnd, which must exist when the service is built from it.
    AnalyticsService _service{_backEnd};
};

TEST_F(AnalyticsServiceTest, TheFirstLaunchReportsFirstStartAndLaterLaunchesDoNot) {
    _service.Initialize();

    ASSERT_EQ(_backEnd.Events.size(), 1u);
    EXPECT_EQ(
        _backEnd.Events[0],
        (SentEvent{"technical", {{"step_name", std::string("01_appLaunch")}, {"first_start", true}}, false}));
    EXPECT_EQ(_service.RegistrationTime(), _now);

    _now += 48 * TICKS_PER_HOUR;
    AnalyticsService nextLaunch(_backEnd);
    // The first service's saved state goes straight into the second one, before Initialize, which
    // reads it to decide on first_start.
    nextLaunch.Deserialize(*_service.Serialize());
    nextLaunch.Initialize();

    // Each launch sends one event, so the shared recorder now holds two.
    ASSERT_EQ(_backEnd.Events.size(), 2u);
    EXPECT_EQ(_backEnd.Events[1],
              (SentEvent{
                  "technical", {{"step_name", std::string("01_appLaunch")}, {"first_start", false}}, false}));
    // The registration time moved on to this launch, 48 hours after the saved one.
    EXPECT_EQ(nextLaunch.RegistrationTime(), _now);
}

TEST_F(AnalyticsServiceTest, EveryReportSendsItsEventWithParametersInOrder) {
    _service.Initialize();
    // Three whole days, which the level_finished events below must report as days_since_reg = 3.
    _now += 3 * 24 * TICKS_PER_HOUR;
    // Drops the launch event, so the expected list can begin with the first report.
    _backEnd.Events.clear();

    _service.TrackLevelStarted("Level 1");
    _service.TrackLevelPartFinished("Level 1", 20);
    _service.TrackLevelWin("Level 1");
    _service.TrackLevelLose("Level 2", false);
    _service.TrackLevelLose("Level 2", true);
    _service.TrackMetaTutorial(4);
    _service.TrackTalentUpgraded(12);

    // The flag given to TrackLevelLose picks the reason: false gives "death", true gives "leave".
    // A win carries no reason. Comparing the whole list also catches a missing, extra or reordered
    // event.
    const std::vector<SentEvent> expected = {
        {"level_started", {{"level_name", std::string("Level 1")}}, true},
        {"level_part_finished", {{"seconds_passed", 20}, {"level_name", std::string("Level 1")}}, false},
        {"level_finished",
         {{"result", std::string("win")}, {"level_name", std::string("Level 1")}, {"days_since_reg", 3}},
         true},
        {"level_finished",
         {{"result", std::string("lose")},
          {"reason", std::string("death")},
          {"level_name", std::string("Level 2")},
          {"days_since_reg", 3}},
         true},
        {"level_finished",
         {{"result", std::string("lose")},
          {"reason", std::string("leave")},
          {"level_name", std::string("Level 2")},
          {"days_since_reg", 3}},
         true},
        {"tutorial_step_finished", {{"step", 4}}, false},
        {"talent_upgraded", {{"total_upgrades_count", 12}}, false},
    };
    EXPECT_EQ(_backEnd.Events, expected);
}

// Elapsed time is rounded down to whole days: one tick short of 24 hours is still 0, and 3 * 24 +
// 5 = 77 hours is 3.
TEST_F(AnalyticsServiceTest, DaysSinceRegistrationCountsWholeDaysSinceTheLatestLaunch) {
    struct Case {
        int64_t Elapsed;
        int32_t Days;
    };
    const Case cases[] = {
        {0, 0},
        {24 * TICKS_PER_HOUR - 1, 0},
        {24 * TICKS_PER_HOUR, 1},
        {(3 * 24 + 5) * TICKS_PER_HOUR, 3},
    };
    _service.Initialize();
    // Kept apart from _now so that each case measures from the launch and not from the case before
    // it.
    const int64_t launch = _now;

    for (const Case& testCase : cases) {
        _now = launch + testCase.Elapsed;
        _backEnd.Events.clear();
        _service.TrackLevelLose("Level 1", false);
        ASSERT_EQ(_backEnd.Events.size(), 1u);
        // days_since_reg is the last parameter of the event.
        EXPECT_EQ(_backEnd.Events[0].Parameters.back(),
                  (std::pair<std::string, EventValue>{"days_since_reg", testCase.Days}))
            << testCase.Elapsed;
    }
}

TEST_F(AnalyticsServiceTest, TheLaunchTimeIsSavedAndAFileFromAnEarlierLaunchMeansNoFirstStart) {
    _service.Initialize();
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    _service.Serialize()->WriteFields(fields);
    EXPECT_EQ(fields.dump(), R"({"RegistrationTime":)" + std::to_string(_now) + "}");
    EXPECT_EQ(_service.SaveKey(), "Services.Analytics.AnalyticsService");
    EXPECT_EQ(_service.SaveDataType(), "Services.Analytics.AnalyticsService+SaveData, Game");

    _now += 30 * TICKS_PER_HOUR;
    _backEnd.Events.clear();
    AnalyticsService nextLaunch(_backEnd);
    // Puts the type tag in front of the saved fields: substr(1) drops the opening brace of the
    // dump, and the new prefix supplies it again.
    const std::string saved =
        R"({"$type":"Services.Analytics.AnalyticsService+SaveData, Game",)" + fields.dump().substr(1);
    // This time the record goes through ReadSaveData from its text, not straight from one service
    // to the next.
    nextLaunch.Deserialize(*nextLaunch.ReadSaveData(Persistence::testing::TestEntry(saved)));
    nextLaunch.Initialize();
    nextLaunch.TrackLevelWin("Level 1");

    ASSERT_EQ(_backEnd.Events.size(), 2u);
    EXPECT_EQ(_backEnd.Events[0].Parameters.back(),
              (std::pair<std::string, EventValue>{"first_start", false}));
    // Days count from this launch, not the saved one.
    EXPECT_EQ(_backEnd.Events[1].Parameters.back(),
              (std::pair<std::string, EventValue>{"days_since_reg", 0}));
}

TEST_F(AnalyticsServiceTest, ASavedTimeNoLaunchCanHaveIsReadAsNow) {
    struct Case {
        const char* Name;
        std::string Saved;
        bool FirstStart = false;
        bool Logged = false;
    };
    // -1 stands for no launch yet and is accepted without a log entry; 0 is a valid time. One tick
    // into the future is already refused. The last value is 2^64 - 1, which would turn into -1 if
    // squeezed into a signed 64-bit integer and pass for a first start, so it must be caught
    // before that.
    const std::vector<Case> cases = {
        {"never launched", "-1", true, false},
        {"an hour ago", std::to_string(_now - TICKS_PER_HOUR), false, false},
        {"the first tick", "0", false, false},
        {"negative", "-2", false, true},
        {"far negative", std::to_string(std::numeric_limits<int64_t>::min()), false, true},
        {"in the future", std::to_string(_now + 1), false, true},
        {"beyond 64 bits signed", "18446744073709551615", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each case, so that an error from one case does not satisfy the next.
        engine::LogCapture log;
        _backEnd.Events.clear();
        AnalyticsService launch(_backEnd);
        launch.Deserialize(
            *launch.ReadSaveData(Persistence::testing::TestEntry(R"({"RegistrationTime":)" + c.Saved + "}")));
        if (c.Logged) {
            // Must be checked before Initialize, which sets the time to now in any case and would
            // hide a wrong value.
            EXPECT_EQ(launch.RegistrationTime(), _now);
        }
        EXPECT_EQ(log.ContainsError("registration time"), c.Logged);

        launch.Initialize();

        ASSERT_EQ(_backEnd.Events.size(), 1u);
        // A refused number still counts as an earlier launch; of these cases, -1 alone gives a
        // first start.
        EXPECT_EQ(_backEnd.Events[0].Parameters.back(),
                  (std::pair<std::string, EventValue>{"first_start", c.FirstStart}));
    }
    // A missing field, a string and a fraction are not whole numbers at all. Unlike the refused
    // numbers above, they give NO_REGISTRATION instead of the current time, and the error names
    // the field.
    for (const char* wrong :
         {R"({})", R"({"RegistrationTime":"yesterday"})", R"({"RegistrationTime":1.5})"}) {
        SCOPED_TRACE(wrong);
        engine::LogCapture log;
        AnalyticsService launch(_backEnd);
        launch.Deserialize(*launch.ReadSaveData(Persistence::testing::TestEntry(wrong)));
        EXPECT_EQ(launch.RegistrationTime(), AnalyticsService::NO_REGISTRATION) << "a bad time takes the default";
        EXPECT_TRUE(log.ContainsError("\"RegistrationTime\""));
    }
}

} // namespace
