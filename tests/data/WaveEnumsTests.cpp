/*
 * Pins the names of two wave enums by casting array indexes to enumerators, so reordering either
 * enum breaks the match. Alerts are also parsed back from text, while states are only converted to
 * text.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "data/WaveEnums.h"

namespace {

TEST(WaveEnums, AlertNamesRoundTripInEnumerationOrder) {
    const std::string names[] = {"None", "EliteEnemy", "BigWave"};
    for (int i = 0; i < Data::WAVE_ALERT_TYPES_COUNT; ++i) {
        const auto type = static_cast<Data::WaveAlertType>(i);
        EXPECT_EQ(Data::ToString(type), names[i]);
        // BigWave is the last value, so a parser that writes nothing is caught on the first two
        // names.
        Data::WaveAlertType parsed = Data::WaveAlertType::BigWave;
        ASSERT_TRUE(Data::TryParseWaveAlertType(names[i], parsed));
        EXPECT_EQ(parsed, type);
    }
    // A name differing only in the case of its first letter must be refused, with the earlier
    // value kept.
    Data::WaveAlertType untouched = Data::WaveAlertType::EliteEnemy;
    EXPECT_FALSE(Data::TryParseWaveAlertType("eliteEnemy", untouched));
    EXPECT_EQ(untouched, Data::WaveAlertType::EliteEnemy);
    EXPECT_THROW(Data::ToString(static_cast<Data::WaveAlertType>(3)), std::out_of_range);
}

TEST(WaveEnums, StateNamesInEnumerationOrder) {
    const std::string names[] = {"InProgress", "FinishThem", "Finished", "WaitForStartNextWave",
                                 "StartNextWave"};
    for (int i = 0; i < Data::WAVE_STATES_COUNT; ++i) {
        EXPECT_EQ(Data::ToString(static_cast<Data::WaveState>(i)), names[i]);
    }
    // Five names occupy values 0 to 4, which makes 5 the first value that must throw.
    EXPECT_THROW(Data::ToString(static_cast<Data::WaveState>(5)), std::out_of_range);
}

} // namespace
