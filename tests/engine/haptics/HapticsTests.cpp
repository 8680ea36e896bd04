/*
 * Checks when a haptic pulse gets through to the device: a backend must be installed, it must
 * support haptics, and haptics must be enabled. A recording backend counts the pulses, and each
 * test ends with Shutdown, which also turns the enabled flag back on.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"

namespace engine::testing {
namespace {

class HapticsPulse : public ::testing::Test {
protected:
    void TearDown() override { Haptics::Shutdown(); }

    // Takes the reference before the pointer is moved away. Haptics owns the fake from then on, so
    // the reference lasts only while that backend is installed.
    RecordingHaptics& UseFake(bool supported) {
        auto fake = std::make_unique<RecordingHaptics>(supported);
        RecordingHaptics& ref = *fake;
        Haptics::SetBackend(std::move(fake));
        return ref;
    }
};

TEST_F(HapticsPulse, ReachesTheDeviceOnlyWhenSupportedAndEnabled) {
    struct Case {
        bool supported;
        bool enabled;
        int pulses;
    };
    for (const Case c :
         {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << "supported " << c.supported << ", enabled " << c.enabled);
        // A new fake for each case starts its count at zero.
        RecordingHaptics& fake = UseFake(c.supported);
        Haptics::SetEnabled(c.enabled);
        EXPECT_EQ(Haptics::IsSupported(), c.supported);
        Haptics::PulseMedium();
        EXPECT_EQ(fake.Pulses(), c.pulses);
    }
}

TEST_F(HapticsPulse, EnabledByDefaultAndAgainAfterShutdown) {
    EXPECT_TRUE(Haptics::IsEnabled());
    Haptics::SetEnabled(false);
    Haptics::Shutdown();
    EXPECT_TRUE(Haptics::IsEnabled());
}

TEST_F(HapticsPulse, WithoutABackendNothingIsSupported) {
    EXPECT_FALSE(Haptics::IsSupported());
    // There is nothing to count here; the call only has to return without a backend.
    Haptics::PulseMedium();
}

TEST_F(HapticsPulse, ControllerRumbleIsUnsupportedWithoutAController) {
    Haptics::Init();
    if (SDL_NumJoysticks() > 0) {
        GTEST_SKIP() << "a controller is attached";
    }
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::PulseMedium();
}

} // namespace
} // namespace engine::testing
