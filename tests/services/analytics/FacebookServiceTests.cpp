/*
 * Checks how the Facebook service drives a social SDK through its interface: start it, wait for
 * its callback, then report each activation followed by the tracking switch. The recording SDK
 * notes the calls in order and holds the callback back until CompleteInit, so a test can look at
 * the time in between. A failing SDK must end in a log entry and not in an exception.
 */
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/FacebookService.h"
#include "services/analytics/ISocialSdk.h"
#include "services/analytics/LoggingSocialSdk.h"

namespace {

using Services::Analytics::FacebookService;

// Records the calls; its start-up completes only when the test says so, as a real one does later.
class RecordingSdk : public Services::Analytics::ISocialSdk {
public:
    bool IsInitialized() const override { return Initialized; }
    // Notes the call before it may throw, and stores the callback without running it. After a
    // throw no callback is stored.
    void Init(std::function<void()> onInitComplete) override {
        Calls.push_back("init");
        if (FailAt == "init") {
            throw std::runtime_error("no connection");
        }
        _onInitComplete = std::move(onInitComplete);
    }
    void ActivateApp() override {
        Calls.push_back("activate");
        if (FailAt == "activate") {
            throw std::runtime_error("no connection");
        }
    }
    void SetAdvertiserTrackingEnabled(bool enabled) override {
        Calls.push_back(enabled ? "tracking on" : "tracking off");
    }

    // The flag is set first, so the callback already finds the SDK initialized. Init must have
    // stored a callback before this, as calling an empty std::function throws.
    void CompleteInit() {
        Initialized = true;
        _onInitComplete();
    }

    bool Initialized = false;
    // Names the call that throws, "init" or "activate".
    std::string FailAt;
    std::vector<std::string> Calls;

private:
    std::function<void()> _onInitComplete;
};

using Calls = std::vector<std::string>;

// Activation and tracking come as a pair, once after start-up and once per later Activate, while
// "init" stays a single entry.
TEST(FacebookService, StartsTheSdkOnceAndReportsEveryActivationWithTracking) {
    RecordingSdk sdk;
    FacebookService service(sdk);

    service.Initialize();
    EXPECT_EQ(sdk.Calls, Calls{"init"}) << "nothing is reported before the SDK is up";
    sdk.CompleteInit();
    EXPECT_EQ(sdk.Calls, (Calls{"init", "activate", "tracking on"}));

    // Back from the background.
    service.Activate();
    EXPECT_EQ(sdk.Calls, (Calls{"init", "activate", "tracking on", "activate", "tracking on"}));
}

TEST(FacebookService, AFailingSdkIsLoggedAndTheGameGoesOn) {
    for (const char* failAt : {"init", "activate"}) {
        SCOPED_TRACE(failAt);
        RecordingSdk sdk;
        // With the SDK already up, Initialize goes straight on to the activation, which is the
        // call meant to fail. This recorder would otherwise wait for a CompleteInit that the test
        // does not call.
        sdk.Initialized = std::string(failAt) == "activate";
        sdk.FailAt = failAt;
        FacebookService service(sdk);
        engine::LogCapture log;

        EXPECT_NO_THROW(service.Initialize());

        // The text of the exception must turn up in the log.
        EXPECT_TRUE(log.ContainsError("no connection"));
    }
}

// This SDK finishes its start-up inside Init, so Initialize alone yields three lines. Activate
// adds the pair again, which makes five.
TEST(FacebookService, TheLoggingSdkIsUpAtOnceAndLogsEachCall) {
    Services::Analytics::LoggingSocialSdk sdk;
    FacebookService service(sdk);
    engine::LogCapture log;

    service.Initialize();
    service.Activate();

    EXPECT_TRUE(sdk.IsInitialized());
    std::vector<std::string> lines;
    for (const engine::Log::Line& line : log.Lines()) {
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (Calls{"Social SDK: initialised", "Social SDK: application activated",
                            "Social SDK: advertiser tracking enabled", "Social SDK: application activated",
                            "Social SDK: advertiser tracking enabled"}));
}

} // namespace
