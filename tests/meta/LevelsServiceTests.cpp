/*
 * Follows the count of finished levels and the level offered in the menu through repeated visits.
 * The level list and the runtime model outlast the service, and the model carries the last level
 * played and its win into the next visit. A visit builds a new service, loads the saved count if
 * there is one and then calls Initialize, after which the win is counted and cleared and the first
 * unfinished level is selected. Loading has to come before Initialize, since a win is judged
 * against the saved count.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/TestEntry.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "engine/core/Log.h"
#include "meta/LevelsService.h"

namespace {

using Services::Meta::LevelsService;

Data::LevelsData MakeLevels(int count) {
    std::vector<Data::LevelConfig> levels;
    for (int number = 1; number <= count; ++number) {
        Data::LevelConfig level;
        level.Name = "Level" + std::to_string(number);
        level.SceneName = "Arena" + std::to_string(number);
        levels.push_back(level);
    }
    return Data::LevelsData(std::move(levels));
}

// The application-scope objects, and the menu scope's LevelsService recreated on every visit to the menu.
class LevelsServiceTest : public ::testing::Test {
protected:
    // Call before Played or OpenMenu: the model keeps pointers to the list's elements, which this
    // replaces.
    void UseLevels(int count) { _levels = MakeLevels(count); }

    // The level played before this menu visit: its index in the list, and whether it was won.
    void Played(int index, bool won) {
        _model.SetSelectedLevel(&_levels.Levels().at(static_cast<size_t>(index)));
        _model.SetLevelNumber(index + 1);
        _model.SetIsLevelFinished(won);
    }

    // The menu opening with this saved count (none: the menu file has no entry yet).
    LevelsService& OpenMenu(std::optional<int32_t> savedCount) {
        _service = std::make_unique<LevelsService>(_levels, _model);
        _events = 0;
        // Subscribed before Initialize, so the announcement of the opening selection is counted
        // too.
        _service->SelectedLevelChanged.Add([this] { ++_events; });
        if (savedCount) {
            _service->Deserialize(LevelsService::SaveData(*savedCount));
        }
        _service->Initialize();
        return *_service;
    }

    // Goes through Serialize, so it shows what would be written to the file rather than the count
    // in memory. Needs a menu opened before.
    int32_t SavedCount() const {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        _service->Serialize()->WriteFields(fields);
        return fields.at("FinishedLevelsCount").get<int32_t>();
    }

    // The model shows the level at this index as the one to play.
    void ExpectSelected(int index) const {
        EXPECT_EQ(_service->SelectedLevelIdx(), index);
        // Compares addresses, so an equal copy would not pass: the model must point into the list
        // itself.
        EXPECT_EQ(_model.SelectedLevel(), &_levels.Levels().at(static_cast<size_t>(index)));
        EXPECT_EQ(_model.LevelNumber(), index + 1);
    }

    Data::LevelsData _levels = MakeLevels(5);
    Models::LevelRuntimeModel _model;
    std::unique_ptr<LevelsService> _service;
    int _events = 0;
};

TEST_F(LevelsServiceTest, TheMenuOpensOnTheFirstUnfinishedLevelAfterEachOutcome) {
    struct Case {
        const char* Name;
        std::optional<int32_t> SavedCount;
        // The level played before, if any.
        std::optional<int> PlayedIndex;
        bool Won = false;
        int32_t ExpectedCount = 0;
        bool ExpectedPrev = false;
        bool ExpectedNext = false;
    };
    // A win counts when the level played is the first unfinished one: index 2 with a count of 2
    // gives 3, while index 0 or 1 leaves it at 2. With five levels the count stops at 4, the last
    // index, so that it still names a level to select. A negative count is taken as 0 before the
    // win is added, so -3 and a win of level 1 give 1.
    const std::vector<Case> cases = {
        {"a first win of level 1", std::nullopt, 0, true, 1, true, false},
        {"a loss of level 1", std::nullopt, 0, false, 0, false, false},
        {"a loss of level 3 with two finished", 2, 2, false, 2, true, false},
        {"level 1 won again while level 3 is first unfinished", 2, 0, true, 2, true, false},
        {"level 2 won again while level 3 is first unfinished", 2, 1, true, 2, true, false},
        {"the first unfinished level won", 2, 2, true, 3, true, false},
        {"all five finished", 5, std::nullopt, false, 4, true, false},
        {"the last level won", 4, 4, true, 4, true, false},
        {"a count beyond the list", 1000, std::nullopt, false, 4, true, false},
        {"a negative count", -3, std::nullopt, false, 0, false, false},
        {"a negative count and a win of level 1", -3, 0, true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh model, so neither a win nor a selection leaks in from the case before.
        _model = Models::LevelRuntimeModel();
        engine::LogCapture log;
        if (c.PlayedIndex) {
            Played(*c.PlayedIndex, c.Won);
        }

        const LevelsService& service = OpenMenu(c.SavedCount);

        EXPECT_EQ(service.FinishedLevelsCount(), c.ExpectedCount);
        EXPECT_EQ(SavedCount(), c.ExpectedCount);
        ExpectSelected(c.ExpectedCount);
        EXPECT_EQ(service.CanSelectPrevLevel(), c.ExpectedPrev);
        EXPECT_EQ(service.CanSelectNextLevel(), c.ExpectedNext);
        EXPECT_FALSE(_model.IsLevelFinished()) << "the win is consumed";
        EXPECT_EQ(_events, 1);
        EXPECT_EQ(log.ContainsError("negative"), c.SavedCount.value_or(0) < 0);
    }
}

TEST_F(LevelsServiceTest, AWinIsCountedOnceWhateverTheNextMenuVisits) {
    Played(0, true);
    OpenMenu(std::nullopt);
    const int32_t saved = SavedCount();

    // The first visit cleared the win in the model, so opening again with the count of 1 adds
    // nothing.
    OpenMenu(saved);
    EXPECT_EQ(SavedCount(), 1) << "the second menu visit has no new win to count";

    // Losing a level already finished does not move the menu back to it.
    Played(0, false);
    OpenMenu(SavedCount());
    ExpectSelected(1);
}

TEST_F(LevelsServiceTest, LevelsAreIdentifiedByNameWhenCountingAWin) {
    // The model's level may be a copy (a list reloaded between the scenes): its name decides.
    Data::LevelConfig sameName = _levels.Levels()[1];
    _model.SetSelectedLevel(&sameName);
    _model.SetIsLevelFinished(true);
    EXPECT_EQ(OpenMenu(1).FinishedLevelsCount(), 2);

    // Its position and scene name still match the first unfinished level; the changed name alone
    // keeps the win from counting.
    Data::LevelConfig otherName = _levels.Levels()[2];
    otherName.Name = "Elsewhere";
    _model.SetSelectedLevel(&otherName);
    _model.SetIsLevelFinished(true);
    EXPECT_EQ(OpenMenu(2).FinishedLevelsCount(), 2);
}

TEST_F(LevelsServiceTest, SelectingMovesWithinTheFinishedLevelsAndPastEitherEndDoesNothing) {
    LevelsService& service = OpenMenu(2);
    struct Step {
        const char* Name;
        bool Next = false;
        int ExpectedIndex = 0;
        int ExpectedEvents = 0;
    };
    // With a count of 2 the selection ranges over indices 0 to 2, the first unfinished level
    // included. A step that would leave this range changes nothing and announces nothing.
    const std::vector<Step> steps = {
        {"next at the first unfinished", true, 2, 0},
        {"prev", false, 1, 1},
        {"prev to the first", false, 0, 1},
        {"prev at the first", false, 0, 0},
        {"next", true, 1, 1},
        {"next back to the first unfinished", true, 2, 1},
        {"next once more", true, 2, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        _events = 0;
        if (step.Next) {
            service.SelectNextLevel();
        } else {
            service.SelectPrevLevel();
        }
        ExpectSelected(step.ExpectedIndex);
        EXPECT_EQ(_events, step.ExpectedEvents);
        EXPECT_EQ(service.CanSelectPrevLevel(), step.ExpectedIndex > 0);
        // The limit is the first unfinished level, not the end of the five-level list.
        EXPECT_EQ(service.CanSelectNextLevel(), step.ExpectedIndex < 2);
    }
}

TEST_F(LevelsServiceTest, ASelectionIsAnnouncedAfterTheModelShowsIt) {
    LevelsService& service = OpenMenu(3);
    int numberSeen = 0;
    service.SelectedLevelChanged.Add([&] { numberSeen = _model.LevelNumber(); });
    service.SelectPrevLevel();
    // The menu opened on number 4, so a handler called before the model changed would have seen 4
    // here.
    EXPECT_EQ(numberSeen, 3);
}

TEST_F(LevelsServiceTest, WithNoLevelsNothingIsSelectedAndNothingIndexed) {
    UseLevels(0);
    for (const int32_t saved : {0, 4, -2}) {
        SCOPED_TRACE(saved);
        // Set again for each round, so the empty list is also met with a win pending.
        _model.SetIsLevelFinished(true);
        LevelsService& service = OpenMenu(saved);

        EXPECT_EQ(service.FinishedLevelsCount(), 0);
        EXPECT_EQ(_model.SelectedLevel(), nullptr);
        EXPECT_EQ(_events, 0);
        EXPECT_FALSE(service.CanSelectNextLevel());
        EXPECT_FALSE(service.CanSelectPrevLevel());
        service.SelectNextLevel();
        service.SelectPrevLevel();
        EXPECT_EQ(_events, 0);
    }
}

TEST_F(LevelsServiceTest, TheSavedCountIsReadBackClampedToThirtyTwoBitsAndToTheList) {
    struct Case {
        const char* Fields;
        int32_t ExpectedCount = 0;
    };
    // Keeping just the low 32 bits of 18446744073709551615 would read as -1 and end at 0; the
    // expected 4 shows that it is clamped to the top instead.
    const std::vector<Case> cases = {
        {R"({"$type":"Services.Meta.LevelsService+SaveData, Game","FinishedLevelsCount":3})", 3},
        {R"({"FinishedLevelsCount":0})", 0},
        {R"({"FinishedLevelsCount":10000000000})", 4},
        {R"({"FinishedLevelsCount":18446744073709551615})", 4},
        {R"({"FinishedLevelsCount":-10000000000})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        _service = std::make_unique<LevelsService>(_levels, _model);
        _service->Deserialize(*_service->ReadSaveData(Persistence::testing::TestEntry(c.Fields)));
        _service->Initialize();
        EXPECT_EQ(_service->FinishedLevelsCount(), c.ExpectedCount);
    }

    // For the fraction and the quoted number, a count of 2 would mean the value was cut or parsed;
    // both have to be refused instead.
    for (const char* fields : {R"({})", R"({"FinishedLevelsCount":2.5})", R"({"FinishedLevelsCount":"2"})"}) {
        SCOPED_TRACE(fields);
        _service = std::make_unique<LevelsService>(_levels, _model);
        _service->Deserialize(*_service->ReadSaveData(Persistence::testing::TestEntry(fields)));
        _service->Initialize();
        EXPECT_EQ(_service->FinishedLevelsCount(), 0) << "a bad count takes its default";
    }
}

} // namespace
