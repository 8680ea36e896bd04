/*
 * Pins down how an experience credit turns into levels, a remainder and events. A parameterized
 * suite fixes the thresholds of several levels; the other tests build a new model, which starts at
 * level 1, credit it through SetExperience and read level, experience and progress back. Where
 * events matter, a Listener is attached before the credit under test, so its two lists hold what
 * that credit raised, in order.
 */
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "core/progression/PlayerExperienceModel.h"
#include "engine/core/Log.h"

namespace {

using Models::PlayerExperienceModel;

struct ThresholdCase {
    int Level;
    float Threshold;
};

class ExperienceThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ExperienceThreshold, FollowsTheLevelCurve) {
    EXPECT_NEAR(PlayerExperienceModel::ThresholdFor(GetParam().Level), GetParam().Threshold, 5e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExperienceThreshold,
                         ::testing::Values(ThresholdCase{0, 5.0f}, ThresholdCase{1, 5.18f},
                                           ThresholdCase{2, 12.843f}, ThresholdCase{3, 21.845f},
                                           ThresholdCase{4, 31.844f}, ThresholdCase{5, 42.656f},
                                           ThresholdCase{10, 105.762f}));

// Records what each listener saw when it was called.
struct Listener {
    // The callbacks capture this, so a Listener must stay where it was built and outlive every
    // later credit to its model.
    explicit Listener(PlayerExperienceModel& model) : Model(model) {
        model.LevelChanged.Add([this] { LevelsSeen.push_back({Model.Level(), Model.Experience()}); });
        model.ExperienceChanged.Add([this] { ExperienceSeen.push_back(Model.Experience()); });
    }
    struct Seen {
        int Level;
        float Experience;
    };
    PlayerExperienceModel& Model;
    std::vector<Seen> LevelsSeen;
    std::vector<float> ExperienceSeen;
};

TEST(PlayerExperienceModel, OneLargeCreditRaisesALevelEventPerLevelAndOneExperienceEvent) {
    PlayerExperienceModel model;
    Listener listener(model);

    // Thresholds are paid one after the other: 20 - 5.18 leaves 14.82 at level 2, 14.82 - 12.843
    // leaves 1.977 at level 3, and that is below 21.845, so it stays as experience.
    model.SetExperience(20.0f);

    EXPECT_EQ(model.Level(), 3);
    EXPECT_NEAR(model.Experience(), 1.977f, 1e-3f);
    ASSERT_EQ(listener.LevelsSeen.size(), 2u);
    // Level listeners see the new level while the experience still holds its old value.
    EXPECT_EQ(listener.LevelsSeen[0].Level, 2);
    EXPECT_EQ(listener.LevelsSeen[1].Level, 3);
    EXPECT_EQ(listener.LevelsSeen[1].Experience, 0.0f);
    ASSERT_EQ(listener.ExperienceSeen.size(), 1u);
    EXPECT_NEAR(listener.ExperienceSeen[0], 1.977f, 1e-3f);
}

TEST(PlayerExperienceModel, ReachingTheThresholdExactlyLevelsUpAndLeavesNothing) {
    PlayerExperienceModel model;
    model.SetExperience(PlayerExperienceModel::ThresholdFor(1));
    EXPECT_EQ(model.Level(), 2);
    EXPECT_EQ(model.Experience(), 0.0f);
    EXPECT_EQ(model.LevelProgress(), 0.0f);
}

TEST(PlayerExperienceModel, BelowTheThresholdOnlyFillsTheBar) {
    PlayerExperienceModel model;
    Listener listener(model);
    // Half of level 1's 5.18, so the progress is 0.5 and no level event is raised.
    model.SetExperience(2.59f);
    EXPECT_EQ(model.Level(), 1);
    EXPECT_NEAR(model.LevelProgress(), 0.5f, 1e-4f);
    EXPECT_TRUE(listener.LevelsSeen.empty());
    EXPECT_EQ(listener.ExperienceSeen.size(), 1u);
}

TEST(PlayerExperienceModel, ANonFiniteCreditIsRefusedAndChangesNothing) {
    for (const float bad :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        PlayerExperienceModel model;
        model.SetExperience(3.0f);
        // Attached after the credit of 3, whose event would otherwise stand in the list and hide
        // whether the refused credit raised one.
        Listener listener(model);
        engine::LogCapture log;

        model.SetExperience(bad);

        EXPECT_EQ(model.Level(), 1);
        EXPECT_EQ(model.Experience(), 3.0f);
        EXPECT_TRUE(listener.ExperienceSeen.empty());
        EXPECT_TRUE(log.ContainsError("not a finite number"));
    }
}

// A float this large is not reduced by subtracting a threshold: without a bound the loop never ends.
TEST(PlayerExperienceModel, AnAbsurdCreditStopsAtTheBoundOfLevelUps) {
    PlayerExperienceModel model;
    Listener listener(model);
    engine::LogCapture log;

    model.SetExperience(3.4e38f);

    // The model starts at level 1, so the bound adds to it. What the credit still holds when the
    // bound is reached is discarded, which leaves 0.
    EXPECT_EQ(model.Level(), 1 + PlayerExperienceModel::MAX_LEVEL_UPS_PER_CREDIT);
    EXPECT_EQ(listener.LevelsSeen.size(),
              static_cast<size_t>(PlayerExperienceModel::MAX_LEVEL_UPS_PER_CREDIT));
    EXPECT_EQ(model.Experience(), 0.0f);
    EXPECT_TRUE(log.ContainsError("the rest of it is dropped"));
}

} // namespace
