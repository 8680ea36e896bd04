/*
 * Checks stored joystick settings against a preference file in a temporary folder, so a run does
 * not touch real settings. The tests change values through the preferences object or write
 * straight into the store beneath it, then read back what a player would get. One test opens a
 * second store on the same file to stand for the next run.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempFolder.h"
#include "services/input/JoystickPreferences.h"

namespace {

using Services::JoystickPreferences;

class JoystickPreferencesTest : public ::testing::Test {
protected:
    engine::testing::TempFolder _folder;
    // Built after the folder and before the preferences that use it, so the declaration order of
    // these members matters.
    engine::PreferenceStore _store{_folder / "preferences.json"};
    JoystickPreferences _preferences{_store};
};

TEST_F(JoystickPreferencesTest, ANewPlayerGetsTheLightDeadZoneOnTheRight) {
    EXPECT_FLOAT_EQ(_preferences.DeadZone(), JoystickPreferences::DEAD_ZONES[0]);
    EXPECT_FALSE(_preferences.LeftHanded());
    EXPECT_EQ(_preferences.DeadZoneText(), "10%");
}

TEST_F(JoystickPreferencesTest, TheDeadZoneStepsThroughItsChoicesAndBackToTheFirst) {
    const char* texts[] = {"20%", "30%", "10%"};
    for (const char* text : texts) {
        _preferences.NextDeadZone();
        EXPECT_EQ(_preferences.DeadZoneText(), text);
    }
    // 0.15 is accepted although it is not one of the choices.
    _preferences.SetDeadZone(0.15f);
    _preferences.NextDeadZone();
    EXPECT_FLOAT_EQ(_preferences.DeadZone(), JoystickPreferences::DEAD_ZONES[0])
        << "a value that is not a choice starts the round again";
}

TEST_F(JoystickPreferencesTest, ChangesAreOnDiskAtOnce) {
    _preferences.SetLeftHanded(true);
    _preferences.NextDeadZone();
    // The first store is still open here, so the values must have been written without waiting for
    // its destructor.
    engine::PreferenceStore nextRun(_folder / "preferences.json");
    const JoystickPreferences reread(nextRun);
    EXPECT_TRUE(reread.LeftHanded());
    EXPECT_FLOAT_EQ(reread.DeadZone(), JoystickPreferences::DEAD_ZONES[1]);
}

TEST_F(JoystickPreferencesTest, ADeadZoneThatCannotBeOneGivesTheDefaultOrIsRefused) {
    for (const float stored : {1.0f, -0.2f, 5.0f}) {
        SCOPED_TRACE(stored);
        // Writing to the store bypasses the range check in SetDeadZone. 1.0 itself is already
        // outside the range.
        _store.SetFloat(JoystickPreferences::DEAD_ZONE_KEY, stored);
        EXPECT_FLOAT_EQ(_preferences.DeadZone(), JoystickPreferences::DEAD_ZONES[0]);
        EXPECT_THROW(_preferences.SetDeadZone(stored), std::out_of_range);
    }
    _store.SetString(JoystickPreferences::DEAD_ZONE_KEY, "wide");
    EXPECT_FLOAT_EQ(_preferences.DeadZone(), JoystickPreferences::DEAD_ZONES[0]);
}

} // namespace
