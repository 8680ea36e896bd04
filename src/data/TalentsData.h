#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/ModifyType.h"
#include "data/StatType.h"
#include "data/TalentRarity.h"

namespace Data {

// The talents a purchase can raise, one per stat. The order is the roll table's and the talent screen's.
class TalentsData {
public:
    // The shipped table's weights add up to this; CheckProbabilities reports whether a table does.
    static constexpr int32_t TOTAL_PROBABILITY = 1000;
    // A talent's weight: its share of the draw is its weight over the sum of all weights. The bound keeps
    // the sum of one talent per stat far inside 32 bits.
    static constexpr int32_t MAX_WEIGHT = 1'000'000;

    struct Item {
        std::string Title;
        StatType Stat = StatType::MaxHealth;
        TalentRarity Rarity = TalentRarity::Common;
        // The bonus at level L is BaseValue + ValuePerLevel * L.
        float BaseValue = 0.0f;
        float ValuePerLevel = 0.0f;
        int32_t Probability = 0;
        // The screen shows the bonus as a percentage.
        bool IsPercent = false;
        Data::ModifyType ModifyType = Data::ModifyType::Plus;
        std::string Icon;
        std::string Background;
    };

    TalentsData() = default;
    explicit TalentsData(std::vector<Item> talents) : _talents(std::move(talents)) {}

    const std::vector<Item>& Talents() const { return _talents; }

    // A check for tools; nothing in the game calls it. Logs whether the weights add up to
    // TOTAL_PROBABILITY.
    void CheckProbabilities() const;

private:
    std::vector<Item> _talents;
};

} // namespace Data
