/*
 * Checks lookup by id over a small preset list: a hit yields a pointer to the first match, a miss
 * yields null plus one logged error.
 */
#include <gtest/gtest.h>

#include "data/UnitPresetsData.h"
#include "engine/core/Log.h"

namespace {

Data::UnitPreset Preset(std::string id, std::string weaponId) {
    Data::UnitPreset preset;
    preset.Id = std::move(id);
    preset.WeaponId = std::move(weaponId);
    return preset;
}

TEST(UnitPresetsData, GetPresetReturnsTheFirstPresetWithTheId) {
    // Knife1 appears twice with different weapon ids, so the weapon id reveals which entry was
    // found: "a" is the first, "c" the later duplicate.
    const Data::UnitPresetsData presets(
        {Preset("Knife1", "a"), Preset("Knife2", "b"), Preset("Knife1", "c")});

    const Data::UnitPreset* found = presets.GetPreset("Knife1");

    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->WeaponId, "a");
    EXPECT_EQ(presets.GetPreset("Knife2")->WeaponId, "b");
}

TEST(UnitPresetsData, GetPresetOfAMissingIdLogsAndReturnsNull) {
    const Data::UnitPresetsData presets({Preset("Knife1", "a")});
    engine::LogCapture log;

    // Near misses in case, length and trailing space, plus an empty id, show that ids must match
    // exactly.
    for (const char* id : {"knife1", "Knife", "Knife1 ", ""}) {
        // Drops the previous id's message so that the count of one holds on each pass.
        log.Clear();
        EXPECT_EQ(presets.GetPreset(id), nullptr) << id;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
        EXPECT_EQ(log.Lines()[0].text, "Preset is not set. Id: [" + std::string(id) + "]");
    }
}

} // namespace
