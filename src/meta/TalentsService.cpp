/*
 * Sells talent levels: a click checks the balance, draws a talent by weight, shows the roll, then
 * takes the price and raises the level. Initialize builds the cumulative weights that RollStat
 * searches, so it must run before the first click. Levels and price live in the shared
 * TalentsModel, and the price is always computed from the total number of levels, never saved. The
 * static functions for filling, pricing and reading records need no service instance, which lets
 * other readers of the save use the same rules.
 */
#include "meta/TalentsService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "data/TalentsData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Routine.h"
#include "meta/Currencies.h"
#include "meta/IRollTalentsView.h"
#include "meta/ITalentsTabNotification.h"
#include "services/analytics/AnalyticsService.h"

namespace Services::Meta {
namespace {

using Data::StatType;

constexpr uint64_t COST_STEP = 100;
// The largest multiple of 100 that fits in 64 bits, 18446744073709551600, so that even the capped
// price is a whole step.
constexpr uint64_t MAX_COST = std::numeric_limits<uint64_t>::max() / COST_STEP * COST_STEP;
// 2^64: the first double beyond every price.
constexpr double COST_LIMIT = 18446744073709551616.0;
// Keeps the low 31 bits of the clock reading as the seed.
constexpr uint32_t SEED_MASK = 0x7FFFFFFFu;
constexpr int ROLL_SHIFT = 32;

constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();

// Narrows a 64-bit total for the analytics call; only the upper end is limited, as a count of
// levels is not negative.
int32_t ClampedCount(int64_t count) {
    return static_cast<int32_t>(std::min<int64_t>(count, MAX_LEVEL));
}

} // namespace

void TalentsService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& entry : TalentUpgrades) {
        // The configuration values are written too, but ReadRecord takes back only the level.
        map[Data::ToString(entry.Key)] = {
            {"Level", entry.Value.Level},
            {"BaseValue", entry.Value.BaseValue},
            {"ValuePerLevel", entry.Value.ValuePerLevel},
            {"ModifyType", static_cast<int32_t>(entry.Value.ModifyType)},
        };
    }
    fields["TalentUpgrades"] = std::move(map);
}

TalentsService::TalentsService(Models::TalentsModel& talentsModel, const Data::TalentsData& talentsData,
                               Data::Currencies& currencies, engine::Event<>& upgradeClicked,
                               IRollTalentsView& rollTalentsView,
                               Services::Analytics::AnalyticsService& analytics,
                               ITalentsTabNotification& tabsController, engine::CancellationToken lifetime)
    : _talentsModel(talentsModel), _talentsData(talentsData), _currencies(currencies),
      _upgradeClicked(upgradeClicked), _rollTalentsView(rollTalentsView), _analytics(analytics),
      _tabsController(tabsController), _lifetime(std::move(lifetime)) {}

void TalentsService::Initialize() {
    _clickConnection = _upgradeClicked.Connect([this] { OnUpgradeClicked(); });
    _probabilities.Clear();
    int64_t sum = 0;
    for (const Data::TalentsData::Item& item : _talentsData.Talents()) {
        sum += item.Probability;
        // Stores the running sum: weights 300 and 700 become 300 and 1000.
        _probabilities.Set(item.Stat, sum);
    }
    // One more than the sum, because rolls start at 0 and the sum itself is a valid roll: 0 to
    // 1000 for a sum of 1000.
    _rollOutcomes = static_cast<uint64_t>(sum) + 1;
    // A model that already has entries keeps them, with any levels read from a save.
    if (_talentsModel.TalentUpgrades().Empty()) {
        FillTalentUpgradeValues(_talentsModel, _talentsData);
    }
    _talentsModel.SetLevelsKnown();
    UpdateTabNotification();
}

void TalentsService::Dispose() {
    // The connected lambda holds this service's pointer, so the connection must not outlast it.
    _clickConnection.Reset();
}

void TalentsService::OnUpgradeClicked() {
    if (_rolling) {
        return;
    }
    // The price is fixed at the click and handed to Purchase, so the player pays what was checked
    // here.
    const uint64_t cost = _talentsModel.UpgradeCost();
    if (_currencies.Get(Data::CurrencyType::Soft) < cost) {
        return;
    }
    StatType stat = StatType::MaxHealth;
    try {
        stat = RollStat();
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return;
    }
    // Set before the routine starts, because Purchase clears it; set afterwards, it could stay on
    // if the routine had already finished.
    _rolling = true;
    engine::StartRoutine(_lifetime, [this, stat, cost] { return Purchase(stat, cost); });
}

// Runs only while the scope lives: its end cancels the wait, and nothing after it runs.
engine::Task<> TalentsService::Purchase(StatType stat, uint64_t cost) {
    bool shown = true;
    try {
        engine::Task<> roll = _rollTalentsView.Show(stat);
        co_await roll;
    } catch (const engine::OperationCanceled&) {
        // Passed on ahead of the general handler, so that a cancelled roll is not logged as a
        // failed one and does not reach the payment.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The talent roll failed; nothing is paid: ") + error.what());
        shown = false;
    }
    // Cleared after a failed roll as well, so the button works again. From here on nothing is
    // awaited, so payment and level follow without a suspension between them.
    _rolling = false;
    if (!shown) {
        co_return;
    }
    // The balance may have changed while the roll was on screen, so the click's check is not
    // enough.
    if (!_currencies.TryToSpend(Data::CurrencyType::Soft, cost)) {
        engine::Log::Error("The wallet no longer holds the talent's price; nothing is paid");
        co_return;
    }
    _talentsModel.IncreaseTalentLevel(stat);
    // Order matters: the total must include the new level before the price is computed, and the
    // tab mark below compares the wallet with that new price.
    _talentsModel.SetUpgradeCost(CalculateUpgradeCost(_talentsModel.TotalUpgradesCount()));
    _analytics.TrackTalentUpgraded(ClampedCount(_talentsModel.TotalUpgradesCount()));
    UpdateTabNotification();
}

// Evaluates a cubic in x = purchases + 1 and rounds down to a multiple of 100. For 0 purchases it
// gives about 100.3, so the price is 100; for 9 purchases, x = 10 gives about 1003.5, so 1000.
uint64_t TalentsService::CalculateUpgradeCost(int64_t totalUpgradesCount) {
    // The price table was tuned with these precisions: squared and linear terms in float, the cube's
    // product and the sum in double.
    const int64_t purchases =
        std::clamp<int64_t>(totalUpgradesCount, 0, std::numeric_limits<int64_t>::max() - 1);
    const float x = static_cast<float>(purchases + 1);
    const float square = x * x;
    const float lowerTerms = -1.28f * square + (103.0f * x - 1.52f);
    const float cube = x * x * x;
    const double raw = 0.103 * static_cast<double>(cube) + static_cast<double>(lowerTerms);
    // Converting a double outside the range of uint64_t is undefined, so both ends are handled
    // before the cast. The negated comparison also catches NaN, and the infinity that the float
    // cube reaches for huge totals.
    if (!(raw < COST_LIMIT)) {
        return MAX_COST;
    }
    if (!(raw >= 0.0)) {
        return 0;
    }
    return static_cast<uint64_t>(raw) / COST_STEP * COST_STEP;
}

// Scrambles the masked ticks with three xor-shifts and scales the result to the number of
// outcomes. The same ticks and outcomes give the same roll.
uint32_t TalentsService::RollFromTicks(int64_t ticks, uint64_t outcomes) {
    uint32_t x = static_cast<uint32_t>(static_cast<uint64_t>(ticks)) & SEED_MASK;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Multiplying and dropping 32 bits maps x from 0 up to 2^32 - 1 onto 0 to outcomes - 1 without
    // a modulo. The 64-bit product holds as long as outcomes is at most 2^32.
    return static_cast<uint32_t>((static_cast<uint64_t>(x) * outcomes) >> ROLL_SHIFT);
}

std::optional<StatType> TalentsService::StatForRoll(uint32_t roll) const {
    for (const auto& entry : _probabilities) {
        // The first running sum that reaches the roll wins: with sums 300 and 1000, roll 300 draws
        // the first talent and roll 301 the second.
        if (entry.Value >= static_cast<int64_t>(roll)) {
            return entry.Key;
        }
    }
    return std::nullopt;
}

StatType TalentsService::RollStat() const {
    const std::optional<StatType> stat = StatForRoll(RollFromTicks(engine::Clock::NowTicks(), _rollOutcomes));
    // Happens when the table is empty, for instance before Initialize; OnUpgradeClicked logs the
    // exception and nothing is paid.
    if (!stat) {
        throw std::runtime_error("Can't roll stat");
    }
    return *stat;
}

void TalentsService::FillTalentUpgradeValues(Models::TalentsModel& model, const Data::TalentsData& data) {
    Models::TalentsModel::Map& upgrades = model.TalentUpgrades();
    for (const Data::TalentsData::Item& item : data.Talents()) {
        // Creates the entry at level 0 if it is missing and otherwise leaves its level alone, so
        // the call can be repeated.
        Models::TalentsModel::Upgrade& upgrade = upgrades[item.Stat];
        upgrade.BaseValue = item.BaseValue;
        upgrade.ValuePerLevel = item.ValuePerLevel;
        upgrade.ModifyType = item.ModifyType;
    }
    model.SetUpgradeCost(CalculateUpgradeCost(model.TotalUpgradesCount()));
}

void TalentsService::UpdateTabNotification() {
    // The same condition OnUpgradeClicked uses: the mark is on when the next purchase is
    // affordable, including at exactly its price.
    _tabsController.SetTalentsNotification(_currencies.Get(Data::CurrencyType::Soft) >=
                                           _talentsModel.UpgradeCost());
}

std::unique_ptr<Persistence::ISaveData> TalentsService::Serialize() const {
    return std::make_unique<SaveData>(_talentsModel.TalentUpgrades());
}

void TalentsService::Deserialize(const Persistence::ISaveData& saveData) {
    // Runs before either early return, so the model has its table values and a price whatever the
    // record holds, and DeserializeLevels finds entries to fill.
    FillTalentUpgradeValues(_talentsModel, _talentsData);
    // The application's file, written with the payment, or this run's purchases are newer than the menu's
    // copy; it is read only for a save older than that entry.
    if (_talentsModel.LevelsKnown()) {
        return;
    }
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved talents: the record is not the talents'; every level starts at 0");
        return;
    }
    _talentsModel.DeserializeLevels(record->TalentUpgrades);
    _talentsModel.SetUpgradeCost(CalculateUpgradeCost(_talentsModel.TotalUpgradesCount()));
    _talentsModel.SetLevelsKnown();
}

std::unique_ptr<Persistence::ISaveData> TalentsService::ReadSaveData(const Persistence::EntryReader& entry) const {
    return ReadRecord(entry);
}

std::unique_ptr<TalentsService::SaveData> TalentsService::ReadRecord(const Persistence::EntryReader& entry) {
    auto record = std::make_unique<SaveData>();
    const Persistence::EntryReader map = entry.Object("TalentUpgrades");
    // The parsed object has lost the file's member order; stat order is the order the game writes.
    for (int32_t value = 0; value < Data::STAT_TYPES_COUNT; ++value) {
        const auto stat = static_cast<StatType>(value);
        const std::string name = Data::ToString(stat);
        if (map.Has(name)) {
            // Sets only the level; the other values keep their defaults, as DeserializeLevels does
            // not copy them.
            record->TalentUpgrades[stat].Level = ReadLevel(map.Object(name), "Level");
        } else if (entry.Has("TalentUpgrades")) {
            map.LogMember(name, "is missing; it stays at level 0");
        }
    }
    for (const auto& item : map.Fields().items()) {
        StatType stat = StatType::MaxHealth;
        if (!Data::TryParseStatType(item.key(), stat)) {
            map.LogMember(item.key(), "is no stat; it is skipped");
        }
    }
    return record;
}

int32_t TalentsService::ReadLevel(const Persistence::EntryReader& reader, std::string_view member) {
    // The upper bound is itself an int32_t, so the narrowing loses nothing.
    return static_cast<int32_t>(reader.WholeNumber(member, 0, MaxReachableLevel(), 0));
}

int32_t TalentsService::MaxReachableLevel() {
    // Computed once, on the first call, since the loop adds up prices one purchase at a time.
    static const int32_t most = [] {
        uint64_t paid = 0;
        int32_t purchases = 0;
        while (purchases < MAX_LEVEL) {
            const uint64_t cost = CalculateUpgradeCost(purchases);
            // Compares with the room that is left instead of adding first, because an unsigned sum
            // would wrap around and the loop would go on.
            if (cost > std::numeric_limits<uint64_t>::max() - paid) {
                break;
            }
            paid += cost;
            ++purchases;
        }
        return purchases;
    }();
    return most;
}

} // namespace Services::Meta
