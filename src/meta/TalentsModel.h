#pragma once

#include <cstdint>

#include "core/stats/ITalentBonuses.h"
#include "data/ModifyType.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "engine/core/Event.h"
#include "utils/OrderedMap.h"

namespace Models {

// The bought talent levels and the price of the next purchase. Lives for the whole run, so the menu
// buys and every level applies the same levels.
class TalentsModel final : public Services::Core::ITalentBonuses {
public:
    struct Upgrade {
        // 0: not bought.
        int32_t Level = 0;
        // Copies of the talent's configuration.
        float BaseValue = 0.0f;
        float ValuePerLevel = 0.0f;
        Data::ModifyType ModifyType = Data::ModifyType::Plus;

        // What a level adds to the stat; meaningful only from level 1 on.
        Data::StatModifier Modifier() const {
            return {ModifyType, BaseValue + ValuePerLevel * static_cast<float>(Level)};
        }
    };
    using Map = Utils::OrderedMap<Data::StatType, Upgrade>;

    // Before the menu first computes the price.
    static constexpr uint64_t INITIAL_UPGRADE_COST = 1;

    engine::Event<Data::StatType> TalentChanged;
    engine::Event<> UpgradeCostChanged;

    // One entry per talent, in the talent table's order; the map itself is never replaced.
    Map& TalentUpgrades() { return _talentUpgrades; }
    const Map& TalentUpgrades() const { return _talentUpgrades; }

    uint64_t UpgradeCost() const { return _upgradeCost; }
    // Raises UpgradeCostChanged every time, even with the same price.
    void SetUpgradeCost(uint64_t cost);

    // The sum of all levels; wide enough that no levels overflow it.
    int64_t TotalUpgradesCount() const;

    // One level more (never past the largest level), then TalentChanged. std::out_of_range for a stat
    // without a talent.
    void IncreaseTalentLevel(Data::StatType stat);

    void ForEachBonus(const Visitor& visit) const override;

    // Takes only the levels of `upgrades`, for the stats this model has; a negative level counts as 0.
    void DeserializeLevels(const Map& upgrades);

private:
    Map _talentUpgrades;
    uint64_t _upgradeCost = INITIAL_UPGRADE_COST;
};

} // namespace Models
