/*
 * Checks what losing a level does: the size of the reward, the pause, the analytics event, the
 * payout and the return to the menu. The reward formula is tested alone on bare level configs. The
 * level tests then cause a death, step frames and read the popup, the wallet, the scene loader and
 * the analytics file, with the payout expected only after the notice is closed.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/progression/PlayerResurrectSystem.h"
#include "core/progression/SquadLevelFixture.h"
#include "data/LevelConfig.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "meta/Currencies.h"
#include "meta/SceneLoadService.h"
#include "ui/level/LosePopup.h"

namespace {

using ECS::Systems::PlayerResurrectSystem;
using Tests::Progression::SquadLevelTest;

// CurrentWaveIndex counts from zero, so it equals the number of waves already cleared.
struct RewardCase {
    uint64_t SoftReward;
    int Waves;
    int32_t CurrentWaveIndex;
    uint64_t Reward;
};

class LoseReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(LoseReward, IsTheWholePerWaveShareOfEveryClearedWave) {
    Data::LevelConfig level;
    level.SoftReward = GetParam().SoftReward;
    // Default waves will do, since the expected reward depends on how many there are and not on
    // what they contain.
    level.Waves.resize(static_cast<size_t>(GetParam().Waves));
    EXPECT_EQ(PlayerResurrectSystem::LoseReward(level, GetParam().CurrentWaveIndex), GetParam().Reward);
}

// The share is rounded down before it is multiplied: 1001 over 4 waves is 250, and three cleared
// waves pay 750. In the last case the share is 6e18 and two of them make 12e18, while multiplying
// first would reach 36e18 and overflow 64 bits.
INSTANTIATE_TEST_SUITE_P(Levels, LoseReward,
                         ::testing::Values(RewardCase{1000, 5, 2, 400}, RewardCase{1000, 5, 0, 0},
                                           RewardCase{1001, 4, 1, 250}, RewardCase{1001, 4, 3, 750},
                                           // Beyond 32 bits the amount stays exact.
                                           RewardCase{18'000'000'000'000'000'000u, 3, 2,
                                                      12'000'000'000'000'000'000u}));

// Expects one JSON object per line and throws on a line that does not parse. A file that cannot be
// opened counts as zero events.
int LoseEvents(const std::filesystem::path& file) {
    int count = 0;
    std::ifstream stream(file);
    std::string line;
    while (std::getline(stream, line)) {
        const auto event = nlohmann::json::parse(line);
        // The comparison adds 0 or 1. The quoted word is searched for in the whole event text, so
        // the count does not depend on which field holds the reason.
        count += event.at("event") == "level_finished" && event.dump().find("\"death\"") != std::string::npos;
    }
    return count;
}

class LevelLoss : public SquadLevelTest {
protected:
    UI::Popups::Core::LosePopup& Lose() const {
        return _level.LevelScope().Resolve<UI::Popups::Core::LosePopup>();
    }
    // Whether the way back to the menu has started.
    bool LeavingForTheMenu() const {
        return _level.ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading();
    }
    // What the wallet gained over its first-run grant.
    uint64_t SoftEarned() const {
        // The subtraction is unsigned, so a balance below the grant would wrap to a huge number
        // and fail the comparisons.
        return _level.ApplicationScope().Resolve<Data::Currencies>().Get(Data::CurrencyType::Soft) -
               Data::Currencies::START_SOFT;
    }
};

TEST_F(LevelLoss, ThePlayersDeathStopsTheGameAndClosingTheNoticePaysTheClearedWaves) {
    // Index 1 means one cleared wave, so the payout expected below is a single share.
    Waves().CurrentWaveIndex = 1;
    KillThePlayer();
    ASSERT_TRUE(Lose().GetGameObject().ActiveSelf());
    _level.StepFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(LoseEvents(_level.AnalyticsFile()), 1);
    // Nothing is paid while the notice is still open.
    EXPECT_EQ(SoftEarned(), 0u);

    _level.Input().ClickButton(*Lose().CloseButton());
    // Frames still step with the time scale at zero, which is how the click gets handled during
    // the pause.
    _level.StepFrames(2);

    EXPECT_EQ(SoftEarned(), _level.Level().SoftReward / _level.Level().Waves.size());
    EXPECT_TRUE(LeavingForTheMenu());
}

TEST_F(LevelLoss, ACompanionsDeathDoesNotLoseTheLevel) {
    const int companion = AddCompanion(Data::CompanionType::Knife);
    // The death is set directly on the entity, with no damage dealt, and the following frames have
    // to clear the companion away.
    World().GetPool<ECS::Components::DeathComponent>().Add(companion);
    _level.StepFrames(2);

    EXPECT_TRUE(Companions().empty());
    EXPECT_FALSE(Lose().GetGameObject().ActiveSelf());
    EXPECT_EQ(LoseEvents(_level.AnalyticsFile()), 0);
}

} // namespace
