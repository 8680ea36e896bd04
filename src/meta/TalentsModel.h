#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/stats/ITalentBonuses.h"
#include "data/ModifyType.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "engine/core/Event.h"
#include "persistence/ISavable.h"
#include "utils/OrderedMap.h"

namespace Models {

// The bought talent levels and the price of the next purchase. Lives for the whole run, so the menu
// buys and every level applies the same levels.
//
// The levels are also kept in the application's file, beside the wallet that pays for them: that file is
// the one commit point of a purchase, written whole or not at all, so a kill never keeps a level without
// its price or a price without its level. The menu's file keeps its copy for older builds and is read
// only for a save made before this entry existed.
class TalentsModel final : public Services::Core::ITalentBonuses, public Persistence::IProjectSavable {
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

    class SaveData : public Persistence::ISaveData {
    public:
        void WriteFields(nlohmann::ordered_json& fields) const override;

        Utils::OrderedMap<Data::StatType, int32_t> Levels;
    };

    engine::Event<Data::StatType> TalentChanged;
    engine::Event<> UpgradeCostChanged;
    // The levels were first taken from the menu's file (or set to 0 for a new game) in this run: the
    // application's file must then hold them before any purchase can be paid.
    engine::Event<> LevelsBecameKnown;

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

    // The levels came from a save or a purchase in this run; the menu's file then has nothing newer.
    bool LevelsKnown() const { return _levelsKnown; }
    void SetLevelsKnown();

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // The levels, for the stats of the record; the values come from the table when the menu or a level
    // fills them.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Models.TalentsModel"; }
    std::string_view SaveDataType() const override { return "Models.TalentsModel+SaveData, Game"; }
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    Map _talentUpgrades;
    bool _levelsKnown = false;
    uint64_t _upgradeCost = INITIAL_UPGRADE_COST;
};

} // namespace Models
