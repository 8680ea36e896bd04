/*
 * Converts experience into levels by taking off one threshold after another, calling the level
 * listeners from inside the loop.
 */
#include "core/progression/PlayerExperienceModel.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Models {

float PlayerExperienceModel::ThresholdFor(int level) {
    if (level == 0) {
        return 5.0f;
    }
    return std::pow(static_cast<float>(level), 1.31f) / 10.0f * 5.18f * 10.0f;
}

void PlayerExperienceModel::SetExperience(float value) {
    // Infinity would stay infinite after each subtraction, and NaN would fail the comparison and
    // be stored.
    if (!std::isfinite(value)) {
        engine::Log::Error("experience of " + std::to_string(value) + " refused: it is not a finite number");
        return;
    }
    int levelUps = 0;
    while (value >= ThresholdFor(_level)) {
        if (levelUps == MAX_LEVEL_UPS_PER_CREDIT) {
            engine::Log::Error("one experience credit reached " + std::to_string(MAX_LEVEL_UPS_PER_CREDIT) +
                               " levels; the rest of it is dropped");
            value = 0.0f;
            break;
        }
        // Read before SetLevel moves _level on. At level 1, a value of 20 loses 5.18 and then
        // about 12.84, ending at level 3 with about 1.98.
        const float threshold = ThresholdFor(_level);
        SetLevel(_level + 1);
        value -= threshold;
        ++levelUps;
    }
    _experience = value;
    ExperienceChanged.Invoke();
}

void PlayerExperienceModel::SetLevel(int level) {
    _level = level;
    LevelChanged.Invoke();
}

} // namespace Models
