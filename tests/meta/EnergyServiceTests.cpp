/*
 * Drives the energy refill with a clock the tests move by hand, so hours pass without waiting. A
 * typical test sets the wallet's energy, hands the service a saved stamp, moves the clock and
 * calls Tick; the units added show both in the balance and in the journal of announcements. The
 * stamp marks where the running period began. Loading clamps it against the clock, so the clock
 * has to be set before a stamp is loaded.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"

namespace {

using Data::CurrencyType;
using Services::Meta::EnergyService;

constexpr int64_t SECOND = engine::Clock::TICKS_PER_SECOND;
constexpr int64_t MINUTE = 60 * SECOND;
constexpr int64_t DAY = 24 * 60 * MINUTE;
constexpr int64_t PERIOD = EnergyService::ENERGY_RESTORE_TIME;
static_assert(PERIOD == 6 * MINUTE);

// Installs a wall clock the test moves by hand for as long as it lives.
class ManualClock {
public:
    ManualClock() {
        engine::Clock::SetSource([this] { return Now; });
    }
    ~ManualClock() { engine::Clock::SetSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    int64_t Now = engine::Clock::TicksFromCivil(2024, 5, 10, 9, 30);
};

// A first-run wallet (energy at the cap), the service stamped at the clock's start, and a journal of the
// energy amounts the wallet announces.
class EnergyServiceTest : public ::testing::Test {
protected:
    EnergyServiceTest() {
        _wallet.Initialize();
        _wallet.EnergyChanged.Add([this](uint64_t amount) { _announced.push_back(amount); });
    }

    uint64_t Energy() const { return _wallet.Get(CurrencyType::Energy); }

    void SetEnergy(uint64_t amount) {
        ASSERT_TRUE(_wallet.TryToSpend(CurrencyType::Energy, Energy()));
        _wallet.Add(CurrencyType::Energy, amount);
        _announced.clear();
    }

    // The menu reopening: its file hands the service a saved stamp.
    void LoadStamp(int64_t stamp) { _service.Deserialize(EnergyService::SaveData(stamp)); }

    // The service as the menu file reads it back from `fields`.
    void LoadFields(const std::string& fields) {
        _service.Deserialize(*_service.ReadSaveData(Persistence::testing::TestEntry(fields)));
    }

    // Declared before the service so that it is installed when the service takes its first stamp,
    // and removed after the service is gone.
    ManualClock _clock;
    Data::Currencies _wallet;
    EnergyService _service{_wallet};
    std::vector<uint64_t> _announced;
};

// Both ends are included, and a first above last gives an empty list: with 40 units and none
// added, Range(41, 40) expects no announcement.
std::vector<uint64_t> Range(uint64_t first, uint64_t last) {
    std::vector<uint64_t> values;
    for (uint64_t value = first; value <= last; ++value) {
        values.push_back(value);
    }
    return values;
}

TEST_F(EnergyServiceTest, AtTheCapTheClockFollowsThePresentAndNothingIsAdded) {
    EXPECT_TRUE(_service.IsMaxEnergy());
    for (const int64_t step : {int64_t{1}, SECOND, PERIOD + 1, DAY}) {
        _clock.Now += step;
        _service.Tick();
        EXPECT_EQ(_service.LastEnergyAddTime(), _clock.Now);
    }
    EXPECT_EQ(Energy(), 50u);
    EXPECT_TRUE(_announced.empty());
}

TEST_F(EnergyServiceTest, AfterASpendAtTheCapAUnitComesOnlyOnceSixMinutesAreExceeded) {
    // This tick, still at the cap, brings the stamp to the present, so the period below starts at
    // the moment of the spend.
    _service.Tick();
    ASSERT_TRUE(_wallet.TryToSpend(CurrencyType::Energy, EnergyService::ENERGY_FOR_PLAY));
    _announced.clear();
    const int64_t spentAt = _clock.Now;
    EXPECT_FALSE(_service.IsMaxEnergy());

    _clock.Now = spentAt + PERIOD;
    _service.Tick();
    EXPECT_EQ(Energy(), 40u) << "exactly six minutes is not yet enough";
    // The wait has run down to 0 while the unit is still missing, because a unit needs more than
    // one period to pass.
    EXPECT_EQ(_service.TicksToNextEnergy(), 0);

    _clock.Now = spentAt + PERIOD + 1;
    _service.Tick();
    EXPECT_EQ(Energy(), 41u);
    EXPECT_EQ(_announced, std::vector<uint64_t>{41});
    EXPECT_EQ(_service.LastEnergyAddTime(), spentAt + PERIOD) << "the clock advances by a period, not to now";
    EXPECT_EQ(_service.TicksToNextEnergy(), PERIOD - 1);
}

TEST_F(EnergyServiceTest, TheFirstTickAfterTimeAwayAddsEveryUnitThatFitsOneByOne) {
    struct Case {
        const char* Name;
        uint64_t Energy = 0;
        int64_t Away = 0;
        uint64_t ExpectedEnergy = 0;
        // Of the stamp after the catch-up, from the saved one.
        int64_t ExpectedAdvance = 0;
        int64_t ExpectedToNext = 0;
    };
    // A unit is added while the time since the stamp exceeds a period, and each unit moves the
    // stamp on by one period. 25 minutes leave 19, 13, 7 and then 1, so 40 becomes 44 and the
    // stamp advances 24 minutes. Fifty periods from 0 give 49 units, since the last period is met
    // but not exceeded.
    const std::vector<Case> cases = {
        {"25 minutes with 40", 40, 25 * MINUTE, 44, 24 * MINUTE, 5 * MINUTE},
        {"just under a period", 40, PERIOD - 1, 40, 0, 1},
        {"two periods and a tick", 47, 2 * PERIOD + 1, 49, 2 * PERIOD, PERIOD - 1},
        {"more than enough to fill", 45, 10 * PERIOD, 50, 5 * PERIOD, 5 * PERIOD},
        {"five hours with 0 is a unit short", 0, 50 * PERIOD, 49, 49 * PERIOD, 0},
        {"five hours and a tick with 0", 0, 50 * PERIOD + 1, 50, 50 * PERIOD, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetEnergy(c.Energy);
        const int64_t saved = _clock.Now;
        LoadStamp(saved);
        _clock.Now += c.Away;
        // Not floored at zero: 25 minutes away reads as minus 19 minutes until Tick catches up.
        EXPECT_EQ(_service.TicksToNextEnergy(), PERIOD - c.Away) << "before the catch-up";

        _service.Tick();

        EXPECT_EQ(Energy(), c.ExpectedEnergy);
        EXPECT_EQ(_announced, Range(c.Energy + 1, c.ExpectedEnergy)) << "one announcement per unit";
        EXPECT_EQ(_service.LastEnergyAddTime(), saved + c.ExpectedAdvance);
        if (c.ExpectedEnergy < EnergyService::MAX_ENERGY) {
            EXPECT_EQ(_service.TicksToNextEnergy(), c.ExpectedToNext);
        }
    }
}

TEST_F(EnergyServiceTest, AWeekAwayFillsUpInOneFrameAndThenHoldsTheClockAtThePresent) {
    SetEnergy(0);
    LoadStamp(_clock.Now);
    _clock.Now += 7 * DAY;
    _service.Tick();
    ASSERT_EQ(Energy(), 50u);
    EXPECT_EQ(_announced, Range(1, 50));

    // The filling tick leaves the stamp far behind; the next one brings it to the present. Without
    // that, a later spend would be refilled at once from the leftover time.
    _clock.Now += SECOND;
    _service.Tick();

    EXPECT_EQ(_service.LastEnergyAddTime(), _clock.Now);
    EXPECT_EQ(Energy(), 50u);
}

TEST_F(EnergyServiceTest, StampsNoRefillCanHaveAreClampedSoRefillNeitherStallsNorOverflows) {
    // Filling 50 units takes more than 50 periods, because each unit needs its period exceeded, so
    // 51 is the smallest whole number of periods that fills up from 0.
    constexpr int64_t FULL_REFILL = 51 * PERIOD;
    struct Case {
        const char* Name;
        int64_t Stamp = 0;
        // Relative to now.
        int64_t ExpectedStamp = 0;
    };
    const int64_t now = _clock.Now;
    const std::vector<Case> cases = {
        {"now", now, 0},
        {"a tick ahead", now + 1, 0},
        {"a day ahead", now + DAY, 0},
        {"the latest 64-bit time", std::numeric_limits<int64_t>::max(), 0},
        {"exactly a full refill ago", now - FULL_REFILL, -FULL_REFILL},
        {"a tick more than a full refill ago", now - FULL_REFILL - 1, -FULL_REFILL},
        {"before year 1", -DAY, -FULL_REFILL},
        {"the earliest 64-bit time", std::numeric_limits<int64_t>::min(), -FULL_REFILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        LoadStamp(c.Stamp);
        EXPECT_EQ(_service.LastEnergyAddTime(), now + c.ExpectedStamp);
        // An error is logged just when loading changed the stamp, so the edges of the range, now
        // and exactly 51 periods ago, load silently.
        EXPECT_EQ(log.ContainsError("Saved energy clock"), c.Stamp != now + c.ExpectedStamp);
    }

    SCOPED_TRACE("a full refill from 0 still fits the oldest stamp kept");
    SetEnergy(0);
    LoadStamp(std::numeric_limits<int64_t>::min());
    _service.Tick();
    EXPECT_EQ(Energy(), 50u);
}

TEST_F(EnergyServiceTest, AStampAheadOfTheClockRestartsThePeriodInsteadOfDelayingIt) {
    SetEnergy(40);
    // Pulled back to the present on load; kept as it was, it would hold the first unit back for a
    // day and a period.
    LoadStamp(_clock.Now + DAY);
    _clock.Now += PERIOD + 1;
    _service.Tick();
    EXPECT_EQ(Energy(), 41u) << "read from the file";

    SCOPED_TRACE("the clock set back while the menu is open");
    // The clock now moves behind a stamp that is already loaded, so Tick itself has to pull the
    // stamp back, even below the cap.
    _clock.Now -= DAY;
    _service.Tick();
    EXPECT_EQ(_service.LastEnergyAddTime(), _clock.Now);
    _clock.Now += PERIOD + 1;
    _service.Tick();
    EXPECT_EQ(Energy(), 42u);
}

TEST_F(EnergyServiceTest, TicksToNextEnergySaturatesForTheFarthestClocks) {
    SetEnergy(0);
    LoadStamp(_clock.Now);
    // A period minus the elapsed time would pass the largest 64-bit value here, so the answer
    // stops at that value.
    _clock.Now = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(_service.TicksToNextEnergy(), std::numeric_limits<int64_t>::max());
    _clock.Now = std::numeric_limits<int64_t>::max();
    EXPECT_LT(_service.TicksToNextEnergy(), 0);
}

TEST_F(EnergyServiceTest, TheStampIsSavedUnderItsNameAndReadBackUnchanged) {
    // The three odd ticks show that nothing is rounded to seconds or minutes, and 17 minutes is
    // recent enough to load without a clamp.
    const int64_t stamp = _clock.Now - 17 * MINUTE - 3;
    LoadStamp(stamp);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    _service.Serialize()->WriteFields(fields);
    EXPECT_EQ(fields.dump(), R"({"LastEnergyAddTime":)" + std::to_string(stamp) + "}");

    LoadStamp(_clock.Now);
    LoadFields(R"({"$type":"Services.Meta.EnergyService+SaveData, Game","LastEnergyAddTime":)" +
               std::to_string(stamp) + "}");
    EXPECT_EQ(_service.LastEnergyAddTime(), stamp);

    // Two clamps meet here: the number is cut to the latest 64-bit time, and that, being ahead of
    // the clock, becomes now.
    LoadFields(R"({"LastEnergyAddTime":18446744073709551615})");
    EXPECT_EQ(_service.LastEnergyAddTime(), _clock.Now) << "beyond 64 bits reads as the latest time";
}

TEST_F(EnergyServiceTest, ASavedStampOfTheWrongShapeKeepsTheClockStartedNow) {
    // A fraction and a quoted number count as bad rather than being rounded or parsed, and the
    // error names the field.
    for (const char* fields : {R"({})", R"({"LastEnergyAddTime":1.5})", R"({"LastEnergyAddTime":"1"})",
                               R"({"LastEnergyAddTime":null})"}) {
        SCOPED_TRACE(fields);
        engine::LogCapture log;
        Services::Meta::EnergyService service(_wallet);
        service.Deserialize(*service.ReadSaveData(Persistence::testing::TestEntry(fields)));
        EXPECT_EQ(service.LastEnergyAddTime(), _clock.Now);
        EXPECT_TRUE(log.ContainsError("\"LastEnergyAddTime\""));
    }
}

} // namespace
