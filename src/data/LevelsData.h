#pragma once

#include <utility>
#include <vector>

#include "data/LevelConfig.h"

namespace Data {

// The levels in play order: a level's index here is its number minus one.
class LevelsData {
public:
    LevelsData() = default;
    explicit LevelsData(std::vector<LevelConfig> levels) : _levels(std::move(levels)) {}

    const std::vector<LevelConfig>& Levels() const { return _levels; }

private:
    std::vector<LevelConfig> _levels;
};

} // namespace Data
