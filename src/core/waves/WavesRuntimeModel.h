#pragma once

#include <cstdint>

#include "data/WaveEnums.h"

namespace Models {

// Where the level stands in its waves; a fresh instance per level, so a level starts at wave 0,
// in progress, at time 0.
class WavesRuntimeModel {
public:
    // A valid index into the selected level's waves.
    int32_t CurrentWaveIndex = 0;
    // Seconds of game time since the current wave started.
    float WaveTime = 0.0f;
    Data::WaveState WaveState = Data::WaveState::InProgress;
    // Written by the spawner, shown and reset to None by the alert banner.
    Data::WaveAlertType WaveAlert = Data::WaveAlertType::None;
};

} // namespace Models
