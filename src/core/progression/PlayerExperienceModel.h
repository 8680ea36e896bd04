#pragma once

#include "engine/core/Event.h"

namespace Models {

// The player's level in this level, and the experience gathered towards the next one.
class PlayerExperienceModel {
public:
    // One credit raises at most this many levels: a stat stored as 3.4e38 must not stall the frame.
    static constexpr int MAX_LEVEL_UPS_PER_CREDIT = 1000;

    // The experience needed to go from `level` to the next, in 32-bit floats; 5 for level 0.
    static float ThresholdFor(int level);

    float Experience() const { return _experience; }
    // Raises a level (and LevelChanged, seeing the new level and the old experience) for each threshold
    // `value` reaches, then keeps the rest and raises ExperienceChanged. A non-finite value is refused
    // and logged; past MAX_LEVEL_UPS_PER_CREDIT levels the rest is dropped.
    void SetExperience(float value);

    int Level() const { return _level; }
    // Experience over the current level's threshold, from 0 to below 1.
    float LevelProgress() const { return _experience / ThresholdFor(_level); }

    engine::Event<> ExperienceChanged;
    engine::Event<> LevelChanged;

private:
    void SetLevel(int level);

    float _experience = 0.0f;
    int _level = 1;
};

} // namespace Models
