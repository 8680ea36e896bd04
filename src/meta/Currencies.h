#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "core/waves/IRewardWallet.h"
#include "engine/core/Event.h"
#include "meta/CurrencyType.h"
#include "persistence/ISavable.h"
#include "utils/OrderedMap.h"

namespace Data {

// The player's wallet: one amount per currency, kept in the application's save file. Every change is
// announced through the currency's event with the new amount.
class Currencies : public container::IInitializable,
                   public Persistence::IProjectSavable,
                   public Services::Core::IRewardWallet {
public:
    using Map = Utils::OrderedMap<CurrencyType, uint64_t>;

    static constexpr uint64_t START_SOFT = 100;
    static constexpr uint64_t START_HARD = 0;
    static constexpr uint64_t START_ENERGY = 50;
    // Energy only falls from the start amount and refills up to it, so a saved amount above is clamped.
    static constexpr uint64_t MAX_ENERGY_REACHABLE = START_ENERGY;

    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(Map currencies) : Currencies(std::move(currencies)) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        Map Currencies;
    };

    engine::Event<uint64_t> SoftChanged;
    engine::Event<uint64_t> HardChanged;
    engine::Event<uint64_t> EnergyChanged;

    // 0 for a currency the wallet does not hold yet.
    uint64_t Get(CurrencyType type) const;
    // Saturates at the largest amount rather than wrapping. Adding 0 changes nothing and raises nothing.
    void Add(CurrencyType type, uint64_t count);
    // Spends only when the amount suffices; spending 0 succeeds and raises the event.
    bool TryToSpend(CurrencyType type, uint64_t count);

    // After the save file was read: a wallet with no entries gets the first-run grant, one missing some
    // currencies gets them at 0; then the three events are raised, Soft, Hard, Energy.
    void Initialize() override;

    // A level's reward.
    void AddSoft(uint64_t amount) override;

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // Replaces the map without events (Initialize raises them).
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Data.Currencies"; }
    std::string_view SaveDataType() const override { return "Data.Currencies+SaveData, Game"; }
    // Unknown currency names are logged and skipped; amounts are read by the entry's rule, energy up to
    // MAX_ENERGY_REACHABLE. Entries come in value order.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    engine::Event<uint64_t>& ChangedEvent(CurrencyType type);
    void RaiseChanged(CurrencyType type);

    Map _currencies;
};

} // namespace Data
