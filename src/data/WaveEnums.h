#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

enum class WaveState : int32_t {
    InProgress = 0,
    FinishThem = 1,
    Finished = 2,
    WaitForStartNextWave = 3,
    StartNextWave = 4,
};

inline constexpr int32_t WAVE_STATES_COUNT = 5;

// The values are stored in configuration assets: never renumber them.
enum class WaveAlertType : int32_t {
    None = 0,
    EliteEnemy = 1,
    BigWave = 2,
};

inline constexpr int32_t WAVE_ALERT_TYPES_COUNT = 3;

// The enumerator's name, as configuration files write it. Throws std::out_of_range naming "type" for
// a value outside the enumeration.
const char* ToString(WaveAlertType type);
// For reports and logs. Throws std::out_of_range naming "type" for a value outside the enumeration.
const char* ToString(WaveState state);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseWaveAlertType(std::string_view name, WaveAlertType& type);

} // namespace Data
