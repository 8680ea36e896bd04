/*
 * Checks weapon preset lookup by id, where the first duplicate wins and a miss returns null and
 * logs one error.
 */
#include <gtest/gtest.h>

#include "data/WeaponPresetsData.h"
#include "engine/core/Log.h"

namespace {

// The delay serves as a marker that tells presets with equal ids apart.
Data::WeaponPreset Preset(std::string id, float animationDelay) {
    Data::WeaponPreset preset;
    preset.Id = std::move(id);
    preset.AnimationDelay = animationDelay;
    return preset;
}

TEST(WeaponPresetsData, GetPresetReturnsTheFirstPresetWithTheId) {
    const Data::WeaponPresetsData presets({Preset("Gun", 1.0f), Preset("Gun", 2.0f)});

    ASSERT_NE(presets.GetPreset("Gun"), nullptr);
    // Exact float comparison works because 1.0f is stored and read back without arithmetic.
    EXPECT_EQ(presets.GetPreset("Gun")->AnimationDelay, 1.0f);
}

TEST(WeaponPresetsData, GetPresetOfAMissingIdLogsAndReturnsNull) {
    const Data::WeaponPresetsData presets({Preset("Gun", 1.0f)});
    engine::LogCapture log;

    EXPECT_EQ(presets.GetPreset("Rocket"), nullptr);

    // Stops the test before Lines()[0] is read if nothing was logged.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
    EXPECT_EQ(log.Lines()[0].text, "Preset is not set. Id: [Rocket]");
}

} // namespace
