/*
 * Drives the vibration service with a fake haptics device and a hand-moved clock, and counts the
 * pulses that arrive. The device and the enabled flag sit behind the global engine::Haptics, and
 * the time is global too, so services built one after another in a test share them. Each pulse
 * expectation therefore depends on the clock being moved first: a step longer than the rate limit
 * shows that a missing pulse has some other cause.
 */
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "persistence/TestEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "services/vibration/VibratorService.h"

namespace {

using Services::Core::HapticType;
using Services::Core::VibratorService;

// Claims to be supported so that the service goes on to pulse, then throws. Attempts goes up
// before the throw, so failed pulses are counted as well.
class FailingHaptics final : public engine::IHapticsBackend {
public:
    bool IsSupported() override { return true; }
    void PulseMedium() override {
        ++Attempts;
        throw std::runtime_error("motor stalled");
    }
    int Attempts = 0;
};

// Game time starts at 0 and moves by hand; the device records its pulses.
class VibratorServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDevice(std::make_unique<engine::RecordingHaptics>());
    }
    void TearDown() override { engine::Haptics::Shutdown(); }

    // Keeps a plain pointer for reading the count while engine::Haptics takes ownership. The
    // pointer must be taken before the move empties `device`, and it is of use only while that
    // device stays installed.
    void UseDevice(std::unique_ptr<engine::RecordingHaptics> device) {
        _device = device.get();
        engine::Haptics::SetBackend(std::move(device));
    }

    // The step is worked out from the current clock, so rounding errors do not add up over several
    // calls. It reaches the target only at a time scale of 1.
    static void AdvanceTo(double seconds) {
        engine::Time::Advance(static_cast<float>(seconds - engine::Time::TimeSinceStart()));
    }

    static std::unique_ptr<Persistence::ISaveData> Saved(bool active) {
        return std::make_unique<VibratorService::SaveData>(active);
    }

    engine::RecordingHaptics* _device = nullptr;
};

TEST_F(VibratorServiceTest, PulsesAtMostOncePerIntervalOfGameTimeAndDropsTheRest) {
    struct Call {
        double At = 0.0;
        bool Pulses = false;
    };
    // 1.15 is dropped and does not move the window, so 1.21 pulses.
    const std::vector<Call> calls = {
        {1.0, true}, {1.0, false}, {1.15, false}, {1.19, false}, {1.21, true}, {1.3, false}, {5.0, true},
    };
    VibratorService vibrator;
    int expected = 0;
    for (const Call& call : calls) {
        AdvanceTo(call.At);
        vibrator.Vibrate(HapticType::MediumImpact);
        // The expected total is cumulative, so a wrong pulse shows up at the call that caused it.
        expected += call.Pulses ? 1 : 0;
        EXPECT_EQ(_device->Pulses(), expected) << "at " << call.At;
    }
}

TEST_F(VibratorServiceTest, TheRateLimitFollowsGameTimeSoAPauseHoldsIt) {
    VibratorService vibrator;
    AdvanceTo(1.0);
    // With a scale of 0 the clock stays at 1.0, whatever is passed to Advance.
    engine::Time::SetTimeScale(0.0f);

    // Toggled twice in the pause popup: one confirmation pulse at most.
    for (int i = 0; i < 2; ++i) {
        vibrator.SetVibratorActive(false);
        vibrator.SetVibratorActive(true);
    }
    // Ten real seconds add no game time, so this call still falls in the window of the
    // confirmation pulse.
    engine::Time::Advance(10.0f);
    vibrator.Vibrate(HapticType::MediumImpact);

    EXPECT_EQ(_device->Pulses(), 1);
    engine::Time::SetTimeScale(1.0f);
    // Game time goes from 1.0 to 1.25, which is past the interval, so the second pulse comes
    // through.
    engine::Time::Advance(0.25f);
    vibrator.Vibrate(HapticType::MediumImpact);
    EXPECT_EQ(_device->Pulses(), 2);
}

TEST_F(VibratorServiceTest, TheSwitchDrivesTheGlobalFlagAndConfirmsWhenTurnedOn) {
    VibratorService vibrator;
    AdvanceTo(1.0);

    vibrator.SetVibratorActive(false);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(_device->Pulses(), 0);
    vibrator.Vibrate(HapticType::MediumImpact);
    EXPECT_EQ(_device->Pulses(), 0) << "the flag silences pulses while the switch is off";

    // A full second on, the rate limit cannot hide the confirmation pulse.
    AdvanceTo(2.0);
    vibrator.SetVibratorActive(true);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_EQ(_device->Pulses(), 1);

    // The clock moves again so that the missing pulse can only come from the unchanged value, not
    // from the rate limit.
    AdvanceTo(3.0);
    vibrator.SetVibratorActive(true);
    EXPECT_EQ(_device->Pulses(), 1) << "setting the same value is no change";
}

TEST_F(VibratorServiceTest, ASavedSwitchIsAppliedLikeThePlayersOwn) {
    AdvanceTo(1.0);
    {
        VibratorService vibrator;
        // A new service is already on, so loading true changes nothing and gives no confirmation
        // pulse, although the clock would allow one.
        vibrator.Deserialize(*Saved(true));
        EXPECT_TRUE(engine::Haptics::IsEnabled());
        EXPECT_EQ(_device->Pulses(), 0);

        vibrator.Deserialize(*Saved(false));
        EXPECT_FALSE(vibrator.VibratorActive());
        EXPECT_FALSE(engine::Haptics::IsEnabled());
        EXPECT_EQ(_device->Pulses(), 0);
    }
    // The next level's service starts on, whatever the last one left.
    VibratorService next;
    // The flag was left false by the service above, so building a new service must set it again.
    EXPECT_TRUE(engine::Haptics::IsEnabled());
}

TEST_F(VibratorServiceTest, AnUnsupportedDeviceNeverPulses) {
    // Replaces the device from SetUp; UseDevice also points _device at the new one, so the count
    // below is read from the right recorder.
    UseDevice(std::make_unique<engine::RecordingHaptics>(false));
    EXPECT_FALSE(VibratorService::IsSupported());
    VibratorService vibrator;
    AdvanceTo(1.0);

    vibrator.Vibrate(HapticType::MediumImpact);
    vibrator.SetVibratorActive(false);
    vibrator.SetVibratorActive(true);

    EXPECT_EQ(_device->Pulses(), 0);
}

TEST_F(VibratorServiceTest, AFailingDeviceIsLoggedAndTheAttemptStillCounts) {
    auto failing = std::make_unique<FailingHaptics>();
    // The reference is taken before ownership moves to engine::Haptics, so Attempts can still be
    // read afterwards.
    FailingHaptics& device = *failing;
    engine::Haptics::SetBackend(std::move(failing));
    engine::LogCapture log;
    VibratorService vibrator;
    AdvanceTo(1.0);

    EXPECT_NO_THROW(vibrator.Vibrate(HapticType::MediumImpact));
    // Only 0.1 seconds after the failed pulse, so a second attempt would mean that the failure had
    // not started the interval.
    AdvanceTo(1.1);
    vibrator.Vibrate(HapticType::MediumImpact);

    EXPECT_EQ(device.Attempts, 1);
    EXPECT_TRUE(log.ContainsError("motor stalled"));
}

TEST_F(VibratorServiceTest, TheSwitchIsSavedAsABooleanRecord) {
    VibratorService vibrator;
    vibrator.SetVibratorActive(false);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    vibrator.Serialize()->WriteFields(fields);
    EXPECT_EQ(fields.dump(), R"({"VibratorActive":false})");
    EXPECT_EQ(vibrator.SaveKey(), "Services.Core.VibratorService");
    EXPECT_EQ(vibrator.SaveDataType(), "Services.Core.VibratorService+SaveData, Game");

    VibratorService next;
    // The loaded record is a temporary that lives until the end of the full statement, long enough
    // for Deserialize to read it.
    next.Deserialize(*next.ReadSaveData(Persistence::testing::TestEntry(
        R"({"$type":"Services.Core.VibratorService+SaveData, Game","VibratorActive":false})")));
    EXPECT_FALSE(next.VibratorActive());

    // Capture starts after the good record was read, so the error found below belongs to the empty
    // one.
    engine::LogCapture log;
    VibratorService missing;
    missing.Deserialize(*missing.ReadSaveData(Persistence::testing::TestEntry("{}")));
    EXPECT_TRUE(missing.VibratorActive());
    EXPECT_TRUE(log.ContainsError("VibratorActive"));
    // Neither value is converted: 0 and "false" would both turn the switch off under a lenient
    // reading, but the service stays on.
    for (const char* wrong : {R"({"VibratorActive":0})", R"({"VibratorActive":"false"})"}) {
        VibratorService odd;
        odd.Deserialize(*odd.ReadSaveData(Persistence::testing::TestEntry(wrong)));
        EXPECT_TRUE(odd.VibratorActive()) << wrong;
    }
}

} // namespace
