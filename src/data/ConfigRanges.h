#pragma once

#include "data/FloatRange.h"

namespace Data {

// What the configuration may write, checked when it is loaded. Values that reach the stat code at run
// time keep the stat rules (a negative base value is stored as the largest float); authored ones never
// need that rule. A stat's own range is its row of STAT_TABLE (data/StatTable.h).

// Seconds: longer than any session, and the float clocks lose frame precision beyond about a day.
inline constexpr float MAX_SECONDS = 3600.0f;

// Times of weapons and waves, in seconds of game time.
inline constexpr FloatRange TIME_RANGE{0.0f, MAX_SECONDS};
// The pause between two repetitions: at 0 the action repeats every frame.
inline constexpr FloatRange COOLDOWN_RANGE{0.0f, MAX_SECONDS, true};
// An aura's radius in world units before its owner's AoE: at 0 it covers nothing, and at 50 one in the
// middle of the widest arena (60 x 80) already covers all of it.
inline constexpr FloatRange AURA_BASE_RADIUS_RANGE{0.0f, 50.0f, true};

} // namespace Data
