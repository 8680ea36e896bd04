/*
 * Pins down how a currency wallet starts, changes, saves and loads. The fixture journals the
 * wallet's change events, so tests check both the amounts and which events were raised, in what
 * order. Loading takes three steps: ReadSaveData turns JSON into a record, Deserialize takes the
 * record in silently, and Initialize announces the amounts, granting the start amounts when
 * nothing usable was loaded. The later tests feed in damaged saves, which must end in defined
 * amounts and, for bad entries, a logged error.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "engine/core/Log.h"
#include "meta/Currencies.h"

namespace {

using Data::Currencies;
using Data::CurrencyType;

constexpr uint64_t MAX_AMOUNT = std::numeric_limits<uint64_t>::max();

// One journal entry: the currency that changed and its new total, not the difference. The
// defaulted comparison lets whole journals be compared with EXPECT_EQ.
struct Change {
    CurrencyType Type = CurrencyType::Soft;
    uint64_t Amount = 0;
    bool operator==(const Change&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as, for
// example, Soft=125 instead of raw bytes.
void PrintTo(const Change& change, std::ostream* out) {
    *out << Data::CurrencyTypeName(change.Type) << '=' << change.Amount;
}

// A wallet whose three events are written to one journal, in the order they are raised.
class CurrenciesTest : public ::testing::Test {
protected:
    CurrenciesTest() {
        _wallet.SoftChanged.Add([this](uint64_t amount) {
            _changes.push_back({CurrencyType::Soft, amount});
        });
        _wallet.HardChanged.Add([this](uint64_t amount) {
            _changes.push_back({CurrencyType::Hard, amount});
        });
        _wallet.EnergyChanged.Add([this](uint64_t amount) {
            _changes.push_back({CurrencyType::Energy, amount});
        });
    }

    // The wallet after reading `saved` as the members of its entry in the save file, then Initialize.
    void Load(const std::string& saved) {
        // A test may call this repeatedly, and events left from the previous case would fail the
        // check that Deserialize is silent.
        _changes.clear();
        const auto record = _wallet.ReadSaveData(Persistence::testing::TestEntry(saved));
        _wallet.Deserialize(*record);
        EXPECT_TRUE(_changes.empty()) << "Deserialize raises no events";
        _wallet.Initialize();
        // Drops the announcements made by Initialize, so the journal then holds only what the test
        // itself causes.
        _changes.clear();
    }

    // ordered_json keeps insertion order, so comparing this text also checks the order in which
    // the currencies are written.
    std::string SavedFields() const {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        _wallet.Serialize()->WriteFields(fields);
        return fields.dump();
    }

    Currencies _wallet;
    std::vector<Change> _changes;
};

TEST_F(CurrenciesTest, AFirstRunGrantsTheStartAmountsAndAnnouncesThemInOrder) {
    _wallet.Initialize();

    EXPECT_EQ(_wallet.Get(CurrencyType::Soft), 100u);
    EXPECT_EQ(_wallet.Get(CurrencyType::Hard), 0u);
    EXPECT_EQ(_wallet.Get(CurrencyType::Energy), 50u);
    const std::vector<Change> expected = {
        {CurrencyType::Soft, 100}, {CurrencyType::Hard, 0}, {CurrencyType::Energy, 50}};
    EXPECT_EQ(_changes, expected);
    EXPECT_EQ(SavedFields(), R"({"Currencies":{"Soft":100,"Hard":0,"Energy":50}})");
}

// Zeros that were saved are a real state, not a first run: the player who spent everything must
// not be granted 100 soft and 50 energy again.
TEST_F(CurrenciesTest, ALoadedWalletIsKeptEvenWhenEmptyOfMoneyAndAnnouncedAtInitialize) {
    const auto record = _wallet.ReadSaveData(Persistence::testing::TestEntry(
        R"({"$type":"Data.Currencies+SaveData, Game","Currencies":{"Soft":0,"Hard":0,"Energy":0}})"));
    _wallet.Deserialize(*record);
    EXPECT_TRUE(_changes.empty());

    _wallet.Initialize();

    const std::vector<Change> expected = {
        {CurrencyType::Soft, 0}, {CurrencyType::Hard, 0}, {CurrencyType::Energy, 0}};
    EXPECT_EQ(_changes, expected);
}

TEST_F(CurrenciesTest, SpendingSucceedsOnlyWhenTheAmountSufficesAndAnnouncesOnlyThen) {
    struct Case {
        const char* Name;
        uint64_t Have = 0;
        uint64_t Spend = 0;
        bool Spent = false;
        uint64_t Left = 0;
    };
    // The boundary is Have >= Spend: 9 against 10 fails and leaves 9, while 10 against 10 leaves
    // 0. Spending 0 from 0 counts as a success, so it still announces the total of 0. The
    // MAX_AMOUNT row also needs the loader to keep all 64 bits.
    const std::vector<Case> cases = {
        {"one short", 9, 10, false, 9},
        {"exactly enough", 10, 10, true, 0},
        {"more than enough", 11, 10, true, 1},
        {"nothing from nothing", 0, 0, true, 0},
        {"everything", MAX_AMOUNT, MAX_AMOUNT, true, 0},
        {"anything from nothing", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(R"({"Currencies":{"Soft":)" + std::to_string(c.Have) + R"(,"Hard":0,"Energy":0}})");

        EXPECT_EQ(_wallet.TryToSpend(CurrencyType::Soft, c.Spend), c.Spent);

        EXPECT_EQ(_wallet.Get(CurrencyType::Soft), c.Left);
        const std::vector<Change> announced =
            c.Spent ? std::vector<Change>{{CurrencyType::Soft, c.Left}} : std::vector<Change>{};
        EXPECT_EQ(_changes, announced);
    }
}

TEST_F(CurrenciesTest, AddingAnnouncesTheNewAmountOfThatCurrencyAndSaturates) {
    _wallet.Initialize();
    _changes.clear();

    _wallet.Add(CurrencyType::Soft, 0);
    EXPECT_TRUE(_changes.empty());
    _wallet.Add(CurrencyType::Hard, 5);
    _wallet.AddSoft(25);
    // Energy starts at 50, so this reaches MAX_AMOUNT - 10 without overflowing. The next 100 would
    // pass the top and wrap round to 89, but the total stops at MAX_AMOUNT. The limit of 50 that
    // applies to loaded energy does not apply to Add.
    _wallet.Add(CurrencyType::Energy, MAX_AMOUNT - 60);
    _wallet.Add(CurrencyType::Energy, 100);

    const std::vector<Change> expected = {{CurrencyType::Hard, 5},
                                          {CurrencyType::Soft, 125},
                                          {CurrencyType::Energy, MAX_AMOUNT - 10},
                                          {CurrencyType::Energy, MAX_AMOUNT}};
    EXPECT_EQ(_changes, expected);
    EXPECT_EQ(SavedFields(), R"({"Currencies":{"Soft":125,"Hard":5,"Energy":18446744073709551615}})");
}

TEST_F(CurrenciesTest, ASavedWalletReadsBackExactlyInANewWallet) {
    _wallet.Initialize();
    // Soft starts at 100, so this lands exactly on MAX_AMOUNT, a value a double cannot hold; a
    // round trip through floating point would change it. Spending all 50 energy below checks that
    // a saved zero is not topped up again.
    _wallet.Add(CurrencyType::Soft, MAX_AMOUNT - 100);
    _wallet.TryToSpend(CurrencyType::Energy, 50);
    _wallet.Add(CurrencyType::Hard, 7);
    const std::string saved = SavedFields();

    Currencies next;
    next.Deserialize(*next.ReadSaveData(Persistence::testing::TestEntry(saved)));
    next.Initialize();

    EXPECT_EQ(next.Get(CurrencyType::Soft), MAX_AMOUNT);
    EXPECT_EQ(next.Get(CurrencyType::Hard), 7u);
    EXPECT_EQ(next.Get(CurrencyType::Energy), 0u);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    next.Serialize()->WriteFields(fields);
    EXPECT_EQ(fields.dump(), saved);
    // The key and type text are pinned because they are part of the save format: renaming either
    // would break the match with files already written.
    EXPECT_EQ(next.SaveKey(), "Data.Currencies");
    EXPECT_EQ(next.SaveDataType(), "Data.Currencies+SaveData, Game");
}

TEST_F(CurrenciesTest, AHandEditedMapIsCheckedEntryByEntry) {
    struct Case {
        const char* Name;
        std::string Map;
        uint64_t Soft = 0;
        uint64_t Hard = 0;
        uint64_t Energy = 0;
        std::string Logged;
    };
    // Each row damages one entry, and the others must still load. Numbers out of range move to the
    // nearest bound (-5 to 0, 1e30 to MAX_AMOUNT, huge energy to 50), while a fraction or a text
    // gives 0, so 12.7 is not cut to 12. Names are case-sensitive: "soft" is refused and Soft
    // stays 0. A missing currency also gets 0, not its start amount, because the rest of the map
    // was read.
    const std::vector<Case> cases = {
        {"unknown currency", R"({"Soft":1,"Gems":9,"Hard":2,"Energy":3})", 1, 2, 3, "\"Currencies.Gems\" is no currency"},
        {"negative", R"({"Soft":-5,"Hard":2,"Energy":3})", 0, 2, 3, "(-5) is outside 0 to"},
        {"fraction", R"({"Soft":12.7,"Hard":2,"Energy":3})", 0, 2, 3, "(12.7) is not a whole amount"},
        {"beyond the largest", R"({"Soft":1e30,"Hard":2,"Energy":3})", MAX_AMOUNT, 2, 3, "is outside 0 to"},
        {"a text", R"({"Soft":"lots","Hard":2,"Energy":3})", 0, 2, 3, "not a whole amount"},
        {"a missing currency", R"({"Soft":1,"Energy":3})", 1, 0, 3, "\"Currencies.Hard\" is missing; it starts at 0"},
        {"lower case", R"({"soft":1,"Hard":2,"Energy":3})", 0, 2, 3, "\"Currencies.soft\" is no currency"},
        {"more energy than the game gives", R"({"Soft":1,"Hard":2,"Energy":18446744073709551615})", 1, 2, 50,
         "\"Currencies.Energy\" (18446744073709551615) is outside 0 to 50; it is read as 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new capture for each row keeps an earlier row's message from satisfying this row's
        // check.
        engine::LogCapture log;
        Currencies wallet;

        wallet.Deserialize(*wallet.ReadSaveData(Persistence::testing::TestEntry(R"({"Currencies":)" + c.Map + "}")));
        wallet.Initialize();

        EXPECT_EQ(wallet.Get(CurrencyType::Soft), c.Soft);
        EXPECT_EQ(wallet.Get(CurrencyType::Hard), c.Hard);
        EXPECT_EQ(wallet.Get(CurrencyType::Energy), c.Energy);
        EXPECT_TRUE(log.ContainsError(c.Logged));
    }
}

// With no entry to read, the wallet behaves as on a first run and grants the start amounts.
// Compare the map of explicit zeros, which is kept as it is.
TEST_F(CurrenciesTest, AnAbsentMapOrOneOfTheWrongShapeCountsAsEmpty) {
    for (const char* absent : {R"({})", R"({"Currencies":null})", R"({"Currencies":{}})",
                               R"({"Currencies":[1,2,3]})", R"({"Currencies":100})"}) {
        SCOPED_TRACE(absent);
        Currencies wallet;
        wallet.Deserialize(*wallet.ReadSaveData(Persistence::testing::TestEntry(absent)));
        wallet.Initialize();
        EXPECT_EQ(wallet.Get(CurrencyType::Soft), 100u);
        EXPECT_EQ(wallet.Get(CurrencyType::Energy), 50u);
    }
}

TEST_F(CurrenciesTest, ARecordOfAnotherTypeCountsAsAnEmptyWallet) {
    class OtherRecord : public Persistence::ISaveData {
    public:
        void WriteFields(nlohmann::ordered_json&) const override {}
    };
    // The wallet first holds 7 of each, so the 100 soft expected below proves that the foreign
    // record replaced the old amounts rather than being skipped.
    Load(R"({"Currencies":{"Soft":7,"Hard":7,"Energy":7}})");
    engine::LogCapture log;

    _wallet.Deserialize(OtherRecord{});
    _wallet.Initialize();

    EXPECT_EQ(_wallet.Get(CurrencyType::Soft), 100u);
    EXPECT_TRUE(log.ContainsError("not a wallet's"));
}

TEST_F(CurrenciesTest, AValueOutsideTheEnumerationIsRefused) {
    _wallet.Initialize();
    // Soft, Hard and Energy are the valid values, and 3 lies outside them. Spending 0 is used
    // below because it succeeds for any valid currency, so only the check of the type can make it
    // throw.
    const auto bad = static_cast<CurrencyType>(3);
    EXPECT_THROW(_wallet.Get(bad), std::out_of_range);
    EXPECT_THROW(_wallet.Add(bad, 1), std::out_of_range);
    EXPECT_THROW(_wallet.TryToSpend(bad, 0), std::out_of_range);
    EXPECT_THROW(Data::CurrencyTypeName(static_cast<CurrencyType>(-1)), std::out_of_range);
}

} // namespace
