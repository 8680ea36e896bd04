#include <gtest/gtest.h>

#include "core/progression/ExperienceCollectSystem.h"
#include "core/progression/PlayerExperienceModel.h"
#include "core/progression/SquadLevelFixture.h"
#include "core/stats/StatsService.h"
#include "data/ExperienceData.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "scenes/GameContent.h"
#include "ui/level/LosePopup.h"

namespace {

using ECS::Components::EXPERIENCE_TAG;
using ECS::Systems::ExperienceCollectSystem;
using Tests::Progression::SquadLevelTest;

// Far from the player at the arena's middle, beyond its collect distance.
const glm::vec3 AWAY{9.0f, 0.0f, 9.0f};
// A credit has landed once this much game time has passed since the pick-up.
constexpr int CREDIT_FRAMES = 17;

using ExperienceInALevel = SquadLevelTest;

TEST_F(ExperienceInALevel, AKilledEnemyDropsAnOrbWorthItsIdsEntryWhereItStood) {
    KillAnEnemyAt(AWAY);

    const auto orbs = Orbs();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_TRUE(orbs[0]->CompareTag(EXPERIENCE_TAG));
    // It took its last step of the frame before it fell.
    EXPECT_NEAR(orbs[0]->GetTransform().GetPosition().x, AWAY.x, 0.1f);
    EXPECT_NEAR(orbs[0]->GetTransform().GetPosition().z, AWAY.z, 0.1f);
    EXPECT_GT(Orb(orbs[0]).Value, 0.0f);
}

// The collector runs before the spawner: an orb dropped at the player's feet is picked up a frame later,
// and its worth times the multiplier is credited a quarter second of game time after that, once.
TEST_F(ExperienceInALevel, AnOrbAtThePlayersFeetIsCreditedOnceAQuarterSecondAfterThePickUp) {
    _level.Stats().SetBaseStat(Player(), Data::StatType::ExperienceMultiplier, 1.5f);
    KillAnEnemyAt(PlayerPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_EQ(Orbs().size(), 1u);
    engine::GameObject* orb = Orbs()[0];
    Orb(orb).Value = 4.0f;

    _level.StepFrames(1);
    EXPECT_TRUE(Orbs().empty());
    EXPECT_FALSE(orb->CompareTag(EXPERIENCE_TAG));
    EXPECT_EQ(Exp().Level(), 1);
    EXPECT_EQ(Exp().Experience(), 0.0f);

    _level.StepFrames(CREDIT_FRAMES);
    // 6 reaches the first threshold of 5.18.
    EXPECT_EQ(Exp().Level(), 2);
    EXPECT_NEAR(Exp().Experience(), 6.0f - 5.18f, 1e-4f);

    _level.AnswerPick();
    _level.StepFrames(60);
    EXPECT_EQ(Exp().Level(), 2);
    EXPECT_NEAR(Exp().Experience(), 6.0f - 5.18f, 1e-4f);
}

TEST_F(ExperienceInALevel, TheCreditWaitsWhileTimeIsStopped) {
    KillAnEnemyAt(PlayerPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
    Orb(Orbs()[0]).Value = 1.0f;
    _level.StepFrames(1);

    engine::Time::SetTimeScale(0.0f);
    _level.StepFrames(120);
    EXPECT_EQ(Exp().Experience(), 0.0f);

    engine::Time::SetTimeScale(1.0f);
    _level.StepFrames(CREDIT_FRAMES);
    EXPECT_EQ(Exp().Experience(), 1.0f);
}

TEST_F(ExperienceInALevel, BetweenWavesEveryOrbFliesInButNotAfterTheLastWave) {
    KillAnEnemyAt(AWAY);
    KillAnEnemyAt(-AWAY);
    ASSERT_EQ(Orbs().size(), 2u);

    Waves().CurrentWaveIndex = static_cast<int32_t>(_level.Level().Waves.size()) - 1;
    Waves().WaveState = Data::WaveState::WaitForStartNextWave;
    _level.StepFrames(2);
    EXPECT_EQ(Orbs().size(), 2u) << "after the last wave the orbs stay";

    Waves().CurrentWaveIndex = 0;
    _level.StepFrames(1);
    EXPECT_TRUE(Orbs().empty());
}

// The lose notice is the last thing the level shows: experience still in flight when the player dies is
// not turned into a companion offer over it.
TEST_F(ExperienceInALevel, ACreditLandingAfterThePlayersDeathOffersNothing) {
    KillAnEnemyAt(PlayerPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
    Orb(Orbs()[0]).Value = 50.0f;
    _level.StepFrames(1);
    KillThePlayer();
    auto& lose = _level.LevelScope().Resolve<UI::Popups::Core::LosePopup>();
    ASSERT_TRUE(lose.GetGameObject().ActiveSelf());

    _level.Input().ClickButton(*lose.CloseButton());
    _level.StepFrames(2 + CREDIT_FRAMES + 10);

    EXPECT_EQ(Exp().Level(), 1);
    EXPECT_FALSE(_level.PickPopupShown());
}

} // namespace
