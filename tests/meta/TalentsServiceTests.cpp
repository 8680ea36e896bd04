/*
 * Checks buying and saving talents, from the tap to the saved fields. The static price and roll
 * functions are tested first, by themselves. The fixture then wires a service to a real model and
 * wallet and to fakes for the view, analytics and tab. A tap goes in through the click event, the
 * clock reading at that moment picks the talent, and the roll stays open until the test ends it
 * through the fake view and runs a scheduler update; payment and level follow only then.
 * Initialize comes before a tap, and saved levels are handed over before Initialize.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "data/TalentsData.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "meta/Currencies.h"
#include "meta/IRollTalentsView.h"
#include "meta/ITalentsTabNotification.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsRealization.h"

namespace {

using Data::CurrencyType;
using Data::ModifyType;
using Data::StatType;
using Services::Meta::TalentsService;

// The largest multiple of 100 that fits in 64 unsigned bits: the maximum ends in 615, and rounding
// down to a whole hundred leaves 600. Prices that would grow past it stay there.
constexpr uint64_t MAX_COST = 18446744073709551600u;
constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();

TEST(TalentsServicePrices, RiseWithEveryPurchaseAsTheTableSaysAndSaturate) {
    const std::vector<uint64_t> firstPrices = {100,  200,  200,  300,  400,  500,  600,
                                               700,  800,  1000, 1100, 1200, 1300, 1400,
                                               1600, 1700, 1800, 2000, 2100, 2300, 2500};
    for (size_t purchases = 0; purchases < firstPrices.size(); ++purchases) {
        EXPECT_EQ(TalentsService::CalculateUpgradeCost(static_cast<int64_t>(purchases)),
                  firstPrices[purchases])
            << purchases << " purchases";
    }
    EXPECT_EQ(TalentsService::CalculateUpgradeCost(30), 5000u);
    EXPECT_EQ(TalentsService::CalculateUpgradeCost(50), 15500u);

    // Every talent at the largest level, and beyond anything a save can hold.
    EXPECT_EQ(TalentsService::CalculateUpgradeCost(17 * static_cast<int64_t>(MAX_LEVEL)), MAX_COST);
    EXPECT_EQ(TalentsService::CalculateUpgradeCost(std::numeric_limits<int64_t>::max()), MAX_COST);
    // The table above covers few counts, so this samples every seventh one up to 200,000 and
    // checks what holds between them: a price never falls below the previous one and is a whole
    // hundred.
    uint64_t previous = 0;
    for (int64_t purchases = 0; purchases < 200'000; purchases += 7) {
        const uint64_t cost = TalentsService::CalculateUpgradeCost(purchases);
        ASSERT_GE(cost, previous) << purchases << " purchases";
        ASSERT_EQ(cost % 100, 0u);
        previous = cost;
    }
}

// A table whose weights add up to 1000, as the shipped one does: the rolls saved games were made with.
constexpr uint64_t THOUSAND_OUTCOMES = 1001;

// Readings that agree in their low 31 bits must give the same roll, so flipping bit 31 or adding 5
// shifted left by 40 changes nothing. As a worked case, 0x7FFFFFFF becomes 0x800BA01F in a 32-bit
// xorshift with shifts 13, 17 and 5; that is just over half of 2^32, and scaled to 1001 outcomes
// it gives 500.
TEST(TalentsServiceRoll, TakesTheLow31BitsOfTheClockThroughOneXorshiftStep) {
    struct Case {
        int64_t Ticks;
        uint32_t Roll;
    };
    // Worked out by hand from the xorshift step and the scaling to 1001 outcomes.
    const std::vector<Case> cases = {
        {0, 0}, {1, 0}, {12345, 777}, {0x7FFFFFFF, 500}, {638500000000000000, 578}, {638500000123456789, 483},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TalentsService::RollFromTicks(test.Ticks, THOUSAND_OUTCOMES), test.Roll) << test.Ticks;
        EXPECT_EQ(TalentsService::RollFromTicks(test.Ticks ^ (int64_t{1} << 31), THOUSAND_OUTCOMES),
                  test.Roll)
            << "bit 31";
        EXPECT_EQ(TalentsService::RollFromTicks(test.Ticks + (int64_t{5} << 40), THOUSAND_OUTCOMES),
                  test.Roll)
            << "high bits";
    }
    // A roll of 1001 would lie above the sum of the weights, where no talent is drawn, so 1000 is
    // the highest allowed.
    for (int64_t ticks = 0; ticks < 100'000; ++ticks) {
        ASSERT_LE(TalentsService::RollFromTicks(ticks * 7919, THOUSAND_OUTCOMES), 1000u);
    }
}

// Weights need not make a thousand: a table of weights 1 and 2 rolls 0 to 3, each about as often.
TEST(TalentsServiceRoll, AnySumOfWeightsSpreadsTheRollsOverItsOutcomes) {
    std::array<int, 4> counts{};
    for (int64_t ticks = 0; ticks < 40'000; ++ticks) {
        const uint32_t roll = TalentsService::RollFromTicks(ticks * 7919, 4);
        ASSERT_LE(roll, 3u);
        ++counts[roll];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, 10'000, 500);
    }
}

class RecordingAnalytics : public Services::Analytics::IAnalyticsRealization {
public:
    void SendEvent(const std::string& id, const Services::Analytics::EventParameters& dic, bool) override {
        if (id == "talent_upgraded") {
            // The count is read from the event's first parameter and must be an int32_t: std::get
            // throws for another type, so a change in the order or type of the parameters shows up
            // here.
            TotalCounts.push_back(std::get<int32_t>(dic.at(0).second));
        }
    }
    std::vector<int32_t> TotalCounts;
};

// Each Show waits until the test ends the roll.
class FakeRollView : public Services::Meta::IRollTalentsView {
public:
    engine::Task<> Show(StatType stat) override {
        Shown.push_back(stat);
        _rolls.emplace_back();
        return _rolls.back().GetTask();
    }
    // Ends the newest roll, so Show must have been called before; back() on an empty vector is
    // undefined. The tests run TaskScheduler::Update afterwards, before they look at the outcome.
    void Finish() { _rolls.back().TrySetResult(); }
    void Fail() { _rolls.back().TrySetException(std::make_exception_ptr(std::runtime_error("no cards"))); }

    std::vector<StatType> Shown;

private:
    std::vector<engine::CompletionSource<>> _rolls;
};

class RecordingTab : public Services::Meta::ITalentsTabNotification {
public:
    void SetTalentsNotification(bool active) override { Marks.push_back(active); }
    std::vector<bool> Marks;
};

// Builds one item per weight, for at most three weights because there are three stats to hand out.
// Base values run 1, 2, 3, so the talents can be told apart, and only the third, Armor,
// multiplies.
std::vector<Data::TalentsData::Item> Talents(const std::vector<int32_t>& weights) {
    const StatType stats[] = {StatType::MaxHealth, StatType::Damage, StatType::Armor};
    std::vector<Data::TalentsData::Item> items;
    for (size_t i = 0; i < weights.size(); ++i) {
        Data::TalentsData::Item& item = items.emplace_back();
        item.Stat = stats[i];
        item.BaseValue = 1.0f + static_cast<float>(i);
        item.ValuePerLevel = 0.5f;
        item.Probability = weights[i];
        item.ModifyType = i == 2 ? ModifyType::Multiply : ModifyType::Plus;
    }
    return items;
}

// A menu visit with three talents weighted 100, 300 and 600, a wallet, and a wall clock set by hand.
class TalentsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetSource([this] { return _ticks; });
        // Initialize leaves 100 Soft in the wallet, exactly the first price, so a test can buy
        // once without filling it.
        _wallet.Initialize();
        _model.TalentChanged.Add([this](StatType stat) { _changed.push_back(stat); });
    }
    void TearDown() override {
        // Some tests leave a roll open. Cancelling and updating here lets it end while the service
        // and everything it refers to still exist.
        _scope.Cancel();
        engine::TaskScheduler::Update();
    }

    void SetSoft(uint64_t amount) {
        _wallet.TryToSpend(CurrencyType::Soft, _wallet.Get(CurrencyType::Soft));
        _wallet.Add(CurrencyType::Soft, amount);
    }
    uint64_t Soft() const { return _wallet.Get(CurrencyType::Soft); }
    int32_t Level(StatType stat) const { return _model.TalentUpgrades().At(stat).Level; }

    // Sets the clock to a reading whose roll passes `wanted`.
    void SetClockRolling(const std::function<bool(uint32_t)>& wanted) {
        // Steps one tick at a time from a fixed start, so the reading found is the same on every
        // run. The search has no end of its own: a condition that no roll meets would loop
        // forever. It scales to 1001 outcomes, which fits only a table whose weights add up to
        // 1000.
        for (_ticks = 638'500'000'000'000'000;
             !wanted(TalentsService::RollFromTicks(_ticks, THOUSAND_OUTCOMES)); ++_ticks) {
        }
    }
    void SetClockRollingFor(StatType stat) {
        SetClockRolling([this, stat](uint32_t roll) { return _service->StatForRoll(roll) == stat; });
    }

    // A purchase from the tap to the end of the roll.
    void Buy() {
        // The reading in _ticks at this call picks the talent, so a test sets the clock first. A
        // failed ASSERT only leaves Buy, not the test that called it, so the test's own checks
        // still run after it.
        _clicked.Invoke();
        ASSERT_TRUE(_service->IsRolling());
        _view.Finish();
        engine::TaskScheduler::Update();
        ASSERT_FALSE(_service->IsRolling());
    }

    std::unique_ptr<TalentsService> MakeService() {
        return std::make_unique<TalentsService>(_model, _data, _wallet, _clicked, _view, _analytics, _tab,
                                                _scope.Token());
    }

    int64_t _ticks = 638'500'000'000'000'000;
    Data::TalentsData _data{Talents({100, 300, 600})};
    Models::TalentsModel _model;
    Data::Currencies _wallet;
    engine::Event<> _clicked;
    FakeRollView _view;
    RecordingAnalytics _backEnd;
    Services::Analytics::AnalyticsService _analytics{_backEnd};
    RecordingTab _tab;
    engine::CancellationTokenSource _scope;
    // Built from the members above it, so it has to stay below them: members are initialised in
    // order of declaration and destroyed in reverse, which also makes the service go before the
    // objects it was given.
    std::unique_ptr<TalentsService> _service = MakeService();
    std::vector<StatType> _changed;
};

TEST_F(TalentsServiceTest, RollsDrawTheTalentWhoseCumulativeWeightFirstReachesThem) {
    _service->Initialize();
    struct Case {
        uint32_t Roll;
        StatType Stat;
    };
    // The running sums are 100, 400 and 1000, and each bound still belongs to its own talent: 100
    // draws MaxHealth, 101 draws Damage. Since rolls start at 0, the first talent gets 101
    // outcomes and the others 300 and 600.
    const std::vector<Case> cases = {
        {0, StatType::MaxHealth}, {100, StatType::MaxHealth}, {101, StatType::Damage},
        {400, StatType::Damage},  {401, StatType::Armor},     {1000, StatType::Armor},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(_service->StatForRoll(test.Roll), test.Stat) << "roll " << test.Roll;
    }
}

TEST_F(TalentsServiceTest, TheClockAtTheTapDecidesTheTalent) {
    _service->Initialize();
    for (const StatType stat : {StatType::Armor, StatType::Damage, StatType::MaxHealth}) {
        SetSoft(1'000'000);
        SetClockRollingFor(stat);
        Buy();
        EXPECT_EQ(_view.Shown.back(), stat);
        EXPECT_EQ(_changed.back(), stat);
    }
}

TEST_F(TalentsServiceTest, AFirstVisitStartsEveryTalentAtZeroAndMarksTheTabWhenAffordable) {
    _service->Initialize();

    ASSERT_EQ(_model.TalentUpgrades().Count(), 3);
    const Models::TalentsModel::Upgrade& armor = _model.TalentUpgrades().At(StatType::Armor);
    EXPECT_EQ(armor.Level, 0);
    EXPECT_EQ(armor.BaseValue, 3.0f);
    EXPECT_EQ(armor.ValuePerLevel, 0.5f);
    EXPECT_EQ(armor.ModifyType, ModifyType::Multiply);
    EXPECT_EQ(_model.UpgradeCost(), 100u);
    EXPECT_EQ(_model.TotalUpgradesCount(), 0);
    // The wallet's 100 just covers the price of 100, which counts as affordable; one less, as
    // below, does not.
    EXPECT_EQ(_tab.Marks, std::vector<bool>{true});

    auto poorer = MakeService();
    SetSoft(99);
    poorer->Initialize();
    EXPECT_EQ(_tab.Marks.back(), false);
    poorer->Dispose();
}

TEST_F(TalentsServiceTest, APurchaseIsPaidAndGrantedWhenTheRollEnds) {
    _service->Initialize();
    SetClockRollingFor(StatType::Damage);

    _clicked.Invoke();

    EXPECT_EQ(_view.Shown, std::vector<StatType>{StatType::Damage});
    EXPECT_TRUE(_service->IsRolling());
    // Nothing is taken or granted while the roll runs, so a roll that is cancelled or fails needs
    // no refund.
    EXPECT_EQ(Soft(), 100u);
    EXPECT_EQ(Level(StatType::Damage), 0);

    _view.Finish();
    engine::TaskScheduler::Update();

    EXPECT_EQ(Soft(), 0u);
    EXPECT_EQ(Level(StatType::Damage), 1);
    EXPECT_EQ(_changed, std::vector<StatType>{StatType::Damage});
    EXPECT_EQ(_model.UpgradeCost(), 200u);
    EXPECT_EQ(_backEnd.TotalCounts, std::vector<int32_t>{1});
    EXPECT_EQ(_tab.Marks, (std::vector<bool>{true, false}));
}

TEST_F(TalentsServiceTest, EachPurchaseCostsThePriceOfTheCountBeforeIt) {
    _service->Initialize();
    SetSoft(1000);
    // Entry i is the price after i + 1 purchases. Starting from 1000, the four purchases cost 100,
    // 200, 200 and 300, which leaves 200, less than the next price of 400.
    const std::vector<uint64_t> pricesAfter = {200, 200, 300, 400};
    uint64_t soft = 1000;
    uint64_t price = 100;
    for (size_t i = 0; i < pricesAfter.size(); ++i) {
        SCOPED_TRACE("purchase " + std::to_string(i + 1));
        _ticks += 1'234'567;
        Buy();
        soft -= price;
        price = pricesAfter[i];
        EXPECT_EQ(Soft(), soft);
        EXPECT_EQ(_model.UpgradeCost(), price);
        EXPECT_EQ(_model.TotalUpgradesCount(), static_cast<int64_t>(i + 1));
    }
    EXPECT_EQ(_backEnd.TotalCounts, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(TalentsServiceTest, ATapWhileARollRunsIsIgnored) {
    _service->Initialize();
    SetSoft(1000);

    _clicked.Invoke();
    _clicked.Invoke();
    _view.Finish();
    engine::TaskScheduler::Update();
    // This third tap opens a second roll that the test does not finish, so the view has shown two
    // while only the first was paid: 1000 - 100 = 900.
    _clicked.Invoke();

    EXPECT_EQ(_view.Shown.size(), 2u);
    EXPECT_EQ(_model.TotalUpgradesCount(), 1);
    EXPECT_EQ(Soft(), 900u);
}

TEST_F(TalentsServiceTest, ATapWithoutThePriceDoesNothing) {
    _service->Initialize();
    SetSoft(99);

    _clicked.Invoke();

    EXPECT_FALSE(_service->IsRolling());
    EXPECT_TRUE(_view.Shown.empty());
    EXPECT_EQ(Soft(), 99u);
    EXPECT_EQ(_model.TotalUpgradesCount(), 0);
}

TEST_F(TalentsServiceTest, TheMenusEndDuringARollPaysAndGrantsNothing) {
    _service->Initialize();
    _clicked.Invoke();

    _scope.Cancel();
    _service->Dispose();
    _service.reset();
    engine::TaskScheduler::Update();
    // The service is already gone when the view ends its roll, so the late completion must not
    // reach it; the cancelled purchase has to have ended in the update before.
    _view.Finish();
    engine::TaskScheduler::Update();

    EXPECT_EQ(Soft(), 100u);
    EXPECT_EQ(_model.TotalUpgradesCount(), 0);
    EXPECT_TRUE(_backEnd.TotalCounts.empty());
    // No longer listening.
    _clicked.Invoke();
    EXPECT_EQ(_view.Shown.size(), 1u);
}

TEST_F(TalentsServiceTest, ARollThatFailsPaysNothingAndTheNextTapBuys) {
    _service->Initialize();
    engine::LogCapture log;
    _clicked.Invoke();

    // The exception travels through the task to the service, which logs its text and ends the
    // roll; if IsRolling stayed true, later taps would be ignored.
    _view.Fail();
    engine::TaskScheduler::Update();

    EXPECT_TRUE(log.ContainsError("no cards"));
    EXPECT_FALSE(_service->IsRolling());
    EXPECT_EQ(Soft(), 100u);
    EXPECT_EQ(_model.TotalUpgradesCount(), 0);
    Buy();
    EXPECT_EQ(_model.TotalUpgradesCount(), 1);
}

// The weights are shares of their sum: a table of 1, 2 and 3 rolls 0 to 6, and every roll draws a
// talent, the last one from 4 on.
TEST_F(TalentsServiceTest, WeightsOfAnySumDrawATalentForEveryRoll) {
    // Replaced after the service was made but before Initialize, so the new weights are the ones
    // it uses. The running sums are 1, 3 and 6, so of seven outcomes two go to MaxHealth, two to
    // Damage and three to Armor; a roll of 7 lies above the sum and draws nothing.
    _data = Data::TalentsData(Talents({1, 2, 3}));
    _service->Initialize();
    EXPECT_EQ(_service->StatForRoll(1), StatType::MaxHealth);
    EXPECT_EQ(_service->StatForRoll(3), StatType::Damage);
    EXPECT_EQ(_service->StatForRoll(6), StatType::Armor);
    EXPECT_EQ(_service->StatForRoll(7), std::nullopt);

    for (int purchase = 0; purchase < 40; ++purchase) {
        SetSoft(1'000'000);
        _ticks += 7919;
        Buy();
    }

    EXPECT_EQ(_model.TotalUpgradesCount(), 40);
    EXPECT_GT(Level(StatType::Armor), Level(StatType::MaxHealth));
}

// The members of the service's entry in the menu's save file.
nlohmann::json SavedFields(const TalentsService& service) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    service.Serialize()->WriteFields(fields);
    // Going through text and into a json type that does not keep member order compares what a file
    // would hold, in whatever order the fields were written.
    return nlohmann::json::parse(fields.dump());
}

void Load(TalentsService& service, const nlohmann::json& fields) {
    service.Deserialize(*service.ReadSaveData(Persistence::testing::TestEntry(fields)));
    service.Initialize();
}

TEST_F(TalentsServiceTest, SavedLevelsComeBackWithTheValuesOfTheCurrentConfiguration) {
    // The saved 99, 9 and 3 differ from the configuration, so they would show if they were taken
    // over. Levels 2 and 1 make three purchases, which puts the price at 300, and Armor, missing
    // from the save, starts at 0.
    Load(*_service, nlohmann::json::parse(R"({"$type": "Services.Meta.TalentsService+SaveData, Game",
        "TalentUpgrades": {"MaxHealth": {"Level": 2, "BaseValue": 99, "ValuePerLevel": 9, "ModifyType": 3},
                           "Damage": {"Level": 1}}})"));

    EXPECT_EQ(_model.TotalUpgradesCount(), 3);
    EXPECT_EQ(_model.UpgradeCost(), 300u);
    const Models::TalentsModel::Upgrade& health = _model.TalentUpgrades().At(StatType::MaxHealth);
    EXPECT_EQ(health.Level, 2);
    EXPECT_EQ(health.BaseValue, 1.0f);
    EXPECT_EQ(health.ValuePerLevel, 0.5f);
    EXPECT_EQ(health.ModifyType, ModifyType::Plus);
    EXPECT_EQ(Level(StatType::Armor), 0);
}

TEST_F(TalentsServiceTest, WritesEveryFieldOfEveryTalentByStatNameAndReadsItBack) {
    _service->Initialize();
    SetSoft(1000);
    SetClockRollingFor(StatType::Armor);
    Buy();
    // The clock has not moved since the first purchase, so the second draws Armor too; together
    // they cost 100 + 200 of the 1000.
    Buy();

    const nlohmann::json fields = SavedFields(*_service);

    EXPECT_EQ(fields, nlohmann::json::parse(R"({"TalentUpgrades": {
        "MaxHealth": {"Level": 0, "BaseValue": 1.0, "ValuePerLevel": 0.5, "ModifyType": 0},
        "Damage": {"Level": 0, "BaseValue": 2.0, "ValuePerLevel": 0.5, "ModifyType": 0},
        "Armor": {"Level": 2, "BaseValue": 3.0, "ValuePerLevel": 0.5, "ModifyType": 2}}})"));
    Models::TalentsModel nextRun;
    TalentsService reader(nextRun, _data, _wallet, _clicked, _view, _analytics, _tab, _scope.Token());
    Load(reader, fields);
    EXPECT_EQ(nextRun.TalentUpgrades().At(StatType::Armor).Level, 2);
    EXPECT_EQ(nextRun.UpgradeCost(), 200u);
    reader.Dispose();
}

TEST_F(TalentsServiceTest, SavedLevelsAreClampedAndOddEntriesSkippedWithALogLine) {
    struct Case {
        const char* Saved;
        int32_t Level;
        const char* Logged;
    };
    // Each case replaces Damage's saved value and names the level expected and the text logged.
    // 2.7 is refused rather than cut to 2, while 1e12 is a whole number written as a float and is
    // therefore clamped to the top, as is a value too large for int32_t.
    const std::vector<Case> cases = {
        {R"({"Level": 4})", 4, nullptr},
        {R"({"Level": -5})", 0, "\"TalentUpgrades.Damage.Level\" (-5) is outside 0 to"},
        {R"({"Level": 2.7})", 0, "(2.7) is not a whole number; it is read as 0"},
        {R"({"Level": 1e12})", TalentsService::MaxReachableLevel(), "(1000000000000.0) is outside 0 to"},
        {R"({"Level": 99999999999})", TalentsService::MaxReachableLevel(), "(99999999999) is outside 0 to"},
        {R"({"Level": "3"})", 0, "is not a whole number"},
        {R"({"BaseValue": 3})", 0, "\"TalentUpgrades.Damage.Level\" is missing; it is read as 0"},
        {R"(7)", 0, "\"TalentUpgrades.Damage\" (7) is not an object"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Saved);
        engine::LogCapture log;
        Models::TalentsModel model;
        TalentsService service(model, _data, _wallet, _clicked, _view, _analytics, _tab, _scope.Token());

        Load(service, nlohmann::json::parse(std::string(R"({"TalentUpgrades": {"Damage": )") + test.Saved +
                                            R"(, "Luck": {"Level": 3}}})"));

        EXPECT_EQ(model.TalentUpgrades().At(StatType::Damage).Level, test.Level);
        EXPECT_TRUE(log.ContainsError("\"TalentUpgrades.Luck\" is no stat; it is skipped"));
        if (test.Logged != nullptr) {
            EXPECT_TRUE(log.ContainsError(test.Logged));
        }
        service.Dispose();
    }
}

// The largest wallet pays for so many purchases in a row and no more: a saved level above that was
// edited by hand, and would make its stat absurd in the level.
TEST_F(TalentsServiceTest, SavedLevelsAreHeldToWhatTheLargestWalletCanPayFor) {
    const int32_t most = TalentsService::MaxReachableLevel();
    uint64_t paid = 0;
    for (int32_t purchase = 0; purchase < most; ++purchase) {
        paid += TalentsService::CalculateUpgradeCost(purchase);
    }
    // Written as a subtraction because paid plus the next price would wrap round in 64 bits and
    // look small.
    EXPECT_GT(TalentsService::CalculateUpgradeCost(most), std::numeric_limits<uint64_t>::max() - paid)
        << "one purchase more is beyond the largest wallet";

    Load(*_service, nlohmann::json::parse(R"({"TalentUpgrades": {"MaxHealth": {"Level": 2147483647},
        "Damage": {"Level": 2147483647}}})"));
    EXPECT_EQ(_model.TalentUpgrades().At(StatType::MaxHealth).Level, most);
    // The limit holds for each talent by itself, so the total of two may be twice what one wallet
    // could pay for.
    EXPECT_EQ(_model.TotalUpgradesCount(), 2 * static_cast<int64_t>(most));
}

TEST_F(TalentsServiceTest, AFileWithoutTheTalentsStartsThemAtZero) {
    engine::LogCapture log;
    Load(*_service, nlohmann::json::parse(R"({"$type": "Services.Meta.TalentsService+SaveData, Game"})"));

    EXPECT_TRUE(log.ContainsError("member \"TalentUpgrades\" is missing"));
    EXPECT_EQ(_model.TalentUpgrades().Count(), 3);
    EXPECT_EQ(_model.UpgradeCost(), 100u);
}

} // namespace
