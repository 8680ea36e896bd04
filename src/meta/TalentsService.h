#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "data/StatType.h"
#include "engine/core/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "meta/TalentsModel.h"
#include "persistence/ISavable.h"
#include "utils/OrderedMap.h"

namespace Data {
class Currencies;
class TalentsData;
} // namespace Data

namespace Services::Analytics {
class AnalyticsService;
}

namespace Services::Meta {

class IRollTalentsView;
class ITalentsTabNotification;

// Talent purchases in the menu: each one raises a talent drawn by weight from the wall clock, for a
// price that grows with the number of purchases so far. The levels are kept in the menu's save file.
//
// A purchase draws first, shows the roll, then pays and grants the level in one step: a scope that
// ends during the roll cancels it with nothing paid, and no save can hold the payment without the
// level. A tap while a roll runs is ignored.
class TalentsService : public container::IInitializable,
                       public container::IDisposable,
                       public Persistence::IMetaSavable {
public:
    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(Models::TalentsModel::Map talentUpgrades)
            : TalentUpgrades(std::move(talentUpgrades)) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        Models::TalentsModel::Map TalentUpgrades;
    };

    // `upgradeClicked` is the talent screen's upgrade button; `lifetime` the menu scope's, which ends a
    // running roll.
    TalentsService(Models::TalentsModel& talentsModel, const Data::TalentsData& talentsData,
                   Data::Currencies& currencies, engine::Event<>& upgradeClicked,
                   IRollTalentsView& rollTalentsView, Services::Analytics::AnalyticsService& analytics,
                   ITalentsTabNotification& tabsController, engine::CancellationToken lifetime);
    TalentsService(const TalentsService&) = delete;
    TalentsService& operator=(const TalentsService&) = delete;

    // After the save file was read: listens to the button, builds the roll table, fills the levels with
    // zeros if no saved ones were read in this run, and marks the tab.
    void Initialize() override;
    void Dispose() override;

    // A purchase, as the upgrade button starts it.
    void OnUpgradeClicked();
    bool IsRolling() const { return _rolling; }

    // The price of the purchase after `totalUpgradesCount` ones; saturates at the largest price.
    static uint64_t CalculateUpgradeCost(int64_t totalUpgradesCount);
    // The roll, 0 to outcomes - 1, that a clock reading of `ticks` gives. A table's rolls take one
    // outcome more than its weights add up to (1001 for weights of 1000).
    static uint32_t RollFromTicks(int64_t ticks, uint64_t outcomes);
    // The talent a roll draws; none when the weights add up to less than the roll.
    std::optional<Data::StatType> StatForRoll(uint32_t roll) const;

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // The configuration gives the values; the record only the levels.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    static constexpr std::string_view SAVE_KEY = "Services.Meta.TalentsService";
    static constexpr std::string_view SAVE_DATA_TYPE = "Services.Meta.TalentsService+SaveData, Game";
    std::string_view SaveKey() const override { return SAVE_KEY; }
    std::string_view SaveDataType() const override { return SAVE_DATA_TYPE; }
    // Levels are read by stat name, each by the entry's rule up to MaxReachableLevel; unknown stats are
    // logged and skipped.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;
    // ReadSaveData's work, for readers of the record outside the menu.
    static std::unique_ptr<SaveData> ReadRecord(const Persistence::EntryReader& entry);
    // A saved level, 0 to MaxReachableLevel.
    static int32_t ReadLevel(const Persistence::EntryReader& reader, std::string_view member);
    // The most purchases the largest wallet can pay for, one after another: no talent can rise higher,
    // so a saved level above it was edited by hand and would make its stat absurd.
    static int32_t MaxReachableLevel();
    // Every talent of the table, with the table's values; levels already in the model stay, new ones
    // start at 0.
    static void FillTalentUpgradeValues(Models::TalentsModel& model, const Data::TalentsData& data);

private:
    engine::Task<> Purchase(Data::StatType stat, uint64_t cost);
    Data::StatType RollStat() const;
    void UpdateTabNotification();

    Models::TalentsModel& _talentsModel;
    const Data::TalentsData& _talentsData;
    Data::Currencies& _currencies;
    engine::Event<>& _upgradeClicked;
    IRollTalentsView& _rollTalentsView;
    Services::Analytics::AnalyticsService& _analytics;
    ITalentsTabNotification& _tabsController;
    engine::CancellationToken _lifetime;
    // Cumulative weights in table order; 64-bit so that no weights overflow the sum.
    Utils::OrderedMap<Data::StatType, int64_t> _probabilities;
    // The sum of the weights plus one.
    uint64_t _rollOutcomes = 1;
    engine::Connection _clickConnection;
    bool _rolling = false;
};

} // namespace Services::Meta
